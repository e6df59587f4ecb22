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

-- The mark of a transaction id for a user: a digest under the server's key (kv_server_key),
-- which only the server can make, so an id comes back with its mark only from the user it
-- was answered to.
CREATE OR REPLACE FUNCTION kv_xact_mark(p_xid text, p_userid text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT encode(substr(sha256(k.secret || sha256(k.secret || convert_to(p_xid || '|' || lower(p_userid), 'UTF8'))),
                       1, 16), 'hex')
    FROM kv_server_key k
$$;

-- A save's transaction: with '' (inside the transaction, before its commit) one row, the id
-- of this transaction with the logged-in user's mark ("id.mark", kv_xact_mark); with such a
-- text (on a later connection, when the answer to the commit was lost) one row, what became of
-- it: 'committed', 'aborted' or 'in progress' when its mark is the logged-in user's, and ''
-- for any other (another user's, one without a mark) or when the server no longer knows.
-- Nothing is stored per save, so the answers hold whether the transaction committed or not.
CREATE OR REPLACE FUNCTION sp_ox_xactStatus(p_xid text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_xactstatus');
DECLARE
  x      text := kv_arg_text(p_xid);
  usr    text := coalesce(kv_session_user(), '');
  xid    text;
BEGIN
  IF x = '' THEN
    xid := pg_current_xact_id()::text;
    RETURN QUERY SELECT ARRAY[xid || '.' || kv_xact_mark(xid, usr)];
    RETURN;
  END IF;
  IF x !~ '^[0-9]{1,20}(\.[0-9a-f]*)?$' THEN
    RAISE EXCEPTION 'transaction id "%" is not a whole number', x USING ERRCODE = '22023';
  END IF;
  xid := split_part(x, '.', 1);
  IF usr = '' OR split_part(x, '.', 2) <> kv_xact_mark(xid, usr) THEN
    RETURN QUERY SELECT ARRAY[''];
    RETURN;
  END IF;
  RETURN QUERY SELECT ARRAY[coalesce(pg_xact_status(xid::xid8), '')];
END $$;

-- The message of a login that has ended while the program was working.
INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('911', 'Eng', 'Your login has ended. Please log in again.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
