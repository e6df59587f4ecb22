-- Daily attendance: for each day of a batch, whether a participant was present or absent,
-- with a remark of the day and the participant's overall remark in the batch (every write
-- carries it; the latest non-empty one is the participant's).  A record hangs on its
-- participant: the key is deferred so that a save of a batch's participants (delete all,
-- write again) passes in its transaction, while none can drop a participant with attendance.
-- There is no key to the batch's daily times (a batch save rewrites them): the write checks
-- that the day is one of the batch's.
CREATE TABLE IF NOT EXISTS kv_trainattendance (
  regisno       citext    NOT NULL,
  courseid      citext    NOT NULL,
  datestart     date      NOT NULL,
  batchid       integer   NOT NULL CHECK (batchid > 0),
  empid         citext    NOT NULL,
  attdate       date      NOT NULL,
  attend        smallint  NOT NULL CHECK (attend IN (0, 1)),
  absent        smallint  NOT NULL CHECK (absent IN (0, 1)),
  remark        text      NOT NULL DEFAULT '' CHECK (length(remark) <= 500),
  overallremark text      NOT NULL DEFAULT '' CHECK (length(overallremark) <= 500),
  writtenat     timestamp NOT NULL DEFAULT clock_timestamp(),
  CONSTRAINT kv_trainattendance_pkey PRIMARY KEY (regisno, courseid, datestart, batchid, empid, attdate),
  CONSTRAINT kv_trainattendance_flag_check CHECK (attend = 1 OR absent = 1),
  CONSTRAINT kv_trainattendance_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart),
  CONSTRAINT kv_trainattendance_employee_fkey FOREIGN KEY (regisno, empid)
    REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_trainattendance_participant_fkey FOREIGN KEY (regisno, courseid, datestart, batchid, empid)
    REFERENCES kv_grpempcourse (regisno, courseid, datestart, batchid, empid)
    DEFERRABLE INITIALLY DEFERRED
);
-- One day of a batch for every participant (the by-course grid); the employee key's check.
CREATE INDEX IF NOT EXISTS kv_trainattendance_day
  ON kv_trainattendance (regisno, courseid, datestart, batchid, attdate);
CREATE INDEX IF NOT EXISTS kv_trainattendance_employee ON kv_trainattendance (regisno, empid);
