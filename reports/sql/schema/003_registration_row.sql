-- A row of the registration and approval listings: one participant of a chosen course's run,
-- under the heading of the status the listing is restricted by.
CREATE TYPE kv_rpt_registration_row AS (
  statusname text,
  courseid   text,
  coursename text,
  datestart  date,
  dateend    date,
  batchid    integer,
  empid      text,
  empname    text,
  deptname   text,
  status     text,
  decidedby  text,
  decidedon  date,
  needed     text
);
