-- Training transaction listing rows: the participants of the batches or courses that one print
-- chose, copied with what the listing shows, keyed by the server process number of the
-- connection that wrote them (pg_backend_pid()), like kv_rpttempid.
CREATE TABLE IF NOT EXISTS kv_temptraintrans (
  reportid   integer NOT NULL,
  regisno    text    NOT NULL,
  courseid   text    NOT NULL,
  coursename text    NOT NULL,
  datestart  date    NOT NULL,
  dateend    date    NOT NULL,
  batchid    integer NOT NULL,
  empid      text    NOT NULL,
  empname    text    NOT NULL,
  status     text    NOT NULL,
  trainhour  integer NOT NULL DEFAULT 0,
  attended   integer NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS kv_temptraintrans_reportid ON kv_temptraintrans (reportid);
