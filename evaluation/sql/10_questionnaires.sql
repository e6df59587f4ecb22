-- Answer types with their choices, question groups with their questions, and the list of
-- single questions: their select kinds, checks and writes.

-- Holds a lock on a key until the transaction ends, for what serialises on a key no row
-- stands for (the numbering of an organisation's new question groups).  It counts as one of
-- the transaction's turns (kv_turn_lock, db/sql/08_save_turn.sql).  A replace-all save whose
-- first call deletes the record itself (an answer type, a question group) cannot lock the
-- record's row, which the save deletes and writes again: it takes the record's turn
-- (kv_take_turn), so saves of one record from several workstations run one after the other
-- and the last one stands whole.
CREATE OR REPLACE FUNCTION kv_lock_key(p_what text, p_key text[]) RETURNS void
LANGUAGE sql AS $$
  SELECT kv_turn_lock(p_what || chr(31) || lower(array_to_string(p_key, chr(31))))
$$;

-- The display text of an answer type wherever one is chosen from a list: the description,
-- then the id in the last 10 characters; '' for none.
CREATE OR REPLACE FUNCTION kv_answertype_item(p_desc text, p_id text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_id IS NULL THEN '' ELSE kv_item_r(rpad(coalesce(p_desc, ''), 50), p_id, 10) END
$$;

-- An answer type code sent by a screen: '' is none; any other code must name an answer type of
-- the organisation (P0002 otherwise).
CREATE OR REPLACE FUNCTION kv_answertype_arg(p_org text, p_code text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE code text := kv_arg_len(p_code, 10, 'The answer type');
BEGIN
  IF code = '' THEN RETURN NULL; END IF;
  PERFORM 1 FROM kv_answertype WHERE regisno = p_org::citext AND answerid = code::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The answer type "%" does not exist.', code USING ERRCODE = 'P0002';
  END IF;
  RETURN code;
END $$;

-- A small whole number argument (a choice or question number, a position): required, from 1
-- to 32767.
CREATE OR REPLACE FUNCTION kv_arg_smallno(p text, what text) RETURNS smallint
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n integer := kv_arg_int(p, what);
BEGIN
  IF n IS NULL OR n < 1 OR n > 32767 THEN
    RAISE EXCEPTION '% "%" is not a number from 1 to 32767', what, btrim(coalesce(p, ''))
      USING ERRCODE = '22023';
  END IF;
  RETURN n;
END $$;

-- Answer types.  Kinds:
--   ALL                    list grid: delete mark ('0'), id, description
--   ID / NAME              key = typed prefix + "%": matching ids / descriptions
--   IDDETAIL / NAMEDETAIL  one answer type: id, description
--   ANSWERDESC             key = id: its choices by position: delete mark ('0'), text, number
--   IDDESC                 the answer types as choices (kv_answertype_item)
CREATE OR REPLACE FUNCTION sp_kv_selAnswerType(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selanswertype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL', 'ANSWERDESC', 'IDDESC']);
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', answerid::text, description::text]
      FROM kv_answertype WHERE regisno = org ORDER BY answerid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[answerid::text] FROM kv_answertype
     WHERE regisno = org AND answerid LIKE kv_typed_prefix(p_key)::citext ORDER BY answerid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[description::text] FROM kv_answertype
     WHERE regisno = org AND description LIKE kv_typed_prefix(p_key)::citext ORDER BY description;
  WHEN 'ANSWERDESC' THEN
    RETURN QUERY SELECT ARRAY['0', choicetext, choiceno::text] FROM kv_answerchoice
     WHERE regisno = org AND answerid = kv_arg_text(p_key)::citext ORDER BY position;
  WHEN 'IDDESC' THEN
    RETURN QUERY SELECT ARRAY[kv_answertype_item(description::text, answerid::text)]
      FROM kv_answertype WHERE regisno = org ORDER BY description, answerid;
  ELSE
    RETURN QUERY SELECT ARRAY[answerid::text, description::text] FROM kv_answertype
     WHERE regisno = org
       AND CASE WHEN kind = 'IDDETAIL' THEN answerid ELSE description END = kv_arg_text(p_key)::citext
     ORDER BY answerid;
  END CASE;
END $$;

-- The check of an answer type (db/CHECKS.md for ADD and UPD).  A returned row refuses:
--   DEL      a question (of a group or of the single-question list) names the type -> the id
--   DELTYPE  the third argument is a choice number: an answer to a question of the type
--            carries that number -> the number
CREATE OR REPLACE FUNCTION sp_kv_chkAnswerType(p_regisno text, p_id text, p_third text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkanswertype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  id   citext := kv_arg_text(p_id);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL', 'DELTYPE']);
  n    integer;
BEGIN
  IF mode IN ('ADD', 'UPD') THEN
    RETURN QUERY SELECT * FROM kv_master_chk('kv_answertype', 'answerid', p_regisno, p_id, p_third, mode);
  ELSIF mode = 'DEL' THEN
    IF EXISTS (SELECT 1 FROM kv_question WHERE regisno = org AND answerid = id)
       OR EXISTS (SELECT 1 FROM kv_questiontype WHERE regisno = org AND answerid = id) THEN
      RETURN NEXT ARRAY[id::text];
    END IF;
  ELSE
    n := kv_arg_int(p_third, 'The choice number');
    IF EXISTS (SELECT 1 FROM kv_emptrainevaluation e
                 JOIN kv_question q USING (regisno, groupno, questionno)
                WHERE e.regisno = org AND q.answerid = id AND e.answerno = n) THEN
      RETURN NEXT ARRAY[n::text];
    END IF;
  END IF;
END $$;

-- The write of an answer type, saved whole in one transaction: DEL removes the type with its
-- choices (nothing when it is not there: a new type's save starts with it); each following ADD
-- writes the type with the id and description given (adding or renaming it) and adds one
-- choice with its number, text and position.  The choice number, text and position are read
-- only by ADD.  ADD, and a DEL that names the type's description (the first step of the edit
-- screen's saves, its delete too), take the type's turn for the rest of the transaction
-- (db/sql/08_save_turn.sql): saves of one type follow one another and the last one stands
-- whole.  The list's delete names none: the delete of a whole type takes no turn, as a list's
-- delete of any record, so one delete of many types stays within a transaction's turns.
-- A choice number that an employee's answer carries stays: a save that leaves it out fails at
-- its commit (kv_answerchoice_removed below, "210"), also when the answer was saved after the
-- screen's check; the answers' write holds the type's row, so the type's delete waits for an
-- answer on its way and the commit finds it.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelanswertype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelAnswerType(p_regisno text, p_id text, p_desc text,
    p_choiceno text, p_choicetext text, p_position text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelanswertype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'DEL']);
  id   text := kv_arg_req(p_id, 10, 'The answer type id');
BEGIN
  IF mode = 'ADD' OR kv_arg_text(p_desc) <> '' THEN
    PERFORM kv_take_turn('sp_kv_insupddelanswertype', ARRAY[org::text, id]);
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_answertype WHERE regisno = org AND answerid = id::citext;
    RETURN;
  END IF;
  INSERT INTO kv_answertype (regisno, answerid, description)
  VALUES (org, id, kv_arg_req(p_desc, 50, 'The description'))
  ON CONFLICT (regisno, answerid) DO UPDATE SET description = EXCLUDED.description;
  INSERT INTO kv_answerchoice (regisno, answerid, choiceno, choicetext, position)
  VALUES (org, id, kv_arg_smallno(p_choiceno, 'The choice number'),
          kv_arg_req(p_choicetext, 255, 'The answer'), kv_arg_smallno(p_position, 'The position'));
END $$;

-- A choice removed from an answer type (a save of the type deletes them all and writes back
-- those its user kept; the delete of the type takes them along) is tested when the
-- transaction commits: one whose number an employee's answer to a question of the type
-- carries, and that the transaction did not write back, refuses the commit as a key of the
-- answers would (23503).  The answers' write holds the type's row (FOR KEY SHARE), so no
-- answer is on its way while the type's delete is: the test sees every answer there is.
CREATE OR REPLACE FUNCTION kv_answerchoice_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM kv_answerchoice c
                  WHERE c.regisno = OLD.regisno AND c.answerid = OLD.answerid AND c.choiceno = OLD.choiceno)
     AND EXISTS (SELECT 1 FROM kv_question q
                   JOIN kv_emptrainevaluation e USING (regisno, groupno, questionno)
                  WHERE q.regisno = OLD.regisno AND q.answerid = OLD.answerid AND e.answerno = OLD.choiceno) THEN
    RAISE EXCEPTION 'The answer "%" of answer type "%" is in use: an employee''s answer carries it.',
      OLD.choicetext, OLD.answerid
      USING ERRCODE = '23503', CONSTRAINT = 'kv_answerchoice_in_use';
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS kv_answerchoice_removed ON kv_answerchoice;
CREATE CONSTRAINT TRIGGER kv_answerchoice_removed AFTER DELETE ON kv_answerchoice
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION kv_answerchoice_removed();

-- Question groups and their questions (organisation, group number, group text, kind):
--   GRPDESC    the groups: text
--   GRPID      the group with the text: its number
--   QUESTION   the questions of the group (by its number; by its text when the number is 0 or
--              blank) by position: number, delete mark ('0'), text, answer type item (as
--              IDDESC of sp_kv_selAnswerType, '' for none), order number
--   GRPDESCID  the groups as choices: the text, the number in the last 10 characters
CREATE OR REPLACE FUNCTION sp_kv_selQuestionType(p_regisno text, p_groupno text, p_grouptext text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selquestiontype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['GRPDESC', 'GRPID', 'QUESTION', 'GRPDESCID']);
  grp  integer;
BEGIN
  CASE kind
  WHEN 'GRPDESC' THEN
    RETURN QUERY SELECT ARRAY[grouptext::text] FROM kv_questiongroup
     WHERE regisno = org ORDER BY grouptext, groupno;
  WHEN 'GRPDESCID' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(rpad(grouptext::text, 50), groupno::text, 10)]
      FROM kv_questiongroup WHERE regisno = org ORDER BY grouptext, groupno;
  WHEN 'GRPID' THEN
    RETURN QUERY SELECT ARRAY[groupno::text] FROM kv_questiongroup
     WHERE regisno = org AND grouptext = kv_arg_text(p_grouptext)::citext;
  ELSE
    grp := coalesce(kv_arg_int(p_groupno, 'The group number'), 0);
    RETURN QUERY
      SELECT ARRAY[q.questionno::text, '0', q.questiontext, kv_answertype_item(a.description::text, a.answerid::text),
                   q.questionno::text]
        FROM kv_questiongroup g
        JOIN kv_question q ON q.regisno = g.regisno AND q.groupno = g.groupno
        LEFT JOIN kv_answertype a ON a.regisno = q.regisno AND a.answerid = q.answerid
       WHERE g.regisno = org
         AND CASE WHEN grp > 0 THEN g.groupno = grp ELSE g.grouptext = kv_arg_text(p_grouptext)::citext END
       ORDER BY q.position;
  END CASE;
END $$;

-- The list of single questions (organisation, key, kind):
--   ID / NAME              key = typed prefix + "%": matching ids / descriptions
--   IDDETAIL / NAMEDETAIL  one question: id, description, answer type item ('' for none)
CREATE OR REPLACE FUNCTION sp_kv_selQuestionType(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selquestiontype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL']);
BEGIN
  CASE kind
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[questionid::text] FROM kv_questiontype
     WHERE regisno = org AND questionid LIKE kv_typed_prefix(p_key)::citext ORDER BY questionid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[description::text] FROM kv_questiontype
     WHERE regisno = org AND description LIKE kv_typed_prefix(p_key)::citext ORDER BY description;
  ELSE
    RETURN QUERY
      SELECT ARRAY[q.questionid::text, q.description::text, kv_answertype_item(a.description::text, a.answerid::text)]
        FROM kv_questiontype q
        LEFT JOIN kv_answertype a ON a.regisno = q.regisno AND a.answerid = q.answerid
       WHERE q.regisno = org
         AND CASE WHEN kind = 'IDDETAIL' THEN q.questionid ELSE q.description END = kv_arg_text(p_key)::citext
       ORDER BY q.questionid;
  END CASE;
END $$;

-- The check of a question group (organisation, group number, group text, number, mode).  A
-- returned row refuses:
--   ADD, and UPD with number 0 (or blank)  another group has the text -> that group's number
--   UPD with a number, DELONE               that question of the group has answers -> the number
--   DEL                                     the group has answers -> the group number
CREATE OR REPLACE FUNCTION sp_kv_chkQuestionType(p_regisno text, p_groupno text, p_grouptext text,
    p_number text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkquestiontype');
DECLARE
  org  citext  := kv_arg_text(p_regisno);
  grp  integer := coalesce(kv_arg_int(p_groupno, 'The group number'), 0);
  n    integer := coalesce(kv_arg_int(p_number, 'The question number'), 0);
  mode text    := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL', 'DELONE']);
BEGIN
  IF mode = 'ADD' OR (mode = 'UPD' AND n = 0) THEN
    RETURN QUERY SELECT ARRAY[groupno::text] FROM kv_questiongroup
     WHERE regisno = org AND grouptext = kv_arg_text(p_grouptext)::citext AND groupno <> grp;
  ELSIF mode = 'DEL' THEN
    IF EXISTS (SELECT 1 FROM kv_emptrainevaluation WHERE regisno = org AND groupno = grp) THEN
      RETURN NEXT ARRAY[grp::text];
    END IF;
  ELSIF EXISTS (SELECT 1 FROM kv_emptrainevaluation
                 WHERE regisno = org AND groupno = grp AND questionno = n) THEN
    RETURN NEXT ARRAY[n::text];
  END IF;
END $$;

-- How a question group created by the running transaction is remembered in the setting
-- kv.new_question_groups: organisation and number between separators that neither holds.
CREATE OR REPLACE FUNCTION kv_new_group_mark(p_org citext, p_grp integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT chr(30) || lower(p_org::text) || chr(31) || p_grp::text || chr(30)
$$;

-- The write of a question group, saved whole in one transaction (organisation, group number,
-- group text, order number, question text, answer type code, mode):
--   DEL  removes the group with its questions and locks its key for the rest of the
--        transaction; a group that is not there raises P0002; group 0 (a group not yet
--        stored) removes nothing.
--   ADD  group 0 creates the group with the next number of the organisation, or finds the
--        group of that text that this transaction created (the save's later questions); a
--        group of that text stored before, or by another workstation meanwhile, is refused
--        (23505 on kv_questiongroup_text_uq, "202"), so two new groups of one text never
--        merge their questions.  Another number writes the group under the text given
--        (adding or renaming it).  Then it adds one question with the order number as its
--        number, the next position, its text and its answer type ('' for none).
-- Both take the group's turn (organisation, number; db/sql/08_save_turn.sql) before they
-- write.  A new group's save (number 0) takes none, as the add of any new record: new groups of
-- an organisation take their numbers one after the other under a lock of the organisation's.
-- The single questions' write below shares the owner: its Update takes the question's turn
-- (organisation, id).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelquestiontype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelQuestionType(p_regisno text, p_groupno text, p_grouptext text,
    p_orderno text, p_question text, p_answerid text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelquestiontype');
DECLARE
  org  citext  := kv_arg_text(p_regisno);
  grp  integer := coalesce(kv_arg_int(p_groupno, 'The group number'), 0);
  mode text    := kv_arg_mode(p_mode, ARRAY['ADD', 'DEL']);
  txt  text;
BEGIN
  IF grp < 0 THEN
    RAISE EXCEPTION 'The group number "%" is not a group', grp USING ERRCODE = '22023';
  END IF;
  IF mode = 'DEL' THEN
    IF grp > 0 THEN
      PERFORM kv_take_turn('sp_kv_insupddelquestiontype', ARRAY[org::text, grp::text]);
      DELETE FROM kv_questiongroup WHERE regisno = org AND groupno = grp;
      IF NOT FOUND THEN
        RAISE EXCEPTION 'The question group no longer exists.' USING ERRCODE = 'P0002';
      END IF;
    END IF;
    RETURN;
  END IF;
  txt := kv_arg_req(p_grouptext, 50, 'The question group');
  IF grp = 0 THEN
    -- New groups of an organisation take their numbers one after the other.
    PERFORM kv_lock_key('kv_questiongroup new', ARRAY[org::text]);
    SELECT groupno INTO grp FROM kv_questiongroup WHERE regisno = org AND grouptext = txt::citext;
    IF grp IS NULL THEN
      INSERT INTO kv_questiongroup (regisno, groupno, grouptext)
      SELECT org, coalesce(max(groupno), 0) + 1, txt FROM kv_questiongroup WHERE regisno = org
      RETURNING groupno INTO grp;
      -- Remembered to the end of the transaction (and forgotten with a rolled-back savepoint).
      PERFORM set_config('kv.new_question_groups',
                         coalesce(current_setting('kv.new_question_groups', true), '') || kv_new_group_mark(org, grp),
                         true);
    ELSIF strpos(coalesce(current_setting('kv.new_question_groups', true), ''), kv_new_group_mark(org, grp)) = 0 THEN
      RAISE EXCEPTION 'duplicate key value violates unique constraint "kv_questiongroup_text_uq"'
        USING ERRCODE = '23505', DETAIL = format('The question group "%s" exists already.', txt);
    END IF;
  ELSE
    PERFORM kv_take_turn('sp_kv_insupddelquestiontype', ARRAY[org::text, grp::text]);
    INSERT INTO kv_questiongroup (regisno, groupno, grouptext) VALUES (org, grp, txt)
    ON CONFLICT (regisno, groupno) DO UPDATE SET grouptext = EXCLUDED.grouptext;
  END IF;
  INSERT INTO kv_question (regisno, groupno, questionno, position, questiontext, answerid)
  SELECT org, grp, kv_arg_smallno(p_orderno, 'The order number'), coalesce(max(position), 0) + 1,
         kv_arg_req(p_question, 500, 'The question'), kv_answertype_arg(org, p_answerid)
    FROM kv_question WHERE regisno = org AND groupno = grp;
END $$;

-- The write of a single question (organisation, id, description, answer type code, mode):
-- ADD inserts, UPD rewrites description and answer type, DEL deletes.  Id (10) and
-- description (500) required; the answer type may be '' (none) and must exist otherwise.  A
-- question that is not there for UPD or DEL raises P0002.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelQuestionType(p_regisno text, p_id text, p_desc text,
    p_answerid text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelquestiontype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  mode text   := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  id   text   := kv_arg_req(p_id, 10, 'The question id');
  dsc  text;
  ans  text;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_questiontype WHERE regisno = org AND questionid = id::citext;
  ELSE
    dsc := kv_arg_req(p_desc, 500, 'The description');
    ans := kv_answertype_arg(org, p_answerid);
    IF mode = 'ADD' THEN
      INSERT INTO kv_questiontype (regisno, questionid, description, answerid) VALUES (org, id, dsc, ans);
      RETURN;
    END IF;
    PERFORM kv_take_turn('sp_kv_insupddelquestiontype', ARRAY[org::text, id]);
    UPDATE kv_questiontype SET description = dsc, answerid = ans
     WHERE regisno = org AND questionid = id::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The question "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;
