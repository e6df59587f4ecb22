-- Shared administration tables: database texts (languages, numbered screen labels, messages,
-- status-bar hints), reference lists and master settings, application users and their tasks.

CREATE TABLE IF NOT EXISTS ox_syslanguage (
  langcode  citext PRIMARY KEY,
  langname  text NOT NULL,
  sortorder integer NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS ox_syslabel (
  module    citext NOT NULL,
  formname  citext NOT NULL,
  langcode  citext NOT NULL REFERENCES ox_syslanguage,
  labelno   integer NOT NULL,
  labeltext text NOT NULL,
  PRIMARY KEY (module, formname, langcode, labelno)
);

CREATE TABLE IF NOT EXISTS ox_message (
  msgid    citext NOT NULL,
  langcode citext NOT NULL REFERENCES ox_syslanguage,
  msgtext  text NOT NULL,
  PRIMARY KEY (msgid, langcode)
);

-- Single texts chosen by a code (status-bar hints and the like), grouped by a scope such as "Global".
CREATE TABLE IF NOT EXISTS ox_speclabel (
  code     citext NOT NULL,
  langcode citext NOT NULL REFERENCES ox_syslanguage,
  scope    citext NOT NULL DEFAULT 'Global',
  text     text NOT NULL,
  PRIMARY KEY (code, langcode, scope)
);


CREATE TABLE IF NOT EXISTS ox_reference (
  reftype   citext NOT NULL,
  subtype   citext NOT NULL DEFAULT '1',
  refcode   citext NOT NULL CHECK (length(refcode) <= 10),
  langcode  citext NOT NULL REFERENCES ox_syslanguage,
  reftext   text NOT NULL,
  sortorder integer NOT NULL DEFAULT 0,
  PRIMARY KEY (reftype, subtype, refcode, langcode)
);

-- Master settings: one row per setting code and organisation.
CREATE TABLE IF NOT EXISTS ox_mastersetting (
  mastercode citext NOT NULL,
  regisno    citext NOT NULL REFERENCES ox_organisation ON DELETE CASCADE,
  descr      text NOT NULL DEFAULT '',
  value1     text NOT NULL DEFAULT '',
  value2     text NOT NULL DEFAULT '',
  PRIMARY KEY (mastercode, regisno)
);

-- Application users.  The user table and its scrambled password format are shared with the
-- sibling modules and kept as they store them: the key as decimal digits in text.
CREATE TABLE IF NOT EXISTS ox_users (
  userid      citext PRIMARY KEY CHECK (btrim(userid::text) <> ''),
  username    text NOT NULL DEFAULT '',
  password    text NOT NULL DEFAULT '',
  passwordkey text NOT NULL DEFAULT '0',
  regisno     citext,
  accessvalue text NOT NULL DEFAULT '',
  expirydate  date,
  disabled    text NOT NULL DEFAULT '0'
);

-- The tasks of each module; a task code is compared exactly (case and blanks count).
CREATE TABLE IF NOT EXISTS ox_tasks (
  module      citext NOT NULL,
  taskcode    text NOT NULL CHECK (taskcode <> ''),
  description text NOT NULL DEFAULT '',
  PRIMARY KEY (module, taskcode)
);

CREATE TABLE IF NOT EXISTS ox_usertask (
  module   citext NOT NULL,
  userid   citext NOT NULL REFERENCES ox_users ON UPDATE CASCADE ON DELETE CASCADE,
  taskcode text NOT NULL,
  PRIMARY KEY (module, userid, taskcode),
  FOREIGN KEY (module, taskcode) REFERENCES ox_tasks ON UPDATE CASCADE
);
