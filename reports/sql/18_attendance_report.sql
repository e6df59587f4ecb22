-- Attendance report of a course run's batch: the employees it offers and its data.

-- The participants of one batch that were not rejected, as items (id in the first 10
-- characters): organisation, course, the run's start date (day/month/year), batch number.
CREATE OR REPLACE FUNCTION kv_batch_participant_items(p_org text, p_course text, p_start text,
    p_batch text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_item_l(e.empid::text, e.empname)]
    FROM kv_grpempcourse p
    JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
   WHERE p.regisno = kv_arg_text(p_org)::citext AND p.courseid = kv_arg_text(p_course)::citext
     AND p.datestart = kv_run_start(p_start)
     AND p.batchid = kv_arg_count(p_batch, 'The batch number') AND p.status <> 'RN'
   ORDER BY e.empid
$$;

-- Employees of the attendance report (organisation, course, start date, batch number, process
-- number (not needed), mode): 'A' the batch's participants that were not rejected.
CREATE OR REPLACE FUNCTION sp_kv_SelRptEmpTrainAtt(p_org text, p_course text, p_start text,
    p_batch text, p_spid text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selrptemptrainatt');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['A']);
  RETURN QUERY SELECT * FROM kv_batch_participant_items(p_org, p_course, p_start, p_batch);
END $$;

-- Data of kv_trainingatt.rpt (organisation, course, start date, batch number, process number,
-- 'RPT'): each chosen employee of the batch with its days present and absent.
CREATE OR REPLACE FUNCTION kv_rpt_trainingatt(p_org text, p_course text, p_start text,
    p_batch text, p_spid text, p_mode text)
RETURNS TABLE (empid text, empname text, deptname text, present integer, absent integer)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE kv_admitted boolean := kv_guard('kv_rpt_trainingatt');
DECLARE
  k record;
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['RPT']);
  SELECT * INTO k FROM kv_arg_batch(p_org, p_course, p_start, p_batch);
  RETURN QUERY
    SELECT g.empid::text, coalesce(e.empname, ''), coalesce(d.deptname::text, ''),
           (SELECT count(*)::integer FROM kv_trainattendance a
             WHERE a.regisno = g.regisno AND a.courseid = g.courseid AND a.datestart = g.datestart
               AND a.batchid = g.batchid AND a.empid = g.empid AND a.attend = 1),
           (SELECT count(*)::integer FROM kv_trainattendance a
             WHERE a.regisno = g.regisno AND a.courseid = g.courseid AND a.datestart = g.datestart
               AND a.batchid = g.batchid AND a.empid = g.empid AND a.absent = 1)
      FROM kv_grpempcourse g
      JOIN kv_rpt_chosen(p_spid) chosen ON chosen = g.empid
      LEFT JOIN yv_employee e ON e.regisno = g.regisno AND e.empid = g.empid
      LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
     WHERE g.regisno = k.org AND g.courseid = k.crs AND g.datestart = k.st AND g.batchid = k.b
     ORDER BY g.empid;
END $$;
