-- The training calendars: the day cells and day list of the month calendar, the participant
-- detail of one entry and the grid calendar of one month.  They only read.
--
-- An entry of the month calendar is one run whose period covers the day (every day from its
-- start to its end counts).  Its text ends in a tail of fixed width from which the screens cut
-- the course key and the run's start date:
--   task line  "<description> [<course id>]  dd/mm/yyyy to dd/mm/yyyy"   (tail of 26)
--   day list   the task line, a blank and the start date                 (tail of 36)
-- so the course key "<description> [<course id>]" is everything before the tail.

-- The calendar entry text of a run.
CREATE OR REPLACE FUNCTION kv_calendar_entry(p_desc text, p_course text, p_start date, p_end date)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT p_desc || ' [' || p_course || ']  ' || kv_fmt_date(p_start) || ' to ' || kv_fmt_date(p_end)
$$;

-- The course id of a calendar course key: the text inside its last "[...]" when it ends in
-- one, else the whole key (a caller that holds a bare course id).
CREATE OR REPLACE FUNCTION kv_calendar_course_id(p_key text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(coalesce((regexp_match(kv_arg_text(p_key), '\[([^\[]*)\]$'))[1], kv_arg_text(p_key)))
$$;

-- The month calendar's reads of one day, and the time and venue of one batch.  Modes:
--   DAY         a row ('1') when a run of the organisation covers the day
--   CALENDAR    one task-line text per run covering the day, by start date, then course
--               description
--   LIST        the same runs in the same order: the task-line text, a blank, the start date
--   TIME+VENUE  a saved batch of the run (course id, start date, batch number): the start and
--               end time of its earliest dated times ('' when it has none) and its venue
CREATE OR REPLACE FUNCTION sp_kv_sel_courseScheduleDetail(p_org text, p_course text, p_date text,
                                                          p_batch text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_sel_coursescheduledetail');
DECLARE
  org  citext := kv_arg_text(p_org);
  mode text := kv_arg_mode(p_mode, ARRAY['DAY', 'CALENDAR', 'LIST', 'TIME+VENUE']);
  d    date := kv_arg_date_req(p_date, 'The date');
BEGIN
  CASE mode
  WHEN 'DAY' THEN
    RETURN QUERY
      SELECT ARRAY['1'] WHERE EXISTS (
        SELECT 1 FROM kv_courseschedule r
         WHERE r.regisno = org AND r.datestart <= d AND r.dateend >= d);
  WHEN 'CALENDAR', 'LIST' THEN
    RETURN QUERY
      SELECT ARRAY[kv_calendar_entry(c.description::text, c.courseid::text, r.datestart, r.dateend)
                   || CASE WHEN mode = 'LIST' THEN ' ' || kv_fmt_date(r.datestart) ELSE '' END]
        FROM kv_courseschedule r
        JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
       WHERE r.regisno = org AND r.datestart <= d AND r.dateend >= d
       ORDER BY r.datestart, c.description, c.courseid;
  ELSE
    RETURN QUERY
      SELECT ARRAY[coalesce(kv_fmt_time(t.timestart), ''), coalesce(kv_fmt_time(t.timeend), ''), b.venue]
        FROM kv_schedulebatch b
        LEFT JOIN LATERAL (
          SELECT s.timestart, s.timeend FROM kv_scheduletime s
           WHERE s.regisno = b.regisno AND s.courseid = b.courseid AND s.datestart = b.datestart
             AND s.batchid = b.batchid
           ORDER BY s.trdate LIMIT 1) t ON true
       WHERE b.regisno = org AND b.courseid = kv_arg_text(p_course)::citext AND b.datestart = d
         AND b.batchid = kv_arg_int(p_batch, 'The batch number');
  END CASE;
END $$;

-- The participant detail's course and period.  Modes:
--   COURSE  the course of a calendar course key (kv_calendar_course_id): its item, the course
--           id in the last 10 characters
--   DATE    the run of the course (an id) starting on the fourth argument: start, end
CREATE OR REPLACE FUNCTION sp_kv_seltrainingcalendar2(p_org text, p_course text, p_mode text,
                                                      p_start text DEFAULT '')
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainingcalendar2');
DECLARE
  org  citext := kv_arg_text(p_org);
  mode text := kv_arg_mode(p_mode, ARRAY['COURSE', 'DATE']);
BEGIN
  IF mode = 'COURSE' THEN
    RETURN QUERY
      SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text, 10)] FROM kv_course c
       WHERE c.regisno = org AND c.courseid = kv_calendar_course_id(p_course)::citext;
  ELSE
    RETURN QUERY
      SELECT ARRAY[kv_fmt_date(r.datestart), kv_fmt_date(r.dateend)] FROM kv_courseschedule r
       WHERE r.regisno = org AND r.courseid = kv_arg_text(p_course)::citext
         AND r.datestart = kv_arg_date(p_start, 'The run''s start date');
  END IF;
END $$;

-- The participants of one batch of a run that were not rejected (mode O): status, employee
-- id, name, cost centre, job grade (names, or the codes where the master has none), by id.
CREATE OR REPLACE FUNCTION sp_kv_seltrainingcalendardetail(p_org text, p_course text, p_start text,
                                                           p_batch text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainingcalendardetail');
DECLARE
  org    citext := kv_arg_text(p_org);
  mode   text := kv_arg_mode(p_mode, ARRAY['O']);
BEGIN
  RETURN QUERY
    SELECT ARRAY[p.status, p.empid::text, e.empname, coalesce(cc.costname, e.costcode::text),
                 coalesce(g.gradename, e.gradecode::text)]
      FROM kv_grpempcourse p
      JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
      LEFT JOIN yv_costcentre cc ON cc.regisno = e.regisno AND cc.costcode = e.costcode
      LEFT JOIN yv_jobgrade g ON g.regisno = e.regisno AND g.gradecode = e.gradecode
     WHERE p.regisno = org AND p.courseid = kv_arg_text(p_course)::citext
       AND p.datestart = kv_run_start(p_start) AND p.batchid = kv_arg_int(p_batch, 'The batch number')
       AND p.status <> 'RN'
     ORDER BY p.empid;
END $$;

-- The grid calendar: every run of the organisation that touches the month (month 1 to 12,
-- year): category, course item (course id in the last 10 characters), start, end and the
-- number of its participants not rejected, by start date, then course description.
CREATE OR REPLACE FUNCTION sp_kv_seltrainingcalendar(p_org text, p_month text, p_year text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainingcalendar');
DECLARE
  org   citext := kv_arg_text(p_org);
  m     integer := kv_arg_int(p_month, 'The month');
  y     integer := kv_arg_int(p_year, 'The year');
  first date;
  last  date;
BEGIN
  IF m IS NULL OR m NOT BETWEEN 1 AND 12 THEN
    RAISE EXCEPTION 'The month "%" is not a month from 1 to 12', kv_arg_text(p_month) USING ERRCODE = '22023';
  END IF;
  IF y IS NULL OR y NOT BETWEEN 1 AND 9999 THEN
    RAISE EXCEPTION 'The year "%" is not a year', kv_arg_text(p_year) USING ERRCODE = '22023';
  END IF;
  first := make_date(y, m, 1);
  last := (first + interval '1 month' - interval '1 day')::date;
  RETURN QUERY
    SELECT ARRAY[coalesce(k.description::text, c.skillid::text), kv_item_r(c.description::text, c.courseid::text, 10),
                 kv_fmt_date(r.datestart), kv_fmt_date(r.dateend),
                 (SELECT count(*) FROM kv_grpempcourse p
                   WHERE p.regisno = r.regisno AND p.courseid = r.courseid AND p.datestart = r.datestart
                     AND p.status <> 'RN')::text]
      FROM kv_courseschedule r
      JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
      LEFT JOIN kv_skilltype k ON k.regisno = c.regisno AND k.skillid = c.skillid
     WHERE r.regisno = org AND r.datestart <= last AND r.dateend >= first
     ORDER BY r.datestart, c.description, c.courseid;
END $$;
