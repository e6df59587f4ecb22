-- Development policy, the structures and key result areas assigned to employees per year,
-- and their appraisals per revision period.  Keys are citext; the appraisal rows refer to
-- their revision period, score level and competency structure without cascading, so a
-- period, level or structure that an appraisal or an assignment uses is in use (kv_in_use).

-- How an organisation unit (ORG with group id '', or a division, department or section) and
-- a job level weigh objectives against competencies.  levelid "~~ALL~~" is the policy of
-- every level of the unit.
CREATE TABLE IF NOT EXISTS kv_devpolicy (
  regisno    citext NOT NULL REFERENCES ox_organisation (regisno),
  groupby    text   NOT NULL CHECK (groupby IN ('ORG', 'DIV', 'DEPT', 'SEC')),
  groupid    citext NOT NULL DEFAULT '' CHECK (length(groupid) <= 10),
  levelid    citext NOT NULL CHECK (btrim(levelid::text) <> '' AND length(levelid) <= 10),
  objweight  numeric NOT NULL CHECK (objweight >= 0 AND objweight <= 100),
  compweight numeric NOT NULL CHECK (compweight >= 0 AND compweight <= 100),
  -- The level of a single-level policy, for the key to the level.
  levelref   citext GENERATED ALWAYS AS (NULLIF(levelid, '~~ALL~~')) STORED,
  CONSTRAINT kv_devpolicy_unit_check CHECK ((groupby = 'ORG') = (groupid = '')),
  CONSTRAINT kv_devpolicy_total_check CHECK (objweight + compweight = 100),
  CONSTRAINT kv_devpolicy_pkey PRIMARY KEY (regisno, groupby, groupid, levelid),
  CONSTRAINT kv_devpolicy_level_fkey FOREIGN KEY (regisno, levelref)
    REFERENCES kv_joblevel (regisno, levelid)
);
CREATE INDEX IF NOT EXISTS kv_devpolicy_level ON kv_devpolicy (regisno, levelref);

-- The competency structures assigned to an employee for a year.
CREATE TABLE IF NOT EXISTS kv_empcompsub (
  regisno  citext  NOT NULL,
  empid    citext  NOT NULL,
  year     integer NOT NULL CHECK (year BETWEEN 1000 AND 9999),
  comsubid citext  NOT NULL,
  CONSTRAINT kv_empcompsub_pkey PRIMARY KEY (regisno, empid, year, comsubid),
  CONSTRAINT kv_empcompsub_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_empcompsub_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub (regisno, comsubid)
);
CREATE INDEX IF NOT EXISTS kv_empcompsub_sub ON kv_empcompsub (regisno, comsubid);

-- One competency appraisal row: the level an employee reached in a structure in a period.
CREATE TABLE IF NOT EXISTS kv_empcompetency (
  regisno   citext  NOT NULL,
  revyear   integer NOT NULL,
  revid     citext  NOT NULL,
  empid     citext  NOT NULL,
  comsubid  citext  NOT NULL,
  weightage numeric NOT NULL CHECK (weightage >= 0 AND weightage <= 1),
  levelid   citext  NOT NULL,
  score     numeric NOT NULL,
  training  boolean NOT NULL DEFAULT false,
  perfmgt   boolean NOT NULL DEFAULT false,
  remark    text    NOT NULL DEFAULT '' CHECK (length(remark) <= 255),
  CONSTRAINT kv_empcompetency_pkey PRIMARY KEY (regisno, revyear, revid, empid, comsubid),
  CONSTRAINT kv_empcompetency_period_fkey FOREIGN KEY (regisno, revyear, revid)
    REFERENCES kv_revperiod (regisno, revyear, revid),
  CONSTRAINT kv_empcompetency_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_empcompetency_sub_fkey FOREIGN KEY (regisno, comsubid)
    REFERENCES kv_competencysub (regisno, comsubid),
  CONSTRAINT kv_empcompetency_level_fkey FOREIGN KEY (regisno, levelid)
    REFERENCES kv_scorelevel (regisno, levelid)
);
CREATE INDEX IF NOT EXISTS kv_empcompetency_emp ON kv_empcompetency (regisno, empid, revyear);
CREATE INDEX IF NOT EXISTS kv_empcompetency_sub ON kv_empcompetency (regisno, comsubid);
CREATE INDEX IF NOT EXISTS kv_empcompetency_level ON kv_empcompetency (regisno, levelid);

-- The key result areas of an employee for a year.  itemno identifies one for the objective
-- appraisal: once given it stays with its key result area and is never given again.
CREATE TABLE IF NOT EXISTS kv_empobjective (
  regisno     citext   NOT NULL,
  empid       citext   NOT NULL,
  year        integer  NOT NULL CHECK (year BETWEEN 1000 AND 9999),
  itemno      smallint NOT NULL CHECK (itemno > 0),
  kra         text     NOT NULL CHECK (length(kra) <= 255),
  objective   text     NOT NULL CHECK (length(objective) <= 255),
  description text     NOT NULL DEFAULT '' CHECK (length(description) <= 255),
  CONSTRAINT kv_empobjective_pkey PRIMARY KEY (regisno, empid, year, itemno),
  CONSTRAINT kv_empobjective_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee (regisno, empid)
);

-- The highest item number ever given for an employee and year.
CREATE TABLE IF NOT EXISTS kv_empobjectiveno (
  regisno citext   NOT NULL,
  empid   citext   NOT NULL,
  year    integer  NOT NULL,
  lastno  smallint NOT NULL CHECK (lastno >= 0),
  CONSTRAINT kv_empobjectiveno_pkey PRIMARY KEY (regisno, empid, year),
  CONSTRAINT kv_empobjectiveno_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee (regisno, empid)
);

-- One objective appraisal row: a key result area (by its item number in the revision year)
-- appraised in a period.
CREATE TABLE IF NOT EXISTS kv_empobjappraisal (
  regisno    citext   NOT NULL,
  revyear    integer  NOT NULL,
  revid      citext   NOT NULL,
  empid      citext   NOT NULL,
  itemno     smallint NOT NULL CHECK (itemno > 0),
  targetdate date     NOT NULL,
  weightage  numeric  NOT NULL CHECK (weightage >= 0 AND weightage <= 1),
  levelid    citext   NOT NULL,
  score      numeric  NOT NULL,
  remark     text     NOT NULL DEFAULT '' CHECK (length(remark) <= 255),
  CONSTRAINT kv_empobjappraisal_pkey PRIMARY KEY (regisno, revyear, revid, empid, itemno),
  CONSTRAINT kv_empobjappraisal_period_fkey FOREIGN KEY (regisno, revyear, revid)
    REFERENCES kv_revperiod (regisno, revyear, revid),
  CONSTRAINT kv_empobjappraisal_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee (regisno, empid),
  CONSTRAINT kv_empobjappraisal_level_fkey FOREIGN KEY (regisno, levelid)
    REFERENCES kv_scorelevel (regisno, levelid)
);
CREATE INDEX IF NOT EXISTS kv_empobjappraisal_emp ON kv_empobjappraisal (regisno, empid, revyear);
CREATE INDEX IF NOT EXISTS kv_empobjappraisal_level ON kv_empobjappraisal (regisno, levelid);
