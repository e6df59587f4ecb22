-- Report work rows: the items chosen for one print, keyed by the server process number of
-- the connection that wrote them (pg_backend_pid()).  A report's data reads the rows of its
-- own process number only, so prints of different workstations never see each other's rows.
CREATE TABLE IF NOT EXISTS kv_rpttempid (
  controlid citext  NOT NULL DEFAULT '' CHECK (length(controlid) <= 10),
  reportid  integer NOT NULL
);
CREATE INDEX IF NOT EXISTS kv_rpttempid_reportid ON kv_rpttempid (reportid, controlid);
