-- Employees' training evaluations: the questions of a group with one employee's stored answers
-- for a batch, the answers a question offers, and the write of an employee's answers.  Both
-- refuse (42501) an employee whom the logged-in user's access value does not admit: the screen
-- picks him through the employee search.

-- The group number of a question group item: the number the item ends with (the item is the
-- group's text with the number in its last 10 characters); NULL when it ends with none.
CREATE OR REPLACE FUNCTION kv_group_item_number(p_item text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n text := substring(kv_arg_text(p_item) FROM '([0-9]{1,9})$');
BEGIN
  RETURN n::integer;
END $$;

-- Arguments: organisation, employee, course, run start (day/month/year), batch number, question
-- group item, question number (0 when not used), kind.  Kinds:
--   QUESTION  one row per question of the group in its order: the question's text, the answer
--             stored for the employee in the batch ('' when none), the question number and the
--             question's answer type ('' when none)
--   ANSWER    the answers the question offers: the choices of its answer type in their order,
--             each the choice's text with its number in the last 10 characters; none when the
--             question names no answer type
CREATE OR REPLACE FUNCTION sp_kv_SelEmpTrainEvaluation(p_org text, p_emp text, p_course text, p_start text,
                                                       p_batch text, p_group text, p_question text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selemptrainevaluation');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  kind   text := kv_arg_mode(p_kind, ARRAY['QUESTION', 'ANSWER']);
  org    citext := kv_arg_text(p_org);
  emp    citext := kv_arg_text(p_emp);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
  batch  integer := kv_arg_int(p_batch, 'The batch number');
  grp    integer := kv_group_item_number(p_group);
  qno    integer := kv_arg_int(p_question, 'The question number');
BEGIN
  IF kind = 'QUESTION' THEN
    RETURN QUERY
      SELECT ARRAY[q.questiontext, coalesce(a.answertext, ''), q.questionno::text, coalesce(q.answerid::text, '')]
        FROM kv_question q
        LEFT JOIN kv_emptrainevaluation a
          ON a.regisno = q.regisno AND a.groupno = q.groupno AND a.questionno = q.questionno
         AND a.courseid = course AND a.datestart = st AND a.batchid = batch AND a.empid = emp
       WHERE q.regisno = org AND q.groupno = grp
       ORDER BY q.position, q.questionno;
    RETURN;
  END IF;
  RETURN QUERY
    SELECT ARRAY[kv_item_r(c.choicetext, c.choiceno::text)]
      FROM kv_question q
      JOIN kv_answerchoice c ON c.regisno = q.regisno AND c.answerid = q.answerid
     WHERE q.regisno = org AND q.groupno = grp AND q.questionno = qno
     ORDER BY c.position;
END $$;

-- Writes an employee's answers.  Arguments: organisation, employee, course, run start, batch,
-- group number, question number, answer number, answer text, mode.  Modes:
--   DEL  removes every answer of the employee in the batch for the group (arguments 1 to 6);
--        it first locks the participant (db/CHECKS.md, replace-all saves), so two saves of one
--        employee's batch follow each other; a participant that is gone raises P0002
--   ADD  stores the answer to one question of the group (replacing one stored), the answer
--        text as sent.  Refused: an employee who is not a participant of the batch or whose
--        participation was rejected (P0001), a question the group does not have (P0002), an
--        answer number outside -32768..32767, a number that is not one of the choices of a
--        question that has choices, or an answer longer than 500 characters (22023).  It holds
--        the question's answer type (its row FOR KEY SHARE) to the end of the transaction: the
--        type's save, which deletes the type with its choices and writes it again, waits for
--        this save, and its commit finds the answer when it has removed the chosen number
--        (kv_answerchoice_removed, 10_questionnaires.sql); a save of the type that ended while
--        this one waited is read again, the type held anew (40001 after three such saves).
-- Both first take the turn of the employee's answers to the group in the batch (organisation,
-- employee, course, run, batch, group; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelemptrainevaluation', '{org,emp,code,run,int,int}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelEmpTrainEvaluation(p_org text, p_emp text, p_course text, p_start text,
                                                             p_batch text, p_group text, p_question text,
                                                             p_answerno text, p_answer text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelemptrainevaluation');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'ADD']);
  org    citext := kv_arg_req(p_org, 20, 'The organisation');
  emp    citext := kv_arg_req(p_emp, 10, 'The employee id');
  course citext := kv_arg_req(p_course, 10, 'The course id');
  st     date := kv_run_start(p_start);
  batch  integer := kv_arg_count(p_batch, 'The batch number');
  grp    integer := kv_arg_count(p_group, 'The question group');
  qno    integer;
  ansno  integer;
  typ    citext;
  held   boolean := false;
BEGIN
  IF st IS NULL THEN
    RAISE EXCEPTION 'The run''s start date is required' USING ERRCODE = '22023';
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddelemptrainevaluation',
                       ARRAY[org::text, emp::text, course::text, p_start, batch::text, grp::text]);
  IF mode = 'DEL' THEN
    PERFORM kv_participant_lock(org, course, st, batch, emp);
    DELETE FROM kv_emptrainevaluation
     WHERE regisno = org AND courseid = course AND datestart = st AND batchid = batch AND empid = emp
       AND groupno = grp;
    RETURN;
  END IF;
  qno := kv_arg_count(p_question, 'The question number');
  ansno := coalesce(kv_arg_int(p_answerno, 'The answer number'), 0);
  IF ansno NOT BETWEEN -32768 AND 32767 THEN
    RAISE EXCEPTION 'The answer number % is not between -32768 and 32767', ansno USING ERRCODE = '22023';
  END IF;
  IF NOT kv_is_participant(org, course, st, batch, emp) THEN
    RAISE EXCEPTION 'The employee "%" is not a participant of batch % of this run.', emp, batch
      USING ERRCODE = 'P0001';
  END IF;
  -- The question's answer type, held so that its choices stay as they are read below.  A row
  -- the type's save deleted while the lock waited is passed over: the next statement reads the
  -- type that save wrote.
  FOR i IN 1 .. 3 LOOP
    SELECT q.answerid INTO typ FROM kv_question q WHERE q.regisno = org AND q.groupno = grp AND q.questionno = qno;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The question % of this question group does not exist.', qno USING ERRCODE = 'P0002';
    END IF;
    EXIT WHEN typ IS NULL;
    PERFORM 1 FROM kv_answertype a WHERE a.regisno = org AND a.answerid = typ FOR KEY SHARE;
    held := FOUND;
    EXIT WHEN held;
  END LOOP;
  IF typ IS NOT NULL AND NOT held THEN
    RAISE EXCEPTION 'The answer type of question % was saved on another workstation meanwhile.', qno
      USING ERRCODE = '40001';
  END IF;
  -- A question with choices takes one of them; a question without takes a typed answer.
  IF EXISTS (SELECT 1 FROM kv_answerchoice c WHERE c.regisno = org AND c.answerid = typ)
     AND NOT EXISTS (SELECT 1 FROM kv_answerchoice c
                      WHERE c.regisno = org AND c.answerid = typ AND c.choiceno = ansno) THEN
    RAISE EXCEPTION 'The answer number % is not a choice of question %.', ansno, qno USING ERRCODE = '22023';
  END IF;
  INSERT INTO kv_emptrainevaluation (regisno, courseid, datestart, batchid, empid, groupno, questionno,
                                     answerno, answertext)
  VALUES (org, course, st, batch, emp, grp, qno, ansno, kv_arg_raw(p_answer, 500, 'The answer'))
  ON CONFLICT ON CONSTRAINT kv_emptrainevaluation_pkey
  DO UPDATE SET answerno = EXCLUDED.answerno, answertext = EXCLUDED.answertext;
END $$;
