-- Document titles of an organisation: main titles, sub titles, and the sub titles grouped
-- under a main title.  Ids and descriptions are citext and every argument arrives trimmed,
-- so the keys ignore case and trailing blanks exactly as the checks do.  The grouping's
-- foreign keys have no cascade: a grouped title is "in use" (db/CHECKS.md).

CREATE TABLE IF NOT EXISTS kv_doctitlemain (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  titleid     citext NOT NULL CHECK (btrim(titleid::text) <> '' AND length(titleid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  type        citext NOT NULL DEFAULT '' CHECK (length(type) <= 10),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_doctitlemain_pkey PRIMARY KEY (regisno, titleid),
  CONSTRAINT kv_doctitlemain_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_doctitlesub (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  titleid     citext NOT NULL CHECK (btrim(titleid::text) <> '' AND length(titleid) <= 10),
  description citext NOT NULL CHECK (btrim(description::text) <> '' AND length(description) <= 50),
  status      text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_doctitlesub_pkey PRIMARY KEY (regisno, titleid),
  CONSTRAINT kv_doctitlesub_desc_uq UNIQUE (regisno, description)
);

CREATE TABLE IF NOT EXISTS kv_grpdoctitlemainsub (
  regisno citext NOT NULL,
  mainid  citext NOT NULL,
  subid   citext NOT NULL,
  CONSTRAINT kv_grpdoctitlemainsub_pkey PRIMARY KEY (regisno, mainid, subid),
  CONSTRAINT kv_grpdoctitlemainsub_main_fkey FOREIGN KEY (regisno, mainid)
    REFERENCES kv_doctitlemain (regisno, titleid),
  CONSTRAINT kv_grpdoctitlemainsub_sub_fkey FOREIGN KEY (regisno, subid)
    REFERENCES kv_doctitlesub (regisno, titleid)
);
CREATE INDEX IF NOT EXISTS kv_grpdoctitlemainsub_sub ON kv_grpdoctitlemainsub (regisno, subid);
