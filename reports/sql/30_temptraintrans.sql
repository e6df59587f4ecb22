-- Training transaction listing rows (table in schema/020_temptraintrans.sql).

-- A participant status as the listing shows it.
CREATE OR REPLACE FUNCTION kv_participant_status_text(p_status text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_status WHEN 'P' THEN 'Pending' WHEN 'A' THEN 'Approved'
                       WHEN 'AN' THEN 'Approved' WHEN 'RN' THEN 'Rejected' ELSE p_status END
$$;

-- Copies the participants of the batches of one organisation's runs that `p_runs` names into
-- the listing rows of a process number, each with the days it attended and the hours of
-- those days (the batch's time of day on each of them); `participant` names those that count
-- as participants, every one not rejected.
CREATE OR REPLACE FUNCTION kv_temptraintrans_add(p_spid integer, p_org citext, p_course citext,
    p_from date, p_to date, p_batch_from integer, p_batch_to integer)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO kv_temptraintrans (reportid, regisno, courseid, coursename, datestart, dateend,
                                 batchid, empid, empname, status, trainhour, attended, hours,
                                 participant)
  SELECT p_spid, p.regisno::text, p.courseid::text, c.description::text, r.datestart, r.dateend,
         p.batchid, p.empid::text, coalesce(e.empname, ''), kv_participant_status_text(p.status),
         r.trainhour,
         (SELECT count(*) FROM kv_trainattendance a
           WHERE a.regisno = p.regisno AND a.courseid = p.courseid AND a.datestart = p.datestart
             AND a.batchid = p.batchid AND a.empid = p.empid AND a.attend = 1),
         coalesce((SELECT round(extract(epoch FROM sum(t.timeend - t.timestart)) / 3600, 2)
                     FROM kv_trainattendance a
                     JOIN kv_scheduletime t ON t.regisno = a.regisno AND t.courseid = a.courseid
                                           AND t.datestart = a.datestart AND t.batchid = a.batchid
                                           AND t.trdate = a.attdate
                    WHERE a.regisno = p.regisno AND a.courseid = p.courseid AND a.datestart = p.datestart
                      AND a.batchid = p.batchid AND a.empid = p.empid AND a.attend = 1), 0),
         CASE WHEN p.status <> 'RN' THEN p.empid::text END
    FROM kv_grpempcourse p
    JOIN kv_courseschedule r ON r.regisno = p.regisno AND r.courseid = p.courseid
                            AND r.datestart = p.datestart
    JOIN kv_course c ON c.regisno = p.regisno AND c.courseid = p.courseid
    LEFT JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
   WHERE p.regisno = p_org AND p.courseid = p_course
     AND r.datestart BETWEEN p_from AND p_to
     AND p.batchid BETWEEN p_batch_from AND p_batch_to
$$;

SELECT kv_drop_function('kv_temptraintrans_begin(text, text)');

-- By one run's batch: mode, organisation, the run (its start date, day/month/year, or its
-- period), course, batch number, process number.  DEL removes every row of the process
-- number; ADD adds the batch's participants.
CREATE OR REPLACE FUNCTION sp_kv_InsDelTempTrainTrns(p_mode text, p_org text, p_run text,
    p_course text, p_batch text, p_spid text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeltemptraintrns');
DECLARE
  spid integer := kv_work_rows_begin('kv_temptraintrans', p_mode, p_spid);
  st   date;
  b    integer;
BEGIN
  IF spid IS NULL THEN
    RETURN;
  END IF;
  st := kv_run_start(p_run);
  b := kv_arg_count(p_batch, 'The batch number');
  IF st IS NULL THEN
    RAISE EXCEPTION 'the run''s start date is required' USING ERRCODE = '22023';
  END IF;
  PERFORM kv_temptraintrans_add(spid, kv_arg_text(p_org)::citext, kv_arg_text(p_course)::citext,
                                st, st, b, b);
END $$;

-- By course over a date range: mode, organisation, first and last start date (day/month/year),
-- course, first and last batch number, process number.  ADD adds the participants of the
-- course's runs that start within the dates, in the batches within the numbers.
CREATE OR REPLACE FUNCTION sp_kv_InsDelTempTrainTrns(p_mode text, p_org text, p_from text,
    p_to text, p_course text, p_batch_from text, p_batch_to text, p_spid text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeltemptraintrns');
DECLARE
  spid integer := kv_work_rows_begin('kv_temptraintrans', p_mode, p_spid);
  d1   date;
  d2   date;
  b1   integer;
  b2   integer;
BEGIN
  IF spid IS NULL THEN
    RETURN;
  END IF;
  d1 := kv_arg_date(p_from, 'The first date');
  d2 := kv_arg_date(p_to, 'The last date');
  b1 := kv_arg_int(p_batch_from, 'The first batch number');
  b2 := kv_arg_int(p_batch_to, 'The last batch number');
  IF d1 IS NULL OR d2 IS NULL OR b1 IS NULL OR b2 IS NULL THEN
    RAISE EXCEPTION 'the dates and batch numbers are required' USING ERRCODE = '22023';
  END IF;
  PERFORM kv_temptraintrans_add(spid, kv_arg_text(p_org)::citext, kv_arg_text(p_course)::citext,
                                d1, d2, b1, b2);
END $$;
