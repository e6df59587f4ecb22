-- The rows of a relation that a report template names as its source ("view"), for the
-- workstations' role, which reads no relation itself.  The relation is named by its row type
-- (NULL::name).  A report view that a template reads (kv_report_view_tasks,
-- db/sql/07_function_rights.sql) answers every row to a user holding a task of a screen that
-- prints it; a report work table (one with a reportid column) only the rows of this
-- connection's process number, which the report's own fillers wrote; anything else is refused.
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
    RETURN QUERY EXECUTE format('SELECT * FROM %s', rel);
  ELSIF kind = 'r' AND EXISTS (SELECT 1 FROM pg_attribute a
                                WHERE a.attrelid = rel AND a.attname = 'reportid' AND NOT a.attisdropped) THEN
    RETURN QUERY EXECUTE format('SELECT * FROM %s WHERE reportid = pg_backend_pid()', rel);
  ELSE
    RAISE EXCEPTION '"%" is not a report view or work table', coalesce(name, pg_typeof(p_row)::text)
      USING ERRCODE = '42501';
  END IF;
END $$;
