-- The rating scale of an organisation (score levels in their order), its appraisal
-- (revision) periods, and the grading texts of a sub competency per job level and unit.

-- A level's place orders the scale: its score is its rank by (pending, place, id), 1 the
-- lowest.  "pending" marks the levels an order save has not named yet; they follow the
-- named ones in their old order.
CREATE TABLE IF NOT EXISTS kv_scorelevel (
  regisno     citext  NOT NULL REFERENCES ox_organisation,
  levelid     citext  NOT NULL CHECK (btrim(levelid::text) <> '' AND length(levelid) <= 10),
  description citext  NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  training    boolean NOT NULL DEFAULT false,
  perfmgt     boolean NOT NULL DEFAULT false,
  place       integer NOT NULL,
  pending     boolean NOT NULL DEFAULT false,
  CONSTRAINT kv_scorelevel_pkey PRIMARY KEY (regisno, levelid),
  CONSTRAINT kv_scorelevel_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_revperiod (
  regisno     citext  NOT NULL REFERENCES ox_organisation,
  revyear     integer NOT NULL CHECK (revyear BETWEEN 1000 AND 9999),
  revid       citext  NOT NULL CHECK (btrim(revid::text) <> '' AND length(revid) <= 10),
  description citext  NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  startdate   date    NOT NULL,
  enddate     date    NOT NULL,
  expdate     date    NOT NULL,
  CONSTRAINT kv_revperiod_pkey PRIMARY KEY (regisno, revyear, revid),
  CONSTRAINT kv_revperiod_desc_uq UNIQUE (regisno, revyear, description),
  CONSTRAINT kv_revperiod_end_check CHECK (enddate >= startdate),
  CONSTRAINT kv_revperiod_expiry_check CHECK (expdate >= enddate)
);

-- unitcode is "~~" for the whole organisation (leveltype ORG), else a unit of that kind.
CREATE TABLE IF NOT EXISTS kv_levelcompgrade (
  regisno     citext NOT NULL,
  leveltype   text   NOT NULL CHECK (leveltype IN ('ORG', 'DIV', 'DEPT', 'SEC')),
  unitcode    citext NOT NULL CHECK (btrim(unitcode::text) <> '' AND length(unitcode) <= 10),
  levelid     citext NOT NULL,
  comsubid    citext NOT NULL,
  description text   NOT NULL DEFAULT '',
  CONSTRAINT kv_levelcompgrade_unit_check CHECK ((leveltype = 'ORG') = (unitcode = '~~')),
  CONSTRAINT kv_levelcompgrade_pkey PRIMARY KEY (regisno, leveltype, unitcode, levelid, comsubid),
  CONSTRAINT kv_levelcompgrade_level_fkey FOREIGN KEY (regisno, levelid) REFERENCES kv_joblevel,
  CONSTRAINT kv_levelcompgrade_sub_fkey FOREIGN KEY (regisno, comsubid) REFERENCES kv_competencysub
);
CREATE INDEX IF NOT EXISTS kv_levelcompgrade_level ON kv_levelcompgrade (regisno, levelid);
CREATE INDEX IF NOT EXISTS kv_levelcompgrade_sub ON kv_levelcompgrade (regisno, comsubid);
