-- Training-needs periods: the list of an organisation's periods and the one write procedure
-- with its check mode.

-- A year argument: a whole number from 1900 to 9999.
CREATE OR REPLACE FUNCTION kv_arg_year(p text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE y integer := kv_arg_int(p, 'year');
BEGIN
  IF y IS NULL OR y NOT BETWEEN 1900 AND 9999 THEN
    RAISE EXCEPTION 'year "%" is not a year', kv_arg_text(p) USING ERRCODE = '22023';
  END IF;
  RETURN y;
END $$;

-- SELDETAIL: the organisation's periods, newest first: year, start, end, lock flag.
CREATE OR REPLACE FUNCTION sp_kv_seltnaperiod(p_regisno text, p_year text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltnaperiod');
BEGIN
  IF upper(kv_arg_text(p_kind)) <> 'SELDETAIL' THEN
    RAISE EXCEPTION 'period select kind "%" is not known', kv_arg_text(p_kind) USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
    SELECT ARRAY[p.year::text, kv_fmt_date(p.datestart), kv_fmt_date(p.dateend), p.lock]
      FROM wn_tnaperiod p
     WHERE p.regisno = kv_arg_text(p_regisno)::citext
     ORDER BY p.year DESC;
END $$;

-- ADD / UPD / DEL a period (dates day/month/year, flag 1 or 0); CHK answers a row when the
-- organisation has a period for the year already.  UPD takes the turn of the organisation and
-- year (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdelupdtnaperiod', '{org,int}');
CREATE OR REPLACE FUNCTION sp_kv_insdelupdtnaperiod(p_regisno text, p_year text, p_start text,
                                                   p_end text, p_lock text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelupdtnaperiod');
DECLARE
  m text := upper(kv_arg_text(p_mode));
  org citext := kv_arg_req(p_regisno, 20, 'organisation')::citext;
  y integer := kv_arg_year(p_year);
  d1 date;
  d2 date;
  flag text;
BEGIN
  IF m = 'CHK' THEN
    RETURN QUERY SELECT ARRAY[p.year::text] FROM wn_tnaperiod p WHERE p.regisno = org AND p.year = y;
    RETURN;
  ELSIF m = 'DEL' THEN
    DELETE FROM wn_tnaperiod WHERE regisno = org AND year = y;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The training needs period % of "%" does not exist.', y, org USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  ELSIF m NOT IN ('ADD', 'UPD') THEN
    RAISE EXCEPTION 'period mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
  d1 := kv_arg_date(p_start, 'start date');
  d2 := kv_arg_date(p_end, 'end date');
  IF d1 IS NULL OR d2 IS NULL THEN
    RAISE EXCEPTION 'the period needs a start and an end date' USING ERRCODE = '22023';
  END IF;
  flag := kv_fmt_flag(kv_arg_flag(p_lock, 'lock'));
  IF m = 'ADD' THEN
    INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend, lock) VALUES (org, y, d1, d2, flag);
  ELSE
    PERFORM kv_take_turn('sp_kv_insdelupdtnaperiod', ARRAY[p_regisno, p_year]);
    UPDATE wn_tnaperiod SET datestart = d1, dateend = d2, lock = flag WHERE regisno = org AND year = y;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The training needs period % of "%" does not exist.', y, org USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;

-- Whether the needs of an organisation and year are closed for the logged-in user: the
-- period is locked and the user is not exempt.  No period, or no login, and nothing is
-- closed by the lock (rights decide the rest).
CREATE OR REPLACE FUNCTION kv_tna_closed(p_regisno citext, p_year integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (
    SELECT 1 FROM wn_tnaperiod p
     WHERE p.regisno = p_regisno AND p.year = p_year AND p.lock = '1'
       AND NOT EXISTS (SELECT 1 FROM kv_unlockuser u
                        WHERE u.regisno = p.regisno AND u.year = p.year
                          AND u.userid = kv_session_user()::citext))
$$;
