-- Report work rows are bounded and go with their connection (tables in
-- schema/023_work_rows_count.sql).  Triggers on every work table keep each connection's count
-- of rows, whoever writes them (the tables of kv_work_tables, core/sql/03_users.sql):
--  * a connection may keep at most kv_work_rows_limit.maxrows rows in all work tables
--    together (500,000: the largest print of the demo data and of the benchmarks keeps tens
--    of thousands); a write beyond it is refused with 54000 and a message the workstation
--    shows, and nothing of that write stays;
--  * a connection that writes work rows while it keeps none (the first rows of each print,
--    since a print deletes its rows before it starts and when it ends) removes the rows of
--    every connection that has ended, so they go at the next print of any workstation (and
--    at each login, kv_work_rows_sweep), not at the next login of their user.

-- Removes the work rows of the connections that have ended (other than by this connection's
-- process number, whose rows the caller keeps).  Connections that sweep at once each take the
-- ended ones that no other holds; rows that another open transaction holds (a login's sweep
-- kept open) are left for a later sweep, so a print never waits on them.  Which connections
-- are open is read afresh (pg_stat_clear_snapshot): a transaction keeps its first view of them
-- until it ends, and a connection begun since would pass for an ended one.  A process number
-- that an ended connection left and a new one has taken since is looked at again before its
-- rows go.
CREATE OR REPLACE FUNCTION kv_work_rows_sweep_ended() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  ended integer[];
BEGIN
  PERFORM pg_stat_clear_snapshot();
  SELECT coalesce(array_agg(c.spid), '{}') INTO ended
    FROM (SELECT c.spid FROM kv_work_rows_count c
           WHERE c.spid <> pg_backend_pid()
             AND NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                              WHERE a.pid = c.spid AND a.backend_start = c.backendstart)
             FOR UPDATE SKIP LOCKED) c;
  IF cardinality(ended) = 0 THEN
    RETURN;
  END IF;
  PERFORM pg_stat_clear_snapshot();
  DELETE FROM kv_work_rows_count c
   WHERE c.spid = ANY (ended)
     AND NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                      WHERE a.pid = c.spid AND a.backend_start = c.backendstart);
  PERFORM kv_work_rows_delete('x.reportid = ANY ($1) AND NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(x.reportid))',
                              ended);
END $$;

-- After rows are added to a work table: this connection's count grows, and may not pass the
-- limit.  Its first rows (of a print) first sweep the ended connections' rows, and start the
-- count afresh (one an earlier connection of the same number left is replaced).  Rows that
-- the owner places under a number no connection has (the demo's) are not counted.
CREATE OR REPLACE FUNCTION kv_work_rows_added() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  added bigint := (SELECT count(*) FROM kv_new_rows n WHERE n.reportid = pg_backend_pid());
  c     kv_work_rows_count;
BEGIN
  IF added = 0 THEN
    RETURN NULL;
  END IF;
  UPDATE kv_work_rows_count w SET nrows = w.nrows + added
   WHERE w.spid = pg_backend_pid() AND w.backendstart = kv_backend_start()
  RETURNING w.* INTO c;
  IF NOT FOUND THEN
    PERFORM kv_work_rows_sweep_ended();
    INSERT INTO kv_work_rows_count AS w (spid, backendstart, nrows, maxrows)
    SELECT pg_backend_pid(), kv_backend_start(), added, l.maxrows FROM kv_work_rows_limit l
    ON CONFLICT (spid) DO UPDATE
      SET backendstart = EXCLUDED.backendstart, nrows = EXCLUDED.nrows, maxrows = EXCLUDED.maxrows
    RETURNING w.* INTO c;
  END IF;
  IF c.nrows > c.maxrows THEN
    RAISE EXCEPTION 'This print needs more than % report rows, the most one workstation may keep. Choose fewer items and print again.',
      c.maxrows USING ERRCODE = '54000';
  END IF;
  RETURN NULL;
END $$;

-- After rows are deleted: this connection's count shrinks; a count that reaches none goes.
CREATE OR REPLACE FUNCTION kv_work_rows_deleted() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE removed bigint := (SELECT count(*) FROM kv_old_rows d WHERE d.reportid = pg_backend_pid());
BEGIN
  IF removed > 0 THEN
    UPDATE kv_work_rows_count c SET nrows = c.nrows - removed WHERE c.spid = pg_backend_pid();
    DELETE FROM kv_work_rows_count c WHERE c.spid = pg_backend_pid() AND c.nrows <= 0;
  END IF;
  RETURN NULL;
END $$;

DO $$
DECLARE t regclass;
BEGIN
  FOR t IN SELECT kv_work_tables() LOOP
    EXECUTE format('CREATE OR REPLACE TRIGGER kv_work_rows_added AFTER INSERT ON %s
                      REFERENCING NEW TABLE AS kv_new_rows
                      FOR EACH STATEMENT EXECUTE FUNCTION kv_work_rows_added()', t);
    EXECUTE format('CREATE OR REPLACE TRIGGER kv_work_rows_deleted AFTER DELETE ON %s
                      REFERENCING OLD TABLE AS kv_old_rows
                      FOR EACH STATEMENT EXECUTE FUNCTION kv_work_rows_deleted()', t);
  END LOOP;
END $$;
