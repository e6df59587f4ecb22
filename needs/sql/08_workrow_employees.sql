-- The employees that a process number's report work rows name (organisation, process
-- number): an unticked tick, the employee id and name, by id.
CREATE OR REPLACE FUNCTION sp_kv_selRptTempEmployee(p_org text, p_spid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selrpttempemployee');
  SELECT ARRAY['0', r.controlid::text, e.empname]
    FROM kv_rpttempid r
    JOIN yv_employee e ON e.regisno = kv_arg_text(p_org)::citext AND e.empid = r.controlid
   WHERE r.reportid = kv_own_spid(p_spid)
   ORDER BY r.controlid
$$;
