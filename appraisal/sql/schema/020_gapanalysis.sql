-- Gap analysis: an employee's score per sub competency against the structures a position
-- requires, once for the employee's current position (kind CURRENT) and once for the target
-- position (kind TARGET), with one remark per side.  The required scores are not copied here:
-- they stay with the position (kv_positioncomp, which its screen saves by replacement, so no
-- key points there).  Gap rows keep their employee, position and sub competency in use.

CREATE TABLE IF NOT EXISTS kv_gapanalysis (
  regisno     citext   NOT NULL,
  empid       citext   NOT NULL,
  positionid  citext   NOT NULL,
  kind        text     NOT NULL CHECK (kind IN ('CURRENT', 'TARGET')),
  comsubid    citext   NOT NULL,
  score       smallint NOT NULL CHECK (score BETWEEN 0 AND 100),
  training    boolean  NOT NULL DEFAULT false,
  performance boolean  NOT NULL DEFAULT false,
  remark      text     NOT NULL DEFAULT '' CHECK (length(remark) <= 500),
  CONSTRAINT kv_gapanalysis_pkey PRIMARY KEY (regisno, empid, positionid, kind, comsubid),
  CONSTRAINT kv_gapanalysis_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee,
  CONSTRAINT kv_gapanalysis_position_fkey FOREIGN KEY (regisno, positionid) REFERENCES kv_position,
  CONSTRAINT kv_gapanalysis_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub
);
CREATE INDEX IF NOT EXISTS kv_gapanalysis_position ON kv_gapanalysis (regisno, positionid);
CREATE INDEX IF NOT EXISTS kv_gapanalysis_sub ON kv_gapanalysis (regisno, comsubid);

CREATE TABLE IF NOT EXISTS kv_gapremark (
  regisno    citext NOT NULL,
  empid      citext NOT NULL,
  positionid citext NOT NULL,
  kind       text   NOT NULL CHECK (kind IN ('CURRENT', 'TARGET')),
  remark     text   NOT NULL CHECK (btrim(remark) <> '' AND length(remark) <= 500),
  CONSTRAINT kv_gapremark_pkey PRIMARY KEY (regisno, empid, positionid, kind),
  CONSTRAINT kv_gapremark_emp_fkey FOREIGN KEY (regisno, empid) REFERENCES yv_employee,
  CONSTRAINT kv_gapremark_position_fkey FOREIGN KEY (regisno, positionid) REFERENCES kv_position
);
CREATE INDEX IF NOT EXISTS kv_gapremark_position ON kv_gapremark (regisno, positionid);
