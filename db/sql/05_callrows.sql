-- Many calls of one function in one statement: the client's saves and checks of many rows.

-- The statement that calls the function `p_fn` (a plain name; the overload taking as many
-- text arguments as a row of the two-dimensional array `p_rows` holds) with the elements of
-- the row bound as $1, written into `p_shape` where it says %s.  Refuses a name that is not
-- one, rows that are not a table and a function that does not exist.
CREATE OR REPLACE FUNCTION kv_rows_statement(p_fn text, p_rows text[], p_shape text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  nargs integer;
  types text;
  fn oid;
  call text;
BEGIN
  IF array_ndims(p_rows) <> 2 THEN
    RAISE EXCEPTION 'the rows of a call of "%" are not a table of arguments', p_fn USING ERRCODE = '22023';
  END IF;
  IF coalesce(p_fn, '') !~ '^[A-Za-z_][A-Za-z0-9_]*$' THEN
    RAISE EXCEPTION '"%" is not a function name', p_fn USING ERRCODE = '42602';
  END IF;
  nargs := array_length(p_rows, 2);
  types := rtrim(repeat('text,', nargs), ',');
  fn := to_regprocedure(format('%s(%s)', p_fn, types));
  IF fn IS NULL THEN
    RAISE EXCEPTION 'function %(%) does not exist', p_fn, types USING ERRCODE = '42883';
  END IF;
  SELECT format('%I.%I(%s)', n.nspname, p.proname,
                (SELECT string_agg(format('$1[%s]', k), ',') FROM generate_series(1, nargs) k))
    INTO call
    FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
   WHERE p.oid = fn;
  RETURN format(p_shape, call);
END $$;

-- The companion of the client function `p_fn` (already known to exist) for many rows: a
-- function named `<fn>_rows` that takes the whole table of rows as its one text[] argument,
-- written into `p_shape` where it says %s; NULL when there is none.  A companion does in one
-- go what the calls of `p_fn` one by one, in row order, would do: it refuses (raises) when
-- any row's call would, and otherwise stores exactly what those calls would store.  It may
-- also refuse rows it does not handle.  Its failure says nothing about which row: the callers
-- then make the calls one by one, so a failure is always the first failing row's own (unless
-- it is no row's: kv_call_rows).  A
-- check's companion answers what kv_check_rows answers: the first answering row's rows, each
-- led by the row's number; it is written in PL/pgSQL, whose rows reach the caller only once
-- the function has finished, so a companion that fails has answered nothing.  A fixture or
-- upgrade that replaces a function replaces (or drops) its companion with it.
CREATE OR REPLACE FUNCTION kv_rows_companion(p_fn text, p_shape text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT format(p_shape, format('%I.%I', n.nspname, p.proname))
    FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
   WHERE p.oid = to_regprocedure(format('%s_rows(text[])', p_fn))
$$;

-- For the companions: the column `p_col` of the table of rows `p_rows`, a list in row order,
-- after checking that the table has rows of `p_width` arguments, numbered from 1, and that
-- every other column holds the same text in every row (a save of one key).  Raises 22023
-- otherwise.  Reads the table once, element by element (a subscript of a large array would
-- walk it from its start).
CREATE OR REPLACE FUNCTION kv_rows_varying(p_rows text[], p_width integer, p_col integer) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  first text[];
  vals text[];
  alike boolean;
BEGIN
  IF array_ndims(p_rows) IS DISTINCT FROM 2 OR array_length(p_rows, 2) <> p_width
     OR array_lower(p_rows, 1) <> 1 OR array_lower(p_rows, 2) <> 1 THEN
    RAISE EXCEPTION 'the rows are not a table of % arguments', p_width USING ERRCODE = '22023';
  END IF;
  first := ARRAY(SELECT unnest(p_rows[1:1][1:p_width]));
  SELECT array_agg(u.v ORDER BY u.k) FILTER (WHERE (u.k - 1) % p_width = p_col - 1),
         bool_and(u.v IS NOT DISTINCT FROM first[(u.k - 1) % p_width + 1])
           FILTER (WHERE (u.k - 1) % p_width <> p_col - 1)
    INTO vals, alike
    FROM unnest(p_rows) WITH ORDINALITY u(v, k);
  IF NOT coalesce(alike, true) THEN
    RAISE EXCEPTION 'the rows are not of one key' USING ERRCODE = '22023';
  END IF;
  RETURN vals;
END $$;

-- kv_call_rows(fn, rows) calls the write function `fn` once per row of `rows`, in order, each
-- row's elements its arguments.  Every row runs the function's own checks as a call of its
-- own would.  The first row that fails fails the whole statement with that failure's
-- SQLSTATE, detail, hint and constraint, its message starting with "row N: " (N counting from
-- 1), so nothing of the statement is kept.  A failure of the server itself is no row's: out
-- of disk, memory or other resources (SQLSTATE class 53), a cancel, shutdown or the like
-- (57), the system (58) or an internal error (XX) goes on as the server raised it, and after
-- it the rows are not tried one by one.  A function with a companion for many rows
-- (kv_rows_companion) has the rows done by the companion in one go, and only when that fails
-- are they called one by one; not when it failed for want of time or of a lock, which is no
-- row's doing either: a lock another connection holds past the function's wait (55P03), or a
-- collision with another transaction (class 40).  Those go on as raised, so the caller hears
-- of them after one wait, not after a second wait of the calls one by one with the first
-- rows' locks held meanwhile.  It runs with the caller's rights: it calls only what the
-- caller may call.  An empty array calls nothing.
CREATE OR REPLACE FUNCTION kv_call_rows(p_fn text, p_rows text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  call text;
  bulk text;
  r text[];
  i integer := 0;
  st text; msg text; det text; hnt text; con text; col text; tbl text; sch text; typ text;
BEGIN
  IF p_rows IS NULL OR cardinality(p_rows) = 0 THEN
    RETURN;
  END IF;
  call := kv_rows_statement(p_fn, p_rows, 'SELECT FROM %s');
  -- The function's companion for many rows, when it has one: all of them in one go.  When it
  -- fails, nothing of it is kept and the calls one by one below tell which row fails and why.
  bulk := kv_rows_companion(p_fn, 'SELECT FROM %s($1)');
  IF bulk IS NOT NULL THEN
    BEGIN
      EXECUTE bulk USING p_rows;
      RETURN;
    EXCEPTION WHEN OTHERS THEN
      IF left(SQLSTATE, 2) IN ('40', '53', '57', '58', 'XX') OR SQLSTATE = '55P03' THEN
        RAISE;
      END IF;
    END;
  END IF;
  BEGIN
    FOREACH r SLICE 1 IN ARRAY p_rows LOOP
      i := i + 1;
      EXECUTE call USING r;
    END LOOP;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS st = RETURNED_SQLSTATE, msg = MESSAGE_TEXT, det = PG_EXCEPTION_DETAIL,
      hnt = PG_EXCEPTION_HINT, con = CONSTRAINT_NAME, col = COLUMN_NAME, tbl = TABLE_NAME,
      sch = SCHEMA_NAME, typ = PG_DATATYPE_NAME;
    IF left(st, 2) IN ('53', '57', '58', 'XX') THEN
      RAISE;
    END IF;
    -- an empty detail or hint would still be shown, as an empty line of its own
    msg := format('row %s: %s', i, msg);
    IF det = '' AND hnt = '' THEN
      RAISE EXCEPTION USING ERRCODE = st, MESSAGE = msg,
        CONSTRAINT = con, COLUMN = col, TABLE = tbl, SCHEMA = sch, DATATYPE = typ;
    ELSIF hnt = '' THEN
      RAISE EXCEPTION USING ERRCODE = st, MESSAGE = msg, DETAIL = det,
        CONSTRAINT = con, COLUMN = col, TABLE = tbl, SCHEMA = sch, DATATYPE = typ;
    ELSIF det = '' THEN
      RAISE EXCEPTION USING ERRCODE = st, MESSAGE = msg, HINT = hnt,
        CONSTRAINT = con, COLUMN = col, TABLE = tbl, SCHEMA = sch, DATATYPE = typ;
    ELSE
      RAISE EXCEPTION USING ERRCODE = st, MESSAGE = msg, DETAIL = det, HINT = hnt,
        CONSTRAINT = con, COLUMN = col, TABLE = tbl, SCHEMA = sch, DATATYPE = typ;
    END IF;
  END;
END $$;

-- kv_check_rows(fn, rows) calls the check function `fn` (answering SETOF text[], a row when
-- the action must be refused) for each row of `rows` in order, and stops at the first row
-- whose check answers: its answer rows, each led by the row's number (from 1).  No answer:
-- every row passed.  A companion's failure that is no row's (as kv_call_rows tells them) goes
-- on as raised; after any other the checks run one by one.
CREATE OR REPLACE FUNCTION kv_check_rows(p_fn text, p_rows text[]) RETURNS SETOF text[]
LANGUAGE plpgsql AS $$
DECLARE
  call text;
  bulk text;
  r text[];
  i integer := 0;
BEGIN
  IF p_rows IS NULL OR cardinality(p_rows) = 0 THEN
    RETURN;
  END IF;
  call := kv_rows_statement(p_fn, p_rows, 'SELECT $2 || a FROM %s a');
  -- The check's companion for many rows, when it has one; when it fails, the checks one by one.
  bulk := kv_rows_companion(p_fn, 'SELECT * FROM %s($1)');
  IF bulk IS NOT NULL THEN
    BEGIN
      RETURN QUERY EXECUTE bulk USING p_rows;
      RETURN;
    EXCEPTION WHEN OTHERS THEN
      -- the server's own, a lock or a collision, as above
      IF left(SQLSTATE, 2) IN ('40', '53', '57', '58', 'XX') OR SQLSTATE = '55P03' THEN
        RAISE;
      END IF;
    END;
  END IF;
  FOREACH r SLICE 1 IN ARRAY p_rows LOOP
    i := i + 1;
    RETURN QUERY EXECUTE call USING r, ARRAY[i::text];
    EXIT WHEN FOUND;
  END LOOP;
END $$;
