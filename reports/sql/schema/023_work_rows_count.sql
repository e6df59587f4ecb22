-- How many report work rows a connection keeps (the work tables are those with a reportid
-- column): the most one connection may keep in all of them together (one row; an office may
-- change it), and what each connection keeps now, by its process number and the start of
-- the connection that wrote them (a later connection may get the same number), with the
-- limit as it stood when the connection's first row came.
CREATE TABLE IF NOT EXISTS kv_work_rows_limit (
  onerow  boolean PRIMARY KEY DEFAULT true CHECK (onerow),
  maxrows integer NOT NULL CHECK (maxrows > 0)
);
INSERT INTO kv_work_rows_limit (maxrows) VALUES (500000) ON CONFLICT DO NOTHING;

CREATE TABLE IF NOT EXISTS kv_work_rows_count (
  spid         integer PRIMARY KEY,
  backendstart timestamptz,
  nrows        bigint  NOT NULL,
  maxrows      integer NOT NULL
);
