-- Trainees' ratings of the trainers of their batch: the batch's trainers, the stored ratings
-- of one evaluation (run, batch, employee, trainer) and their write.  The ratings and their
-- write refuse (42501) an employee whom the logged-in user's access value does not admit: the
-- screen picks the trainee through the employee search.

-- Kind BATCHID: the trainers of a batch, the name with the trainer id in the last 10 characters.
CREATE OR REPLACE FUNCTION sp_kv_selTrainerSchedule(p_regisno text, p_course text, p_start text,
                                                    p_batch text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainerschedule');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
  batch  integer := kv_arg_int(p_batch, 'The batch');
  kind   text := kv_arg_mode(p_kind, ARRAY['BATCHID']);
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_r(t.trainername::text, t.trainerid::text, 10)]
      FROM kv_scheduletrainer s
      JOIN kv_trainer t ON t.regisno = s.regisno AND t.trainerid = s.trainerid
     WHERE s.regisno = org AND s.courseid = course AND s.datestart = st AND s.batchid = batch
     ORDER BY t.trainername, t.trainerid;
END $$;

-- Kind ID: the ratings of one evaluation in their saved order: the item as the item list
-- gives it, the level as the SCORE list gives it in the language, the remark.
CREATE OR REPLACE FUNCTION sp_kv_selTrainerResult(p_regisno text, p_course text, p_start text, p_batch text,
                                                  p_emp text, p_trainer text, p_lang text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainerresult');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_regisno, p_emp);
DECLARE
  org   citext := kv_arg_text(p_regisno);
  st    date := kv_run_start(p_start);
  batch integer := kv_arg_int(p_batch, 'The batch');
  kind  text := kv_arg_mode(p_kind, ARRAY['ID']);
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_r(rpad(i.description::text, 50), i.evaluateid::text, 10),
                 coalesce(lv.level, kv_item_r('', r.levelcode::text, 10)), r.remark]
      FROM kv_trainerresult r
      JOIN kv_trainerevaluateitem i ON i.regisno = r.regisno AND i.evaluateid = r.evaluateid
      LEFT JOIN LATERAL (SELECT x[1] AS level FROM sp_ox_selReference('SCORE', '1', p_lang) x
                          WHERE btrim(right(x[1], 10)) = r.levelcode::text LIMIT 1) lv ON true
     WHERE r.regisno = org AND r.courseid = kv_arg_text(p_course)::citext AND r.datestart = st
       AND r.batchid = batch AND r.empid = kv_arg_text(p_emp)::citext
       AND r.trainerid = kv_arg_text(p_trainer)::citext
     ORDER BY r.seq;
END $$;

-- Write: DEL removes every rating of the evaluation (item, level and remark empty), first
-- locking the participant (db/CHECKS.md, replace-all saves: two saves of one evaluation follow
-- each other, and a participant that is gone raises P0002); UPD writes
-- the rating of one item, replacing one already saved for that item under the key (the later
-- row of the grid counts) and placing it last.  UPD refuses (22023) an employee who is not an
-- accepted participant of the batch, a trainer who is not one of the batch's, an unknown item
-- and a level that is not one of the SCORE list.  Both first take the turn of the trainee's
-- ratings of the trainer (organisation, course, run, batch, employee, trainer;
-- db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeltrainerresult', '{org,code,run,int,emp,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelTrainerResult(p_regisno text, p_course text, p_start text,
                                                        p_batch text, p_emp text, p_trainer text,
                                                        p_item text, p_level text, p_remark text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainerresult');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_regisno, p_emp);
DECLARE
  org     citext := kv_arg_text(p_regisno);
  course  citext := kv_arg_text(p_course);
  st      date := kv_run_start(p_start);
  batch   integer := kv_arg_int(p_batch, 'The batch');
  emp     citext := kv_arg_text(p_emp);
  trainer citext := kv_arg_text(p_trainer);
  mode    text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  item    citext := kv_arg_text(p_item);
  lvl     citext := kv_arg_text(p_level);
BEGIN
  IF st IS NULL THEN
    RAISE EXCEPTION 'The run''s start date is required' USING ERRCODE = '22023';
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddeltrainerresult',
                       ARRAY[org::text, course::text, p_start, batch::text, emp::text, trainer::text]);
  IF mode = 'DEL' THEN
    PERFORM kv_participant_lock(org, course, st, batch, emp);
    DELETE FROM kv_trainerresult
     WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch
       AND empid = emp AND trainerid = trainer;
    RETURN;
  END IF;
  PERFORM 1 FROM kv_grpempcourse
   WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch
     AND empid = emp AND status <> 'RN';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The employee "%" is not a participant of batch % of this run.', emp, batch
      USING ERRCODE = '22023';
  END IF;
  PERFORM 1 FROM kv_scheduletrainer
   WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch AND trainerid = trainer;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The trainer "%" is not a trainer of batch % of this run.', trainer, batch
      USING ERRCODE = '22023';
  END IF;
  PERFORM 1 FROM kv_trainerevaluateitem WHERE regisno = org AND evaluateid = item;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The evaluation item "%" does not exist.', item USING ERRCODE = '22023';
  END IF;
  PERFORM 1 FROM ox_reference WHERE reftype = 'SCORE' AND subtype = '1' AND refcode = lvl;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The level "%" is not one of the evaluation levels.', lvl USING ERRCODE = '22023';
  END IF;
  INSERT INTO kv_trainerresult (regisno, courseid, datestart, batchid, empid, trainerid, evaluateid,
                                levelcode, remark, seq)
  SELECT org, course, st, batch, emp, trainer, item, lvl, kv_arg_raw(p_remark, 255, 'The remark'),
         coalesce(max(seq), 0) + 1
    FROM kv_trainerresult
   WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch
     AND empid = emp AND trainerid = trainer
  ON CONFLICT ON CONSTRAINT kv_trainerresult_pkey
  DO UPDATE SET levelcode = EXCLUDED.levelcode, remark = EXCLUDED.remark, seq = EXCLUDED.seq;
END $$;
