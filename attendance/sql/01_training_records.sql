-- Training records: the list of one employee, the key check, the write, the candidate
-- employees of the by-course screens and the data of the training record report.

-- The records of one employee: employee id, course item (description, id in the last 10
-- characters), reference no, start, end, provider name, batch, remark; by start, then course.
CREATE OR REPLACE FUNCTION sp_kv_selTrainingTransaction(p_regisno text, p_empid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_seltrainingtransaction');
SELECT kv_require_employee_access(p_regisno, p_empid);
  SELECT ARRAY[t.empid::text, kv_item_r(coalesce(c.description::text, ''), t.courseid::text),
               t.referenceno, kv_fmt_date(t.datestart), kv_fmt_date(t.dateend),
               coalesce(p.providername::text, t.providerid::text), coalesce(t.batch, ''), t.remark]
    FROM kv_trainingtransaction t
    LEFT JOIN kv_course c ON c.regisno = t.regisno AND c.courseid = t.courseid
    LEFT JOIN kv_trainingprovider p ON p.regisno = t.regisno AND p.providerid = t.providerid
   WHERE t.regisno = kv_arg_text(p_regisno)::citext
     AND t.empid = kv_arg_text(p_empid)::citext
   ORDER BY t.datestart, t.courseid
$$;

-- One row when a record of this organisation, employee, course and start date exists (an
-- employee whom the logged-in user's access value does not admit is refused).
CREATE OR REPLACE FUNCTION sp_kv_chkTrainingTransaction(p_regisno text, p_empid text, p_courseid text,
                                                        p_datestart text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_chktrainingtransaction');
SELECT kv_require_employee_access(p_regisno, p_empid);
  SELECT ARRAY[t.empid::text]
    FROM kv_trainingtransaction t
   WHERE t.regisno = kv_arg_text(p_regisno)::citext
     AND t.empid = kv_arg_text(p_empid)::citext
     AND t.courseid = kv_arg_text(p_courseid)::citext
     AND t.datestart = kv_arg_date(p_datestart, 'Date Start')
$$;

-- Writes one record.  Modes:
--   ADD, UPD  the provider argument is the provider's name (found in the organisation)
--   add       (exactly in small letters) an insert whose provider argument is the provider's code
--   DEL       removes the record named by organisation, employee, course and start date; the
--             other arguments are not read
-- UPD changes the end date, remark, provider and reference no of the record of that key.
-- An UPD or DEL of a record that is gone, an unknown employee, course or provider raise P0002;
-- any other mode, a missing or bad date, an end before the start or a text too long 22023.
-- UPD takes the turn of the employee's records (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeltrainingtransaction', '{org,emp}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTrainingTransaction(
  p_regisno text, p_empid text, p_courseid text, p_datestart text, p_dateend text,
  p_remark text, p_provider text, p_mode text, p_referenceno text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainingtransaction');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_regisno, p_empid);
DECLARE
  org    citext := kv_arg_text(p_regisno);
  emp    citext := kv_arg_text(p_empid);
  crs    citext := kv_arg_text(p_courseid);
  bycode boolean := kv_arg_text(p_mode) = 'add';
  mode   text := CASE WHEN bycode THEN 'ADD' ELSE kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']) END;
  st     date := kv_arg_date(p_datestart, 'Date Start');
  en     date;
  rem    text;
  ref    text;
  prov   citext;
BEGIN
  IF st IS NULL THEN
    RAISE EXCEPTION 'Date Start is required' USING ERRCODE = '22023';
  END IF;
  IF mode = 'DEL' THEN
    PERFORM kv_take_turn('sp_kv_insupddeltrainingtransaction', ARRAY[p_regisno, p_empid]);
    DELETE FROM kv_trainingtransaction
     WHERE regisno = org AND empid = emp AND courseid = crs AND datestart = st;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The training record no longer exists.' USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;

  en := kv_arg_date(p_dateend, 'Date End');
  IF en IS NULL THEN
    RAISE EXCEPTION 'Date End is required' USING ERRCODE = '22023';
  END IF;
  IF en < st THEN
    RAISE EXCEPTION 'Date End lies before Date Start' USING ERRCODE = '22023';
  END IF;
  rem := kv_arg_raw(p_remark, 500, 'Remark');
  ref := kv_arg_raw(p_referenceno, 50, 'Reference No');
  SELECT providerid INTO prov FROM kv_trainingprovider
   WHERE regisno = org
     AND CASE WHEN bycode THEN providerid ELSE providername END = kv_arg_text(p_provider)::citext;
  IF prov IS NULL THEN
    RAISE EXCEPTION 'The training provider "%" does not exist.', kv_arg_text(p_provider)
      USING ERRCODE = 'P0002';
  END IF;

  IF mode = 'ADD' THEN
    IF NOT EXISTS (SELECT 1 FROM yv_employee WHERE regisno = org AND empid = emp) THEN
      RAISE EXCEPTION 'The employee "%" does not exist.', emp USING ERRCODE = 'P0002';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kv_course WHERE regisno = org AND courseid = crs) THEN
      RAISE EXCEPTION 'The course "%" does not exist.', crs USING ERRCODE = 'P0002';
    END IF;
    INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, remark,
                                        providerid, referenceno)
    VALUES (org, emp, crs, st, en, rem, prov, ref);
  ELSE
    PERFORM kv_take_turn('sp_kv_insupddeltrainingtransaction', ARRAY[p_regisno, p_empid]);
    UPDATE kv_trainingtransaction
       SET dateend = en, remark = rem, providerid = prov, referenceno = ref
     WHERE regisno = org AND empid = emp AND courseid = crs AND datestart = st;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The training record no longer exists.' USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;

-- The companion of sp_kv_chkTrainingTransaction for many rows (kv_check_rows): the rows of
-- one organisation, course and start date checked in one go; the first row (in row order)
-- whose record exists answers, led by its number.  It refuses rows of several keys.
CREATE OR REPLACE FUNCTION sp_kv_chkTrainingTransaction_rows(p_rows text[])
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chktrainingtransaction_rows');
DECLARE
  emps text[] := kv_rows_varying(p_rows, 4, 2);
  kv_employee_admitted boolean := kv_require_employee_access(p_rows[1][1], emps);
  org  citext := kv_arg_text(p_rows[1][1]);
  crs  citext := kv_arg_text(p_rows[1][3]);
  st   date := kv_arg_date(p_rows[1][4], 'Date Start');
BEGIN
  RETURN QUERY
    SELECT ARRAY[t.i::text, r.empid::text]
      FROM unnest(emps) WITH ORDINALITY t(emp, i)
      JOIN kv_trainingtransaction r
        ON r.regisno = org AND r.empid = kv_arg_text(t.emp)::citext AND r.courseid = crs AND r.datestart = st
     ORDER BY t.i
     LIMIT 1;
END $$;

-- The companion of sp_kv_insUpdDelTrainingTransaction for many rows (kv_call_rows): the new
-- records (ADD or add) of one course, dates, remark, provider and reference no for many
-- employees, checked and inserted in one go as the calls one by one would; it refuses
-- anything else.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTrainingTransaction_rows(p_rows text[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainingtransaction_rows');
DECLARE
  emps   text[] := kv_rows_varying(p_rows, 9, 2);
  kv_employee_admitted boolean := kv_require_employee_access(p_rows[1][1], emps);
  org    citext := kv_arg_text(p_rows[1][1]);
  crs    citext := kv_arg_text(p_rows[1][3]);
  bycode boolean := kv_arg_text(p_rows[1][8]) = 'add';
  st     date := kv_arg_date(p_rows[1][4], 'Date Start');
  en     date := kv_arg_date(p_rows[1][5], 'Date End');
  rem    text := kv_arg_raw(p_rows[1][6], 500, 'Remark');
  ref    text := kv_arg_raw(p_rows[1][9], 50, 'Reference No');
  prov   citext;
BEGIN
  IF NOT (bycode OR upper(kv_arg_text(p_rows[1][8])) = 'ADD') OR st IS NULL OR en IS NULL OR en < st THEN
    RAISE EXCEPTION 'only new records with their dates are written together' USING ERRCODE = '22023';
  END IF;
  SELECT providerid INTO prov FROM kv_trainingprovider
   WHERE regisno = org
     AND CASE WHEN bycode THEN providerid ELSE providername END = kv_arg_text(p_rows[1][7])::citext;
  IF prov IS NULL OR NOT EXISTS (SELECT 1 FROM kv_course WHERE regisno = org AND courseid = crs)
     OR EXISTS (SELECT 1 FROM unnest(emps) t(emp)
                 WHERE NOT EXISTS (SELECT 1 FROM yv_employee e
                                    WHERE e.regisno = org AND e.empid = kv_arg_text(t.emp)::citext)) THEN
    RAISE EXCEPTION 'A provider, course or employee does not exist.' USING ERRCODE = 'P0002';
  END IF;
  INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, remark,
                                      providerid, referenceno)
  SELECT org, kv_arg_text(t.emp), crs, st, en, rem, prov, ref
    FROM unnest(emps) WITH ORDINALITY t(emp, i)
   ORDER BY t.i;
END $$;

-- The active employees of an organisation that the logged-in user may work on, as items with
-- the id in the first 10 characters, by id; a user id naming anyone else is refused.  The
-- candidate lists of the training record screens and reports share it.
CREATE OR REPLACE FUNCTION kv_user_employee_items(p_regisno text, p_userid text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE usr citext := kv_require_session_user(p_userid);
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_l(e.empid::text, e.empname)]
      FROM yv_employee e
      JOIN ox_users u ON u.userid = usr
     WHERE e.regisno = kv_arg_text(p_regisno)::citext
       AND e.status = 'A'
       AND kv_access_admits(u.accessvalue, e.regisno, e.deptcode)
     ORDER BY e.empid;
END $$;

-- Candidate employees of a course ("SELEMP"): the course does not narrow the list.
CREATE OR REPLACE FUNCTION sp_kv_rpt_EmployeeTrainingData1(p_regisno text, p_userid text, p_unused text,
                                                           p_courseid text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_rpt_employeetrainingdata1');
BEGIN
  PERFORM kv_arg_mode(p_kind, ARRAY['SELEMP']);
  RETURN QUERY SELECT * FROM kv_user_employee_items(p_regisno, p_userid);
END $$;

-- Data of the training record report (kv_trainingneeds2.rpt): the records of one employee
-- (refused when the logged-in user's access value does not admit him), or of every employee
-- of the organisation that it admits when the employee is blank.
CREATE OR REPLACE FUNCTION kv_rpt_trainingneeds2(p_regisno text, p_empid text)
RETURNS TABLE (regisno text, empid text, empname text, courseid text, coursename text,
               referenceno text, datestart date, dateend date, providername text, batch text,
               remark text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_trainingneeds2');
SELECT kv_require_employee_access(p_regisno, p_empid);
  WITH a AS MATERIALIZED (SELECT kv_session_depts(p_regisno) AS depts)   -- the access, read once
  SELECT t.regisno::text, t.empid::text, coalesce(e.empname, ''), t.courseid::text,
         coalesce(c.description::text, ''), t.referenceno, t.datestart, t.dateend,
         coalesce(p.providername::text, t.providerid::text), coalesce(t.batch, ''), t.remark
    FROM kv_trainingtransaction t
    LEFT JOIN yv_employee e ON e.regisno = t.regisno AND e.empid = t.empid
    LEFT JOIN kv_course c ON c.regisno = t.regisno AND c.courseid = t.courseid
    LEFT JOIN kv_trainingprovider p ON p.regisno = t.regisno AND p.providerid = t.providerid
   CROSS JOIN a
   WHERE t.regisno = kv_arg_text(p_regisno)::citext
     AND (kv_arg_text(p_empid) = '' OR t.empid = kv_arg_text(p_empid)::citext)
     AND (a.depts IS NULL OR e.deptcode = ANY (a.depts))
   ORDER BY t.empid, t.datestart, t.courseid
$$;
