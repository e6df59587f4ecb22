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

-- kv_call_rows(fn, rows) calls the write function `fn` once per row of `rows`, in order, each
-- row's elements its arguments.  Every row runs the function's own checks as a call of its
-- own would.  The first row that fails fails the whole statement with that failure's
-- SQLSTATE, detail and constraint, its message starting with "row N: " (N counting from 1),
-- so nothing of the statement is kept.  It runs with the caller's rights: it calls only what
-- the caller may call.  An empty array calls nothing.
CREATE OR REPLACE FUNCTION kv_call_rows(p_fn text, p_rows text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  call text;
  r text[];
  i integer := 0;
  st text; msg text; det text; hnt text; con text; col text; tbl text; sch text; typ text;
BEGIN
  IF p_rows IS NULL OR cardinality(p_rows) = 0 THEN
    RETURN;
  END IF;
  call := kv_rows_statement(p_fn, p_rows, 'SELECT FROM %s');
  BEGIN
    FOREACH r SLICE 1 IN ARRAY p_rows LOOP
      i := i + 1;
      EXECUTE call USING r;
    END LOOP;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS st = RETURNED_SQLSTATE, msg = MESSAGE_TEXT, det = PG_EXCEPTION_DETAIL,
      hnt = PG_EXCEPTION_HINT, con = CONSTRAINT_NAME, col = COLUMN_NAME, tbl = TABLE_NAME,
      sch = SCHEMA_NAME, typ = PG_DATATYPE_NAME;
    RAISE EXCEPTION USING ERRCODE = st, MESSAGE = format('row %s: %s', i, msg), DETAIL = det, HINT = hnt,
      CONSTRAINT = con, COLUMN = col, TABLE = tbl, SCHEMA = sch, DATATYPE = typ;
  END;
END $$;

-- kv_check_rows(fn, rows) calls the check function `fn` (answering SETOF text[], a row when
-- the action must be refused) for each row of `rows` in order, and stops at the first row
-- whose check answers: its answer rows, each led by the row's number (from 1).  No answer:
-- every row passed.
CREATE OR REPLACE FUNCTION kv_check_rows(p_fn text, p_rows text[]) RETURNS SETOF text[]
LANGUAGE plpgsql AS $$
DECLARE
  call text;
  r text[];
  i integer := 0;
BEGIN
  IF p_rows IS NULL OR cardinality(p_rows) = 0 THEN
    RETURN;
  END IF;
  call := kv_rows_statement(p_fn, p_rows, 'SELECT $2 || a FROM %s a');
  FOREACH r SLICE 1 IN ARRAY p_rows LOOP
    i := i + 1;
    RETURN QUERY EXECUTE call USING r, ARRAY[i::text];
    EXIT WHEN FOUND;
  END LOOP;
END $$;
