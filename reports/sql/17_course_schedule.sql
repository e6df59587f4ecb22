-- Course schedule reports: one batch of a course run with its venue, its days and times, its
-- trainers and its participants.

-- The participant statuses a status word of the schedule report stands for: Plan the pending
-- ones, Confirmed the approved ones, Reject the rejected ones.  Any other word is refused.
CREATE OR REPLACE FUNCTION kv_schedule_statuses(p_word text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  CASE lower(kv_arg_text(p_word))
  WHEN 'plan' THEN RETURN ARRAY['P'];
  WHEN 'confirmed' THEN RETURN ARRAY['A', 'AN'];
  WHEN 'reject' THEN RETURN ARRAY['RN'];
  ELSE
    RAISE EXCEPTION 'The status "%" is not Plan, Confirmed or Reject', kv_arg_text(p_word)
      USING ERRCODE = '22023';
  END CASE;
END $$;

-- A participant status as the schedule report shows it.
CREATE OR REPLACE FUNCTION kv_schedule_status_word(p_status text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_status WHEN 'P' THEN 'Plan' WHEN 'A' THEN 'Confirmed' WHEN 'AN' THEN 'Confirmed'
                       WHEN 'RN' THEN 'Reject' ELSE p_status END
$$;

-- The batch an argument list names (organisation, course, the run's start date as
-- day/month/year, batch number): the start date is required and the batch a whole number above 0.
CREATE OR REPLACE FUNCTION kv_arg_batch(p_org text, p_course text, p_start text, p_batch text,
    OUT org citext, OUT crs citext, OUT st date, OUT b integer)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  org := kv_arg_text(p_org)::citext;
  crs := kv_arg_text(p_course)::citext;
  st  := kv_arg_date_req(p_start, 'The run''s start date');
  b   := kv_arg_count(p_batch, 'The batch number');
END $$;

-- The rows of one batch (organisation, course, the run's start date as day/month/year, batch
-- number, the participant statuses to show): the batch's run, venue (blank when the batch has
-- none recorded) and the run's average training hours on every row,
-- then one row per day of the batch (section 1), per trainer (section 2) and per participant
-- of those statuses (section 3), each counted 1; a section without rows has one blank row
-- counted 0, so that it still prints its heading and a total of 0.
DROP FUNCTION IF EXISTS kv_rpt_coursedetail(text, text, text, text, text);
DROP FUNCTION IF EXISTS kv_rpt_coursedetail2(text, text, text, text, text, text);
DROP FUNCTION IF EXISTS kv_schedule_batch_rows(text, text, text, text, text[]);
CREATE OR REPLACE FUNCTION kv_schedule_batch_rows(p_org text, p_course text, p_start text,
    p_batch text, p_statuses text[])
RETURNS TABLE (courseid text, coursename text, datestart date, dateend date, batchid integer,
               venue text, trainhour integer, section integer, sectionname text, trdate date,
               timefrom text, timeto text, code text, name text, unit text, status text,
               counted integer)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
  k record;
BEGIN
  SELECT * INTO k FROM kv_arg_batch(p_org, p_course, p_start, p_batch);
  RETURN QUERY
    WITH x AS (
      SELECT 1 AS section, 'Schedule'::text AS sectionname, t.trdate, kv_fmt_time(t.timestart) AS timefrom,
             kv_fmt_time(t.timeend) AS timeto, ''::text AS code, ''::text AS name, ''::text AS unit,
             ''::text AS status
        FROM kv_scheduletime t
       WHERE t.regisno = k.org AND t.courseid = k.crs AND t.datestart = k.st AND t.batchid = k.b
      UNION ALL
      SELECT 2, 'Trainers', NULL::date, '', '', r.trainerid::text, r.trainername::text,
             coalesce(p.providername::text, ''), ''
        FROM kv_scheduletrainer s
        JOIN kv_trainer r ON r.regisno = s.regisno AND r.trainerid = s.trainerid
        LEFT JOIN kv_trainingprovider p ON p.regisno = r.regisno AND p.providerid = r.providerid
       WHERE s.regisno = k.org AND s.courseid = k.crs AND s.datestart = k.st AND s.batchid = k.b
      UNION ALL
      SELECT 3, 'Participants', NULL::date, '', '', g.empid::text, coalesce(e.empname, ''),
             coalesce(d.deptname::text, ''), kv_schedule_status_word(g.status)
        FROM kv_grpempcourse g
        LEFT JOIN yv_employee e ON e.regisno = g.regisno AND e.empid = g.empid
        LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
       WHERE g.regisno = k.org AND g.courseid = k.crs AND g.datestart = k.st AND g.batchid = k.b
         AND g.status = ANY (p_statuses)),
    shown AS (
      SELECT x.*, 1 AS counted FROM x
      UNION ALL
      SELECT n.section, n.sectionname, NULL::date, '', '', '', '', '', '', 0
        FROM (VALUES (1, 'Schedule'), (2, 'Trainers'), (3, 'Participants')) n(section, sectionname)
       WHERE NOT EXISTS (SELECT 1 FROM x WHERE x.section = n.section))
    SELECT c.courseid::text, c.description::text, r.datestart, r.dateend, k.b, coalesce(sb.venue, ''),
           r.trainhour, x.section, x.sectionname, x.trdate, x.timefrom, x.timeto, x.code, x.name,
           x.unit, x.status, x.counted
      FROM kv_courseschedule r
      JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
      LEFT JOIN kv_schedulebatch sb ON sb.regisno = r.regisno AND sb.courseid = r.courseid
                                   AND sb.datestart = r.datestart AND sb.batchid = k.b
     CROSS JOIN shown x
     WHERE r.regisno = k.org AND r.courseid = k.crs AND r.datestart = k.st
     ORDER BY x.section, x.trdate, x.code;
END $$;

-- Data of kv_coursedetail.rpt (organisation, course, start date, batch number, process
-- number): the batch with every participant.
CREATE OR REPLACE FUNCTION kv_rpt_coursedetail(p_org text, p_course text, p_start text,
    p_batch text, p_spid text)
RETURNS TABLE (courseid text, coursename text, datestart date, dateend date, batchid integer,
               venue text, trainhour integer, section integer, sectionname text, trdate date,
               timefrom text, timeto text, code text, name text, unit text, status text,
               counted integer)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_coursedetail');
  SELECT * FROM kv_schedule_batch_rows(p_org, p_course, p_start, p_batch, ARRAY['P', 'A', 'AN', 'RN'])
$$;

-- Data of kv_coursedetail2.rpt (organisation, course, start date, batch number, status word,
-- process number): the batch with the participants of the status.
CREATE OR REPLACE FUNCTION kv_rpt_coursedetail2(p_org text, p_course text, p_start text,
    p_batch text, p_status text, p_spid text)
RETURNS TABLE (courseid text, coursename text, datestart date, dateend date, batchid integer,
               venue text, trainhour integer, section integer, sectionname text, trdate date,
               timefrom text, timeto text, code text, name text, unit text, status text,
               counted integer)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_coursedetail2');
  SELECT * FROM kv_schedule_batch_rows(p_org, p_course, p_start, p_batch, kv_schedule_statuses(p_status))
$$;
