-- Divisions and departments carry an active flag ('1' active, '0' no longer used); the
-- report unit lists offer the active ones only.  Existing units stay active.
ALTER TABLE yv_division ADD COLUMN IF NOT EXISTS active text NOT NULL DEFAULT '1';
ALTER TABLE yv_department ADD COLUMN IF NOT EXISTS active text NOT NULL DEFAULT '1';
