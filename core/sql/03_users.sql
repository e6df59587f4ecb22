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

-- Always one row: the number of days the user's login is past its expiry date (0 when it
-- has not expired or has none).  An unknown user answers 1, so the login is refused.
CREATE OR REPLACE FUNCTION sp_ox_chkExpiryDateUsers(p_userid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_chkexpirydateusers');
  SELECT ARRAY[coalesce(
           (SELECT CASE WHEN u.expirydate IS NOT NULL AND u.expirydate < current_date
                        THEN current_date - u.expirydate ELSE 0 END
              FROM ox_users u WHERE u.userid = kv_arg_text(p_userid)::citext),
           1)::text]
$$;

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
-- alone is reused by later connections).
CREATE OR REPLACE FUNCTION kv_backend_start() RETURNS timestamptz
LANGUAGE sql STABLE AS $$
  SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Whether the connection of a login row is still open (a process number alone is reused by
-- later connections, so its start time must match too).
CREATE OR REPLACE FUNCTION kv_session_alive(p_pid integer, p_backendstart timestamptz) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM pg_stat_get_activity(p_pid) a WHERE a.backend_start = p_backendstart)
$$;

-- Makes the user the one logged in on this connection; answers the new token.  A login whose
-- connection has ended is kept for a day from when a login first finds it ended (its
-- workstation may still take it over to a new connection); then it goes.  How long ago the
-- login began plays no part.
CREATE OR REPLACE FUNCTION kv_session_start(p_userid citext) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE token text := gen_random_uuid()::text || gen_random_uuid()::text;
BEGIN
  DELETE FROM kv_session s WHERE s.pid = pg_backend_pid();
  UPDATE kv_session s SET endedat = now()
   WHERE s.endedat IS NULL AND NOT kv_session_alive(s.pid, s.backendstart);
  DELETE FROM kv_session s
   WHERE s.endedat < now() - interval '1 day' AND NOT kv_session_alive(s.pid, s.backendstart);
  INSERT INTO kv_session (pid, backendstart, userid, tokenhash)
  VALUES (pg_backend_pid(), kv_backend_start(), p_userid, encode(sha256(convert_to(token, 'UTF8')), 'hex'));
  RETURN token;
END $$;

-- Work rows (report work tables: those with a reportid column) of connections that have
-- ended, and any left under this connection's own process number by an earlier connection
-- that had it: no workstation keeps or reads rows that are not its own.  Run at login.
CREATE OR REPLACE FUNCTION kv_work_rows_sweep() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE t regclass;
BEGIN
  FOR t IN SELECT a.attrelid::regclass FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
            WHERE a.attname = 'reportid' AND NOT a.attisdropped AND c.relkind = 'r'
              AND c.relnamespace = 'public'::regnamespace LOOP
    EXECUTE format('DELETE FROM %s w WHERE w.reportid = pg_backend_pid()
                       OR NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(w.reportid) a)', t);
  END LOOP;
END $$;

-- The login: the typed user id and password, checked here.  One row: the outcome, the
-- user's access value and the session token.  The outcome is the message of the refusal
-- ("204" unknown user, wrong password, or an id held after too many refusals, "205"
-- disabled, "203" expired) or "" when the login succeeded; only then does the connection get
-- its user, and only then come the access value and the token (which the workstation keeps
-- to take the login over to a new connection, sp_ox_resumeLogin).  Neither the stored
-- password nor its key is ever answered.
-- Refused logins slow guessing: a typed user id refused `attempts` times within `span` is
-- held for `hold` (kv_login_failure), and every attempt until then is refused as a wrong
-- password is, without comparing; each refusal takes `delay`, and the attempts for one user
-- id run one after the other, so neither one statement nor many connections guess faster.
-- Known and unknown ids are treated alike; a rightful user waits at most `hold`.
CREATE OR REPLACE FUNCTION sp_ox_chkLogin(p_userid text, p_password text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_chklogin');
DECLARE
  attempts CONSTANT integer := 5;
  span     CONSTANT interval := '5 minutes';
  hold     CONSTANT interval := '5 minutes';
  delay    CONSTANT double precision := 0.25;
  id    citext := coalesce(kv_arg_text(p_userid), '')::citext;
  u     ox_users;
  known boolean;
  held  boolean;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('kv_login:' || lower(id::text)));
  held := EXISTS (SELECT 1 FROM kv_login_failure f WHERE f.userid = id AND f.lockeduntil > clock_timestamp());
  SELECT * INTO u FROM ox_users WHERE userid = id;
  known := FOUND;
  IF NOT known THEN
    -- The same work as for a known user, so the time does not tell which ids exist.
    u.userid := id;
    u.password := 'x';
    u.passwordkey := '12345';
  END IF;
  IF held OR NOT kv_password_matches(u, p_password, true) OR NOT known THEN
    IF NOT held THEN
      INSERT INTO kv_login_failure AS f (userid, failures, firstat)
      VALUES (id, 1, clock_timestamp())
      ON CONFLICT (userid) DO UPDATE
        SET failures = CASE WHEN f.firstat < clock_timestamp() - span THEN 1 ELSE f.failures + 1 END,
            firstat = CASE WHEN f.firstat < clock_timestamp() - span THEN clock_timestamp() ELSE f.firstat END,
            lockeduntil = CASE WHEN f.firstat >= clock_timestamp() - span AND f.failures + 1 >= attempts
                               THEN clock_timestamp() + hold END;
      DELETE FROM kv_login_failure f
       WHERE f.firstat < clock_timestamp() - span - hold AND f.userid <> id;
    END IF;
    PERFORM pg_sleep(delay);
    RETURN QUERY SELECT ARRAY['204', '', ''];
  ELSIF btrim(u.disabled) = '1' THEN
    RETURN QUERY SELECT ARRAY['205', '', ''];
  ELSIF u.expirydate IS NOT NULL AND u.expirydate < current_date THEN
    RETURN QUERY SELECT ARRAY['203', '', ''];
  ELSE
    DELETE FROM kv_login_failure WHERE userid = id;
    PERFORM kv_work_rows_sweep();
    RETURN QUERY SELECT ARRAY['', u.accessvalue, kv_session_start(u.userid)];
  END IF;
END $$;

-- Takes the login of the token over to this connection (after a lost one): one row, the
-- user id, or none when the token is not a login's or its user may no longer log in.  A
-- known token's login moves over either way, so that sp_ox_chkSession can tell the
-- workstation why (disabled or expired); every client function refuses such a user.
CREATE OR REPLACE FUNCTION sp_ox_resumeLogin(p_token text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_resumelogin');
DECLARE
  h   text := encode(sha256(convert_to(coalesce(p_token, ''), 'UTF8')), 'hex');
  usr citext;
  may boolean;
BEGIN
  SELECT s.userid, btrim(coalesce(u.disabled, '')) <> '1'
                   AND (u.expirydate IS NULL OR u.expirydate >= current_date)
    INTO usr, may
    FROM kv_session s JOIN ox_users u ON u.userid = s.userid
   WHERE s.tokenhash = h
     FOR UPDATE OF s;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  DELETE FROM kv_session WHERE pid = pg_backend_pid() AND tokenhash <> h;
  UPDATE kv_session SET pid = pg_backend_pid(), backendstart = kv_backend_start(), endedat = NULL
   WHERE tokenhash = h;
  IF may THEN
    RETURN QUERY SELECT ARRAY[usr::text];
  END IF;
END $$;

-- The user logged in on this connection, or NULL before any login.  Functions that act for
-- the user read it here and never trust a user id sent as an argument.
CREATE OR REPLACE FUNCTION kv_session_user() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT s.userid::text FROM kv_session s
   WHERE s.pid = pg_backend_pid() AND s.backendstart = kv_backend_start()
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

-- Refuses (42501) unless the logged-in user holds the task code of the training module.
CREATE OR REPLACE FUNCTION kv_require_task(p_task text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ox_usertask t
                  WHERE t.module = 'TRN' AND t.taskcode = p_task
                    AND t.userid = kv_session_user()::citext) THEN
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
  SELECT * INTO u FROM ox_users WHERE userid = usr FOR UPDATE;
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
