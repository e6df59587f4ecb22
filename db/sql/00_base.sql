-- Base of the database: extensions and the helpers every subsystem's functions use.
--
-- Conventions (every subsystem follows them):
--  * Every function the client calls takes only text parameters and, when it answers rows,
--    RETURNS SETOF text[]: one array per row, columns in the order the screen reads them,
--    already formatted as the client shows them (dates DD/MM/YYYY, times HH24:MI, flags '1'/'0',
--    numbers as plain decimal text, NULL for a NULL column).  A write RETURNS void.
--  * Arguments are parsed strictly with the kv_arg_* helpers below; a text that is not what
--    the argument needs raises SQLSTATE 22023 with a readable message, never a silent default.
--  * Codes and descriptions compare without regard to case and trailing blanks: key columns
--    are citext and arguments pass through kv_arg_text (which trims).
--  * Items that carry a code at a fixed place are built with kv_item_r / kv_item_l, which pad
--    the code on the side away from the cut, never the name.
--  * Prefix searches use kv_like_prefix so a typed % or _ matches literally.
--  * Check procedures (sp_..._chk...) answer a row when the action must be refused; see
--    db/CHECKS.md for the one rule every check follows.
--  * Tables, keys and column changes live in schema/NNN_name.sql files, applied once each
--    (db/load.sh); files like this one are re-applied on every load.

-- A text argument: trimmed of blanks; NULL becomes ''.
CREATE OR REPLACE FUNCTION kv_arg_text(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT btrim(coalesce(p, ''), ' ') $$;

-- A text argument stored as sent (not trimmed), refused when longer than maxlen: a value
-- that does not fit is never cut.
CREATE OR REPLACE FUNCTION kv_arg_raw(p text, maxlen integer, what text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := coalesce(p, '');
BEGIN
  IF length(t) > maxlen THEN
    RAISE EXCEPTION '% is longer than % characters', what, maxlen USING ERRCODE = '22023';
  END IF;
  RETURN t;
END $$;

-- A trimmed text argument, refused when longer than maxlen.
CREATE OR REPLACE FUNCTION kv_arg_len(p text, maxlen integer, what text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT kv_arg_raw(kv_arg_text(p), maxlen, what) $$;

-- A trimmed text argument that must not be blank (an id, a description), refused when
-- longer than maxlen.
CREATE OR REPLACE FUNCTION kv_arg_req(p text, maxlen integer, what text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := kv_arg_len(p, maxlen, what);
BEGIN
  IF t = '' THEN
    RAISE EXCEPTION '% is required', what USING ERRCODE = '22023';
  END IF;
  RETURN t;
END $$;

-- A whole number argument; '' gives NULL.
CREATE OR REPLACE FUNCTION kv_arg_int(p text, what text DEFAULT 'value') RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := btrim(coalesce(p, ''));
BEGIN
  IF t = '' THEN RETURN NULL; END IF;
  IF t !~ '^[+-]?[0-9]{1,9}$' THEN
    RAISE EXCEPTION '% "%" is not a whole number', what, t USING ERRCODE = '22023';
  END IF;
  RETURN t::integer;
END $$;

-- A whole number argument that must be greater than 0.
CREATE OR REPLACE FUNCTION kv_arg_count(p text, what text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n integer := kv_arg_int(p, what);
BEGIN
  IF n IS NULL OR n <= 0 THEN
    RAISE EXCEPTION '% "%" is not a whole number above 0', what, kv_arg_text(p) USING ERRCODE = '22023';
  END IF;
  RETURN n;
END $$;

-- A decimal number argument; '' gives NULL.
CREATE OR REPLACE FUNCTION kv_arg_num(p text, what text DEFAULT 'value') RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := btrim(coalesce(p, ''));
BEGIN
  IF t = '' THEN RETURN NULL; END IF;
  IF t !~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$' THEN
    RAISE EXCEPTION '% "%" is not a number', what, t USING ERRCODE = '22023';
  END IF;
  RETURN t::numeric;
END $$;

-- An amount that is required, not negative and fits a numeric(int_digits + scale, scale)
-- column (cost, distance) with no more decimals than its scale; anything else raises.
CREATE OR REPLACE FUNCTION kv_arg_amount(p text, what text, int_digits integer, scale integer)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  typed numeric := kv_arg_num(p, what);
  n     numeric := round(typed, scale);
BEGIN
  -- More decimals than the column keeps would be rounded away unseen: refused.
  IF n IS NULL OR n < 0 OR n >= 10::numeric ^ int_digits OR n <> typed THEN
    RAISE EXCEPTION '% "%" is not an amount from 0 below % with at most % decimals', what,
      btrim(coalesce(p, '')), trim_scale(10::numeric ^ int_digits), scale USING ERRCODE = '22023';
  END IF;
  RETURN n;
END $$;

-- A flag argument: '1'/'0' (also true/false, -1 as the client's "true"); '' gives false.
CREATE OR REPLACE FUNCTION kv_arg_flag(p text, what text DEFAULT 'flag') RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := lower(btrim(coalesce(p, '')));
BEGIN
  IF t IN ('1', '-1', 'true', 't') THEN RETURN true; END IF;
  IF t IN ('0', '', 'false', 'f') THEN RETURN false; END IF;
  RAISE EXCEPTION '% "%" is not 1 or 0', what, t USING ERRCODE = '22023';
END $$;

-- A day/month/year date argument with any one-character separators ("05/01/2005",
-- "5-1-2005"). '' gives NULL.  Anything that is not a real date raises.
CREATE OR REPLACE FUNCTION kv_arg_date(p text, what text DEFAULT 'date') RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := btrim(coalesce(p, ''));
  m text[];
  y integer;
  mo integer;
  d integer;
BEGIN
  IF t = '' THEN RETURN NULL; END IF;
  -- Every write parses its dates: the shape is matched and then split, which costs a small
  -- part of what capturing its groups would (regexp_match), and the date is checked rather
  -- than caught from make_date's error (a block that catches costs a subtransaction).
  IF t !~ '^[0-9]{1,2}[^0-9][0-9]{1,2}[^0-9][0-9]{4}$' THEN
    RAISE EXCEPTION '% "%" is not a day/month/year date', what, t USING ERRCODE = '22023';
  END IF;
  m := regexp_split_to_array(t, '[^0-9]');
  y := m[3]::integer;
  mo := m[2]::integer;
  d := m[1]::integer;
  IF y < 1 OR mo NOT BETWEEN 1 AND 12 OR d < 1
     OR d > extract(day FROM make_date(y, mo, 1) + interval '1 month - 1 day') THEN
    RAISE EXCEPTION '% "%" is not a valid date', what, t USING ERRCODE = '22023';
  END IF;
  RETURN make_date(y, mo, d);
END $$;

-- Dates and times as the client reads them.
CREATE OR REPLACE FUNCTION kv_fmt_date(d date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(d, 'DD/MM/YYYY') $$;
CREATE OR REPLACE FUNCTION kv_fmt_time(t time) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(t, 'HH24:MI') $$;
CREATE OR REPLACE FUNCTION kv_fmt_num(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN n IS NULL THEN NULL ELSE trim_scale(n)::text END $$;
CREATE OR REPLACE FUNCTION kv_fmt_flag(b boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b THEN '1' ELSE '0' END $$;

-- Item with the code in its last n characters: the name, then the code padded on its left.
CREATE OR REPLACE FUNCTION kv_item_r(name text, code text, n integer DEFAULT 10) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(name, '') || ' ' || lpad(coalesce(code, ''), greatest(n, length(coalesce(code, ''))))
$$;

-- Item with the code in its first n characters: the code padded on its right, then the name.
CREATE OR REPLACE FUNCTION kv_item_l(code text, name text, n integer DEFAULT 10) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT rpad(coalesce(code, ''), greatest(n, length(coalesce(code, '')))) || ' ' || coalesce(name, '')
$$;

-- A LIKE pattern that matches the typed text literally as a prefix.
CREATE OR REPLACE FUNCTION kv_like_prefix(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(replace(replace(kv_arg_text(p), '\', '\\'), '%', '\%'), '_', '\_') || '%'
$$;

-- Raise a refusal the client shows with the given message text.
CREATE OR REPLACE FUNCTION kv_raise(msg text, state text DEFAULT 'P0001') RETURNS void
LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '%', msg USING ERRCODE = state; END $$;

-- Drops a function whose arguments or result change, given by its old signature (e.g.
-- 'kv_ref_text(text, citext, text)'; nothing when it is gone already), together with what is
-- built on it: the views that use it, the views built on those, and the functions whose rows
-- are theirs.  Each of them is noted, and the load fails unless a later file of the same load
-- makes it again (kv_dropped_remade, called by db/load.sh).  Anything else built on the
-- function (a column's default, an index, a check, a trigger, a table's column of a view's
-- row type) stops the load instead of going with it.  The signature itself is noted as
-- replaced on purpose: a function that an earlier drop of the same load took along under this
-- signature needs not come back under it (its file makes it under the new one).
CREATE OR REPLACE FUNCTION kv_drop_function(p_signature text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  f regprocedure := to_regprocedure(p_signature);
  classes regclass[];
  objs oid[];
  other text;
  noted text;
BEGIN
  PERFORM set_config('kv.load_replaced',
                     concat_ws(E'\n', nullif(current_setting('kv.load_replaced', true), ''),
                               lower(replace(p_signature, ' ', ''))), true);
  IF f IS NULL THEN RETURN; END IF;
  -- A view's rule stands for its view; what uses a view's rows depends on its row type.
  WITH RECURSIVE built(classid, objid) AS (
    SELECT 'pg_proc'::regclass, f::oid
    UNION
    SELECT CASE WHEN d.classid = 'pg_rewrite'::regclass THEN 'pg_class'::regclass ELSE d.classid::regclass END,
           CASE WHEN d.classid = 'pg_rewrite'::regclass THEN r.ev_class ELSE d.objid END
      FROM built b
      LEFT JOIN pg_class v ON b.classid = 'pg_class'::regclass AND v.oid = b.objid AND v.relkind = 'v'
      JOIN pg_depend d ON d.deptype = 'n'
                      AND ((d.refclassid = b.classid AND d.refobjid = b.objid)
                           OR (d.refclassid = 'pg_type'::regclass AND d.refobjid = v.reltype))
      LEFT JOIN pg_rewrite r ON d.classid = 'pg_rewrite'::regclass AND r.oid = d.objid
  )
  SELECT array_agg(classid), array_agg(objid) INTO classes, objs
    FROM built WHERE NOT (classid = 'pg_proc'::regclass AND objid = f);
  SELECT string_agg(pg_describe_object(b.classid, b.objid, 0), ', ') INTO other
    FROM unnest(classes, objs) b(classid, objid)
   WHERE NOT (b.classid = 'pg_proc'::regclass
              OR (b.classid = 'pg_class'::regclass
                  AND EXISTS (SELECT 1 FROM pg_class c WHERE c.oid = b.objid AND c.relkind = 'v')));
  IF other IS NOT NULL THEN
    RAISE EXCEPTION 'function % cannot be replaced: % depends on it', f, other USING ERRCODE = '2BP01';
  END IF;
  SELECT string_agg(CASE WHEN classid = 'pg_proc'::regclass THEN 'f:' || objid::regprocedure::text
                         ELSE 'v:' || objid::regclass::text END, E'\n') INTO noted
    FROM unnest(classes, objs) b(classid, objid);
  IF noted IS NOT NULL THEN
    PERFORM set_config('kv.load_dropped',
                       concat_ws(E'\n', nullif(current_setting('kv.load_dropped', true), ''), noted), true);
  END IF;
  EXECUTE format('DROP FUNCTION %s CASCADE', f);
END $$;

-- Fails unless every view and function that kv_drop_function dropped in this transaction
-- exists again (a function under its old signature only where no file of the load replaced
-- that signature on purpose).
CREATE OR REPLACE FUNCTION kv_dropped_remade() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE missing text;
BEGIN
  SELECT string_agg(substr(o, 3), ', ') INTO missing
    FROM unnest(string_to_array(nullif(current_setting('kv.load_dropped', true), ''), E'\n')) o
   WHERE CASE left(o, 2) WHEN 'f:' THEN to_regprocedure(substr(o, 3)) IS NULL
                                        AND lower(replace(substr(o, 3), ' ', '')) <> ALL (
                                              string_to_array(coalesce(current_setting('kv.load_replaced', true), ''), E'\n'))
                         ELSE to_regclass(substr(o, 3)) IS NULL END;
  IF missing IS NOT NULL THEN
    RAISE EXCEPTION 'dropped with a function whose signature changed and not made again by the load: %', missing
      USING ERRCODE = '2BP01';
  END IF;
  PERFORM set_config('kv.load_dropped', '', true);
  PERFORM set_config('kv.load_replaced', '', true);
END $$;

