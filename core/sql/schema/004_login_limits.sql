-- Login limits that no caller can undo.  The attempts of each typed user id are counted in a
-- sequence, which a cancel, a time-out or a rolled-back transaction cannot take back (a
-- sequence's value is never rolled back).  The typed id (in lower case) is hashed to one of
-- 256 slots; ids that share a slot share its count.  A slot's value packs the time at which
-- its count or its hold began, a fingerprint of the id it counts, and the count
-- (sp_ox_chkLogin, kv_login_count).
DO $$
BEGIN
  FOR i IN 0 .. 255 LOOP
    EXECUTE format('CREATE SEQUENCE IF NOT EXISTS kv_login_slot_%s MINVALUE 0 START WITH 0 NO CYCLE',
                   lpad(i::text, 3, '0'));
  END LOOP;
END $$;

-- One row per slot: the lock under which a slot's value is read and set.  It is taken inside
-- a subtransaction that ends at once, so no caller ever holds it beyond that moment.
CREATE TABLE IF NOT EXISTS kv_login_slot (slot integer PRIMARY KEY CHECK (slot BETWEEN 0 AND 255));
INSERT INTO kv_login_slot (slot) SELECT generate_series(0, 255) ON CONFLICT DO NOTHING;

-- When the server last saw a login's connection open (the login, a take-over, and its
-- client's calls at most every two minutes): a token resumes only within a short window after
-- that.  A login row is one connection's: its process number and start time together, so a
-- process number that a later connection reuses never meets a row of the earlier one.
ALTER TABLE kv_session ADD COLUMN IF NOT EXISTS seenat timestamptz NOT NULL DEFAULT now();
ALTER TABLE kv_session DROP CONSTRAINT IF EXISTS kv_session_pkey;
ALTER TABLE kv_session ADD CONSTRAINT kv_session_pkey PRIMARY KEY (pid, backendstart);

-- The transactions of saves whose outcome a workstation may ask after a lost connection
-- (sp_ox_xactStatus): written inside the save's own transaction, so a committed row proves
-- that the transaction was that user's.
CREATE TABLE IF NOT EXISTS kv_xact_owner (
  xid     xid8 PRIMARY KEY,
  userid  citext NOT NULL,
  savedat timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS kv_xact_owner_savedat ON kv_xact_owner (savedat);
