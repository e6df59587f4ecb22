-- The guard: the first thing every client function (sp_..., kv_rpt_...) does, before it looks
-- at any of its arguments.  It reads what the function needs from kv_function_right and
-- refuses (42501) unless the connection has it:
--  * a function without a row, or a helper, is refused to everyone;
--  * an open function lets every caller through, and so does every function for the owner of
--    the functions or a superuser connected as such (the loader's demo rows, maintenance):
--    they own the tables anyway;
--  * any other needs a verified login (kv_session, written only by sp_ox_chkLogin and
--    sp_ox_resumeLogin, made since the user's password last changed: kv_login_stands) of a user who is neither disabled nor past the expiry date by the
--    server's date (kv_today): a user disabled or expired while logged in is refused from the
--    next call on;
--  * a task function also needs one of its task codes held by that user (module TRN).
-- sp_ox_chkSession tells the workstation which of these refused it.
-- Answers true, so a function can run it as its first declaration or statement:
--   plpgsql:  DECLARE kv_admitted boolean := kv_guard('sp_kv_selcourse');
--   sql:      SELECT kv_guard('sp_kv_selcourse');
-- Whether the connection is the functions' owner, or a superuser, connected as such (inside a
-- client function, which runs as the owner, the session's role is still the one that logged in).
-- The guard asks at every call: in PL/pgSQL its query is planned once a connection, where a
-- function in SQL runs its plan anew each time.
CREATE OR REPLACE FUNCTION kv_caller_is_owner() RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN session_user = current_user OR (SELECT rolsuper FROM pg_roles WHERE rolname = session_user);
END $$;

CREATE OR REPLACE FUNCTION kv_guard(p_fn text) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r   kv_function_right;
  usr citext;
  off boolean;
  exp boolean;
  old boolean;
BEGIN
  SELECT * INTO r FROM kv_function_right WHERE fname = p_fn;
  IF NOT FOUND OR r.needs = 'helper' THEN
    RAISE EXCEPTION 'You are not allowed to do this: % is not a function of the workstations', p_fn
      USING ERRCODE = '42501';
  END IF;
  IF r.needs = 'open' OR kv_caller_is_owner() THEN
    RETURN true;
  END IF;
  -- A transaction that reads one snapshot throughout would keep admitting a user disabled
  -- after it began: the workstations' calls run in READ COMMITTED, as they always do.
  IF current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'You are not allowed to do this: the system''s functions run only in READ COMMITTED transactions'
      USING ERRCODE = '42501';
  END IF;
  SELECT u.userid, btrim(coalesce(u.disabled, '')) = '1',
         u.expirydate IS NOT NULL AND u.expirydate < kv_today(),
         s.seenat < clock_timestamp() - interval '2 minutes'
    INTO usr, off, exp, old
    FROM kv_session s JOIN ox_users u ON u.userid = s.userid
   WHERE s.pid = pg_backend_pid() AND s.backendstart = kv_backend_start() AND kv_login_stands(s);
  IF usr IS NULL THEN
    RAISE EXCEPTION 'You are not allowed to do this: no user is logged in on this connection'
      USING ERRCODE = '42501';
  ELSIF off THEN
    RAISE EXCEPTION 'You are not allowed to do this: the login of user % has been disabled', usr
      USING ERRCODE = '42501';
  ELSIF exp THEN
    RAISE EXCEPTION 'You are not allowed to do this: the login of user % has expired', usr
      USING ERRCODE = '42501';
  END IF;
  IF old THEN
    PERFORM kv_session_seen();   -- the login's connection is open: it may be taken over a while yet
  END IF;
  IF r.needs = 'task' AND NOT EXISTS (SELECT 1 FROM ox_usertask t
                                        WHERE t.userid = usr AND t.module = 'TRN'
                                          AND t.taskcode = ANY (r.tasks)) THEN
    RAISE EXCEPTION 'You are not allowed to do this: user % holds no task of a screen that does it', usr
      USING ERRCODE = '42501';
  END IF;
  RETURN true;
END $$;

-- The server's date, in the time zone that the loader's session had (recorded here by the
-- load): no setting of the caller (TimeZone, DateStyle) and no transaction it keeps open moves
-- it.  Every date on which a right depends (a login's expiry) is compared with this one.
DO $$
BEGIN
  EXECUTE format('CREATE OR REPLACE FUNCTION kv_today() RETURNS date LANGUAGE sql VOLATILE AS %L',
                 format('SELECT (clock_timestamp() AT TIME ZONE %L)::date', current_setting('TimeZone')));
END $$;
