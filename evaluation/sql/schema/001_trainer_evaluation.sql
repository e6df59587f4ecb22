-- Trainer evaluation: the items on which trainees rate the trainers of a batch, and the
-- ratings themselves.  Keys and descriptions are citext and every argument arrives trimmed,
-- so the keys ignore case and trailing blanks exactly as the checks do.

CREATE TABLE IF NOT EXISTS kv_trainerevaluateitem (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  evaluateid  citext NOT NULL CHECK (btrim(evaluateid::text) <> '' AND length(evaluateid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  CONSTRAINT kv_trainerevaluateitem_pkey PRIMARY KEY (regisno, evaluateid),
  CONSTRAINT kv_trainerevaluateitem_desc_uq UNIQUE (regisno, description)
);

-- A participant's rating of one trainer of the batch on one item: a level code of the SCORE
-- list and a remark, in the order the rows were entered.  A rating keeps its run, trainer,
-- item and employee in use; it hangs on its participant by a deferred key (a batch's
-- participants are saved by deleting and writing them again in one transaction).  There is no
-- key to the batch's trainers (a batch save rewrites them): the write checks the trainer.
CREATE TABLE IF NOT EXISTS kv_trainerresult (
  regisno    citext  NOT NULL,
  courseid   citext  NOT NULL,
  datestart  date    NOT NULL,
  batchid    integer NOT NULL CHECK (batchid > 0),
  empid      citext  NOT NULL,
  trainerid  citext  NOT NULL,
  evaluateid citext  NOT NULL,
  levelcode  citext  NOT NULL CHECK (btrim(levelcode::text) <> '' AND length(levelcode) <= 10),
  remark     text    NOT NULL DEFAULT '' CHECK (length(remark) <= 255),
  seq        integer NOT NULL,
  CONSTRAINT kv_trainerresult_pkey PRIMARY KEY (regisno, courseid, datestart, batchid, empid, trainerid, evaluateid),
  CONSTRAINT kv_trainerresult_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart),
  CONSTRAINT kv_trainerresult_trainer_fkey FOREIGN KEY (regisno, trainerid)
    REFERENCES kv_trainer (regisno, trainerid),
  CONSTRAINT kv_trainerresult_item_fkey FOREIGN KEY (regisno, evaluateid)
    REFERENCES kv_trainerevaluateitem (regisno, evaluateid),
  CONSTRAINT kv_trainerresult_employee_fkey FOREIGN KEY (regisno, empid)
    REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_trainerresult_participant_fkey FOREIGN KEY (regisno, courseid, datestart, batchid, empid)
    REFERENCES kv_grpempcourse (regisno, courseid, datestart, batchid, empid)
    DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IF NOT EXISTS kv_trainerresult_item ON kv_trainerresult (regisno, evaluateid);
CREATE INDEX IF NOT EXISTS kv_trainerresult_trainer ON kv_trainerresult (regisno, trainerid);
CREATE INDEX IF NOT EXISTS kv_trainerresult_employee ON kv_trainerresult (regisno, empid);
