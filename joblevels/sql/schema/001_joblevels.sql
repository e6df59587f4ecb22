-- Job levels and what hangs on them: the training policy of a level (or of all levels),
-- the personnel job grades and job titles grouped into a level, and the courses meant for
-- a level.  Keys and descriptions are citext and every argument arrives trimmed, so the keys
-- ignore case and trailing blanks exactly as the checks do.  Foreign keys without cascades
-- make every reference to a level an "in use" refusal (db/CHECKS.md).

CREATE TABLE IF NOT EXISTS kv_joblevel (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  -- "~~ALL~~" is the code of the all-levels entry (reference ALLJOBLEVEL), never a level.
  levelid     citext NOT NULL CHECK (btrim(levelid::text) <> '' AND length(levelid) <= 10
                                     AND levelid <> '~~ALL~~'),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  CONSTRAINT kv_joblevel_pkey PRIMARY KEY (regisno, levelid),
  CONSTRAINT kv_joblevel_desc_uq UNIQUE (regisno, description)
);

-- The training hours and budget of a level, or of all levels at once (levelid "~~ALL~~").
-- A fixed budget (F) is an amount; a percentage budget (P) is at most 100 per cent of a base
-- named by its based-on code (reference BUDGETBASEDON), which only a percentage has.
CREATE TABLE IF NOT EXISTS kv_trainingpolicy (
  regisno      citext NOT NULL REFERENCES ox_organisation (regisno),
  levelid      citext NOT NULL CHECK (btrim(levelid::text) <> '' AND length(levelid) <= 10),
  traininghour numeric(9, 2) NOT NULL CHECK (traininghour >= 0),
  budgettype   text NOT NULL CHECK (budgettype IN ('F', 'P')),
  basedon      citext NOT NULL DEFAULT '' CHECK (length(basedon) <= 10),
  value        numeric(14, 2) NOT NULL CHECK (value >= 0),
  -- The level of a single-level policy, for the key to the level.
  levelref     citext GENERATED ALWAYS AS (NULLIF(levelid, '~~ALL~~')) STORED,
  CONSTRAINT kv_trainingpolicy_pkey PRIMARY KEY (regisno, levelid),
  CONSTRAINT kv_trainingpolicy_level_fkey FOREIGN KEY (regisno, levelref)
    REFERENCES kv_joblevel (regisno, levelid),
  CONSTRAINT kv_trainingpolicy_basedon_type_check CHECK ((budgettype = 'P') = (basedon <> '')),
  CONSTRAINT kv_trainingpolicy_percent_check CHECK (budgettype <> 'P' OR value <= 100)
);

-- Job grades (JG) or job titles (JT) of the personnel data grouped into a level.  The key
-- leaves the level out: a grade or a title sits in one level at most.
CREATE TABLE IF NOT EXISTS kv_grplevel (
  regisno   citext NOT NULL,
  groupby   text   NOT NULL CHECK (groupby IN ('JG', 'JT')),
  code      citext NOT NULL CHECK (btrim(code::text) <> '' AND length(code) <= 10),
  levelid   citext NOT NULL,
  -- The code as a grade or as a title, for the key to its personnel master.
  gradecode citext GENERATED ALWAYS AS (CASE WHEN groupby = 'JG' THEN code END) STORED,
  titlecode citext GENERATED ALWAYS AS (CASE WHEN groupby = 'JT' THEN code END) STORED,
  CONSTRAINT kv_grplevel_pkey PRIMARY KEY (regisno, groupby, code),
  CONSTRAINT kv_grplevel_level_fkey FOREIGN KEY (regisno, levelid)
    REFERENCES kv_joblevel (regisno, levelid),
  -- The personnel data belongs to the sibling modules: a grade or title they remove leaves
  -- its grouping with it.
  CONSTRAINT kv_grplevel_grade_fkey FOREIGN KEY (regisno, gradecode)
    REFERENCES yv_jobgrade (regisno, gradecode) ON DELETE CASCADE,
  CONSTRAINT kv_grplevel_title_fkey FOREIGN KEY (regisno, titlecode)
    REFERENCES yv_jobtitle (regisno, titlecode) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS kv_grplevel_level ON kv_grplevel (regisno, levelid, groupby);

-- Courses meant for a level, edited from either side.
CREATE TABLE IF NOT EXISTS kv_grplevelcourse (
  regisno  citext NOT NULL,
  courseid citext NOT NULL,
  levelid  citext NOT NULL,
  CONSTRAINT kv_grplevelcourse_pkey PRIMARY KEY (regisno, courseid, levelid),
  CONSTRAINT kv_grplevelcourse_course_fkey FOREIGN KEY (regisno, courseid)
    REFERENCES kv_course (regisno, courseid),
  CONSTRAINT kv_grplevelcourse_level_fkey FOREIGN KEY (regisno, levelid)
    REFERENCES kv_joblevel (regisno, levelid)
);
CREATE INDEX IF NOT EXISTS kv_grplevelcourse_level ON kv_grplevelcourse (regisno, levelid);
