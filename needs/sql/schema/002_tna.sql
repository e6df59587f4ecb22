-- Training needs: the needs period of an organisation and year with its lock, the users the
-- lock does not bind, the cost centres each user may enter needs for, the needs themselves
-- (one employee needing one course, per cost centre and year) and the budget of a cost
-- centre and year.  The period table and its columns regisno, year and lock are read
-- directly by other screens.

CREATE TABLE IF NOT EXISTS wn_tnaperiod (
  regisno   citext  NOT NULL REFERENCES ox_organisation (regisno) ON UPDATE CASCADE,
  year      integer NOT NULL CHECK (year BETWEEN 1900 AND 9999),
  datestart date    NOT NULL,
  dateend   date    NOT NULL,
  lock      text    NOT NULL DEFAULT '0' CHECK (lock IN ('0', '1')),
  CONSTRAINT wn_tnaperiod_pkey PRIMARY KEY (regisno, year),
  CONSTRAINT wn_tnaperiod_period_check CHECK (dateend >= datestart)
);

-- The users whom the lock of a period does not bind; they go with the period.
CREATE TABLE IF NOT EXISTS kv_unlockuser (
  regisno citext  NOT NULL,
  year    integer NOT NULL,
  userid  citext  NOT NULL,
  CONSTRAINT kv_unlockuser_pkey PRIMARY KEY (regisno, year, userid),
  CONSTRAINT kv_unlockuser_period_fkey FOREIGN KEY (regisno, year)
    REFERENCES wn_tnaperiod (regisno, year) ON DELETE CASCADE,
  CONSTRAINT kv_unlockuser_user_fkey FOREIGN KEY (userid)
    REFERENCES ox_users (userid) ON UPDATE CASCADE ON DELETE CASCADE
);

-- The cost centres for which a user may enter training needs, per organisation.
CREATE TABLE IF NOT EXISTS kv_userassignfinance (
  userid   citext NOT NULL,
  regisno  citext NOT NULL,
  costcode citext NOT NULL,
  CONSTRAINT kv_userassignfinance_pkey PRIMARY KEY (userid, regisno, costcode),
  CONSTRAINT kv_userassignfinance_user_fkey FOREIGN KEY (userid)
    REFERENCES ox_users (userid) ON UPDATE CASCADE ON DELETE CASCADE,
  CONSTRAINT kv_userassignfinance_org_fkey FOREIGN KEY (regisno)
    REFERENCES ox_organisation (regisno) ON UPDATE CASCADE,
  CONSTRAINT kv_userassignfinance_cost_fkey FOREIGN KEY (regisno, costcode)
    REFERENCES yv_costcentre (regisno, costcode) ON DELETE CASCADE
);

-- One employee needing one course, for an organisation, cost centre and year.
CREATE TABLE IF NOT EXISTS kv_tnatransaction (
  regisno   citext  NOT NULL,
  courseid  citext  NOT NULL,
  costcode  citext  NOT NULL,
  year      integer NOT NULL CHECK (year BETWEEN 1900 AND 9999),
  empid     citext  NOT NULL,
  status    text    NOT NULL DEFAULT 'P' CHECK (status IN ('P')),
  enteredby text    NOT NULL,
  enteredat timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  CONSTRAINT kv_tnatransaction_pkey PRIMARY KEY (regisno, costcode, year, courseid, empid),
  CONSTRAINT kv_tnatransaction_course_fkey FOREIGN KEY (regisno, courseid)
    REFERENCES kv_course (regisno, courseid),
  CONSTRAINT kv_tnatransaction_cost_fkey FOREIGN KEY (regisno, costcode)
    REFERENCES yv_costcentre (regisno, costcode),
  CONSTRAINT kv_tnatransaction_employee_fkey FOREIGN KEY (regisno, empid)
    REFERENCES yv_employee (regisno, empid)
);
CREATE INDEX IF NOT EXISTS kv_tnatransaction_course ON kv_tnatransaction (regisno, courseid, year);
CREATE INDEX IF NOT EXISTS kv_tnatransaction_emp ON kv_tnatransaction (regisno, empid);

-- The training budget of a cost centre for a year.
CREATE TABLE IF NOT EXISTS kv_tnabudget (
  regisno  citext  NOT NULL,
  costcode citext  NOT NULL,
  year     integer NOT NULL CHECK (year BETWEEN 1900 AND 9999),
  budget   numeric(14, 2) NOT NULL CHECK (budget >= 0),
  CONSTRAINT kv_tnabudget_pkey PRIMARY KEY (regisno, costcode, year),
  CONSTRAINT kv_tnabudget_cost_fkey FOREIGN KEY (regisno, costcode)
    REFERENCES yv_costcentre (regisno, costcode)
);
