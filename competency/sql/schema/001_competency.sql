-- Competency framework: main competencies (the framework) and sub competencies (the
-- competency structures), the default grouping of subs under a main, the grouping per
-- organisation level and unit, and the links of courses to subs per level and unit.
-- Keys and descriptions are citext; the links reference both competency tables and the
-- course without cascading, so a grouped or linked record is in use (kv_in_use).

CREATE TABLE IF NOT EXISTS kv_competencymain (
  regisno     citext NOT NULL REFERENCES ox_organisation,
  commainid   citext NOT NULL CHECK (btrim(commainid::text) <> '' AND length(commainid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_competencymain_pkey PRIMARY KEY (regisno, commainid),
  CONSTRAINT kv_competencymain_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_competencysub (
  regisno     citext NOT NULL REFERENCES ox_organisation,
  comsubid    citext NOT NULL CHECK (btrim(comsubid::text) <> '' AND length(comsubid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_competencysub_pkey PRIMARY KEY (regisno, comsubid),
  CONSTRAINT kv_competencysub_desc_uq UNIQUE (regisno, description)
);

-- The default grouping: the subs of each main.
CREATE TABLE IF NOT EXISTS kv_grpcompmainsub (
  regisno   citext NOT NULL,
  commainid citext NOT NULL,
  comsubid  citext NOT NULL,
  CONSTRAINT kv_grpcompmainsub_pkey PRIMARY KEY (regisno, commainid, comsubid),
  CONSTRAINT kv_grpcompmainsub_main_fkey FOREIGN KEY (regisno, commainid) REFERENCES kv_competencymain,
  CONSTRAINT kv_grpcompmainsub_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub
);
CREATE INDEX IF NOT EXISTS kv_grpcompmainsub_sub ON kv_grpcompmainsub (regisno, comsubid);

-- The grouping per organisation level: groupby ORG (the whole organisation, no unit), DIV,
-- DEPT or SEC with the unit's code in groupid.
CREATE TABLE IF NOT EXISTS kv_grpcompetency (
  regisno   citext NOT NULL,
  groupby   text   NOT NULL CHECK (groupby IN ('ORG', 'DIV', 'DEPT', 'SEC')),
  groupid   citext NOT NULL DEFAULT '' CHECK (length(groupid) <= 10),
  commainid citext NOT NULL,
  comsubid  citext NOT NULL,
  CONSTRAINT kv_grpcompetency_unit_check CHECK ((groupby = 'ORG') = (btrim(groupid::text) = '')),
  CONSTRAINT kv_grpcompetency_pkey PRIMARY KEY (regisno, groupby, groupid, commainid, comsubid),
  CONSTRAINT kv_grpcompetency_main_fkey FOREIGN KEY (regisno, commainid) REFERENCES kv_competencymain,
  CONSTRAINT kv_grpcompetency_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub
);
CREATE INDEX IF NOT EXISTS kv_grpcompetency_main ON kv_grpcompetency (regisno, commainid);
CREATE INDEX IF NOT EXISTS kv_grpcompetency_sub ON kv_grpcompetency (regisno, comsubid);

-- Courses linked to a sub competency per organisation level and unit.
CREATE TABLE IF NOT EXISTS kv_grpcoursecomp (
  regisno  citext NOT NULL,
  groupby  text   NOT NULL CHECK (groupby IN ('ORG', 'DIV', 'DEPT', 'SEC')),
  groupid  citext NOT NULL DEFAULT '' CHECK (length(groupid) <= 10),
  comsubid citext NOT NULL,
  courseid citext NOT NULL,
  CONSTRAINT kv_grpcoursecomp_unit_check CHECK ((groupby = 'ORG') = (btrim(groupid::text) = '')),
  CONSTRAINT kv_grpcoursecomp_pkey PRIMARY KEY (regisno, groupby, groupid, comsubid, courseid),
  CONSTRAINT kv_grpcoursecomp_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub,
  CONSTRAINT kv_grpcoursecomp_course_fkey FOREIGN KEY (regisno, courseid) REFERENCES kv_course
);
CREATE INDEX IF NOT EXISTS kv_grpcoursecomp_sub ON kv_grpcoursecomp (regisno, comsubid);
CREATE INDEX IF NOT EXISTS kv_grpcoursecomp_course ON kv_grpcoursecomp (regisno, courseid);
