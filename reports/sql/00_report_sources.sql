-- The rows of a relation that a report template names as its source ("view"), for the
-- workstations' role, which reads no relation itself.  The relation is named by its row type
-- (NULL::name).  A report view that a template reads (kv_report_view_tasks,
-- db/sql/07_function_rights.sql) answers to a user holding a task of a screen that prints
-- it: every row, except that a view naming employees (an empid column, with regisno)
-- answers only the rows of the employees that this connection's own work rows
-- (kv_rpttempid) choose and that the logged-in user's access value admits, so no view lists
-- an organisation's employees whole; a report work table (one with a reportid column) only
-- the rows of this connection's process number, which the report's own fillers wrote;
-- anything else is refused.
CREATE OR REPLACE FUNCTION sp_kv_rptRows(p_row anyelement) RETURNS SETOF anyelement
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_rptrows');
DECLARE
  rel  regclass;
  kind "char";
  name text;
BEGIN
  SELECT c.oid, c.relkind, c.relname INTO rel, kind, name
    FROM pg_type t JOIN pg_class c ON c.oid = t.typrelid
   WHERE t.oid = pg_typeof(p_row) AND c.relnamespace = 'public'::regnamespace;
  IF kind = 'v' AND kv_report_view_tasks(name) IS NOT NULL THEN
    PERFORM kv_require_any_task(kv_report_view_tasks(name));
  END IF;
  IF kind = 'v' AND kv_report_view_tasks(name) IS NOT NULL
     AND EXISTS (SELECT 1 FROM pg_attribute a
                  WHERE a.attrelid = rel AND a.attname = 'empid' AND NOT a.attisdropped) THEN
    IF NOT EXISTS (SELECT 1 FROM pg_attribute a
                    WHERE a.attrelid = rel AND a.attname = 'regisno' AND NOT a.attisdropped) THEN
      RAISE EXCEPTION '"%" names employees without their organisation', name USING ERRCODE = '42501';
    END IF;
    RETURN QUERY EXECUTE format(
      'SELECT v.* FROM %s v
         JOIN yv_employee e ON e.regisno = v.regisno::citext AND e.empid = v.empid::citext
        WHERE e.empid IN (SELECT w.controlid FROM kv_rpttempid w WHERE w.reportid = pg_backend_pid())
          AND kv_access_admits($1, e.regisno, e.deptcode)', rel)
      USING CASE WHEN kv_caller_is_owner() THEN 'ALL' ELSE kv_session_access() END;
  ELSIF kind = 'v' AND kv_report_view_tasks(name) IS NOT NULL THEN
    RETURN QUERY EXECUTE format('SELECT * FROM %s', rel);
  ELSIF kind = 'r' AND EXISTS (SELECT 1 FROM pg_attribute a
                                WHERE a.attrelid = rel AND a.attname = 'reportid' AND NOT a.attisdropped) THEN
    RETURN QUERY EXECUTE format('SELECT * FROM %s WHERE reportid = pg_backend_pid()', rel);
  ELSE
    RAISE EXCEPTION '"%" is not a report view or work table', coalesce(name, pg_typeof(p_row)::text)
      USING ERRCODE = '42501';
  END IF;
END $$;
