-- Development transaction report rows: one employee's competency or objective appraisal of a
-- revision period, copied with what the report shows, keyed by the server process number of
-- the connection that wrote them (pg_backend_pid()), like kv_rpttempid.
CREATE TABLE IF NOT EXISTS kv_tempempcomp (
  reportid   integer NOT NULL,
  regisno    text    NOT NULL,
  orgname    text    NOT NULL,
  revyear    integer NOT NULL,
  revid      text    NOT NULL,
  period     text    NOT NULL,
  empid      text    NOT NULL,
  empname    text    NOT NULL,
  comsubid   text    NOT NULL,
  structure  text    NOT NULL,
  weightage  numeric NOT NULL,
  levelid    text    NOT NULL,
  leveldesc  text    NOT NULL,
  score      numeric NOT NULL,
  weighted   numeric NOT NULL,
  training   text    NOT NULL,
  perfmgt    text    NOT NULL,
  remark     text    NOT NULL,
  langcode   text    NOT NULL
);
CREATE INDEX IF NOT EXISTS kv_tempempcomp_reportid ON kv_tempempcomp (reportid);

CREATE TABLE IF NOT EXISTS kv_tempempobj (
  reportid   integer  NOT NULL,
  regisno    text     NOT NULL,
  orgname    text     NOT NULL,
  revyear    integer  NOT NULL,
  revid      text     NOT NULL,
  period     text     NOT NULL,
  empid      text     NOT NULL,
  empname    text     NOT NULL,
  itemno     smallint NOT NULL,
  kra        text     NOT NULL,
  objective  text     NOT NULL,
  targetdate date     NOT NULL,
  weightage  numeric  NOT NULL,
  levelid    text     NOT NULL,
  leveldesc  text     NOT NULL,
  score      numeric  NOT NULL,
  weighted   numeric  NOT NULL,
  remark     text     NOT NULL,
  langcode   text     NOT NULL
);
CREATE INDEX IF NOT EXISTS kv_tempempobj_reportid ON kv_tempempobj (reportid);
