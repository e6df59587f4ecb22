-- Training evaluation questionnaires: answer types with their ordered choices, question groups
-- with their ordered questions, the single questions of the question list, and employees'
-- answers for a batch they attended.
--
-- Choices and questions are saved by replacing the whole list in one transaction.  What the
-- saves keep across the replacement are the numbers: a choice keeps its number, a question
-- keeps its number (the order number the screen gives it when it is added and moves with it),
-- while the position is the row's place in the list.  The keys that other rows hold on a
-- replaced row (a question on its answer type, an answer on its question and its participant)
-- are therefore checked at commit.  kv_in_use cannot see deferred keys: the check procedures
-- test these references themselves.

CREATE TABLE IF NOT EXISTS kv_answertype (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  answerid    citext NOT NULL CHECK (btrim(answerid::text) <> '' AND length(answerid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  CONSTRAINT kv_answertype_pkey PRIMARY KEY (regisno, answerid),
  CONSTRAINT kv_answertype_desc_uq UNIQUE (regisno, description)
);

-- The choices of an answer type go with it.
CREATE TABLE IF NOT EXISTS kv_answerchoice (
  regisno    citext   NOT NULL,
  answerid   citext   NOT NULL,
  choiceno   smallint NOT NULL CHECK (choiceno > 0),
  choicetext text     NOT NULL CHECK (btrim(choicetext) <> '' AND length(choicetext) <= 255),
  position   smallint NOT NULL CHECK (position > 0),
  CONSTRAINT kv_answerchoice_pkey PRIMARY KEY (regisno, answerid, choiceno),
  CONSTRAINT kv_answerchoice_position_uq UNIQUE (regisno, answerid, position),
  CONSTRAINT kv_answerchoice_type_fkey FOREIGN KEY (regisno, answerid)
    REFERENCES kv_answertype (regisno, answerid) ON DELETE CASCADE
);

-- Question groups: the number is given by the server, the text names one group of the
-- organisation (the screens find a group by its text).
CREATE TABLE IF NOT EXISTS kv_questiongroup (
  regisno   citext  NOT NULL REFERENCES ox_organisation (regisno),
  groupno   integer NOT NULL CHECK (groupno > 0),
  grouptext citext  NOT NULL CHECK (btrim(grouptext::text) <> '' AND length(grouptext) <= 50),
  CONSTRAINT kv_questiongroup_pkey PRIMARY KEY (regisno, groupno),
  CONSTRAINT kv_questiongroup_text_uq UNIQUE (regisno, grouptext)
);

-- The questions of a group go with it.  A question may name no answer type.
CREATE TABLE IF NOT EXISTS kv_question (
  regisno      citext   NOT NULL,
  groupno      integer  NOT NULL,
  questionno   smallint NOT NULL CHECK (questionno > 0),
  position     smallint NOT NULL CHECK (position > 0),
  questiontext text     NOT NULL CHECK (btrim(questiontext) <> '' AND length(questiontext) <= 500),
  answerid     citext,
  CONSTRAINT kv_question_pkey PRIMARY KEY (regisno, groupno, questionno),
  CONSTRAINT kv_question_position_uq UNIQUE (regisno, groupno, position),
  CONSTRAINT kv_question_group_fkey FOREIGN KEY (regisno, groupno)
    REFERENCES kv_questiongroup (regisno, groupno) ON DELETE CASCADE,
  CONSTRAINT kv_question_answertype_fkey FOREIGN KEY (regisno, answerid)
    REFERENCES kv_answertype (regisno, answerid) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IF NOT EXISTS kv_question_answertype ON kv_question (regisno, answerid);

-- The organisation's list of single questions, each with its answer type (or none).
CREATE TABLE IF NOT EXISTS kv_questiontype (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  questionid  citext NOT NULL CHECK (btrim(questionid::text) <> '' AND length(questionid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 500),
  answerid    citext,
  CONSTRAINT kv_questiontype_pkey PRIMARY KEY (regisno, questionid),
  CONSTRAINT kv_questiontype_desc_uq UNIQUE (regisno, description),
  CONSTRAINT kv_questiontype_answertype_fkey FOREIGN KEY (regisno, answerid)
    REFERENCES kv_answertype (regisno, answerid) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IF NOT EXISTS kv_questiontype_answertype ON kv_questiontype (regisno, answerid);

-- An employee's answer to one question of a group, for a batch the employee attended: the
-- chosen answer's number (0 when the answer names none) and the answer's text as shown.  An
-- answer keeps its run, its employee and its question in use; it hangs on its participant and
-- its question by deferred keys, since both are saved by replacing their lists.
CREATE TABLE IF NOT EXISTS kv_emptrainevaluation (
  regisno    citext   NOT NULL,
  courseid   citext   NOT NULL,
  datestart  date     NOT NULL,
  batchid    integer  NOT NULL CHECK (batchid > 0),
  empid      citext   NOT NULL,
  groupno    integer  NOT NULL,
  questionno smallint NOT NULL,
  answerno   smallint NOT NULL DEFAULT 0,
  answertext text     NOT NULL DEFAULT '' CHECK (length(answertext) <= 500),
  CONSTRAINT kv_emptrainevaluation_pkey
    PRIMARY KEY (regisno, courseid, datestart, batchid, empid, groupno, questionno),
  CONSTRAINT kv_emptrainevaluation_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart),
  CONSTRAINT kv_emptrainevaluation_employee_fkey FOREIGN KEY (regisno, empid)
    REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_emptrainevaluation_participant_fkey FOREIGN KEY (regisno, courseid, datestart, batchid, empid)
    REFERENCES kv_grpempcourse (regisno, courseid, datestart, batchid, empid)
    DEFERRABLE INITIALLY DEFERRED,
  CONSTRAINT kv_emptrainevaluation_question_fkey FOREIGN KEY (regisno, groupno, questionno)
    REFERENCES kv_question (regisno, groupno, questionno)
    DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IF NOT EXISTS kv_emptrainevaluation_question
  ON kv_emptrainevaluation (regisno, groupno, questionno);
CREATE INDEX IF NOT EXISTS kv_emptrainevaluation_employee ON kv_emptrainevaluation (regisno, empid);
