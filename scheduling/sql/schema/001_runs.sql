-- Course runs and their batches: a run of a catalogue course (keyed by organisation, course
-- and start date), the batches of a run with their venue and participant limit, the daily
-- times of each batch and its trainers.  A run's set-up (batches, times, trainers) goes with
-- the run; anything else that refers to a run (participants, attendance, costs, ...) keeps it.

CREATE TABLE IF NOT EXISTS kv_courseschedule (
  regisno        citext  NOT NULL,
  courseid       citext  NOT NULL,
  datestart      date    NOT NULL,
  dateend        date    NOT NULL,
  traintype      citext  NOT NULL CHECK (btrim(traintype::text) <> '' AND length(traintype) <= 10),
  providerid     citext  NOT NULL,
  trainhour      integer NOT NULL CHECK (trainhour > 0),
  costperson     numeric(14, 2) NOT NULL CHECK (costperson > 0),
  regisdate      date    NOT NULL,
  expirydate     date    NOT NULL,
  minparticipant integer NOT NULL CHECK (minparticipant > 0),
  maxparticipant integer NOT NULL CHECK (maxparticipant > 0),
  tottrainer     integer NOT NULL CHECK (tottrainer > 0),
  directpayroll  citext  NOT NULL DEFAULT '' CHECK (length(directpayroll) <= 10),
  numbatch       integer NOT NULL CHECK (numbatch > 0),
  scheme         citext  NOT NULL CHECK (btrim(scheme::text) <> '' AND length(scheme) <= 10),
  certid         citext  NOT NULL,
  referenceno    text    NOT NULL DEFAULT '' CHECK (length(referenceno) <= 50),
  status         citext  NOT NULL DEFAULT '' CHECK (length(status) <= 10),
  CONSTRAINT kv_courseschedule_pkey PRIMARY KEY (regisno, courseid, datestart),
  CONSTRAINT kv_courseschedule_period_check CHECK (dateend >= datestart),
  CONSTRAINT kv_courseschedule_regis_check CHECK (expirydate >= regisdate),
  CONSTRAINT kv_courseschedule_limits_check CHECK (maxparticipant >= minparticipant),
  CONSTRAINT kv_courseschedule_course_fkey FOREIGN KEY (regisno, courseid)
    REFERENCES kv_course (regisno, courseid),
  CONSTRAINT kv_courseschedule_provider_fkey FOREIGN KEY (regisno, providerid)
    REFERENCES kv_trainingprovider (regisno, providerid),
  CONSTRAINT kv_courseschedule_cert_fkey FOREIGN KEY (regisno, certid)
    REFERENCES kv_certtype (regisno, certid)
);

-- A batch's header: its participant limit and venue.  Batch numbers are those the run lists
-- (1 to its number of batches); a header exists once the batch has been saved.
CREATE TABLE IF NOT EXISTS kv_schedulebatch (
  regisno        citext  NOT NULL,
  courseid       citext  NOT NULL,
  datestart      date    NOT NULL,
  batchid        integer NOT NULL CHECK (batchid > 0),
  maxparticipant integer NOT NULL CHECK (maxparticipant > 0),
  venue          text    NOT NULL CHECK (btrim(venue) <> '' AND length(venue) <= 255),
  CONSTRAINT kv_schedulebatch_pkey PRIMARY KEY (regisno, courseid, datestart, batchid),
  CONSTRAINT kv_schedulebatch_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart) ON DELETE CASCADE
);

-- The start and end time of day of a batch on one date of its run.
CREATE TABLE IF NOT EXISTS kv_scheduletime (
  regisno   citext  NOT NULL,
  courseid  citext  NOT NULL,
  datestart date    NOT NULL,
  batchid   integer NOT NULL,
  trdate    date    NOT NULL,
  timestart time(0) NOT NULL,
  timeend   time(0) NOT NULL,
  CONSTRAINT kv_scheduletime_pkey PRIMARY KEY (regisno, courseid, datestart, batchid, trdate),
  CONSTRAINT kv_scheduletime_batch_fkey FOREIGN KEY (regisno, courseid, datestart, batchid)
    REFERENCES kv_schedulebatch (regisno, courseid, datestart, batchid) ON DELETE CASCADE
);

-- The trainers of a batch.
CREATE TABLE IF NOT EXISTS kv_scheduletrainer (
  regisno   citext  NOT NULL,
  courseid  citext  NOT NULL,
  datestart date    NOT NULL,
  batchid   integer NOT NULL CHECK (batchid > 0),
  trainerid citext  NOT NULL,
  CONSTRAINT kv_scheduletrainer_pkey PRIMARY KEY (regisno, courseid, datestart, batchid, trainerid),
  CONSTRAINT kv_scheduletrainer_run_fkey FOREIGN KEY (regisno, courseid, datestart)
    REFERENCES kv_courseschedule (regisno, courseid, datestart) ON DELETE CASCADE,
  CONSTRAINT kv_scheduletrainer_trainer_fkey FOREIGN KEY (regisno, trainerid)
    REFERENCES kv_trainer (regisno, trainerid)
);
