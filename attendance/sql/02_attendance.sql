-- Daily attendance of the participants of a batch: the days of a batch, the twelve lists of
-- participants, runs, batches and days, and the write of one participant's day.
--
-- A participant is a participant row of the batch whose status is not "RN" (rejected).  The
-- days of a batch are the dates of its daily times, or every day of the run when it has none.
-- Batch numbers are those the run lists (kv_run_batches).

-- The days of a batch, in order; none for a batch the run does not list.
CREATE OR REPLACE FUNCTION kv_batch_days(p_org citext, p_course citext, p_start date, p_batch integer)
RETURNS SETOF date LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF p_batch IS NULL OR NOT EXISTS (SELECT 1 FROM kv_run_batches(p_org, p_course, p_start) b WHERE b = p_batch) THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM kv_scheduletime t
              WHERE t.regisno = p_org AND t.courseid = p_course AND t.datestart = p_start AND t.batchid = p_batch) THEN
    RETURN QUERY SELECT t.trdate FROM kv_scheduletime t
                  WHERE t.regisno = p_org AND t.courseid = p_course AND t.datestart = p_start AND t.batchid = p_batch
                  ORDER BY t.trdate;
    RETURN;
  END IF;
  RETURN QUERY SELECT d::date FROM kv_courseschedule r
                CROSS JOIN generate_series(r.datestart, r.dateend, interval '1 day') d
               WHERE r.regisno = p_org AND r.courseid = p_course AND r.datestart = p_start
               ORDER BY d;
END $$;

-- Whether a day is one of a batch's days, for a batch that holds participants (the run lists
-- every such batch).
CREATE OR REPLACE FUNCTION kv_is_batch_day(p_org citext, p_course citext, p_start date, p_batch integer,
                                           p_day date)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT CASE
    WHEN EXISTS (SELECT 1 FROM kv_scheduletime t
                  WHERE t.regisno = p_org AND t.courseid = p_course AND t.datestart = p_start AND t.batchid = p_batch)
    THEN EXISTS (SELECT 1 FROM kv_scheduletime t
                  WHERE t.regisno = p_org AND t.courseid = p_course AND t.datestart = p_start AND t.batchid = p_batch
                    AND t.trdate = p_day)
    ELSE EXISTS (SELECT 1 FROM kv_courseschedule r
                  WHERE r.regisno = p_org AND r.courseid = p_course AND r.datestart = p_start
                    AND p_day BETWEEN r.datestart AND r.dateend)
  END
$$;

-- Whether the employee is a participant of the batch.
CREATE OR REPLACE FUNCTION kv_is_participant(p_org citext, p_course citext, p_start date, p_batch integer,
                                             p_emp citext)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM kv_grpempcourse p
                  WHERE p.regisno = p_org AND p.courseid = p_course AND p.datestart = p_start
                    AND p.batchid = p_batch AND p.empid = p_emp AND p.status <> 'RN')
$$;

-- Locks the participant row that owns a participant's attendance, as kv_lock_owner does for
-- a replace-all save (db/CHECKS.md), with a static statement: a save of a day locks each of
-- hundreds of participants.  A participant that is gone raises P0002.
CREATE OR REPLACE FUNCTION kv_participant_lock(p_org citext, p_course citext, p_start date, p_batch integer,
                                               p_emp citext)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM kv_grpempcourse p
   WHERE p.regisno = p_org AND p.courseid = p_course AND p.datestart = p_start AND p.batchid = p_batch
     AND p.empid = p_emp
     FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The participant "%" does not exist.', p_emp USING ERRCODE = 'P0002';
  END IF;
END $$;

-- Participants, runs, batches and days.  Arguments: organisation, employee, course, run start
-- (a date or a period item), batch number (0 when not used), day, mode.  Modes:
--   COURSE, EMPID   the courses of the employee's runs: course items (id in the last 10)
--   EMP_PERIOD      the employee's runs of the course: period items
--   COURSEID        the same runs: their start dates
--   EMP_BATCH, DATE the employee's batch numbers in the run
--   REMARK          one row: the participant's most recently written non-empty overall
--                   remark in the batch, else ''
--   EMP_DETAIL      one row per day of the batch: date, attend, absent, remark of the day
--                   (unticked when nothing is stored); none unless the employee takes part
--   COURSE_PERIOD   every run of the course: period items
--   COURSE_BATCH    the run's batch numbers
--   ATTDATE         the days of the batch
--   COURSE_DETAIL   one row per participant of the batch: employee id, name, attend, absent,
--                   remark of that day (unticked when nothing is stored)
--   DAY_STORED      the attendance stored for that day of the batch, one row per record:
--                   employee id, attend, absent, remark, overall remark; by employee
--   EMP_STORED      the employee's attendance stored in the batch, one row per record: date,
--                   attend, absent, remark, overall remark; by date
-- DAY_STORED and EMP_STORED answer what the saves of the two attendance screens replace, and
-- what they compare under the batch's turn, without the participants' names or the batch's days.
-- The modes of one employee refuse (42501) an employee whom the logged-in user's access value
-- does not admit: the screens pick him through the employee search.  The modes of a course
-- list a batch's participants, whoever they are, for the task's screen.
CREATE OR REPLACE FUNCTION sp_kv_selTrainTran(p_org text, p_emp text, p_course text, p_start text,
                                              p_batch text, p_day text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltraintran');
DECLARE
  mode   text := kv_arg_mode(p_mode, ARRAY['COURSE', 'EMPID', 'EMP_PERIOD', 'COURSEID', 'EMP_BATCH', 'DATE',
                                         'REMARK', 'EMP_DETAIL', 'COURSE_PERIOD', 'COURSE_BATCH', 'ATTDATE',
                                         'COURSE_DETAIL', 'DAY_STORED', 'EMP_STORED']);
  org    citext := kv_arg_text(p_org);
  emp    citext := kv_arg_text(p_emp);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
  batch  integer := kv_arg_int(p_batch, 'The batch number');
  day    date := kv_arg_date(p_day, 'The attendance date');
BEGIN
  -- Each kind is its screens': an employee's days and remark the attendance by employee
  -- (290), a batch's days and participants the attendance by course (291), an employee's
  -- courses, runs and batches those two and the evaluation entries (290, 298), a course's runs
  -- every screen that picks a run by its period.
  PERFORM kv_require_any_task(CASE WHEN mode IN ('REMARK', 'EMP_DETAIL', 'EMP_STORED') THEN '{290}'
                                   WHEN mode IN ('COURSE_BATCH', 'ATTDATE', 'COURSE_DETAIL', 'DAY_STORED') THEN '{291}'
                                   WHEN mode = 'COURSE_PERIOD' THEN '{287,289,291,292,296,298,302,TS03}'
                                   ELSE '{290,298}' END::text[]);
  IF mode NOT IN ('COURSE_PERIOD', 'COURSE_BATCH', 'ATTDATE', 'COURSE_DETAIL', 'DAY_STORED') THEN
    PERFORM kv_require_employee_access(org::text, emp::text);
  END IF;
  CASE mode
  WHEN 'COURSE', 'EMPID' THEN
    RETURN QUERY
      SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text)]
        FROM kv_course c
       WHERE c.regisno = org
         AND EXISTS (SELECT 1 FROM kv_grpempcourse p
                      WHERE p.regisno = c.regisno AND p.courseid = c.courseid AND p.empid = emp
                        AND p.status <> 'RN')
       ORDER BY c.description, c.courseid;
  WHEN 'EMP_PERIOD', 'COURSEID' THEN
    RETURN QUERY
      SELECT ARRAY[CASE WHEN mode = 'COURSEID' THEN kv_fmt_date(r.datestart)
                        ELSE kv_fmt_period(r.datestart, r.dateend) END]
        FROM kv_courseschedule r
       WHERE r.regisno = org AND r.courseid = course
         AND EXISTS (SELECT 1 FROM kv_grpempcourse p
                      WHERE p.regisno = r.regisno AND p.courseid = r.courseid AND p.datestart = r.datestart
                        AND p.empid = emp AND p.status <> 'RN')
       ORDER BY r.datestart;
  WHEN 'EMP_BATCH', 'DATE' THEN
    RETURN QUERY
      SELECT ARRAY[b::text] FROM kv_run_batches(org, course, st) b
       WHERE kv_is_participant(org, course, st, b, emp)
       ORDER BY b;
  WHEN 'REMARK' THEN
    RETURN QUERY
      SELECT ARRAY[coalesce((SELECT a.overallremark FROM kv_trainattendance a
                              WHERE a.regisno = org AND a.courseid = course AND a.datestart = st
                                AND a.batchid = batch AND a.empid = emp AND btrim(a.overallremark) <> ''
                              ORDER BY a.writtenat DESC, a.attdate DESC LIMIT 1), '')];
  WHEN 'EMP_DETAIL' THEN
    IF NOT kv_is_participant(org, course, st, batch, emp) THEN
      RETURN;
    END IF;
    RETURN QUERY
      SELECT ARRAY[kv_fmt_date(d), coalesce(a.attend, 0)::text, coalesce(a.absent, 0)::text, coalesce(a.remark, '')]
        FROM kv_batch_days(org, course, st, batch) d
        LEFT JOIN kv_trainattendance a
          ON a.regisno = org AND a.courseid = course AND a.datestart = st AND a.batchid = batch
         AND a.empid = emp AND a.attdate = d
       ORDER BY d;
  WHEN 'COURSE_PERIOD' THEN
    RETURN QUERY
      SELECT ARRAY[kv_fmt_period(r.datestart, r.dateend)] FROM kv_courseschedule r
       WHERE r.regisno = org AND r.courseid = course
       ORDER BY r.datestart;
  WHEN 'COURSE_BATCH' THEN
    RETURN QUERY SELECT ARRAY[b::text] FROM kv_run_batches(org, course, st) b ORDER BY b;
  WHEN 'ATTDATE' THEN
    RETURN QUERY SELECT ARRAY[kv_fmt_date(d)] FROM kv_batch_days(org, course, st, batch) d ORDER BY d;
  WHEN 'DAY_STORED' THEN
    RETURN QUERY
      SELECT ARRAY[a.empid::text, a.attend::text, a.absent::text, a.remark, a.overallremark]
        FROM kv_trainattendance a
       WHERE a.regisno = org AND a.courseid = course AND a.datestart = st AND a.batchid = batch
         AND a.attdate = day
       ORDER BY a.empid;
  WHEN 'EMP_STORED' THEN
    RETURN QUERY
      SELECT ARRAY[kv_fmt_date(a.attdate), a.attend::text, a.absent::text, a.remark, a.overallremark]
        FROM kv_trainattendance a
       WHERE a.regisno = org AND a.courseid = course AND a.datestart = st AND a.batchid = batch
         AND a.empid = emp
       ORDER BY a.attdate;
  ELSE
    IF day IS NULL OR NOT kv_is_batch_day(org, course, st, batch, day) THEN
      RETURN;
    END IF;
    RETURN QUERY
      SELECT ARRAY[p.empid::text, coalesce(e.empname::text, ''), coalesce(a.attend, 0)::text,
                   coalesce(a.absent, 0)::text, coalesce(a.remark, '')]
        FROM kv_grpempcourse p
        LEFT JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
        LEFT JOIN kv_trainattendance a
          ON a.regisno = p.regisno AND a.courseid = p.courseid AND a.datestart = p.datestart
         AND a.batchid = p.batchid AND a.empid = p.empid AND a.attdate = day
       WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND p.batchid = batch
         AND p.status <> 'RN'
       ORDER BY p.empid;
  END CASE;
END $$;

-- Writes the attendance of a participant.  Arguments: organisation, employee, course, run
-- start, batch, day, attend flag, absent flag, remark of the day, overall remark, mode.  Modes:
--   DEL   removes every record of the participant in the batch (arguments 1 to 5)
--   DEL1  removes the participant's record of that day (arguments 1 to 6)
--   UPD   stores the record of that day (replacing one stored), stamped with the time of writing
-- DEL and DEL1 first lock the participant (db/CHECKS.md, replace-all saves); a participant
-- that is gone raises P0002.  UPD refuses (P0001) an employee who is not a participant, a
-- day that is not one of the batch's, and a record with neither flag; bad arguments 22023.
-- The remarks are stored as sent.
-- An employee whom the logged-in user's access value does not admit is refused (42501) unless
-- the user holds the attendance-by-course task (291), whose screen lists and writes a batch's
-- participants, whoever they are; the attendance-by-employee screen offers only employees
-- the access admits.  Every mode takes the turn of the batch (db/sql/08_save_turn.sql), which
-- the saves of both attendance screens take.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeltrainatt', '{org,code,run,int}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelTrainAtt(p_org text, p_emp text, p_course text, p_start text,
                                                   p_batch text, p_day text, p_attend text, p_absent text,
                                                   p_remark text, p_overall text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainatt');
DECLARE
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'DEL1', 'UPD']);
  org    citext := kv_arg_req(p_org, 20, 'The organisation');
  emp    citext := kv_arg_req(p_emp, 10, 'The employee id');
  course citext := kv_arg_req(p_course, 10, 'The course id');
  st     date := kv_run_start(p_start);
  batch  integer := kv_arg_count(p_batch, 'The batch number');
  day    date;
  att    smallint;
  abs_   smallint;
BEGIN
  IF NOT kv_session_admits_employee(org, emp) AND NOT kv_session_holds_task('{291}') THEN
    PERFORM kv_require_employee_access(org::text, emp::text);   -- refuses him
  END IF;
  IF st IS NULL THEN
    RAISE EXCEPTION 'The run''s start date is required' USING ERRCODE = '22023';
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddeltrainatt', ARRAY[p_org, p_course, p_start, p_batch]);
  IF mode = 'DEL' THEN
    PERFORM kv_participant_lock(org, course, st, batch, emp);
    DELETE FROM kv_trainattendance
     WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch AND empid = emp;
    RETURN;
  END IF;
  day := kv_arg_date_req(p_day, 'The attendance date');
  IF mode = 'DEL1' THEN
    PERFORM kv_participant_lock(org, course, st, batch, emp);
    DELETE FROM kv_trainattendance
     WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch AND empid = emp
       AND attdate = day;
    RETURN;
  END IF;
  IF kv_arg_text(p_attend) NOT IN ('0', '1') OR kv_arg_text(p_absent) NOT IN ('0', '1') THEN
    RAISE EXCEPTION 'The present and absent marks must each be 1 or 0, not "%" and "%"',
      kv_arg_text(p_attend), kv_arg_text(p_absent) USING ERRCODE = '22023';
  END IF;
  att := kv_arg_text(p_attend)::smallint;
  abs_ := kv_arg_text(p_absent)::smallint;
  IF att = 0 AND abs_ = 0 THEN
    RAISE EXCEPTION 'The attendance of % on % is marked neither present nor absent.', emp, kv_fmt_date(day);
  END IF;
  IF NOT kv_is_participant(org, course, st, batch, emp) THEN
    RAISE EXCEPTION 'Employee % is not a participant of batch % of course % starting %.',
      emp, batch, course, kv_fmt_date(st);
  END IF;
  IF NOT kv_is_batch_day(org, course, st, batch, day) THEN
    RAISE EXCEPTION '% is not a day of batch % of course % starting %.',
      kv_fmt_date(day), batch, course, kv_fmt_date(st);
  END IF;
  INSERT INTO kv_trainattendance AS a (regisno, courseid, datestart, batchid, empid, attdate, attend, absent,
                                       remark, overallremark, writtenat)
  VALUES (org, course, st, batch, emp, day, att, abs_, kv_arg_raw(p_remark, 500, 'The remark of the day'),
          kv_arg_raw(p_overall, 500, 'The overall remark'), clock_timestamp())
  ON CONFLICT ON CONSTRAINT kv_trainattendance_pkey DO UPDATE
    SET attend = EXCLUDED.attend, absent = EXCLUDED.absent, remark = EXCLUDED.remark,
        overallremark = EXCLUDED.overallremark, writtenat = EXCLUDED.writtenat;
END $$;
