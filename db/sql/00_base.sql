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
  d date;
BEGIN
  IF t = '' THEN RETURN NULL; END IF;
  m := regexp_match(t, '^([0-9]{1,2})[^0-9]([0-9]{1,2})[^0-9]([0-9]{4})$');
  IF m IS NULL THEN
    RAISE EXCEPTION '% "%" is not a day/month/year date', what, t USING ERRCODE = '22023';
  END IF;
  BEGIN
    d := make_date(m[3]::int, m[2]::int, m[1]::int);
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION '% "%" is not a valid date', what, t USING ERRCODE = '22023';
  END;
  RETURN d;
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
