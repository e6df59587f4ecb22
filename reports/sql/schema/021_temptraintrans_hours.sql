-- The hours a listed participant attended: the batch's time of day on each day it attended.
ALTER TABLE kv_temptraintrans ADD COLUMN IF NOT EXISTS hours numeric(8, 2) NOT NULL DEFAULT 0;
