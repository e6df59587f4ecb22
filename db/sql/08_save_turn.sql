-- A save's turn on what it writes.  A screen keeps what it loaded of a record, or of one key's
-- set (core/loadedpicture.h); its save, in its own transaction and before any write, takes the
-- turn of that record or key, reads it again and compares it with what it loaded: when another
-- workstation has changed it since, nothing is stored and the user is told.  Every write
-- function that writes what such a save compares takes the same turn itself, before it locks
-- or writes a row, so no writer (another screen's save, an approval, a transfer, psql through
-- the functions) lands between a comparison and its write: saves of one record or key follow
-- one another, and a save that waits for the turn reads what the one before it stored.
--
-- The turn is a transaction-scoped advisory lock of its own (kv_save_turn:<owner> and the
-- key), under the function's lock limit (55P03, "903", after it).  It holds up no row: rows
-- that merely refer to the record, and reads, go on.  The owner of a turn is a write function
-- listed in kv_turn_owner below with the parts of its key; a workstation may take the turn of
-- a record only as that function's write of it would be admitted: a user who holds a task of
-- a screen that calls the function, and whom the record's checks admit (the organisation, the
-- employee's access value, the cost centre's right, the trainer's employee).  Read, report
-- and check functions own no turn.
--
-- What a transaction may hold is bounded where the caller cannot change it: at most
-- kv_turn_limit() turns (kv_turn_held counts them in its connection's row, and a savepoint
-- rolled back takes its turns and what it added to the row along), each key of at most 8 parts
-- of at most 100 characters.  With every
-- connection the cluster allows (scripts/pg.sh: 300) holding as many, the lock table
-- (max_locks_per_transaction 64 a connection) keeps most of its room for everything else.

-- The most turns one transaction holds: what the largest save takes (a transfer: both runs;
-- the gap analysis: the employee's gap and target position), with room to spare.
CREATE OR REPLACE FUNCTION kv_turn_limit() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 8 $$;

-- The write functions whose saves take turns, and the kinds of their key's parts, in order:
--   org      an organisation's code: it must be one
--   code     any other code or id, compared without regard to case and surrounding blanks
--   emp      an employee of the organisation: the caller's access value must admit him
--   cc       a cost centre of the organisation: one of the caller's
--   trainer  a trainer of the organisation: the access value must admit his employee
--   run      a run's start date, or its period item (kv_run_start)
--   date     a day/month/year date
--   int      a whole number
-- A part that names an employee, a cost centre or a trainer follows the organisation's part.
-- Each subsystem lists its owners next to their write functions (loaded after this file):
--   INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcoursetype2', '{org,code}');
DELETE FROM kv_turn_owner;

-- One part of a turn's key as compared: a date as year-month-day, a number as digits, any
-- other part trimmed and in lower case.  Refuses (22023) a part that is no such value.
CREATE OR REPLACE FUNCTION kv_turn_part(p_kind text, p text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF octet_length(p) > 400 OR length(p) > 100 THEN
    RAISE EXCEPTION 'A part of a save''s key is longer than 100 characters' USING ERRCODE = '22023';
  END IF;
  RETURN CASE p_kind
    WHEN 'run' THEN coalesce(to_char(kv_run_start(p), 'YYYY-MM-DD'), '')
    WHEN 'date' THEN coalesce(to_char(kv_arg_date(p, 'The date of a save''s key'), 'YYYY-MM-DD'), '')
    WHEN 'int' THEN coalesce(kv_arg_int(p, 'The number of a save''s key')::text, '')
    ELSE lower(kv_arg_text(p))
  END;
END $$;

-- The key `p_key` of `p_owner`'s turn as compared, part by part; 22023 for an owner that takes
-- no turns, a key of another number of parts or a part that is not what its kind needs.
CREATE OR REPLACE FUNCTION kv_turn_key(p_owner text, p_key text[], OUT owner kv_turn_owner, OUT key text[])
LANGUAGE plpgsql STABLE AS $$
BEGIN
  SELECT * INTO owner FROM kv_turn_owner o WHERE o.fname = lower(kv_arg_text(left(p_owner, 100)));
  IF NOT FOUND THEN
    RAISE EXCEPTION '"%" is no write function whose saves take turns', left(kv_arg_text(p_owner), 100)
      USING ERRCODE = '22023';
  END IF;
  IF coalesce(array_ndims(p_key), 1) <> 1 OR coalesce(cardinality(p_key), 0) <> cardinality(owner.parts) THEN
    RAISE EXCEPTION 'The key of a save of % has % parts, not %', owner.fname, coalesce(cardinality(p_key), 0),
      cardinality(owner.parts) USING ERRCODE = '22023';
  END IF;
  key := ARRAY(SELECT kv_turn_part(k.kind, p_key[k.i])
                 FROM unnest(owner.parts) WITH ORDINALITY k(kind, i) ORDER BY k.i);
END $$;

-- Takes the turn named `p_name` (an owner's, or another save's of its own: kv_lock_key) until
-- the transaction ends, counted against kv_turn_limit() in the connection's row of
-- kv_turn_held; a turn the transaction holds already is taken again at no further cost.  54000
-- when the transaction holds as many as it may.  A connection reads and writes only the row of
-- its own process number and never looks at another's, so nothing one connection holds, looks
-- at or keeps open makes another's turn wait or fail.  Nothing is swept: the row a connection
-- that has ended left is overwritten when its process number comes back, so the table keeps at
-- most as many rows as the server has process numbers.
CREATE OR REPLACE FUNCTION kv_turn_lock(p_name text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_turn bigint := hashtextextended(p_name, 0);
  v_xact xid8 := pg_current_xact_id();
  held   kv_turn_held;
  n      integer;
BEGIN
  SELECT * INTO held FROM kv_turn_held h WHERE h.pid = pg_backend_pid();
  IF NOT FOUND OR held.xact <> v_xact OR NOT v_turn = ANY (held.turns) THEN
    INSERT INTO kv_turn_held AS h (pid, xact, turns) VALUES (pg_backend_pid(), v_xact, ARRAY[v_turn])
    ON CONFLICT (pid) DO UPDATE
      SET xact = v_xact, turns = CASE WHEN h.xact = v_xact THEN h.turns || v_turn ELSE ARRAY[v_turn] END
    RETURNING cardinality(h.turns) INTO n;
    IF n > kv_turn_limit() THEN
      RAISE EXCEPTION 'A save may hold at most % turns at once', kv_turn_limit() USING ERRCODE = '54000';
    END IF;
  END IF;
  PERFORM pg_advisory_xact_lock(v_turn);
END $$;

-- A write function takes the turn of what it writes, before it locks or writes any row:
--   PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, p_start]);
-- with the parts of the key as its arguments give them (canonical as kv_turn_key makes them).
-- It checks no right: the function checks its own.
CREATE OR REPLACE FUNCTION kv_take_turn(p_owner text, p_key text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE k record := kv_turn_key(p_owner, p_key);
BEGIN
  PERFORM kv_turn_lock('kv_save_turn:' || (k.owner).fname || chr(31) || array_to_string(k.key, chr(31)));
END $$;

-- Refuses (as the record's write would) a caller whom the checks of the key's parts do not
-- admit: an organisation that is none (P0002), an employee outside the access value, a cost
-- centre not among the caller's, a trainer whose employee the access value does not admit
-- (42501, "265" where the write says so).
CREATE OR REPLACE FUNCTION kv_turn_admits(p_parts text[], p_key text[]) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
  org text;
  i   integer;
BEGIN
  FOR i IN 1 .. cardinality(p_parts) LOOP
    CASE p_parts[i]
    WHEN 'org' THEN
      org := p_key[i];
      IF NOT EXISTS (SELECT 1 FROM ox_organisation o WHERE o.regisno = org::citext) THEN
        RAISE EXCEPTION 'The organisation "%" does not exist.', org USING ERRCODE = 'P0002';
      END IF;
    WHEN 'emp' THEN
      PERFORM kv_require_employee_access(org, p_key[i]);
    WHEN 'cc' THEN
      PERFORM kv_require_cost_centre(org, p_key[i]);
    WHEN 'trainer' THEN
      PERFORM kv_require_trainer_access(org, p_key[i]);
    ELSE
      NULL;
    END CASE;
  END LOOP;
END $$;

-- Takes the turn of `p_owner`'s key `p_key` (as kv_take_turn) until the transaction ends, for
-- a workstation's save that compares what it loaded before it writes.  22023 for a name that
-- owns no turns (a read, report or check function among them) or a key that is not one of
-- its keys; 42501 for a user who holds no task of a screen that calls it, or whom the key's
-- checks refuse (kv_turn_admits); 54000 past kv_turn_limit().
CREATE OR REPLACE FUNCTION sp_kv_saveTurn(p_owner text, p_key text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_saveturn');
BEGIN
  PERFORM kv_save_turn(p_owner, p_key);
END $$;

-- sp_kv_saveTurn's work, once its caller is admitted.
CREATE OR REPLACE FUNCTION kv_save_turn(p_owner text, p_key text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE k record := kv_turn_key(p_owner, p_key);
BEGIN
  PERFORM kv_require_any_task(r.tasks) FROM kv_function_right r
    WHERE r.fname = (k.owner).fname AND r.needs = 'task';
  IF NOT FOUND THEN
    RAISE EXCEPTION '"%" is no write function whose saves take turns', (k.owner).fname USING ERRCODE = '22023';
  END IF;
  PERFORM kv_turn_admits((k.owner).parts, k.key);
  PERFORM kv_turn_lock('kv_save_turn:' || (k.owner).fname || chr(31) || array_to_string(k.key, chr(31)));
END $$;

-- A comparing save's turn and its read again in one call: takes the turn of `p_owner`'s key
-- `p_key` (as sp_kv_saveTurn, with its refusals) and then answers the rows of the read
-- `p_read` called with the text arguments `p_args`, read once the turn is held (each of the
-- read's statements sees what the save before it committed).  The read is called as the
-- workstation would call it, its own guard included.  Only a read of the workstations is run:
-- a select function (sp_<schema>_sel...) that a login may call, that is no volatile function
-- and answers text[] rows from text arguments.  Any other name is refused (22023), however it
-- is spelled: writes, logins, session functions, checks and reports alike.  The read runs in
-- a read-only part of the transaction besides (kv_turn_read_rows), so whatever it calls can
-- write nothing.
CREATE OR REPLACE FUNCTION sp_kv_saveTurnRead(p_owner text, p_key text[], p_read text, p_args text[])
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_saveturnread');
  fn text := lower(kv_arg_text(left(p_read, 100)));
  n  integer := coalesce(cardinality(p_args), 0);
BEGIN
  PERFORM kv_save_turn(p_owner, p_key);
  IF coalesce(array_ndims(p_args), 1) <> 1
     OR fn !~ '^sp_[a-z]+_sel[a-z0-9_]*$'
     OR NOT EXISTS (SELECT 1 FROM kv_function_right r WHERE r.fname = fn AND r.needs IN ('login', 'task'))
     OR NOT EXISTS (SELECT 1 FROM pg_proc p
                     WHERE p.proname = fn AND p.pronamespace = 'public'::regnamespace AND p.proretset
                       AND p.provolatile <> 'v' AND p.prokind = 'f'
                       AND p.prorettype = 'text[]'::regtype AND p.pronargs = n
                       AND p.proargtypes::oid[] <@ ARRAY['text'::regtype::oid]) THEN
    RAISE EXCEPTION '"%" is no read of the workstations', left(p_read, 100) USING ERRCODE = '22023';
  END IF;
  RETURN QUERY SELECT * FROM kv_turn_read_rows(fn, p_args);
END $$;

-- Runs the read `p_fn` (checked by sp_kv_saveTurnRead) with the text arguments `p_args`, in a
-- read-only part of the transaction: whatever it calls can write nothing.  The transaction
-- is writable again afterwards.
CREATE OR REPLACE FUNCTION kv_turn_read_rows(p_fn text, p_args text[]) RETURNS SETOF text[]
LANGUAGE plpgsql SET transaction_read_only = on AS $$
BEGIN
  RETURN QUERY EXECUTE format('SELECT * FROM public.%I(%s)', p_fn,
                              coalesce((SELECT string_agg(format('$1[%s]', i), ', ')
                                          FROM generate_series(1, coalesce(cardinality(p_args), 0)) i), ''))
    USING p_args;
END $$;
