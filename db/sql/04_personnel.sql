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

-- The departments of an organisation whose employees the logged-in user's access value admits
-- (the rule of kv_access_admits), read once for a whole list: NULL when it admits every one
-- (access ALL, a group of every department '*', or the owner connected as such), else the
-- departments, none without a login.  A list keeps an employee e when
--   depts IS NULL OR e.deptcode = ANY (depts)
CREATE OR REPLACE FUNCTION kv_session_depts(p_regisno text) RETURNS citext[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
  access     text;
  every_dept boolean;
  depts      citext[];
BEGIN
  IF kv_caller_is_owner() THEN
    RETURN NULL;
  END IF;
  access := kv_session_access();
  IF upper(access) = 'ALL' THEN
    RETURN NULL;
  END IF;
  SELECT coalesce(bool_or(g.deptcode = '*'), false), coalesce(array_agg(g.deptcode), '{}')
    INTO every_dept, depts
    FROM yv_accessgroup g
   WHERE g.accesscode = access::citext
     AND g.regisno = kv_arg_text(p_regisno)::citext;
  RETURN CASE WHEN every_dept THEN NULL ELSE depts END;
END $$;

-- Whether the logged-in user's access value admits the employee of the organisation, as
-- kv_require_employee_access decides, without refusing: an id that names no employee is
-- admitted; so is every employee for access ALL (one read) and for the owner.
CREATE OR REPLACE FUNCTION kv_session_admits_employee(p_regisno text, p_empid text) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE access text;
BEGIN
  IF kv_caller_is_owner() THEN
    RETURN true;
  END IF;
  access := kv_session_access();
  RETURN upper(access) = 'ALL'
      OR NOT EXISTS (SELECT 1 FROM yv_employee e
                      WHERE e.regisno = kv_arg_text(p_regisno)::citext
                        AND e.empid = kv_arg_text(p_empid)::citext
                        AND NOT kv_access_admits(access, e.regisno, e.deptcode));
END $$;

-- Employee search of one organisation within the logged-in user's access value (the access
-- argument, which callers fill with that value, is not used): id, name.
--   EmpID     ids beginning with the text      EmpName1  names beginning with the text
--   EmpID2    ids containing the text          EmpName2  names containing the text
-- The typed text matches literally (% and _ are not wildcards) and ignores case.
CREATE OR REPLACE FUNCTION sp_qrz_selEmployee(p_regisno text, p_mode text, p_text text, p_access text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_qrz_selemployee');
DECLARE
  m text := lower(kv_arg_text(p_mode));
  pat text;
  org citext := kv_arg_text(p_regisno)::citext;
  depts citext[] := kv_session_depts(org);   -- the caller's access, read once
  every_dept boolean := depts IS NULL;
BEGIN
  IF m IN ('empid', 'empname1') THEN
    pat := kv_like_prefix(p_text);
  ELSIF m IN ('empid2', 'empname2') THEN
    pat := '%' || kv_like_prefix(p_text);
  ELSE
    RAISE EXCEPTION 'employee search mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
  IF m IN ('empid', 'empid2') THEN
    RETURN QUERY
      SELECT ARRAY[e.empid::text, e.empname]
        FROM yv_employee e
       WHERE e.regisno = org
         AND (every_dept OR e.deptcode = ANY (depts))
         AND lower(e.empid::text) LIKE lower(pat)
       ORDER BY lower(e.empid::text), e.empid;
  ELSE
    RETURN QUERY
      SELECT ARRAY[e.empid::text, e.empname]
        FROM yv_employee e
       WHERE e.regisno = org
         AND (every_dept OR e.deptcode = ANY (depts))
         AND lower(e.empname) LIKE lower(pat)
       ORDER BY lower(e.empname), e.empid;
  END IF;
END $$;

-- The employees with the codes and names of their organisation units, grade and title: the
-- one place screens and later subsystems read employees from.
CREATE OR REPLACE VIEW yv_emppersonal AS
SELECT e.regisno, o.orgname, e.empid, e.empname, e.status,
       CASE e.status WHEN 'A' THEN 'Active' WHEN 'R' THEN 'Resigned' ELSE e.status END AS statusname,
       e.divcode, v.divname, e.deptcode, d.deptname, e.sectioncode, s.sectionname,
       e.costcode, c.costname, e.gradecode, g.gradename, e.titlecode, t.titlename,
       e.joindate, e.resigndate
  FROM yv_employee e
  JOIN ox_organisation o ON o.regisno = e.regisno
  LEFT JOIN yv_division v ON v.regisno = e.regisno AND v.divcode = e.divcode
  LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
  LEFT JOIN yv_section s ON s.regisno = e.regisno AND s.sectioncode = e.sectioncode
  LEFT JOIN yv_costcentre c ON c.regisno = e.regisno AND c.costcode = e.costcode
  LEFT JOIN yv_jobgrade g ON g.regisno = e.regisno AND g.gradecode = e.gradecode
  LEFT JOIN yv_jobtitle t ON t.regisno = e.regisno AND t.titlecode = e.titlecode;
