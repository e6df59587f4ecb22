-- Course materials with their prices, the materials and the cost lines of each course run,
-- and the cost breakdown of a course.  Keys and descriptions are citext and every argument
-- arrives trimmed, so the keys ignore case and trailing blanks exactly as the checks do.
-- A material on a run is in use; a run keeps its materials and cost lines (no cost is lost
-- with a run); a course's breakdown goes with the course.

CREATE TABLE IF NOT EXISTS kv_coursematerial (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  materialid  citext NOT NULL CHECK (btrim(materialid::text) <> '' AND length(materialid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  price       numeric(14, 2) NOT NULL DEFAULT 0 CHECK (price >= 0),
  remark      text   NOT NULL DEFAULT '' CHECK (length(remark) <= 20),
  CONSTRAINT kv_coursematerial_pkey PRIMARY KEY (regisno, materialid),
  CONSTRAINT kv_coursematerial_desc_uq UNIQUE (regisno, description)
);

-- The materials of a run: a link carries nothing but its key.
CREATE TABLE IF NOT EXISTS kv_grpmaterialcourse (
  regisno    citext NOT NULL,
  courseid   citext NOT NULL,
  datestart  date   NOT NULL,
  materialid citext NOT NULL,
  CONSTRAINT kv_grpmaterialcourse_pkey PRIMARY KEY (regisno, courseid, datestart, materialid),
  CONSTRAINT kv_grpmaterialcourse_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart),
  CONSTRAINT kv_grpmaterialcourse_material_fkey FOREIGN KEY (regisno, materialid)
    REFERENCES kv_coursematerial (regisno, materialid)
);
CREATE INDEX IF NOT EXISTS kv_grpmaterialcourse_material ON kv_grpmaterialcourse (regisno, materialid);

-- One amount per cost type (a code of the reference list COSTTYPE) of a run.
CREATE TABLE IF NOT EXISTS kv_coursecost (
  regisno   citext NOT NULL,
  courseid  citext NOT NULL,
  datestart date   NOT NULL,
  costtype  citext NOT NULL CHECK (btrim(costtype::text) <> '' AND length(costtype) <= 10),
  amount    numeric(14, 2) NOT NULL CHECK (amount >= 0),
  CONSTRAINT kv_coursecost_pkey PRIMARY KEY (regisno, courseid, datestart, costtype),
  CONSTRAINT kv_coursecost_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart)
);

-- The cost breakdown of a course: four amounts per day and three per person.
CREATE TABLE IF NOT EXISTS kv_coursecostbreakdown (
  regisno   citext NOT NULL,
  courseid  citext NOT NULL,
  daily     numeric(14, 2) NOT NULL DEFAULT 0 CHECK (daily >= 0),
  economy   numeric(14, 2) NOT NULL DEFAULT 0 CHECK (economy >= 0),
  salary    numeric(14, 2) NOT NULL DEFAULT 0 CHECK (salary >= 0),
  fee       numeric(14, 2) NOT NULL DEFAULT 0 CHECK (fee >= 0),
  meal      numeric(14, 2) NOT NULL DEFAULT 0 CHECK (meal >= 0),
  hotel     numeric(14, 2) NOT NULL DEFAULT 0 CHECK (hotel >= 0),
  ovtrainer numeric(14, 2) NOT NULL DEFAULT 0 CHECK (ovtrainer >= 0),
  CONSTRAINT kv_coursecostbreakdown_pkey PRIMARY KEY (regisno, courseid),
  CONSTRAINT kv_coursecostbreakdown_course_fkey FOREIGN KEY (regisno, courseid)
    REFERENCES kv_course (regisno, courseid) ON DELETE CASCADE
);
