-- Reads of the personnel master data (tables in schema/001_base.sql): which employees an
-- access value admits, and the employee search.

-- Whether the access value lets its holder see an employee of this organisation and department.
CREATE OR REPLACE FUNCTION kv_access_admits(p_access text, p_regisno citext, p_deptcode citext)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT upper(kv_arg_text(p_access)) = 'ALL'
      OR EXISTS (SELECT 1 FROM yv_accessgroup g
                  WHERE g.accesscode = kv_arg_text(p_access)::citext
                    AND g.regisno = p_regisno
                    AND (g.deptcode = '*' OR g.deptcode = p_deptcode))
$$;

-- Employee search of one organisation within the caller's access value: id, name.
--   EmpID     ids beginning with the text      EmpName1  names beginning with the text
--   EmpID2    ids containing the text          EmpName2  names containing the text
-- The typed text matches literally (% and _ are not wildcards) and ignores case.
CREATE OR REPLACE FUNCTION sp_qrz_selEmployee(p_regisno text, p_mode text, p_text text, p_access text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE
  m text := lower(kv_arg_text(p_mode));
  pat text;
BEGIN
  IF m IN ('empid', 'empname1') THEN
    pat := kv_like_prefix(p_text);
  ELSIF m IN ('empid2', 'empname2') THEN
    pat := '%' || kv_like_prefix(p_text);
  ELSE
    RAISE EXCEPTION 'employee search mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
    SELECT ARRAY[e.empid::text, e.empname]
      FROM yv_employee e
     WHERE e.regisno = kv_arg_text(p_regisno)::citext
       AND kv_access_admits(p_access, e.regisno, e.deptcode)
       AND CASE WHEN m IN ('empid', 'empid2') THEN lower(e.empid::text) LIKE lower(pat)
                ELSE lower(e.empname) LIKE lower(pat) END
     ORDER BY CASE WHEN m IN ('empid', 'empid2') THEN lower(e.empid::text) ELSE lower(e.empname) END,
              e.empid;
END $$;
