-- Application users, their tasks (menu rights), the session audit table and the
-- employee-access checks.  The user table and its scrambled password format are shared
-- with the sibling modules and kept as they store them: the key as decimal digits in text.

-- The user row: id, name, stored password, key, organisation, access value, expiry date,
-- disabled flag.  Kinds: "ID" one user, "ALL" every user.
CREATE OR REPLACE FUNCTION sp_ox_selusers(p_userid text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE k text := upper(kv_arg_text(p_kind));
BEGIN
  IF k NOT IN ('ID', 'ALL') THEN
    RAISE EXCEPTION 'user select kind "%" is not known', kv_arg_text(p_kind) USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
    SELECT ARRAY[u.userid::text, u.username, u.password, u.passwordkey, u.regisno::text,
                 u.accessvalue, kv_fmt_date(u.expirydate), u.disabled]
      FROM ox_users u
     WHERE k = 'ALL' OR u.userid = kv_arg_text(p_userid)::citext
     ORDER BY u.userid;
END $$;

-- Always one row: the number of days the user's login is past its expiry date (0 when it
-- has not expired or has none).  An unknown user answers 1, so the login is refused.
CREATE OR REPLACE FUNCTION sp_ox_chkExpiryDateUsers(p_userid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[coalesce(
           (SELECT CASE WHEN u.expirydate IS NOT NULL AND u.expirydate < current_date
                        THEN current_date - u.expirydate ELSE 0 END
              FROM ox_users u WHERE u.userid = kv_arg_text(p_userid)::citext),
           1)::text]
$$;

-- Stores a user's password text and its key.  The key is a non-negative 32-bit number.
CREATE OR REPLACE FUNCTION sp_ox_updPassword(p_userid text, p_password text, p_key text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE k text := btrim(coalesce(p_key, ''));
BEGIN
  IF k !~ '^[0-9]{1,10}$' OR k::bigint > 4294967295 THEN
    RAISE EXCEPTION 'password key "%" is not a whole number', k USING ERRCODE = '22023';
  END IF;
  IF coalesce(p_password, '') = '' THEN
    RAISE EXCEPTION 'the password is empty' USING ERRCODE = '22023';
  END IF;
  UPDATE ox_users SET password = p_password, passwordkey = k::bigint::text
   WHERE userid = kv_arg_text(p_userid)::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'user "%" does not exist', kv_arg_text(p_userid) USING ERRCODE = 'P0002';
  END IF;
END $$;

-- The task codes of a user in a module: code, description.  Codes come as stored.
CREATE OR REPLACE FUNCTION sp_ox_selEmpTask(p_module text, p_userid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[ut.taskcode, t.description]
    FROM ox_usertask ut
    JOIN ox_tasks t ON t.module = ut.module AND t.taskcode = ut.taskcode
   WHERE ut.module = kv_arg_text(p_module)::citext
     AND ut.userid = kv_arg_text(p_userid)::citext
   ORDER BY ut.taskcode
$$;

-- The session audit table: a temporary table of the connection holding the logged-in
-- user's id, taken from the matching user row (ids compared without regard to case).
CREATE OR REPLACE FUNCTION sp_ox_insAudit(p_userid text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS audit (userid text);
  DELETE FROM pg_temp.audit;   -- one logged-in user per connection: a new login replaces it
  INSERT INTO pg_temp.audit (userid)
    SELECT u.userid::text FROM ox_users u WHERE u.userid = kv_arg_text(p_userid)::citext;
END $$;

-- The user logged in on this connection (the audit row), or NULL before any login.  Functions
-- that act for the user read it here and never trust a user id sent as an argument.
CREATE OR REPLACE FUNCTION kv_session_user() RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE u text;
BEGIN
  IF to_regclass('pg_temp.audit') IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT a.userid INTO u FROM pg_temp.audit a LIMIT 1;
  RETURN u;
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

-- Employee-access checks: a row when the user may NOT work on the employee, none otherwise.
CREATE OR REPLACE FUNCTION sp_ox_chkUserEmpGroup(p_regisno text, p_userid text, p_empid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_arg_text(p_empid)] WHERE NOT kv_user_sees_employee(p_regisno, p_userid, p_empid)
$$;

CREATE OR REPLACE FUNCTION sp_wn_chkUserAccessibility(p_regisno text, p_userid text, p_empid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_arg_text(p_empid)] WHERE NOT kv_user_sees_employee(p_regisno, p_userid, p_empid)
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
