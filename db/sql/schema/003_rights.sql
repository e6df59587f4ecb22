-- What each client function asks of the connection's login, read by the guard that every
-- client function runs first (kv_guard, db/sql/00_guard.sql).  The rows are written afresh at
-- every load from db/sql/07_function_rights.sql; nobody else writes them.
--   open    callable before a login (the login itself and what the start-up screens read)
--   login   a verified login of an enabled, unexpired user
--   task    such a login whose user holds one of `tasks` (the menu's task codes of the
--           screens that call the function)
--   helper  named like a client function but called only by other functions: the
--           workstations' role may not execute it
CREATE TABLE IF NOT EXISTS kv_function_right (
  fname text PRIMARY KEY CHECK (fname = lower(fname)),
  needs text NOT NULL CHECK (needs IN ('open', 'login', 'task', 'helper')),
  tasks text[] NOT NULL DEFAULT '{}',
  CHECK ((needs = 'task') = (cardinality(tasks) > 0))
);

-- Refused logins of each typed user id (known or not), so guessing slows down at the server:
-- after a few refusals in a short window the id is held for a while (lockeduntil), and every
-- attempt until then is refused without comparing.
CREATE TABLE IF NOT EXISTS kv_login_failure (
  userid      citext PRIMARY KEY,
  failures    integer NOT NULL,
  firstat     timestamptz NOT NULL,
  lockeduntil timestamptz
);
CREATE INDEX IF NOT EXISTS kv_login_failure_firstat ON kv_login_failure (firstat);
