-- Application users, their tasks (menu rights), the session audit table and the
-- employee-access checks.  The user table and its scrambled password format are shared
-- with the sibling modules and kept as they store them: the key as decimal digits in text.

-- The user row: id, name, stored password, key, organisation, access value, expiry date,
-- disabled flag.  Kinds: "ID" one user, "ALL" every user.  The stored password and its key
-- never leave the server: those two columns are always empty (the login and the password
-- change compare passwords here, in sp_ox_chkLogin and sp_ox_chkPassword).
CREATE OR REPLACE FUNCTION sp_ox_selusers(p_userid text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_selusers');
DECLARE k text := upper(kv_arg_text(p_kind));
BEGIN
  IF k NOT IN ('ID', 'ALL') THEN
    RAISE EXCEPTION 'user select kind "%" is not known', kv_arg_text(p_kind) USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
    SELECT ARRAY[u.userid::text, u.username, '', '', u.regisno::text,
                 u.accessvalue, kv_fmt_date(u.expirydate), u.disabled]
      FROM ox_users u
     WHERE k = 'ALL' OR u.userid = kv_arg_text(p_userid)::citext
     ORDER BY u.userid;
END $$;

-- The character codes of a stored password unscrambled with its key: the scrambler of the
-- client (core/scrambler.cpp), undone pass by pass with the same eight constants.  Works on
-- codes, since an unscrambled text may hold code 0, which a text value cannot; a character
-- beyond Latin-1 counts as "?", as in the client.
CREATE OR REPLACE FUNCTION kv_unscramble_codes(p_text text, p_key bigint) RETURNS integer[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  c  integer[] := kv_text_codes(p_text);
  n  integer := coalesce(array_length(c, 1), 0);
  m1 integer := p_key % 251 + 3;
  m2 integer := p_key % 241 + 5;
  m3 integer := p_key % 239 + 7;
  m4 integer := p_key % 233 + 11;
BEGIN
  FOR i IN 1 .. n - 2 LOOP c[i] := c[i] # c[i + 2] # ((c[i + 1] * m4) & 255); END LOOP;
  FOR i IN REVERSE n .. 3 LOOP c[i] := c[i] # c[i - 2] # ((c[i - 1] * m3) & 255); END LOOP;
  FOR i IN 1 .. n - 1 LOOP c[i] := c[i] # c[i + 1] # ((c[i + 1] * m2) & 255); END LOOP;
  FOR i IN REVERSE n .. 2 LOOP c[i] := c[i] # c[i - 1] # ((c[i - 1] * m1) & 255); END LOOP;
  RETURN c;
END $$;

-- The character codes of a text, each beyond Latin-1 taken as "?" (63).
CREATE OR REPLACE FUNCTION kv_text_codes(p_text text) RETURNS integer[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(array_agg(CASE WHEN ascii(ch) > 255 THEN 63 ELSE ascii(ch) END ORDER BY i),
                  '{}'::integer[])
    FROM unnest(string_to_array(coalesce(p_text, ''), NULL)) WITH ORDINALITY AS t(ch, i)
$$;

-- Whether a typed password is the user's stored one.  Stored passwords keep the shared
-- format: a key of 0 marks a password stored as typed (a "!" password), any other key a
-- scrambled one.  At login (p_login) a typed "!" password is compared as stored only when
-- the key is 0; the password change compares as stored whenever the key is 0.  A blank
-- typed password and a key that is not a 32-bit number never match.
CREATE OR REPLACE FUNCTION kv_password_matches(p_user ox_users, p_typed text, p_login boolean)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  k   text := btrim(coalesce(p_user.passwordkey, ''));
  key bigint;
BEGIN
  IF btrim(coalesce(p_typed, '')) = '' OR k !~ '^[0-9]{1,10}$' OR k::bigint > 4294967295 THEN
    RETURN false;
  END IF;
  key := k::bigint;
  IF key = 0 AND (NOT p_login OR left(p_typed, 1) = '!') THEN
    RETURN p_typed = p_user.password;
  END IF;
  -- A typed character beyond Latin-1 is never part of an unscrambled password.
  IF p_typed ~ '[^\x01-\xff]' THEN
    RETURN false;
  END IF;
  RETURN kv_text_codes(p_typed) = kv_unscramble_codes(p_user.password, key);
END $$;

-- This connection's identity: its process number and the time it started (a process number
-- alone is reused by later connections).  In PL/pgSQL, as kv_session_user.
CREATE OR REPLACE FUNCTION kv_backend_start() RETURNS timestamptz
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a);
END $$;

-- Whether the connection of a login row is still open (a process number alone is reused by
-- later connections, so its start time must match too).
CREATE OR REPLACE FUNCTION kv_session_alive(p_pid integer, p_backendstart timestamptz) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM pg_stat_get_activity(p_pid) a WHERE a.backend_start = p_backendstart)
$$;

-- Whether a login still stands for its user: it was made (or kept by the connection that
-- changed the password) no earlier than the user's last password change, or the user's
-- enabling again (kv_login_since, set by kv_users_end_logins).  A login that the change could
-- not delete because another transaction held its row is refused all the same.
CREATE OR REPLACE FUNCTION kv_login_stands(p_login kv_session) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT NOT EXISTS (SELECT 1 FROM kv_login_since l
                      WHERE l.userid = p_login.userid AND l.since > p_login.startedat)
$$;

-- How long after the server last saw its connection open a login may still be taken over to a
-- new connection (sp_ox_resumeLogin).  The server sees a connection open at its login, at a
-- take-over, and at its client's calls, at most every two minutes (kv_guard, kv_session_seen).
CREATE OR REPLACE FUNCTION kv_resume_window() RETURNS interval
LANGUAGE sql IMMUTABLE AS $$ SELECT interval '10 minutes' $$;

-- Whether a user may log in: enabled, and not past the expiry date by the server's date.
CREATE OR REPLACE FUNCTION kv_user_admitted(p_user ox_users) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT btrim(coalesce(p_user.disabled, '')) <> '1'
         AND (p_user.expirydate IS NULL OR p_user.expirydate >= kv_today())
$$;

-- Notes that the server saw this connection's login open now (called by the guard at most
-- every two minutes).  It never waits: a row another transaction holds keeps its time, and so
-- does a read-only transaction.
CREATE OR REPLACE FUNCTION kv_session_seen() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE kv_session s SET seenat = clock_timestamp()
   WHERE s.ctid = ANY (ARRAY(SELECT k.ctid FROM kv_session k
                              WHERE k.pid = pg_backend_pid() AND k.backendstart = kv_backend_start()
                                FOR UPDATE SKIP LOCKED));
EXCEPTION WHEN OTHERS THEN
  NULL;
END $$;

-- Removes the logins that may no longer be taken over (their connection has ended and the
-- server has not seen it open for longer than the window, or their user's password changed
-- since), and the save notes of earlier versions older than a day.  Run at every login and
-- take-over; it never waits on rows another transaction holds.  Which connections are open is
-- read afresh: a transaction keeps its first view of them until it ends.
CREATE OR REPLACE FUNCTION kv_session_sweep() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_stat_clear_snapshot();
  DELETE FROM kv_session s
   WHERE s.ctid = ANY (ARRAY(SELECT k.ctid FROM kv_session k
                              WHERE (k.seenat < clock_timestamp() - kv_resume_window()
                                     AND NOT kv_session_alive(k.pid, k.backendstart))
                                 OR NOT kv_login_stands(k)
                                FOR UPDATE SKIP LOCKED));
  DELETE FROM kv_xact_owner x
   WHERE x.ctid = ANY (ARRAY(SELECT o.ctid FROM kv_xact_owner o
                              WHERE o.savedat < clock_timestamp() - interval '1 day'
                                FOR UPDATE SKIP LOCKED));
END $$;

-- Makes the user the one logged in on this connection; answers the new token.
CREATE OR REPLACE FUNCTION kv_session_start(p_userid citext) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE token text := gen_random_uuid()::text || gen_random_uuid()::text;
BEGIN
  DELETE FROM kv_session s WHERE s.pid = pg_backend_pid() AND s.backendstart = kv_backend_start();
  PERFORM kv_session_sweep();
  INSERT INTO kv_session (pid, backendstart, userid, tokenhash, seenat, startedat)
  VALUES (pg_backend_pid(), kv_backend_start(), p_userid, encode(sha256(convert_to(token, 'UTF8')), 'hex'),
          clock_timestamp(), clock_timestamp());
  RETURN token;
END $$;

-- The report work tables: those with a reportid column.
CREATE OR REPLACE FUNCTION kv_work_tables() RETURNS SETOF regclass
LANGUAGE sql STABLE AS $$
  SELECT a.attrelid::regclass FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
   WHERE a.attname = 'reportid' AND NOT a.attisdropped AND c.relkind = 'r'
     AND c.relnamespace = 'public'::regnamespace
   ORDER BY c.relname
$$;

-- Deletes the report work rows that `p_where` (a condition on the row x) chooses, in every
-- work table, but none that another transaction holds: those are left for a later sweep, so
-- no sweep ever waits on a caller's open transaction.
CREATE OR REPLACE FUNCTION kv_work_rows_delete(p_where text, p_spids integer[] DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE t regclass;
BEGIN
  FOR t IN SELECT kv_work_tables() LOOP
    EXECUTE format('DELETE FROM %1$s w WHERE w.ctid = ANY (ARRAY(
                      SELECT x.ctid FROM %1$s x WHERE %2$s FOR UPDATE SKIP LOCKED))', t, p_where)
      USING p_spids;
  END LOOP;
END $$;

-- Work rows (report work tables: those with a reportid column) of connections that have
-- ended, and any left under this connection's own process number by an earlier connection
-- that had it: no workstation keeps or reads rows that are not its own.  Run at login; rows
-- another open transaction holds are left for a later login.  Which connections are open is
-- read afresh: a transaction keeps its first view of them until it ends.
CREATE OR REPLACE FUNCTION kv_work_rows_sweep() RETURNS void
LANGUAGE sql AS $$
  SELECT pg_stat_clear_snapshot();
  SELECT kv_work_rows_delete('x.reportid = pg_backend_pid()
                              OR NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(x.reportid) a)')
$$;

-- The slot of the login count of a typed user id that is no user (a sequence,
-- core/sql/schema/004_login_limits.sql): ids that are no user share 256 of them.
CREATE OR REPLACE FUNCTION kv_login_slot_of(p_id citext) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT hashtext(lower(p_id::text)) & 255 $$;

-- The clock of the login limits.  Only the owner may call or replace it (a test of dates far
-- ahead replaces it in its own copy of the database).
CREATE OR REPLACE FUNCTION kv_login_clock() RETURNS timestamptz
LANGUAGE sql VOLATILE AS $$ SELECT clock_timestamp() $$;

-- Gives a user a login count of its own (core/sql/schema/005_login_counts.sql): a sequence
-- freed by a deleted user, its count cleared, or else a new one.  Nothing to do for a user
-- that has one.
CREATE OR REPLACE FUNCTION kv_login_user_give(p_userid citext) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE no integer;
BEGIN
  IF EXISTS (SELECT 1 FROM kv_login_user l WHERE l.userid = p_userid) THEN
    RETURN;
  END IF;
  UPDATE kv_login_user l SET userid = p_userid
   WHERE l.seqno = (SELECT f.seqno FROM kv_login_user f WHERE f.userid IS NULL
                     ORDER BY f.seqno LIMIT 1 FOR UPDATE SKIP LOCKED)
  RETURNING l.seqno INTO no;
  IF no IS NULL THEN
    no := nextval('kv_login_user_no');
    EXECUTE format('CREATE SEQUENCE kv_login_user_%s MINVALUE 0 START WITH 0 NO CYCLE', no);
    INSERT INTO kv_login_user (seqno, userid) VALUES (no, p_userid);
  ELSE
    PERFORM setval(format('kv_login_user_%s', no)::regclass, 0);
  END IF;
END $$;

-- Every user gets its count as its row is written, by whoever writes it (the owner's rights:
-- the sibling modules write the shared user table too).  A user renamed keeps its count, one
-- deleted frees it (the keys of kv_login_user).
CREATE OR REPLACE FUNCTION kv_login_user_given() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM kv_login_user_give(NEW.userid);
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER kv_login_user_given
  AFTER INSERT ON ox_users FOR EACH ROW EXECUTE FUNCTION kv_login_user_given();

-- Users written while the trigger was not there (before this version, or by a restore that
-- left triggers out) get theirs at the load.
SELECT kv_login_user_give(o.userid) FROM ox_users o
 WHERE NOT EXISTS (SELECT 1 FROM kv_login_user l WHERE l.userid = o.userid);

-- Counts an attempt of a typed user id before its password is compared, or (p_matched) ends
-- the count after an attempt whose password matched.  Answers whether the attempt may
-- compare: false while the id is held.  Five attempts that did not match within five minutes
-- hold the id for five minutes from the fifth; an attempt while held is not counted, so the
-- hold ends five minutes after it began, whatever comes meanwhile.
-- The count of an id that is a user is that user's own (kv_login_user), so guesses at other
-- ids never hold it; ids that are no user share 256 slots, and a hold there harms no one.  A
-- match clears the user's count (in a slot, of a user without a count of its own, it takes
-- back its own attempt only).
-- The value: the time its window or hold began, in seconds from a base 2^40 seconds before
-- 1970 (so every date the server can have fits: 44 bits), shifted left by 8, and the count in
-- the low 8 bits.  It lives in a sequence, which nothing rolls back: not a cancel, a
-- time-out, an error or the caller's ROLLBACK.  The row lock of the user's count or the slot
-- makes reading and setting it one step; it is taken in a subtransaction that this function
-- ends at once (raising and catching), which releases the lock, so no caller's open
-- transaction ever holds it.
CREATE OR REPLACE FUNCTION kv_login_count(p_id citext, p_matched boolean) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
  attempts CONSTANT integer := 5;
  span     CONSTANT bigint := 300;   -- seconds in which the attempts count
  hold     CONSTANT bigint := 300;   -- seconds an id is held
  base     CONSTANT bigint := 1099511627776;   -- 2^40 seconds before 1970
  no     integer;
  own    boolean;
  seq    regclass;
  now_s  bigint;
  v      bigint;
  began  bigint;
  n      bigint;
  may    boolean := false;
BEGIN
  BEGIN
    SELECT l.seqno INTO no FROM kv_login_user l WHERE l.userid = p_id FOR UPDATE;
    own := FOUND;
    IF own THEN
      seq := format('kv_login_user_%s', no)::regclass;
    ELSE
      SELECT s.slot INTO no FROM kv_login_slot s WHERE s.slot = kv_login_slot_of(p_id) FOR UPDATE;
      seq := format('kv_login_slot_%s', lpad(no::text, 3, '0'))::regclass;
    END IF;
    now_s := base + floor(extract(epoch FROM kv_login_clock()))::bigint;
    v := coalesce(pg_sequence_last_value(seq), 0);
    began := v >> 8;
    n := v & 255;
    IF p_matched THEN
      IF n > 0 THEN
        n := CASE WHEN own THEN 0 ELSE n - 1 END;
        PERFORM setval(seq, (began << 8) | n);
      END IF;
    ELSE
      -- A clock set back (a count begun after now) neither ends a hold nor gives fresh
      -- attempts: the count and its hold go on from the new time.
      IF now_s < began THEN
        began := now_s;
        IF n >= attempts THEN
          PERFORM setval(seq, (began << 8) | n);
        END IF;
      END IF;
      IF NOT (n >= attempts AND now_s < began + hold) THEN
        IF n = 0 OR n >= attempts OR now_s >= began + span THEN
          n := 0;
          began := now_s;
        END IF;
        n := n + 1;
        IF n = attempts THEN
          began := now_s;   -- the hold runs from the fifth attempt
        END IF;
        PERFORM setval(seq, (began << 8) | n);
        may := true;
      END IF;
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'KV000';
  EXCEPTION WHEN SQLSTATE 'KV000' THEN
    NULL;
  END;
  RETURN may;
END $$;

-- The login: the typed user id and password, checked here.  One row: the outcome, the
-- user's access value and the session token.  The outcome is the message of the refusal
-- ("204" unknown user, wrong password, or an id held after too many refusals, "205"
-- disabled, "203" expired, by the server's date) or "" when the login succeeded; only then
-- does the connection get its user, and only then come the access value and the token (which
-- the workstation keeps to take the login over to a new connection, sp_ox_resumeLogin).
-- Neither the stored password nor its key is ever answered.
-- Guessing is slowed at the server, and nothing the caller does undoes it: every attempt first
-- waits `delay`, before anything is looked up or compared, so a call cancelled or timed out
-- tells nothing; then it is counted (kv_login_count, a count that no rollback takes back) and
-- only then compared; a match clears the id's count.  So at most five comparisons per typed id
-- reach the password in five minutes, on any number of connections, and then the id is held
-- for five minutes: every attempt is refused as a wrong password is, without comparing.  A
-- user's count is its own, so only guesses at that user's id hold it.  Known and unknown ids
-- take the same steps; a rightful user waits at most the hold.
CREATE OR REPLACE FUNCTION sp_ox_chkLogin(p_userid text, p_password text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_chklogin');
DECLARE
  delay CONSTANT double precision := 0.25;
  id    citext := coalesce(kv_arg_text(p_userid), '')::citext;
  u     ox_users;
  known boolean;
  may   boolean;
BEGIN
  PERFORM pg_sleep(delay);
  SELECT * INTO u FROM ox_users WHERE userid = id;
  known := FOUND;
  IF NOT known THEN
    -- The same work as for a known user, so the time does not tell which ids exist.
    u.userid := id;
    u.password := 'x';
    u.passwordkey := '12345';
  END IF;
  may := kv_login_count(id, false);
  IF NOT may OR NOT kv_password_matches(u, p_password, true) OR NOT known THEN
    RETURN QUERY SELECT ARRAY['204', '', ''];
    RETURN;
  END IF;
  PERFORM kv_login_count(id, true);
  IF btrim(u.disabled) = '1' THEN
    RETURN QUERY SELECT ARRAY['205', '', ''];
  ELSIF u.expirydate IS NOT NULL AND u.expirydate < kv_today() THEN
    RETURN QUERY SELECT ARRAY['203', '', ''];
  ELSE
    PERFORM kv_work_rows_sweep();
    RETURN QUERY SELECT ARRAY['', u.accessvalue, kv_session_start(u.userid)];
  END IF;
END $$;

-- Takes the login of the token over to this connection (after a lost one): one row, the user
-- id, or none when the token is not a login's, or its user may no longer log in.  A token
-- resumes while its connection is open, or within kv_resume_window (ten minutes) of when the
-- server last saw that connection open, and while it stands (kv_login_stands); any other is
-- deleted and resumes nothing.  A login
-- that may still resume moves over even when its user may no longer log in, so that
-- sp_ox_chkSession can tell the workstation why (disabled or expired); every client function
-- refuses such a user.
CREATE OR REPLACE FUNCTION sp_ox_resumeLogin(p_token text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_resumelogin');
DECLARE
  h   text := encode(sha256(convert_to(coalesce(p_token, ''), 'UTF8')), 'hex');
  s   kv_session;
  may boolean;
BEGIN
  SELECT * INTO s FROM kv_session k WHERE k.tokenhash = h FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  PERFORM pg_stat_clear_snapshot();   -- the connections open now, not at the transaction's first look
  IF (s.seenat < clock_timestamp() - kv_resume_window() AND NOT kv_session_alive(s.pid, s.backendstart))
     OR NOT kv_login_stands(s) THEN
    DELETE FROM kv_session k WHERE k.tokenhash = h;
    RETURN;
  END IF;
  PERFORM kv_session_sweep();
  DELETE FROM kv_session k
   WHERE k.pid = pg_backend_pid() AND k.backendstart = kv_backend_start() AND k.tokenhash <> h;
  UPDATE kv_session k SET pid = pg_backend_pid(), backendstart = kv_backend_start(), endedat = NULL,
                          seenat = clock_timestamp()
   WHERE k.tokenhash = h;
  SELECT kv_user_admitted(u) INTO may FROM ox_users u WHERE u.userid = s.userid;
  IF may THEN
    RETURN QUERY SELECT ARRAY[s.userid::text];
  END IF;
END $$;

-- A password change, and a user enabled again or given a later expiry date, end that user's
-- other logins and their tokens (the connection that makes the change keeps its own).  While a
-- user is disabled or expired its logins stay, refused by every call, so that the workstation
-- can be told why (sp_ox_chkSession); they go when the user may log in again, so that no
-- earlier login comes back with it.  The owner's rights: a sibling module that writes the
-- shared user table ends the logins too.  It never waits on a login row that another
-- transaction holds: the user's logins valid since now (kv_login_since) refuse every earlier
-- one, and the rows it could not delete go with a later sweep (kv_session_sweep).
CREATE OR REPLACE FUNCTION kv_users_end_logins() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE t timestamptz := clock_timestamp();
BEGIN
  IF NEW.password IS DISTINCT FROM OLD.password OR NEW.passwordkey IS DISTINCT FROM OLD.passwordkey
     OR (NOT kv_user_admitted(OLD) AND kv_user_admitted(NEW)) THEN
    INSERT INTO kv_login_since (userid, since) VALUES (NEW.userid, t)
    ON CONFLICT (userid) DO UPDATE SET since = EXCLUDED.since;
    UPDATE kv_session s SET startedat = t
     WHERE s.ctid = ANY (ARRAY(SELECT k.ctid FROM kv_session k
                                WHERE k.userid = NEW.userid
                                  AND k.pid = pg_backend_pid() AND k.backendstart = kv_backend_start()
                                  FOR UPDATE SKIP LOCKED));
    DELETE FROM kv_session s
     WHERE s.ctid = ANY (ARRAY(SELECT k.ctid FROM kv_session k
                                WHERE k.userid = NEW.userid
                                  AND NOT (k.pid = pg_backend_pid() AND k.backendstart = kv_backend_start())
                                  FOR UPDATE SKIP LOCKED));
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER kv_users_end_logins
  AFTER UPDATE OF password, passwordkey, disabled, expirydate ON ox_users
  FOR EACH ROW EXECUTE FUNCTION kv_users_end_logins();

-- The user logged in on this connection, or NULL before any login.  Functions that act for
-- the user read it here and never trust a user id sent as an argument.  Asked at nearly every
-- call, so in PL/pgSQL, whose plan a connection keeps (a function in SQL plans it anew each time).
CREATE OR REPLACE FUNCTION kv_session_user() RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT s.userid::text FROM kv_session s
           WHERE s.pid = pg_backend_pid() AND s.backendstart = kv_backend_start() AND kv_login_stands(s));
END $$;

-- Always one row: the number of days the logged-in user's login is past its expiry date (0
-- when it has not expired or has none), by the server's date (kv_today).  Any other user id,
-- known or not, answers 1, as an unknown one always did: nobody learns which ids exist.
CREATE OR REPLACE FUNCTION sp_ox_chkExpiryDateUsers(p_userid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_chkexpirydateusers');
  SELECT ARRAY[coalesce(
           (SELECT CASE WHEN u.expirydate IS NOT NULL AND u.expirydate < kv_today()
                        THEN kv_today() - u.expirydate ELSE 0 END
              FROM ox_users u
             WHERE u.userid = kv_arg_text(p_userid)::citext
               AND u.userid = kv_session_user()::citext),
           1)::text]
$$;

-- Refuses (42501) unless the argument names the logged-in user: for procedures whose callers
-- send their own user id.
CREATE OR REPLACE FUNCTION kv_require_session_user(p_userid text) RETURNS citext
LANGUAGE plpgsql STABLE AS $$
DECLARE usr text := kv_session_user();
BEGIN
  IF usr IS NULL OR usr::citext <> kv_arg_text(p_userid)::citext THEN
    RAISE EXCEPTION 'only the logged-in user''s own data may be used here' USING ERRCODE = '42501';
  END IF;
  RETURN usr::citext;
END $$;

-- The access value of the logged-in user, "" without a login.  Procedures whose callers send
-- the access value that the login answered use this one in its place.
CREATE OR REPLACE FUNCTION kv_session_access() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT kv_arg_text(u.accessvalue) FROM ox_users u
                    WHERE u.userid = kv_session_user()::citext), '')
$$;

-- Whether the logged-in user holds one of the task codes of the training module.
CREATE OR REPLACE FUNCTION kv_session_holds_task(p_tasks text[]) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM ox_usertask t
                  WHERE t.module = 'TRN' AND t.taskcode = ANY (p_tasks)
                    AND t.userid = kv_session_user()::citext)
$$;

-- Refuses (42501) unless the logged-in user holds the task code of the training module.
CREATE OR REPLACE FUNCTION kv_require_task(p_task text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT kv_session_holds_task(ARRAY[p_task]) THEN
    RAISE EXCEPTION 'the logged-in user does not hold task % of this screen', p_task USING ERRCODE = '42501';
  END IF;
END $$;

-- The check of the password change screen: a row when the typed password is not the current
-- one of the logged-in user, or the user id is not that user's.
CREATE OR REPLACE FUNCTION sp_ox_chkPassword(p_userid text, p_current text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_chkpassword');
  SELECT ARRAY['261']
   WHERE NOT coalesce((SELECT kv_password_matches(u, p_current, false) FROM ox_users u
                        WHERE u.userid = kv_session_user()::citext
                          AND u.userid = kv_arg_text(p_userid)::citext), false)
$$;

-- Stores the logged-in user's new password text and its key, after checking the current
-- password as sp_ox_chkPassword does (28P01 when it is wrong).  The key is a non-negative
-- 32-bit number.
DROP FUNCTION IF EXISTS sp_ox_updPassword(text, text, text);
CREATE OR REPLACE FUNCTION sp_ox_updPassword(p_userid text, p_current text, p_password text, p_key text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_updpassword');
DECLARE
  k   text := btrim(coalesce(p_key, ''));
  usr citext := kv_require_session_user(p_userid);
  u   ox_users;
BEGIN
  IF k !~ '^[0-9]{1,10}$' OR k::bigint > 4294967295 THEN
    RAISE EXCEPTION 'password key "%" is not a whole number', k USING ERRCODE = '22023';
  END IF;
  IF coalesce(p_password, '') = '' THEN
    RAISE EXCEPTION 'the password is empty' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO u FROM ox_users WHERE userid = usr FOR NO KEY UPDATE;   -- a login held open keeps a key share
  IF NOT FOUND OR NOT kv_password_matches(u, p_current, false) THEN
    RAISE EXCEPTION 'the current password is not correct' USING ERRCODE = '28P01';
  END IF;
  UPDATE ox_users SET password = p_password, passwordkey = k::bigint::text WHERE userid = usr;
END $$;

-- The task codes of the logged-in user in a module (the user id names that user; any other
-- answers nothing): code, description.  Codes come as stored.
CREATE OR REPLACE FUNCTION sp_ox_selEmpTask(p_module text, p_userid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selemptask');
  SELECT ARRAY[ut.taskcode, t.description]
    FROM ox_usertask ut
    JOIN ox_tasks t ON t.module = ut.module AND t.taskcode = ut.taskcode
   WHERE ut.module = kv_arg_text(p_module)::citext
     AND ut.userid = kv_arg_text(p_userid)::citext
     AND ut.userid = kv_session_user()::citext
   ORDER BY ut.taskcode
$$;

-- Kept for callers of the earlier login: it sets nothing (only sp_ox_chkLogin starts a
-- connection's user) and refuses a user id other than the logged-in one.
CREATE OR REPLACE FUNCTION sp_ox_insAudit(p_userid text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_insaudit');
BEGIN
  PERFORM kv_require_session_user(p_userid);
END $$;

-- Whether a user may work on an employee of an organisation: the user's access value must
-- admit the employee's department.  Unknown users and employees are not admitted.
CREATE OR REPLACE FUNCTION kv_user_sees_employee(p_regisno text, p_userid text, p_empid text)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT EXISTS (
    SELECT 1 FROM ox_users u, yv_employee e
     WHERE u.userid = kv_arg_text(p_userid)::citext
       AND e.regisno = kv_arg_text(p_regisno)::citext
       AND e.empid = kv_arg_text(p_empid)::citext
       AND kv_access_admits(u.accessvalue, e.regisno, e.deptcode))
$$;

-- Refuses (42501) a call about employees of the organisation whom the logged-in user's access
-- value does not admit, naming the first: the screens that work on one employee's records
-- offer only such employees, and the server holds every caller to the same.  The owner
-- passes; an id that names no employee passes here, for the function to say what is wrong.
CREATE OR REPLACE FUNCTION kv_require_employee_access(p_regisno text, p_empids text[]) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  access  text;
  refused text;
BEGIN
  IF kv_caller_is_owner() THEN
    RETURN true;
  END IF;
  access := kv_session_access();   -- read once, not per employee
  IF upper(access) = 'ALL' THEN
    RETURN true;
  END IF;
  SELECT e.empid INTO refused
    FROM unnest(p_empids) WITH ORDINALITY t(emp, i)
    JOIN yv_employee e ON e.regisno = kv_arg_text(p_regisno)::citext AND e.empid = kv_arg_text(t.emp)::citext
   WHERE NOT kv_access_admits(access, e.regisno, e.deptcode)
   ORDER BY t.i
   LIMIT 1;
  IF refused IS NOT NULL THEN
    RAISE EXCEPTION 'You are not allowed to do this: employee % is outside your access group', refused
          USING ERRCODE = '42501';
  END IF;
  RETURN true;
END $$;

CREATE OR REPLACE FUNCTION kv_require_employee_access(p_regisno text, p_empid text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT kv_require_employee_access(p_regisno, ARRAY[p_empid])
$$;

-- Employee-access checks: a row when the user may NOT work on the employee, none otherwise.
-- The user is the logged-in one: a user id naming anyone else is refused with a row too.
CREATE OR REPLACE FUNCTION sp_ox_chkUserEmpGroup(p_regisno text, p_userid text, p_empid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_chkuserempgroup');
  SELECT ARRAY[kv_arg_text(p_empid)]
   WHERE NOT coalesce(kv_session_user()::citext = kv_arg_text(p_userid)::citext, false)
      OR NOT kv_user_sees_employee(p_regisno, kv_session_user(), p_empid)
$$;

CREATE OR REPLACE FUNCTION sp_wn_chkUserAccessibility(p_regisno text, p_userid text, p_empid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_wn_chkuseraccessibility');
  SELECT * FROM sp_ox_chkUserEmpGroup(p_regisno, p_userid, p_empid)
$$;

-- The task codes of the training module.
INSERT INTO ox_tasks (module, taskcode, description) VALUES
  ('TRN', '246', 'Competency framework'), ('TRN', '247', 'Competency structure'),
  ('TRN', '248', 'Competency grouping by organisation level'), ('TRN', '249', 'Revision period'),
  ('TRN', '250', 'Job levels'), ('TRN', '251', 'Grouping job levels'),
  ('TRN', '252', 'Competency grading'), ('TRN', '253', 'Development policy'),
  ('TRN', '254', 'Score setting'), ('TRN', '255', 'Employee competency structures'),
  ('TRN', '256', 'Employee key result areas'), ('TRN', '257', 'Job level courses'),
  ('TRN', '258', 'Training policy'), ('TRN', '259', 'Course competency structures'),
  ('TRN', '260', 'Default competency grouping'), ('TRN', '261', 'Competency appraisal'),
  ('TRN', '264', 'Competency report'), ('TRN', '265', 'Objective appraisal'),
  ('TRN', '267', 'Positions'), ('TRN', '271', 'Position competency structures'),
  ('TRN', '272', 'Position scores'), ('TRN', '273', 'Employee positions'),
  ('TRN', '274', 'Employee target positions'), ('TRN', '275', 'Gap analysis'),
  ('TRN', '276', 'Reserved'), ('TRN', '277', 'Reserved'), ('TRN', '278', 'Reserved'),
  ('TRN', '279', 'Competency structure scores'), ('TRN', '280', 'Course categories'),
  ('TRN', '281', 'Certificate types'), ('TRN', '282', 'Courses'),
  ('TRN', '283', 'Training providers'), ('TRN', '285', 'Trainers'),
  ('TRN', '286', 'Provider courses'), ('TRN', '287', 'Course information'),
  ('TRN', '288', 'Scheduling'), ('TRN', '289', 'Assign employees to course runs'),
  ('TRN', '290', 'Attendance by employee'), ('TRN', '291', 'Attendance by course'),
  ('TRN', '292', 'Attendance report'), ('TRN', '293', 'Training hours report'),
  ('TRN', '294', 'Answer types'), ('TRN', '295', 'Question types'),
  ('TRN', '296', 'Training evaluation report'), ('TRN', '298', 'Training evaluation'),
  ('TRN', '299', 'Course job levels'), ('TRN', '300', 'Gap analysis report'),
  ('TRN', '301', 'Course report'), ('TRN', '302', 'Course schedule report'),
  ('TRN', '524', 'User cost centres'), ('TRN', '525', 'Training needs period'),
  ('TRN', '526', 'Trainer profiles'), ('TRN', '527', 'Training data by individual'),
  ('TRN', '528', 'Department training data'), ('TRN', '529', 'Training calendar'),
  ('TRN', '530', 'Training needs'),
  ('TRN', 'TS01', 'Overall training plan report'), ('TRN', 'TS02', 'Training needs report'),
  ('TRN', 'TS03', 'Training course registration report'),
  ('TRN', 'TS04', 'Training data by employee report'),
  ('TRN', 'TS05', 'Training data by cost centre report'), ('TRN', 'TS06', 'Unlock users'),
  ('TRN', 'TS07', 'Approval by HRD'), ('TRN', 'TS08', 'Training data by course type'),
  ('TRN', 'TS09', 'Department training data by course type'),
  ('TRN', 'TS10', 'HRD approval report')
ON CONFLICT (module, taskcode) DO UPDATE SET description = EXCLUDED.description;

-- Messages of the login and password change screens.
INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('203', 'Eng', 'Your login has expired. Please contact the system administrator.'),
  ('204', 'Eng', 'Invalid login ID or password.'),
  ('205', 'Eng', 'Your login has been disabled. Please contact the system administrator.'),
  ('209', 'Eng', 'No printer is installed on this workstation, so reports cannot be printed. They can still be previewed and exported to PDF.'),
  ('260', 'Eng', 'The confirmation does not match the new password.'),
  ('261', 'Eng', 'The current password is not correct.'),
  ('263', 'Eng', 'The password must have at least 2 characters:')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;

INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES
  ('TRN', 'FRMLOGIN', 'Eng', 1, 'Login ID'),
  ('TRN', 'FRMLOGIN', 'Eng', 2, 'Password'),
  ('TRN', 'FRMLOGIN', 'Eng', 3, 'Enter a user id and password that is valid for this system'),
  ('TRN', 'FRMLOGIN', 'Eng', 4, 'Login To System'),
  ('TRN', 'FRMLOGIN', 'Eng', 5, 'Log in'),
  ('TRN', 'FRMLOGIN', 'Eng', 6, 'Leave the program'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 1, 'Change Password'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 2, 'Current Password'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 3, 'New Password'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 4, 'Confirm Password'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 5, 'Save the new password'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 6, 'Clear the entries'),
  ('TRN', 'FRMCHANGEPASSWORD', 'Eng', 7, 'Close')
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;
