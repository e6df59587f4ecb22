-- Training providers and trainers: providers, trainers, their assignments to providers and
-- courses, trainer profiles, and the shared state and country lists.
--
-- Every key and description column is citext and every value arrives trimmed, so the unique
-- keys ignore case and trailing blanks exactly as the check functions do.  Foreign keys
-- without cascades make every reference an "in use" refusal.

-- State and country lists of the shared administration schema.
CREATE TABLE IF NOT EXISTS ox_state (
  statename citext PRIMARY KEY CHECK (btrim(statename::text) <> '' AND length(statename) <= 50)
);
CREATE TABLE IF NOT EXISTS ox_country (
  countryname citext PRIMARY KEY CHECK (btrim(countryname::text) <> '' AND length(countryname) <= 50)
);

-- A training provider of an organisation.
CREATE TABLE IF NOT EXISTS kv_trainingprovider (
  regisno       citext NOT NULL REFERENCES ox_organisation (regisno),
  providerid    citext NOT NULL CHECK (btrim(providerid::text) <> '' AND length(providerid) <= 10),
  providername  citext NOT NULL CHECK (btrim(providername::text) <> '' AND length(providername) <= 50),
  providertype  text   NOT NULL DEFAULT 'I' CHECK (providertype IN ('I', 'E')),
  contactperson text   NOT NULL DEFAULT '' CHECK (length(contactperson) <= 80),
  address1      text   NOT NULL DEFAULT '' CHECK (length(address1) <= 50),
  address2      text   NOT NULL DEFAULT '' CHECK (length(address2) <= 50),
  postcode      text   NOT NULL DEFAULT '' CHECK (length(postcode) <= 5),
  city          text   NOT NULL DEFAULT '' CHECK (length(city) <= 30),
  state         text   NOT NULL DEFAULT '' CHECK (length(state) <= 50),
  country       text   NOT NULL DEFAULT '' CHECK (length(country) <= 50),
  telno         text   NOT NULL DEFAULT '' CHECK (length(telno) <= 20),
  faxno         text   NOT NULL DEFAULT '' CHECK (length(faxno) <= 20),
  distance      numeric(12, 2) NOT NULL DEFAULT 0 CHECK (distance >= 0),
  status        text   NOT NULL DEFAULT '1' CHECK (status IN ('1', '0')),
  CONSTRAINT kv_trainingprovider_pkey PRIMARY KEY (regisno, providerid),
  CONSTRAINT kv_trainingprovider_desc_uq UNIQUE (regisno, providername)
);

-- A trainer of an organisation: internal (empid set, an employee of the organisation) or
-- external (empid empty).  One trainer per employee and organisation.
CREATE TABLE IF NOT EXISTS kv_trainer (
  regisno     citext NOT NULL REFERENCES ox_organisation (regisno),
  trainerid   citext NOT NULL CHECK (btrim(trainerid::text) <> '' AND length(trainerid) <= 10),
  trainername citext NOT NULL CHECK (btrim(trainername::text) <> '' AND length(trainername) <= 80),
  empid       citext NOT NULL DEFAULT '' CHECK (length(empid) <= 10),
  providerid  citext NOT NULL,
  -- The employee of an internal trainer, for the key to the employee master.
  empref      citext GENERATED ALWAYS AS (NULLIF(empid, '')) STORED,
  CONSTRAINT kv_trainer_pkey PRIMARY KEY (regisno, trainerid),
  CONSTRAINT kv_trainer_desc_uq UNIQUE (regisno, trainername),
  CONSTRAINT kv_trainer_provider_fkey FOREIGN KEY (regisno, providerid)
    REFERENCES kv_trainingprovider (regisno, providerid),
  CONSTRAINT kv_trainer_employee_fkey FOREIGN KEY (regisno, empref)
    REFERENCES yv_employee (regisno, empid)
);
CREATE UNIQUE INDEX IF NOT EXISTS kv_trainer_emp_key ON kv_trainer (regisno, empid) WHERE empid <> '';

-- Trainers assigned to a provider.
CREATE TABLE IF NOT EXISTS kv_grptrainerprovider (
  regisno    citext NOT NULL,
  providerid citext NOT NULL,
  trainerid  citext NOT NULL,
  CONSTRAINT kv_grptrainerprovider_pkey PRIMARY KEY (regisno, providerid, trainerid),
  CONSTRAINT kv_grptrainerprovider_provider_fkey FOREIGN KEY (regisno, providerid)
    REFERENCES kv_trainingprovider (regisno, providerid),
  CONSTRAINT kv_grptrainerprovider_trainer_fkey FOREIGN KEY (regisno, trainerid)
    REFERENCES kv_trainer (regisno, trainerid)
);

-- Providers offering a course, each with its 1-based place in the course's list.
CREATE TABLE IF NOT EXISTS kv_grptraincourse (
  regisno    citext NOT NULL,
  courseid   citext NOT NULL,
  providerid citext NOT NULL,
  position   integer NOT NULL CHECK (position > 0),
  CONSTRAINT kv_grptraincourse_pkey PRIMARY KEY (regisno, courseid, providerid),
  CONSTRAINT kv_grptraincourse_position_key UNIQUE (regisno, courseid, position),
  CONSTRAINT kv_grptraincourse_provider_fkey FOREIGN KEY (regisno, providerid)
    REFERENCES kv_trainingprovider (regisno, providerid),
  CONSTRAINT kv_grptraincourse_course_fkey FOREIGN KEY (regisno, courseid)
    REFERENCES kv_course (regisno, courseid)
);

-- Trainer profile: education background.  A row has no id of its own: all of its values
-- name it, so two identical rows cannot be stored.
CREATE TABLE IF NOT EXISTS kv_trainereducation (
  regisno       citext NOT NULL,
  trainerid     citext NOT NULL,
  schoolname    citext NOT NULL CHECK (btrim(schoolname::text) <> '' AND length(schoolname) <= 100),
  qualification citext NOT NULL CHECK (btrim(qualification::text) <> '' AND length(qualification) <= 50),
  major         citext NOT NULL CHECK (btrim(major::text) <> '' AND length(major) <= 50),
  periodstart   date   NOT NULL,
  periodend     date   NOT NULL,
  CONSTRAINT kv_trainereducation_period_check CHECK (periodend >= periodstart),
  CONSTRAINT kv_trainereducation_pkey
    PRIMARY KEY (regisno, trainerid, schoolname, qualification, major, periodstart, periodend),
  CONSTRAINT kv_trainereducation_trainer_fkey FOREIGN KEY (regisno, trainerid)
    REFERENCES kv_trainer (regisno, trainerid)
);

-- Trainer profile: working experience.
CREATE TABLE IF NOT EXISTS kv_trainerexperience (
  regisno          citext NOT NULL,
  trainerid        citext NOT NULL,
  periodstart      date   NOT NULL,
  periodend        date   NOT NULL,
  position         citext NOT NULL CHECK (btrim(position::text) <> '' AND length(position) <= 50),
  responsibilities citext NOT NULL CHECK (btrim(responsibilities::text) <> '' AND length(responsibilities) <= 500),
  CONSTRAINT kv_trainerexperience_period_check CHECK (periodend >= periodstart),
  CONSTRAINT kv_trainerexperience_trainer_fkey FOREIGN KEY (regisno, trainerid)
    REFERENCES kv_trainer (regisno, trainerid)
);
-- The responsibilities may be long: the unique key holds their digest.
CREATE UNIQUE INDEX IF NOT EXISTS kv_trainerexperience_key ON kv_trainerexperience
  (regisno, trainerid, periodstart, periodend, position, md5(lower(responsibilities::text)));
