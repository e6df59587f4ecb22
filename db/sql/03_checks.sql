-- The in-use half of the one check rule (db/CHECKS.md): a record is in use when deleting it
-- would break a foreign key of any table.  The delete is tried inside a subtransaction and
-- always rolled back, so every reference that a later subsystem declares counts at once,
-- and references that cascade (a course's own objectives) do not refuse.
CREATE OR REPLACE FUNCTION kv_in_use(p_table regclass, p_cols text[], p_vals text[])
RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
  cond text := '';
  typ  text;
BEGIN
  FOR i IN 1 .. array_length(p_cols, 1) LOOP
    -- Each value is read as its column's type (a date key takes an ISO date text).
    SELECT format_type(a.atttypid, a.atttypmod) INTO typ
      FROM pg_attribute a WHERE a.attrelid = p_table AND a.attname = p_cols[i];
    cond := cond || CASE WHEN i > 1 THEN ' AND ' ELSE '' END
                 || format('%I = ($1)[%s]::%s', p_cols[i], i, coalesce(typ, 'citext'));
  END LOOP;
  BEGIN
    EXECUTE format('DELETE FROM %s WHERE %s', p_table, cond) USING p_vals;
    RAISE EXCEPTION 'trial delete' USING ERRCODE = 'KV000';
  EXCEPTION
    WHEN foreign_key_violation THEN RETURN true;
    WHEN SQLSTATE 'KV000' THEN RETURN false;
  END;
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
