-- Server functions the client calls: the server's clock in the client's text styles, a date
-- test and a date difference counted in boundaries.

CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp
LANGUAGE sql STABLE AS $$ SELECT localtimestamp(3) $$;

-- Text of a timestamp in one of the styles the client asks for:
--   100  'Mon dd yyyy hh:miAM'  (day padded with a blank, hour 12-hour without padding)
--   103  'dd/mm/yyyy'
--   106  'dd Mon yyyy'
CREATE OR REPLACE FUNCTION kv_convert_style(ts timestamp, style integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  CASE style
    WHEN 100 THEN
      RETURN to_char(ts, 'Mon ') || lpad(extract(day FROM ts)::int::text, 2) || to_char(ts, ' YYYY ')
             || lpad(ltrim(to_char(ts, 'HH12'), '0'), 2) || to_char(ts, ':MIAM');
    WHEN 103 THEN RETURN to_char(ts, 'DD/MM/YYYY');
    WHEN 106 THEN RETURN to_char(ts, 'DD Mon YYYY');
    ELSE RAISE EXCEPTION 'date style % is not supported', style USING ERRCODE = '22023';
  END CASE;
END $$;

-- The server's clock: column 1 in style 100, column 2 in the style asked for.
CREATE OR REPLACE FUNCTION sp_ox_getServerDate(p_style text) RETURNS SETOF text[]
LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_getserverdate');
  SELECT ARRAY[kv_convert_style(getdate(), 100),
               kv_convert_style(getdate(), kv_arg_int(p_style, 'date style'))]
$$;

-- 1 when the month/day/year text names a real date, else 0.
CREATE OR REPLACE FUNCTION isdate(p text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE m text[];
BEGIN
  m := regexp_match(btrim(coalesce(p, '')), '^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{4})$');
  IF m IS NULL THEN RETURN 0; END IF;
  PERFORM make_date(m[3]::int, m[1]::int, m[2]::int);
  RETURN 1;
EXCEPTION WHEN others THEN
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION sp_ox_isDate(p text) RETURNS SETOF text[]
LANGUAGE sql IMMUTABLE AS $$
SELECT kv_guard('sp_ox_isdate'); SELECT ARRAY[isdate(p)::text] $$;

-- Number of interval boundaries crossed from d1 to d2 (negative when d2 lies before d1):
-- months count month changes, years year changes, weeks Sunday boundaries, so 31/01 to 01/02
-- is one month.  sp_DateDiff takes its dates as day/month/year text.
CREATE OR REPLACE FUNCTION kv_datediff(p_interval text, d1 date, d2 date) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE i text := lower(btrim(coalesce(p_interval, '')));
BEGIN
  CASE
    WHEN i IN ('day', 'dd', 'd', 'dayofyear', 'dy', 'y') THEN RETURN d2 - d1;
    WHEN i IN ('week', 'wk', 'ww') THEN
      RETURN ((d2 - extract(dow FROM d2)::int) - (d1 - extract(dow FROM d1)::int)) / 7;
    WHEN i IN ('month', 'mm', 'm') THEN
      RETURN (extract(year FROM d2)::int * 12 + extract(month FROM d2)::int)
           - (extract(year FROM d1)::int * 12 + extract(month FROM d1)::int);
    WHEN i IN ('quarter', 'qq', 'q') THEN
      RETURN (extract(year FROM d2)::int * 4 + extract(quarter FROM d2)::int)
           - (extract(year FROM d1)::int * 4 + extract(quarter FROM d1)::int);
    WHEN i IN ('year', 'yy', 'yyyy') THEN
      RETURN extract(year FROM d2)::int - extract(year FROM d1)::int;
    WHEN i IN ('hour', 'hh') THEN RETURN (d2 - d1) * 24;
    WHEN i IN ('minute', 'mi', 'n') THEN RETURN (d2 - d1) * 1440;
    WHEN i IN ('second', 'ss', 's') THEN RETURN (d2 - d1) * 86400;
    ELSE RAISE EXCEPTION 'date part "%" is not known', p_interval USING ERRCODE = '22023';
  END CASE;
END $$;

CREATE OR REPLACE FUNCTION sp_DateDiff(p_interval text, p_date1 text, p_date2 text)
RETURNS SETOF text[] LANGUAGE sql IMMUTABLE AS $$
SELECT kv_guard('sp_datediff');
  SELECT ARRAY[kv_datediff(p_interval, kv_arg_date(p_date1, 'first date'),
                           kv_arg_date(p_date2, 'second date'))::text]
$$;
