-- The state of this connection's login and of a save whose commit went unanswered.

-- Whether this connection still holds a login that may work: one row, one column.  '' when a
-- verified login of an enabled user whose login has not expired; else the message of the
-- login screen that says why not: '205' the user is disabled, '203' the login has expired,
-- '204' no user is logged in on this connection.  Expiry goes by the server's date
-- (kv_today).  Answers before a login too: the workstation asks it when a call is refused, to
-- tell a refusal from a login that has ended.
CREATE OR REPLACE FUNCTION sp_ox_chkSession()
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_chksession');
  SELECT ARRAY[CASE WHEN u.userid IS NULL THEN '204'
                    WHEN btrim(coalesce(u.disabled, '')) = '1' THEN '205'
                    WHEN u.expirydate IS NOT NULL AND u.expirydate < kv_today() THEN '203'
                    ELSE '' END]
    FROM (SELECT kv_session_user() AS usr) s
    LEFT JOIN ox_users u ON u.userid = s.usr::citext
$$;

-- A sign of life of the workstation's program, which calls it every two minutes while it runs:
-- the guard notes the login's connection as seen (at most every two minutes, kv_session_seen),
-- so that the login may still be taken over to a new connection (sp_ox_resumeLogin) however
-- long its user has typed without a call.  One row, ''.
CREATE OR REPLACE FUNCTION sp_ox_seenSession()
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_seensession');
BEGIN
  RETURN QUERY SELECT ARRAY[''];
END $$;

-- A save's transaction: with '' (inside the transaction, before its commit) one row, the id
-- of this transaction, which is noted with the logged-in user inside the same transaction
-- (kv_xact_owner); with such an id (on a later connection, when the answer to the commit was
-- lost) one row, what became of it: 'committed' when that note was committed and names this
-- user, 'aborted', 'in progress', or '' when the server no longer knows or the transaction was
-- not one of this user's saves.  Notes older than a day go at the next login (kv_session_sweep).
CREATE OR REPLACE FUNCTION sp_ox_xactStatus(p_xid text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_xactstatus');
DECLARE
  x      text := kv_arg_text(p_xid);
  status text;
BEGIN
  IF x = '' THEN
    INSERT INTO kv_xact_owner (xid, userid) VALUES (pg_current_xact_id(), coalesce(kv_session_user(), ''))
    ON CONFLICT (xid) DO NOTHING;
    RETURN QUERY SELECT ARRAY[pg_current_xact_id()::text];
    RETURN;
  END IF;
  IF x !~ '^[0-9]{1,19}$' THEN
    RAISE EXCEPTION 'transaction id "%" is not a whole number', x USING ERRCODE = '22023';
  END IF;
  status := coalesce(pg_xact_status(x::xid8), '');
  IF status = 'committed' AND NOT EXISTS (SELECT 1 FROM kv_xact_owner o
                                           WHERE o.xid = x::xid8 AND o.userid = kv_session_user()::citext) THEN
    status := '';
  END IF;
  RETURN QUERY SELECT ARRAY[status];
END $$;

-- The message of a login that has ended while the program was working.
INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('911', 'Eng', 'Your login has ended. Please log in again.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
