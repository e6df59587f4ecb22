-- A listed participant that counts as one (the employee id; NULL for a rejected one), so the
-- listing counts participants as the fund forms and the course report do.
ALTER TABLE kv_temptraintrans ADD COLUMN IF NOT EXISTS participant text;
