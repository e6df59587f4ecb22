-- Each user's own login count.  Guesses at an id that is a user are counted in a sequence of
-- that user's own (kv_login_user_<seqno>), so only guesses at that id hold it; ids that are no
-- user keep sharing the 256 slots of 004_login_limits.sql.  A row per sequence: the user it
-- counts for, or none (a sequence freed when its user was deleted, given to the next new
-- user with its count cleared).  A user renamed keeps its row; one deleted frees it.
CREATE SEQUENCE IF NOT EXISTS kv_login_user_no MINVALUE 1 START WITH 1 NO CYCLE;
CREATE TABLE IF NOT EXISTS kv_login_user (
  seqno  integer PRIMARY KEY,
  userid citext UNIQUE REFERENCES ox_users ON UPDATE CASCADE ON DELETE SET NULL
);

-- Every user there is gets its count (later ones get theirs as their row is written, the
-- trigger kv_login_user_given, core/sql/03_users.sql).
DO $$
DECLARE
  u  citext;
  no integer;
BEGIN
  FOR u IN SELECT o.userid FROM ox_users o ORDER BY o.userid LOOP
    no := nextval('kv_login_user_no');
    EXECUTE format('CREATE SEQUENCE kv_login_user_%s MINVALUE 0 START WITH 0 NO CYCLE', no);
    INSERT INTO kv_login_user (seqno, userid) VALUES (no, u);
  END LOOP;
END $$;

-- The slots' values change their layout (the time in seconds from a base long before 1970,
-- then the count; no fingerprint, since only ids that are no user share them): counts and
-- holds of the slots start afresh.
DO $$
BEGIN
  FOR i IN 0 .. 255 LOOP
    PERFORM setval(format('kv_login_slot_%s', lpad(i::text, 3, '0'))::regclass, 0);
  END LOOP;
END $$;

-- Since when a user's logins stand: a password change (and a user enabled again, or given a
-- later expiry date) sets it, and every login made before it is refused, also one whose row
-- the change could not delete because another transaction held it.
CREATE TABLE IF NOT EXISTS kv_login_since (
  userid citext PRIMARY KEY REFERENCES ox_users ON UPDATE CASCADE ON DELETE CASCADE,
  since  timestamptz NOT NULL
);

-- The key that signs the transaction ids that sp_ox_xactStatus answers, so a later call can
-- tell one of the caller's own from any other without keeping a row per save.
CREATE TABLE IF NOT EXISTS kv_server_key (
  onerow boolean PRIMARY KEY DEFAULT true CHECK (onerow),
  secret bytea NOT NULL
);
INSERT INTO kv_server_key (secret)
SELECT decode(replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''), 'hex')
ON CONFLICT DO NOTHING;
