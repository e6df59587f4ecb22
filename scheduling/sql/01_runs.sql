-- Course runs: the helpers of runs and batches, the run select, check and write.
--
-- A run is named by organisation, course and start date.  Start dates arrive as
-- day/month/year text; a caller that holds a run as its period item ("dd/mm/yyyy - dd/mm/yyyy")
-- may send the whole item: the run is named by its first date.

-- The start date of a run from a date or a period text.
CREATE OR REPLACE FUNCTION kv_run_start(p text) RETURNS date
LANGUAGE sql IMMUTABLE AS $$
  SELECT kv_arg_date(split_part(kv_arg_text(p), ' - ', 1), 'The run''s start date')
$$;

-- A run's period item: its start and end date joined by " - ".
CREATE OR REPLACE FUNCTION kv_fmt_period(p_start date, p_end date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT kv_fmt_date(p_start) || ' - ' || kv_fmt_date(p_end) $$;

-- A required date argument.
CREATE OR REPLACE FUNCTION kv_arg_date_req(p text, what text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE d date := kv_arg_date(p, what);
BEGIN
  IF d IS NULL THEN
    RAISE EXCEPTION '% is required', what USING ERRCODE = '22023';
  END IF;
  RETURN d;
END $$;

-- A time of day: "hh:mm", "hh:mm:ss", either followed by AM or PM (12-hour).  '' gives NULL;
-- anything else raises.
CREATE OR REPLACE FUNCTION kv_arg_time(p text, what text) RETURNS time
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := upper(kv_arg_text(p));
  m text[];
  h integer;
BEGIN
  IF t = '' THEN RETURN NULL; END IF;
  m := regexp_match(t, '^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\s*(AM|PM)?$');
  IF m IS NULL THEN
    RAISE EXCEPTION '% "%" is not a time of day (HH:MM from 00:00 to 23:59, or HH:MM AM/PM)', what, kv_arg_text(p)
      USING ERRCODE = '22023';
  END IF;
  h := m[1]::integer;
  IF m[4] IS NOT NULL THEN
    IF h < 1 OR h > 12 THEN
      RAISE EXCEPTION '% "%" is not a time of day (HH:MM from 00:00 to 23:59, or HH:MM AM/PM)', what, kv_arg_text(p)
        USING ERRCODE = '22023';
    END IF;
    h := h % 12 + CASE WHEN m[4] = 'PM' THEN 12 ELSE 0 END;
  END IF;
  IF h > 23 OR m[2]::integer > 59 OR coalesce(m[3], '0')::integer > 59 THEN
    RAISE EXCEPTION '% "%" is not a time of day (HH:MM from 00:00 to 23:59, or HH:MM AM/PM)', what, kv_arg_text(p)
      USING ERRCODE = '22023';
  END IF;
  RETURN make_time(h, m[2]::integer, coalesce(m[3], '0')::integer);
END $$;

-- A code of a reference list (subtype "1") as the list stores it.  '' is allowed unless
-- required; a code the list does not hold raises.
CREATE OR REPLACE FUNCTION kv_ref_code(p_type text, p text, what text, required boolean)
RETURNS citext LANGUAGE plpgsql STABLE AS $$
DECLARE
  c citext := kv_arg_len(p, 10, what);
  stored citext;
BEGIN
  IF c = '' THEN
    IF required THEN
      RAISE EXCEPTION '% is required', what USING ERRCODE = '22023';
    END IF;
    RETURN '';
  END IF;
  SELECT refcode INTO stored FROM ox_reference
   WHERE reftype = p_type::citext AND subtype = '1' AND refcode = c LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION '% "%" does not exist.', what, c USING ERRCODE = 'P0002';
  END IF;
  RETURN stored;
END $$;

-- The batch numbers of a run: 1 to its number of batches, and every higher batch that still
-- holds anything (a header, trainers, participants), so that lowering the number hides
-- nothing.  No run: none.
CREATE OR REPLACE FUNCTION kv_run_batches(p_org citext, p_course citext, p_start date)
RETURNS SETOF integer LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
    SELECT b FROM (
      SELECT generate_series(1, r.numbatch) AS b FROM kv_courseschedule r
       WHERE r.regisno = p_org AND r.courseid = p_course AND r.datestart = p_start
      UNION
      SELECT u.b FROM kv_run_used_batches(p_org, p_course, p_start) u(b)
       WHERE EXISTS (SELECT 1 FROM kv_courseschedule r
                      WHERE r.regisno = p_org AND r.courseid = p_course AND r.datestart = p_start)
    ) s ORDER BY b;
END $$;

-- The batches of a run that hold anything: a header (with its times), trainers, participants.
CREATE OR REPLACE FUNCTION kv_run_used_batches(p_org citext, p_course citext, p_start date)
RETURNS SETOF integer LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
    SELECT batchid FROM kv_schedulebatch WHERE regisno = p_org AND courseid = p_course AND datestart = p_start
    UNION
    SELECT batchid FROM kv_scheduletrainer WHERE regisno = p_org AND courseid = p_course AND datestart = p_start
    UNION
    SELECT batchid FROM kv_grpempcourse WHERE regisno = p_org AND courseid = p_course AND datestart = p_start;
END $$;

-- Locks the run that owns a batch's set-up for a replace-all save (the rule of kv_lock_owner,
-- db/CHECKS.md) and answers it; a run that does not exist raises.
CREATE OR REPLACE FUNCTION kv_run_lock(p_org citext, p_course citext, p_start date)
RETURNS kv_courseschedule LANGUAGE plpgsql AS $$
DECLARE r kv_courseschedule;
BEGIN
  SELECT * INTO r FROM kv_courseschedule
   WHERE regisno = p_org AND courseid = p_course AND datestart = p_start FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The run of course "%" starting % no longer exists.', p_course, kv_fmt_date(p_start)
      USING ERRCODE = 'P0002';
  END IF;
  RETURN r;
END $$;

-- The runs of a course.  Kinds:
--   IDDETAIL      one run (course id, start date): its 17 fields, column 4 the provider item
--   ID            every run: '0' (the delete tick), start, end, training type and status texts
--   IDDATE        every run: start date, course description
--   NAMEDATE      every run of the course of that description: start date, course id
--   IDDISTINCT    courses with runs whose id begins with the typed text: the course id
--   NAMEDISTINCT  the same by description: the description
--   DATERANGE     every run: its period item
CREATE OR REPLACE FUNCTION sp_kv_selSchedule(p_org text, p_key text, p_start text, p_kind text,
                                             p_lang text DEFAULT NULL)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selschedule');
DECLARE
  org  citext := kv_arg_text(p_org);
  key  citext := kv_arg_text(p_key);
  kind text := kv_arg_mode(p_kind, ARRAY['IDDETAIL', 'ID', 'IDDATE', 'NAMEDATE', 'IDDISTINCT',
                                         'NAMEDISTINCT', 'DATERANGE']);
BEGIN
  CASE kind
  WHEN 'IDDETAIL' THEN
    RETURN QUERY
      SELECT ARRAY[kv_fmt_date(r.datestart), kv_fmt_date(r.dateend), r.traintype::text,
                   kv_item_r(p.providername::text, p.providerid::text, 10), r.trainhour::text,
                   kv_fmt_num(r.costperson), kv_fmt_date(r.regisdate), kv_fmt_date(r.expirydate),
                   r.minparticipant::text, r.maxparticipant::text, r.tottrainer::text,
                   r.directpayroll::text, r.numbatch::text, r.scheme::text, r.certid::text,
                   r.referenceno, r.status::text]
        FROM kv_courseschedule r
        JOIN kv_trainingprovider p ON p.regisno = r.regisno AND p.providerid = r.providerid
       WHERE r.regisno = org AND r.courseid = key AND r.datestart = kv_run_start(p_start)
       ORDER BY r.datestart;
  WHEN 'ID' THEN
    RETURN QUERY
      SELECT ARRAY['0', kv_fmt_date(r.datestart), kv_fmt_date(r.dateend),
                   coalesce(kv_ref_text('TRAINTYPE', r.traintype, p_lang), r.traintype::text),
                   coalesce(kv_ref_text('KVSTATUS', r.status, p_lang), r.status::text)]
        FROM kv_courseschedule r
       WHERE r.regisno = org AND r.courseid = key
       ORDER BY r.datestart;
  WHEN 'IDDATE', 'NAMEDATE', 'DATERANGE' THEN
    RETURN QUERY
      SELECT CASE kind WHEN 'IDDATE' THEN ARRAY[kv_fmt_date(r.datestart), c.description::text]
                       WHEN 'NAMEDATE' THEN ARRAY[kv_fmt_date(r.datestart), c.courseid::text]
                       ELSE ARRAY[kv_fmt_period(r.datestart, r.dateend)] END
        FROM kv_courseschedule r
        JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
       WHERE r.regisno = org
         AND CASE WHEN kind = 'NAMEDATE' THEN c.description ELSE c.courseid END = key
       ORDER BY r.datestart;
  ELSE
    RETURN QUERY
      SELECT ARRAY[v] FROM (
        SELECT DISTINCT CASE WHEN kind = 'IDDISTINCT' THEN c.courseid::text ELSE c.description::text END AS v
          FROM kv_courseschedule r
          JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
         WHERE r.regisno = org
           AND CASE WHEN kind = 'IDDISTINCT' THEN c.courseid ELSE c.description END::text
               ILIKE kv_typed_prefix(p_key)) s
       ORDER BY lower(v), v;
  END CASE;
END $$;

-- The check of a run or a batch before a write; a row refuses (or, on UPD, asks).
--   ADD        the run exists
--   UPD        the number of batches falls below the highest batch that holds anything, or the
--              maximum below the run's participants not rejected or below the maxima its saved
--              batches were given: the highest used batch and the larger of those two numbers
--   DEL        anything refers to the run (its own set-up does not count)
--   MAX        the batch's maximum exceeds the run's maximum less the other batches': the room left
--   DELDETAIL  the batch has participants: their number, counted under the turns that the
--              batch's removal takes, in its order (the batch's, then its run's participants'),
--              so a removal that counts again in its own transaction compares with what it will
--              remove: a save of the participants in progress is waited for, and none lands
--              between that count and the removal
CREATE OR REPLACE FUNCTION sp_kv_chkSchedule(p_org text, p_course text, p_start text, p_batch text,
                                             p_max text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkschedule');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL', 'MAX', 'DELDETAIL']);
  st     date := kv_run_start(p_start);
  n      integer := coalesce(kv_arg_int(p_batch, 'The batch number'), 0);
  mx     integer := coalesce(kv_arg_int(p_max, 'The maximum participants'), 0);
  hi     integer;
  cnt    integer;
  room   integer;
BEGIN
  IF mode = 'ADD' THEN
    RETURN QUERY SELECT ARRAY[kv_fmt_date(datestart)] FROM kv_courseschedule
      WHERE regisno = org AND courseid = course AND datestart = st;
  ELSIF mode = 'UPD' THEN
    IF NOT EXISTS (SELECT 1 FROM kv_courseschedule WHERE regisno = org AND courseid = course AND datestart = st) THEN
      RETURN;
    END IF;
    SELECT coalesce(max(b), 0) INTO hi FROM kv_run_used_batches(org, course, st) u(b);
    SELECT greatest((SELECT count(*) FROM kv_grpempcourse
                      WHERE regisno = org AND courseid = course AND datestart = st AND status <> 'RN'),
                    (SELECT coalesce(sum(maxparticipant), 0) FROM kv_schedulebatch
                      WHERE regisno = org AND courseid = course AND datestart = st))
      INTO cnt;
    IF hi > n OR cnt > mx THEN
      RETURN NEXT ARRAY[hi::text, cnt::text];
    END IF;
  ELSIF mode = 'DEL' THEN
    IF kv_in_use('kv_courseschedule', ARRAY['regisno', 'courseid', 'datestart'],
                 ARRAY[org::text, course::text, to_char(st, 'YYYY-MM-DD')]) THEN
      RETURN NEXT ARRAY[kv_fmt_date(st)];
    END IF;
  ELSIF mode = 'MAX' THEN
    SELECT r.maxparticipant - coalesce((SELECT sum(b.maxparticipant) FROM kv_schedulebatch b
                                         WHERE b.regisno = r.regisno AND b.courseid = r.courseid
                                           AND b.datestart = r.datestart AND b.batchid <> n), 0)
      INTO room
      FROM kv_courseschedule r WHERE r.regisno = org AND r.courseid = course AND r.datestart = st;
    IF FOUND AND mx > room THEN
      RETURN NEXT ARRAY[greatest(room, 0)::text];
    END IF;
  ELSE
    PERFORM kv_take_turn('sp_kv_insupddeldetailschedule', ARRAY[p_org, p_course, p_start, p_batch]);
    PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, p_start]);
    SELECT count(*) INTO cnt FROM kv_grpempcourse
     WHERE regisno = org AND courseid = course AND datestart = st AND batchid = n;
    IF cnt > 0 THEN
      RETURN NEXT ARRAY[cnt::text];
    END IF;
  END IF;
END $$;

-- Run write: the run's 17 fields, the mode, the reference no and the status.  ADD inserts,
-- UPD replaces every field but the key, DEL deletes the run with its set-up (the list's delete
-- sends no reference no and status).  Every value is checked; nothing is cut to fit.  An Update
-- takes the run's turn (organisation, course, run; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelscheduletype', '{org,code,run}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelScheduleType(p_org text, p_course text, p_start text,
    p_end text, p_traintype text, p_provider text, p_hours text, p_cost text, p_regis text,
    p_expiry text, p_min text, p_max text, p_trainers text, p_payroll text, p_batches text,
    p_scheme text, p_cert text, p_mode text, p_ref text DEFAULT '', p_status text DEFAULT '')
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelscheduletype');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  st     date := kv_arg_date_req(p_start, 'The start date');
  r      kv_courseschedule;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_courseschedule WHERE regisno = org AND courseid = course AND datestart = st;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The run of course "%" starting % no longer exists.', course, kv_fmt_date(st)
        USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;

  SELECT regisno, courseid INTO r.regisno, r.courseid FROM kv_course WHERE regisno = org AND courseid = course;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The course "%" does not exist.', course USING ERRCODE = 'P0002';
  END IF;
  r.datestart := st;
  r.dateend := kv_arg_date_req(p_end, 'The end date');
  IF r.dateend < r.datestart THEN
    RAISE EXCEPTION 'The end date lies before the start date' USING ERRCODE = '22023';
  END IF;
  r.traintype := kv_ref_code('TRAINTYPE', p_traintype, 'The training type', true);
  SELECT providerid INTO r.providerid FROM kv_trainingprovider
   WHERE regisno = org AND providerid = kv_arg_text(p_provider)::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The training provider "%" does not exist.', kv_arg_text(p_provider) USING ERRCODE = 'P0002';
  END IF;
  r.trainhour := kv_arg_count(p_hours, 'The average training hours');
  IF r.trainhour > 24 * (r.dateend - r.datestart + 1) THEN
    RAISE EXCEPTION 'The average training hours % are more than the run''s % days hold', r.trainhour,
      r.dateend - r.datestart + 1 USING ERRCODE = '22023';
  END IF;
  r.costperson := kv_arg_amount(p_cost, 'The cost per person', 12, 2);
  IF r.costperson <= 0 THEN
    RAISE EXCEPTION 'The cost per person "%" is not above 0', kv_arg_text(p_cost) USING ERRCODE = '22023';
  END IF;
  r.regisdate := kv_arg_date_req(p_regis, 'The registration date');
  r.expirydate := kv_arg_date_req(p_expiry, 'The expiry date');
  IF r.expirydate < r.regisdate THEN
    RAISE EXCEPTION 'The expiry date lies before the registration date' USING ERRCODE = '22023';
  END IF;
  r.minparticipant := kv_arg_count(p_min, 'The minimum participants');
  r.maxparticipant := kv_arg_count(p_max, 'The maximum participants');
  IF r.maxparticipant < r.minparticipant THEN
    RAISE EXCEPTION 'The maximum participants lie below the minimum' USING ERRCODE = '22023';
  END IF;
  r.tottrainer := kv_arg_count(p_trainers, 'The total trainers');
  r.directpayroll := kv_ref_code('DIRECTPAYROLL', p_payroll, 'The direct payroll', false);
  r.numbatch := kv_arg_count(p_batches, 'The number of batches');
  r.scheme := kv_ref_code('SCHEMETYPE', p_scheme, 'The scheme', true);
  SELECT certid INTO r.certid FROM kv_certtype WHERE regisno = org AND certid = kv_arg_text(p_cert)::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The certificate type "%" does not exist.', kv_arg_text(p_cert) USING ERRCODE = 'P0002';
  END IF;
  r.referenceno := kv_arg_raw(p_ref, 50, 'The reference no');
  r.status := kv_ref_code('KVSTATUS', p_status, 'The status', false);

  IF mode = 'UPD' THEN
    PERFORM kv_take_turn('sp_kv_insupddelscheduletype', ARRAY[org::text, course::text, p_start]);
  END IF;
  IF mode = 'ADD' THEN
    INSERT INTO kv_courseschedule SELECT r.*;
  ELSE
    UPDATE kv_courseschedule s
       SET dateend = r.dateend, traintype = r.traintype, providerid = r.providerid,
           trainhour = r.trainhour, costperson = r.costperson, regisdate = r.regisdate,
           expirydate = r.expirydate, minparticipant = r.minparticipant,
           maxparticipant = r.maxparticipant, tottrainer = r.tottrainer,
           directpayroll = r.directpayroll, numbatch = r.numbatch, scheme = r.scheme,
           certid = r.certid, referenceno = r.referenceno, status = r.status
     WHERE s.regisno = org AND s.courseid = course AND s.datestart = st;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The run of course "%" starting % no longer exists.', course, kv_fmt_date(st)
        USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;
