-- The condition that a key of the table's named columns equals the values of the text array
-- $1, each value read as its column's type (a date key takes an ISO date text).
CREATE OR REPLACE FUNCTION kv_key_cond(p_table regclass, p_cols text[]) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  cond text := '';
  typ  text;
BEGIN
  FOR i IN 1 .. array_length(p_cols, 1) LOOP
    SELECT format_type(a.atttypid, a.atttypmod) INTO typ
      FROM pg_attribute a WHERE a.attrelid = p_table AND a.attname = p_cols[i];
    cond := cond || CASE WHEN i > 1 THEN ' AND ' ELSE '' END
                 || format('%I = ($1)[%s]::%s', p_cols[i], i, coalesce(typ, 'citext'));
  END LOOP;
  RETURN cond;
END $$;

-- The in-use half of the one check rule (db/CHECKS.md): a record is in use when deleting it
-- would break a foreign key of any table.  The delete is tried inside a subtransaction and
-- always rolled back, so every reference that a later subsystem declares counts at once,
-- and references that cascade (a course's own objectives) do not refuse.
CREATE OR REPLACE FUNCTION kv_in_use(p_table regclass, p_cols text[], p_vals text[])
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  BEGIN
    EXECUTE format('DELETE FROM %s WHERE %s', p_table, kv_key_cond(p_table, p_cols)) USING p_vals;
    RAISE EXCEPTION 'trial delete' USING ERRCODE = 'KV000';
  EXCEPTION
    WHEN foreign_key_violation THEN RETURN true;
    WHEN SQLSTATE 'KV000' THEN RETURN false;
  END;
END $$;

-- The first step of every replace-all save (db/CHECKS.md): locks the row that owns the key
-- (a provider for its trainer list, a course for its provider list) until the transaction
-- ends, so that saves of one key from several workstations run one after the other and the
-- last one's list stands whole.  An owner that is not there raises P0002 '<what> "<key>"
-- does not exist.' (the key being the last value).
CREATE OR REPLACE FUNCTION kv_lock_owner(p_table regclass, p_cols text[], p_vals text[], p_what text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE n integer;
BEGIN
  EXECUTE format('SELECT 1 FROM %s WHERE %s FOR NO KEY UPDATE', p_table, kv_key_cond(p_table, p_cols))
    USING p_vals;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION '% "%" does not exist.', p_what, p_vals[array_length(p_vals, 1)] USING ERRCODE = 'P0002';
  END IF;
END $$;

-- A mode word of a write or check procedure; anything else raises.
CREATE OR REPLACE FUNCTION kv_arg_mode(p text, allowed text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE m text := upper(kv_arg_text(p));
BEGIN
  IF NOT m = ANY (allowed) THEN
    RAISE EXCEPTION 'mode "%" is not one of %', kv_arg_text(p), array_to_string(allowed, ', ')
      USING ERRCODE = '22023';
  END IF;
  RETURN m;
END $$;

-- Strips the one "%" the screens append to a typed prefix and makes the rest a literal prefix
-- pattern for LIKE (a typed % or _ matches itself).
CREATE OR REPLACE FUNCTION kv_typed_prefix(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT kv_like_prefix(CASE WHEN right(coalesce(p, ''), 1) = '%'
                             THEN left(p, length(p) - 1) ELSE coalesce(p, '') END)
$$;

-- The process number a client sends with its work rows, as a number: it must be the calling
-- connection's own (22023 when blank, 42501 when it is another's), so that no workstation
-- reads, writes or deletes the rows of another one's print.
CREATE OR REPLACE FUNCTION kv_own_spid(p_spid text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE spid integer := kv_arg_int(p_spid, 'The process number');
BEGIN
  IF spid IS NULL THEN
    RAISE EXCEPTION 'the process number is required' USING ERRCODE = '22023';
  END IF;
  -- The owner of the functions (or a superuser) connected as such reads any connection's rows,
  -- as it reads the tables themselves.
  IF spid <> pg_backend_pid() AND NOT kv_caller_is_owner() THEN
    RAISE EXCEPTION 'The process number % is not this connection''s', spid USING ERRCODE = '42501';
  END IF;
  RETURN spid;
END $$;
