-- A save's turn on what it writes.  A screen keeps what it loaded of a record, or of one key's
-- set (core/loadedpicture.h); its save, in its own transaction and before any write, takes the
-- turn of that record or key, reads it again and compares it with what it loaded: when another
-- workstation has changed it since, nothing is stored and the user is told.  Saves of one
-- record or key take one turn, so the comparison and the write cannot be split: a save that
-- waits for the turn reads what the one before it stored.
--
-- The turn is a transaction-scoped advisory lock of its own (kv_save_turn:<owner> and the
-- key), under the function's lock limit (55P03, "903", after it).  It holds up no row: rows
-- that merely refer to the record, and reads, go on.  The owner of a turn is a write function
-- of the rights map (db/sql/07_function_rights.sql) that writes the record or set: every screen
-- that writes it takes that function's turn, and only a user who holds a task of a screen that
-- calls that function may take it.

-- Takes the turn of `p_owner`'s key `p_key` (its parts compared without regard to case and
-- surrounding blanks) until the transaction ends.  22023 for a name that is no write function,
-- 42501 for a user who holds no task of a screen that calls it.
CREATE OR REPLACE FUNCTION sp_kv_saveTurn(p_owner text, p_key text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_saveturn');
  owner text := lower(kv_arg_text(p_owner));
  tasks text[];
BEGIN
  SELECT r.tasks INTO tasks FROM kv_function_right r WHERE r.fname = owner AND r.needs = 'task';
  IF NOT FOUND THEN
    RAISE EXCEPTION '"%" is no write function whose saves take turns', owner USING ERRCODE = '22023';
  END IF;
  PERFORM kv_require_any_task(tasks);
  PERFORM pg_advisory_xact_lock(hashtextextended(
    'kv_save_turn:' || owner || chr(31)
      || lower(array_to_string(ARRAY(SELECT kv_arg_text(k) FROM unnest(coalesce(p_key, '{}')) k), chr(31))), 0));
END $$;
