-- When a login's connection was first found ended: the login stays a day from then, so the
-- workstation can take it over to a new connection, however long ago the login began.
ALTER TABLE kv_session ADD COLUMN IF NOT EXISTS endedat timestamptz;
