-- Personnel master data shared with the sibling modules: the organisation units (division,
-- department, section, cost centre), job grades and job titles of each organisation, the
-- employee master, and the access groups that limit which employees a user may see.
-- Every record is scoped by the organisation code regisno.

CREATE TABLE IF NOT EXISTS yv_division (
  regisno  citext NOT NULL REFERENCES ox_organisation ON UPDATE CASCADE,
  divcode  citext NOT NULL CHECK (btrim(divcode::text) <> '' AND length(divcode) <= 10),
  divname  text NOT NULL,
  PRIMARY KEY (regisno, divcode)
);

CREATE TABLE IF NOT EXISTS yv_department (
  regisno  citext NOT NULL,
  deptcode citext NOT NULL CHECK (btrim(deptcode::text) <> '' AND length(deptcode) <= 10),
  deptname text NOT NULL,
  divcode  citext,
  PRIMARY KEY (regisno, deptcode),
  FOREIGN KEY (regisno) REFERENCES ox_organisation ON UPDATE CASCADE,
  FOREIGN KEY (regisno, divcode) REFERENCES yv_division
);

CREATE TABLE IF NOT EXISTS yv_section (
  regisno     citext NOT NULL,
  sectioncode citext NOT NULL CHECK (btrim(sectioncode::text) <> '' AND length(sectioncode) <= 10),
  sectionname text NOT NULL,
  deptcode    citext,
  PRIMARY KEY (regisno, sectioncode),
  FOREIGN KEY (regisno, deptcode) REFERENCES yv_department
);

CREATE TABLE IF NOT EXISTS yv_costcentre (
  regisno   citext NOT NULL REFERENCES ox_organisation ON UPDATE CASCADE,
  costcode  citext NOT NULL CHECK (btrim(costcode::text) <> '' AND length(costcode) <= 10),
  costname  text NOT NULL,
  PRIMARY KEY (regisno, costcode)
);

CREATE TABLE IF NOT EXISTS yv_jobgrade (
  regisno   citext NOT NULL REFERENCES ox_organisation ON UPDATE CASCADE,
  gradecode citext NOT NULL CHECK (btrim(gradecode::text) <> '' AND length(gradecode) <= 10),
  gradename text NOT NULL,
  PRIMARY KEY (regisno, gradecode)
);

CREATE TABLE IF NOT EXISTS yv_jobtitle (
  regisno   citext NOT NULL REFERENCES ox_organisation ON UPDATE CASCADE,
  titlecode citext NOT NULL CHECK (btrim(titlecode::text) <> '' AND length(titlecode) <= 10),
  titlename text NOT NULL,
  PRIMARY KEY (regisno, titlecode)
);

-- The employee master.  status 'A' active, 'R' resigned.
CREATE TABLE IF NOT EXISTS yv_employee (
  regisno     citext NOT NULL REFERENCES ox_organisation ON UPDATE CASCADE,
  empid       citext NOT NULL CHECK (btrim(empid::text) <> '' AND length(empid) <= 10),
  empname     text NOT NULL CHECK (length(empname) <= 80),
  divcode     citext,
  deptcode    citext,
  sectioncode citext,
  costcode    citext,
  gradecode   citext,
  titlecode   citext,
  joindate    date,
  email       text,
  status      text NOT NULL DEFAULT 'A' CHECK (status IN ('A', 'R')),
  PRIMARY KEY (regisno, empid),
  FOREIGN KEY (regisno, divcode) REFERENCES yv_division,
  FOREIGN KEY (regisno, deptcode) REFERENCES yv_department,
  FOREIGN KEY (regisno, sectioncode) REFERENCES yv_section,
  FOREIGN KEY (regisno, costcode) REFERENCES yv_costcentre,
  FOREIGN KEY (regisno, gradecode) REFERENCES yv_jobgrade,
  FOREIGN KEY (regisno, titlecode) REFERENCES yv_jobtitle
);
CREATE INDEX IF NOT EXISTS yv_employee_name ON yv_employee (regisno, lower(empname));

-- Employee access: a user's access value names an access group; the group lists the
-- departments it may see, per organisation ('*' for every department of that organisation).
-- The access value 'ALL' sees every employee of every organisation.
CREATE TABLE IF NOT EXISTS yv_accessgroup (
  accesscode citext NOT NULL CHECK (btrim(accesscode::text) <> ''),
  regisno    citext NOT NULL REFERENCES ox_organisation ON UPDATE CASCADE ON DELETE CASCADE,
  deptcode   citext NOT NULL DEFAULT '*',
  PRIMARY KEY (accesscode, regisno, deptcode)
);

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
