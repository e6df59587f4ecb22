-- Course participants: one employee in one batch of one course run, with the status the
-- assignment gave or the training department decided (P pending, A approved without an
-- approval step, AN approved, RN rejected) and who decided it when.  A participant keeps its
-- run (the run is in use) and its employee.  Rows of later subsystems that hang on a
-- participant use deferrable keys: a save deletes a batch's participants and writes them again
-- in one transaction.

CREATE TABLE IF NOT EXISTS kv_grpempcourse (
  regisno   citext  NOT NULL,
  courseid  citext  NOT NULL,
  datestart date    NOT NULL,
  batchid   integer NOT NULL CHECK (batchid > 0),
  empid     citext  NOT NULL,
  status    text    NOT NULL CHECK (status IN ('P', 'A', 'AN', 'RN')),
  decidedby text,
  decidedat timestamp(0),
  CONSTRAINT kv_grpempcourse_pkey PRIMARY KEY (regisno, courseid, datestart, batchid, empid),
  CONSTRAINT kv_grpempcourse_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart),
  CONSTRAINT kv_grpempcourse_employee_fkey FOREIGN KEY (regisno, empid)
    REFERENCES yv_employee (regisno, empid)
);
CREATE INDEX IF NOT EXISTS kv_grpempcourse_emp ON kv_grpempcourse (regisno, empid);
