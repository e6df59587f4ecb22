-- Training records: which course an employee attended, from when to when, with which
-- provider and under which reference number.  A record names a course and its dates but no
-- course run.  The keys to the course, the provider and the employee make each of them
-- "in use" while a record names it.
CREATE TABLE IF NOT EXISTS kv_trainingtransaction (
  regisno     citext NOT NULL,
  empid       citext NOT NULL,
  courseid    citext NOT NULL,
  datestart   date   NOT NULL,
  dateend     date   NOT NULL,
  remark      text   NOT NULL DEFAULT '' CHECK (length(remark) <= 500),
  providerid  citext NOT NULL,
  referenceno text   NOT NULL DEFAULT '' CHECK (length(referenceno) <= 50),
  batch       text   NOT NULL DEFAULT '',
  CONSTRAINT kv_trainingtransaction_pkey PRIMARY KEY (regisno, empid, courseid, datestart),
  CONSTRAINT kv_trainingtransaction_dates_check CHECK (dateend >= datestart),
  CONSTRAINT kv_trainingtransaction_employee_fkey FOREIGN KEY (regisno, empid)
    REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_trainingtransaction_course_fkey FOREIGN KEY (regisno, courseid)
    REFERENCES kv_course (regisno, courseid),
  CONSTRAINT kv_trainingtransaction_provider_fkey FOREIGN KEY (regisno, providerid)
    REFERENCES kv_trainingprovider (regisno, providerid)
);
-- The course and provider keys are checked on every delete of a course or provider.
CREATE INDEX IF NOT EXISTS kv_trainingtransaction_course ON kv_trainingtransaction (regisno, courseid);
CREATE INDEX IF NOT EXISTS kv_trainingtransaction_provider ON kv_trainingtransaction (regisno, providerid);
