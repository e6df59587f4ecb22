-- Positions of an organisation, the sub competencies each requires with a required score,
-- the score limits per position and sub competency, and employees' current and target
-- position records.  A position's structures and limits go with it; an employee record
-- keeps a position in use (kv_in_use), as a required sub competency keeps that in use.

CREATE TABLE IF NOT EXISTS kv_position (
  regisno     citext NOT NULL REFERENCES ox_organisation,
  positionid  citext NOT NULL CHECK (btrim(positionid::text) <> '' AND length(positionid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  remark      text   NOT NULL DEFAULT '' CHECK (length(remark) <= 20),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_position_pkey PRIMARY KEY (regisno, positionid),
  CONSTRAINT kv_position_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_positioncomp (
  regisno    citext   NOT NULL,
  positionid citext   NOT NULL,
  comsubid   citext   NOT NULL,
  score      smallint NOT NULL DEFAULT 0 CHECK (score BETWEEN 0 AND 100),
  CONSTRAINT kv_positioncomp_pkey PRIMARY KEY (regisno, positionid, comsubid),
  CONSTRAINT kv_positioncomp_position_fkey FOREIGN KEY (regisno, positionid)
    REFERENCES kv_position ON DELETE CASCADE,
  CONSTRAINT kv_positioncomp_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub
);
CREATE INDEX IF NOT EXISTS kv_positioncomp_sub ON kv_positioncomp (regisno, comsubid);

-- Score limits: comsubid is a sub competency or '~~ALL~~' (every structure of the position);
-- subref carries the real codes to the sub competency's key.
CREATE TABLE IF NOT EXISTS kv_compminscore (
  regisno     citext   NOT NULL,
  positionid  citext   NOT NULL,
  comsubid    citext   NOT NULL CHECK (btrim(comsubid::text) <> '' AND length(comsubid) <= 10),
  subref      citext   GENERATED ALWAYS AS (NULLIF(comsubid, '~~ALL~~')) STORED,
  score       smallint NOT NULL CHECK (score BETWEEN 0 AND 100),
  training    boolean  NOT NULL DEFAULT false,
  performance boolean  NOT NULL DEFAULT false,
  CONSTRAINT kv_compminscore_pkey PRIMARY KEY (regisno, positionid, comsubid, score),
  CONSTRAINT kv_compminscore_position_fkey FOREIGN KEY (regisno, positionid)
    REFERENCES kv_position ON DELETE CASCADE,
  CONSTRAINT kv_compminscore_sub_fkey FOREIGN KEY (regisno, subref) REFERENCES kv_competencysub
);
CREATE INDEX IF NOT EXISTS kv_compminscore_sub ON kv_compminscore (regisno, subref);

CREATE TABLE IF NOT EXISTS kv_empposition (
  regisno    citext  NOT NULL,
  empid      citext  NOT NULL,
  positionid citext  NOT NULL,
  startdate  date    NOT NULL,
  iscurrent  boolean NOT NULL DEFAULT false,
  remark     text    NOT NULL DEFAULT '' CHECK (length(remark) <= 500),
  CONSTRAINT kv_empposition_pkey PRIMARY KEY (regisno, empid, positionid, startdate),
  CONSTRAINT kv_empposition_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee,
  CONSTRAINT kv_empposition_position_fkey FOREIGN KEY (regisno, positionid) REFERENCES kv_position
);
CREATE UNIQUE INDEX IF NOT EXISTS kv_empposition_current ON kv_empposition (regisno, empid)
  WHERE iscurrent;
CREATE INDEX IF NOT EXISTS kv_empposition_position ON kv_empposition (regisno, positionid);

CREATE TABLE IF NOT EXISTS kv_targetposition (
  regisno    citext  NOT NULL,
  empid      citext  NOT NULL,
  positionid citext  NOT NULL,
  startdate  date    NOT NULL,
  iscurrent  boolean NOT NULL DEFAULT false,
  remark     text    NOT NULL DEFAULT '' CHECK (length(remark) <= 500),
  CONSTRAINT kv_targetposition_pkey PRIMARY KEY (regisno, empid, positionid, startdate),
  CONSTRAINT kv_targetposition_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee,
  CONSTRAINT kv_targetposition_position_fkey FOREIGN KEY (regisno, positionid) REFERENCES kv_position
);
CREATE UNIQUE INDEX IF NOT EXISTS kv_targetposition_current ON kv_targetposition (regisno, empid)
  WHERE iscurrent;
CREATE INDEX IF NOT EXISTS kv_targetposition_position ON kv_targetposition (regisno, positionid);

-- The employee details the position screens show.
ALTER TABLE yv_employee ADD COLUMN IF NOT EXISTS qelid text CHECK (length(qelid) <= 20);
ALTER TABLE yv_employee ADD COLUMN IF NOT EXISTS citizenship text CHECK (length(citizenship) <= 30);
