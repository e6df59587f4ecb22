-- The verified login of each server connection: written only by the login functions, which
-- run as the schema's owner; the workstations' role has no rights on it.  A row stands for
-- one connection (its process number and start time, so a reused process number inherits
-- nothing); the token's digest lets the workstation that logged in take its login over to a
-- new connection after a lost one.
CREATE TABLE IF NOT EXISTS kv_session (
  pid          integer PRIMARY KEY,
  backendstart timestamptz NOT NULL,
  userid       citext NOT NULL REFERENCES ox_users ON UPDATE CASCADE ON DELETE CASCADE,
  tokenhash    text NOT NULL UNIQUE,
  startedat    timestamptz NOT NULL DEFAULT now()
);

-- The temporary audit table of earlier versions is no longer made; the shared role makes no
-- temporary tables.
