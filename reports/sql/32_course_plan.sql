-- Course report and overall training plan data.

-- The participants of a run that were not rejected, and what the run cost: the sum of its
-- cost lines, NULL (nothing recorded) for a run without any.
CREATE OR REPLACE VIEW kv_run_figures AS
SELECT r.regisno, r.courseid, r.datestart,
       (SELECT count(*) FROM kv_grpempcourse p
         WHERE p.regisno = r.regisno AND p.courseid = r.courseid AND p.datestart = r.datestart
           AND p.status <> 'RN')::integer AS participants,
       (SELECT sum(k.amount) FROM kv_coursecost k
         WHERE k.regisno = r.regisno AND k.courseid = r.courseid
           AND k.datestart = r.datestart) AS cost
  FROM kv_courseschedule r;

-- Data of kv_course.rpt (organisation, month code, year, language): the runs that start in
-- the month of the year, or in any month of it for the all-months code "~~ALL~~" and for an
-- empty code (a month list without a choice, or an all-months item without a code).
CREATE OR REPLACE FUNCTION kv_rpt_course(p_org text, p_month text, p_year text, p_lang text)
RETURNS TABLE (monthno integer, courseid text, coursename text, datestart date, dateend date,
               traintype text, providername text, trainhour integer, participants integer,
               costperson numeric, cost numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_course');
DECLARE
  y  integer := kv_arg_int(p_year, 'The year');
  mo integer;
BEGIN
  IF kv_arg_text(p_month) NOT IN ('~~ALL~~', '') THEN
    mo := kv_arg_int(p_month, 'The month');
    IF mo IS NULL OR mo NOT BETWEEN 1 AND 12 THEN
      RAISE EXCEPTION 'The month "%" is not a month number', kv_arg_text(p_month) USING ERRCODE = '22023';
    END IF;
  END IF;
  RETURN QUERY
    SELECT extract(month FROM r.datestart)::integer, r.courseid::text, c.description::text,
           r.datestart, r.dateend, coalesce(kv_ref_text('TRAINTYPE', r.traintype, p_lang), r.traintype::text),
           coalesce(v.providername::text, r.providerid::text), r.trainhour, f.participants,
           r.costperson, f.cost
      FROM kv_courseschedule r
      JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
      JOIN kv_run_figures f ON f.regisno = r.regisno AND f.courseid = r.courseid
                           AND f.datestart = r.datestart
      LEFT JOIN kv_trainingprovider v ON v.regisno = r.regisno AND v.providerid = r.providerid
     WHERE r.regisno = kv_arg_text(p_org)::citext
       AND extract(year FROM r.datestart) = y
       AND (mo IS NULL OR extract(month FROM r.datestart) = mo)
     ORDER BY r.datestart, c.description, r.courseid;
END $$;

-- Data of kv_traningPlan.rpt (organisation, year): one row per course with runs starting in
-- the year, by category: the runs of each month, the participants and the cost of those runs
-- (NULL when none has a cost line), and how many of them have no cost line.
SELECT kv_drop_function('kv_rpt_trainingplan(text, text)');
CREATE OR REPLACE FUNCTION kv_rpt_trainingplan(p_org text, p_year text)
RETURNS TABLE (orgname text, planyear integer, courseid text, coursename text, category text,
               m1 integer, m2 integer, m3 integer, m4 integer, m5 integer, m6 integer,
               m7 integer, m8 integer, m9 integer, m10 integer, m11 integer, m12 integer,
               runs integer, participants integer, cost numeric, nocost integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_trainingplan');
DECLARE y integer := kv_arg_int(p_year, 'The year');
BEGIN
  IF y IS NULL THEN
    RAISE EXCEPTION 'The year is required' USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
    WITH runs AS (
      SELECT r.courseid, extract(month FROM r.datestart)::integer AS mo, f.participants, f.cost
        FROM kv_courseschedule r
        JOIN kv_run_figures f ON f.regisno = r.regisno AND f.courseid = r.courseid
                             AND f.datestart = r.datestart
       WHERE r.regisno = kv_arg_text(p_org)::citext
         AND r.datestart >= make_date(y, 1, 1) AND r.datestart < make_date(y + 1, 1, 1))
    SELECT o.orgname, y, c.courseid::text, c.description::text, coalesce(s.description::text, c.skillid::text),
           count(*) FILTER (WHERE mo = 1)::integer, count(*) FILTER (WHERE mo = 2)::integer,
           count(*) FILTER (WHERE mo = 3)::integer, count(*) FILTER (WHERE mo = 4)::integer,
           count(*) FILTER (WHERE mo = 5)::integer, count(*) FILTER (WHERE mo = 6)::integer,
           count(*) FILTER (WHERE mo = 7)::integer, count(*) FILTER (WHERE mo = 8)::integer,
           count(*) FILTER (WHERE mo = 9)::integer, count(*) FILTER (WHERE mo = 10)::integer,
           count(*) FILTER (WHERE mo = 11)::integer, count(*) FILTER (WHERE mo = 12)::integer,
           count(*)::integer, sum(runs.participants)::integer, sum(runs.cost),
           count(*) FILTER (WHERE runs.cost IS NULL)::integer
      FROM runs
      JOIN kv_course c ON c.regisno = kv_arg_text(p_org)::citext AND c.courseid = runs.courseid
      JOIN ox_organisation o ON o.regisno = c.regisno
      LEFT JOIN kv_skilltype s ON s.regisno = c.regisno AND s.skillid = c.skillid
     GROUP BY o.orgname, c.courseid, c.description, s.description, c.skillid
     ORDER BY 5, c.description, c.courseid;
END $$;
