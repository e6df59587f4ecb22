-- Batches of a run: the period and batch lists, a batch's header, daily times and trainers,
-- and their writes.  Every function takes the run as organisation, course, start date (a date
-- or a period item), then the batch number (0 where the whole run is meant).

-- Lists of a course's runs and of a run's batches.  Kinds:
--   PERIOD         every run of the course: its period item, by start date
--   PERIOD1        the runs with a participant not rejected (source of a transfer)
--   PERIOD2        the runs not ended by the server's date (target of a transfer)
--   BATCH, BATCHID, ID   the run's batch numbers (kv_run_batches)
--   MAX            the batch's maximum participants and venue (no row before its first save)
--   DATERANGE      every day of the run: date, start and end time "hh:mm:ss" or ''
--   AVAIL_TRAINER  trainers who may teach the batch: the run provider's (by the trainer's own
--                  provider or the provider's trainer list) and the batch's own
--   SEL_TRAINER    the batch's trainers, with the same item texts
CREATE OR REPLACE FUNCTION sp_kv_selDetailSchedule(p_org text, p_course text, p_start text,
                                                   p_batch text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seldetailschedule');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['PERIOD', 'PERIOD1', 'PERIOD2', 'BATCH', 'BATCHID', 'ID',
                                         'MAX', 'DATERANGE', 'AVAIL_TRAINER', 'SEL_TRAINER']);
  st     date;
  n      integer;
BEGIN
  IF mode IN ('PERIOD', 'PERIOD1', 'PERIOD2') THEN
    RETURN QUERY
      SELECT ARRAY[kv_fmt_period(r.datestart, r.dateend)] FROM kv_courseschedule r
       WHERE r.regisno = org AND r.courseid = course
         AND (mode <> 'PERIOD1' OR EXISTS (
               SELECT 1 FROM kv_grpempcourse p
                WHERE p.regisno = r.regisno AND p.courseid = r.courseid
                  AND p.datestart = r.datestart AND p.status <> 'RN'))
         AND (mode <> 'PERIOD2' OR r.dateend >= current_date)
       ORDER BY r.datestart;
    RETURN;
  END IF;
  st := kv_run_start(p_start);
  IF mode IN ('BATCH', 'BATCHID', 'ID') THEN
    RETURN QUERY SELECT ARRAY[b::text] FROM kv_run_batches(org, course, st) b ORDER BY b;
    RETURN;
  END IF;
  n := coalesce(kv_arg_int(p_batch, 'The batch number'), 0);
  CASE mode
  WHEN 'MAX' THEN
    RETURN QUERY SELECT ARRAY[b.maxparticipant::text, b.venue] FROM kv_schedulebatch b
      WHERE b.regisno = org AND b.courseid = course AND b.datestart = st AND b.batchid = n;
  WHEN 'DATERANGE' THEN
    RETURN QUERY
      SELECT ARRAY[kv_fmt_date(d::date), coalesce(to_char(t.timestart, 'HH24:MI:SS'), ''),
                   coalesce(to_char(t.timeend, 'HH24:MI:SS'), '')]
        FROM kv_courseschedule r
       CROSS JOIN generate_series(r.datestart, r.dateend, interval '1 day') d
        LEFT JOIN kv_scheduletime t ON t.regisno = r.regisno AND t.courseid = r.courseid
                                   AND t.datestart = r.datestart AND t.batchid = n AND t.trdate = d::date
       WHERE r.regisno = org AND r.courseid = course AND r.datestart = st
       ORDER BY d;
  WHEN 'AVAIL_TRAINER' THEN
    RETURN QUERY
      SELECT ARRAY[kv_item_r(t.trainername::text, t.trainerid::text, 10)]
        FROM kv_trainer t
        JOIN kv_courseschedule r ON r.regisno = t.regisno AND r.courseid = course AND r.datestart = st
       WHERE t.regisno = org
         AND (t.providerid = r.providerid
              OR EXISTS (SELECT 1 FROM kv_grptrainerprovider g
                          WHERE g.regisno = t.regisno AND g.providerid = r.providerid
                            AND g.trainerid = t.trainerid)
              OR EXISTS (SELECT 1 FROM kv_scheduletrainer s
                          WHERE s.regisno = t.regisno AND s.courseid = r.courseid
                            AND s.datestart = r.datestart AND s.batchid = n AND s.trainerid = t.trainerid))
       ORDER BY t.trainername, t.trainerid;
  ELSE
    RETURN QUERY
      SELECT ARRAY[kv_item_r(t.trainername::text, t.trainerid::text, 10)]
        FROM kv_scheduletrainer s
        JOIN kv_trainer t ON t.regisno = s.regisno AND t.trainerid = s.trainerid
       WHERE s.regisno = org AND s.courseid = course AND s.datestart = st AND s.batchid = n
       ORDER BY t.trainername, t.trainerid;
  END CASE;
END $$;

-- A batch number that the run lists; anything else raises.
CREATE OR REPLACE FUNCTION kv_run_batch_arg(p_org citext, p_course citext, p_start date, p_batch text)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE n integer := kv_arg_int(p_batch, 'The batch number');
BEGIN
  IF n IS NULL OR NOT EXISTS (SELECT 1 FROM kv_run_batches(p_org, p_course, p_start) b WHERE b = n) THEN
    RAISE EXCEPTION 'Batch "%" is not a batch of this run', kv_arg_text(p_batch) USING ERRCODE = '22023';
  END IF;
  RETURN n;
END $$;

-- Batch write.  DEL removes the batch's daily times (before they are written again); UPD
-- stores one date of the run with its start and end time, and the batch's maximum and venue;
-- DELALL removes the batch: header, times, trainers and participants.
-- Every mode first takes the batch's turn (organisation, course, run, batch;
-- db/sql/08_save_turn.sql), the one its screen's save compares the batch's maximum, trainers
-- and dates under; DELALL then takes the turn of the run's participants
-- (needs/sql/06_participants.sql), and only then is the run locked.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeldetailschedule', '{org,code,run,int}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelDetailSchedule(p_org text, p_course text, p_start text,
    p_batch text, p_date text, p_tstart text, p_tend text, p_max text, p_venue text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeldetailschedule');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD', 'DELALL']);
  st     date := kv_run_start(p_start);
  r      kv_courseschedule;
  n      integer;
  d      date;
  t1     time;
  t2     time;
  mx     integer;
  venue  text;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddeldetailschedule', ARRAY[p_org, p_course, p_start, p_batch]);
  IF mode = 'DELALL' THEN
    PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, p_start]);
  END IF;
  r := kv_run_lock(org, course, st);
  IF mode = 'DEL' THEN
    DELETE FROM kv_scheduletime
     WHERE regisno = org AND courseid = course AND datestart = st
       AND batchid = coalesce(kv_arg_int(p_batch, 'The batch number'), 0);
    RETURN;
  END IF;
  IF mode = 'DELALL' THEN
    n := coalesce(kv_arg_int(p_batch, 'The batch number'), 0);
    DELETE FROM kv_grpempcourse WHERE regisno = org AND courseid = course AND datestart = st AND batchid = n;
    DELETE FROM kv_scheduletrainer WHERE regisno = org AND courseid = course AND datestart = st AND batchid = n;
    DELETE FROM kv_schedulebatch WHERE regisno = org AND courseid = course AND datestart = st AND batchid = n;
    RETURN;
  END IF;
  n := kv_run_batch_arg(org, course, st, p_batch);
  d := kv_arg_date_req(p_date, 'The date');
  IF d < r.datestart OR d > r.dateend THEN
    RAISE EXCEPTION 'The date % lies outside the run (% - %)', kv_fmt_date(d), kv_fmt_date(r.datestart),
      kv_fmt_date(r.dateend) USING ERRCODE = '22023';
  END IF;
  t1 := kv_arg_time(p_tstart, 'The start time');
  t2 := kv_arg_time(p_tend, 'The end time');
  IF t1 IS NULL OR t2 IS NULL THEN
    RAISE EXCEPTION 'A date needs both its start and its end time' USING ERRCODE = '22023';
  END IF;
  IF t2 < t1 THEN
    RAISE EXCEPTION 'On % the end time % lies before the start time %', kv_fmt_date(d), to_char(t2, 'HH24:MI'),
      to_char(t1, 'HH24:MI') USING ERRCODE = '22023';
  END IF;
  mx := kv_arg_count(p_max, 'The maximum participants');
  venue := kv_arg_req(p_venue, 255, 'The venue');
  INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue)
  VALUES (r.regisno, r.courseid, st, n, mx, venue)
  ON CONFLICT ON CONSTRAINT kv_schedulebatch_pkey
  DO UPDATE SET maxparticipant = excluded.maxparticipant, venue = excluded.venue;
  INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend)
  VALUES (r.regisno, r.courseid, st, n, d, t1, t2)
  ON CONFLICT ON CONSTRAINT kv_scheduletime_pkey
  DO UPDATE SET timestart = excluded.timestart, timeend = excluded.timeend;
END $$;

-- Trainers of a batch: DEL removes them all, UPD adds one.  Both first take the batch's turn
-- (sp_kv_insUpdDelDetailSchedule's), then lock the run.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTrainerSchedule(p_org text, p_course text, p_start text,
    p_batch text, p_trainer text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainerschedule');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  st     date := kv_run_start(p_start);
  r      kv_courseschedule;
  tid    citext;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddeldetailschedule', ARRAY[org::text, course::text, p_start, p_batch]);
  r := kv_run_lock(org, course, st);
  IF mode = 'DEL' THEN
    DELETE FROM kv_scheduletrainer
     WHERE regisno = org AND courseid = course AND datestart = st
       AND batchid = coalesce(kv_arg_int(p_batch, 'The batch number'), 0);
    RETURN;
  END IF;
  SELECT trainerid INTO tid FROM kv_trainer WHERE regisno = org AND trainerid = kv_arg_text(p_trainer)::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The trainer "%" does not exist.', kv_arg_text(p_trainer) USING ERRCODE = 'P0002';
  END IF;
  INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid)
  VALUES (r.regisno, r.courseid, st, kv_run_batch_arg(org, course, st, p_batch), tid)
  ON CONFLICT DO NOTHING;
END $$;
