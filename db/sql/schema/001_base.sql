-- Base tables: the organisations of the personnel database shared with the sibling modules,
-- their organisation units, job grades and titles, the employee master and the access groups
-- that limit which employees a user may see.  Every record is scoped by the organisation
-- code regisno.
CREATE EXTENSION IF NOT EXISTS citext;

CREATE TABLE IF NOT EXISTS ox_organisation (
  regisno  citext PRIMARY KEY CHECK (btrim(regisno::text) <> '' AND length(regisno) <= 20),
  orgname  text NOT NULL,
  status   text NOT NULL DEFAULT 'A'
);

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

