-- Course catalogue: course categories (skill types), certificate types, courses and their
-- objectives.  Keys and descriptions are citext (case and, as every argument is trimmed,
-- trailing blanks do not count); unique and foreign keys back every check procedure.

CREATE TABLE IF NOT EXISTS kv_skilltype (
  regisno     citext NOT NULL REFERENCES ox_organisation,
  skillid     citext NOT NULL CHECK (btrim(skillid::text) <> '' AND length(skillid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_skilltype_pkey PRIMARY KEY (regisno, skillid),
  CONSTRAINT kv_skilltype_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_certtype (
  regisno     citext NOT NULL REFERENCES ox_organisation,
  certid      citext NOT NULL CHECK (btrim(certid::text) <> '' AND length(certid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_certtype_pkey PRIMARY KEY (regisno, certid),
  CONSTRAINT kv_certtype_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_course (
  regisno     citext NOT NULL REFERENCES ox_organisation,
  courseid    citext NOT NULL CHECK (btrim(courseid::text) <> '' AND length(courseid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 255),
  skillid     citext NOT NULL,
  cost        numeric(14, 2) NOT NULL DEFAULT 0 CHECK (cost >= 0),
  remark      text NOT NULL DEFAULT '',
  includetn   integer NOT NULL DEFAULT 0 CHECK (includetn IN (0, 1)),
  content     text,
  CONSTRAINT kv_course_pkey PRIMARY KEY (regisno, courseid),
  CONSTRAINT kv_course_desc_uq UNIQUE (regisno, description),
  CONSTRAINT kv_course_skilltype_fk FOREIGN KEY (regisno, skillid) REFERENCES kv_skilltype
);

-- A course's objectives go with the course.  The sort numbers of one course are unique at
-- the end of each transaction, so a reordering may swap them freely inside one.
CREATE TABLE IF NOT EXISTS kv_objective (
  objid     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  regisno   citext NOT NULL,
  courseid  citext NOT NULL,
  objective citext NOT NULL CHECK (btrim(objective::text) <> '' AND length(objective) <= 100),
  remark    text NOT NULL DEFAULT '' CHECK (length(remark) <= 255),
  sortno    integer NOT NULL,
  CONSTRAINT kv_objective_course_fk FOREIGN KEY (regisno, courseid) REFERENCES kv_course ON DELETE CASCADE,
  CONSTRAINT kv_objective_desc_uq UNIQUE (regisno, courseid, objective),
  CONSTRAINT kv_objective_sort_uq UNIQUE (regisno, courseid, sortno) DEFERRABLE INITIALLY DEFERRED
);
