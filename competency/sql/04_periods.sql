-- Revision (appraisal) periods of an organisation, by year.

-- Select of the revision periods (organisation, key, year, kind).
--   ALL         '0' (delete tick), year, id, description, start, end, expiry; newest year first
--   ID / NAME   column 1 the id / description of the year's periods, for a typed prefix
--   IDDETAIL    year, id, description, start, end, expiry of the year's period with that id
--   NAMEDETAIL  the same, found by description
--   DISTINCT    the years that have periods, newest first
--   IDDESC      an item per period of the year (description, id in the last 10 characters),
--               by start date
CREATE OR REPLACE FUNCTION sp_kv_selRevision(p_org text, p_key text, p_year text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selrevision');
DECLARE
  org  citext := kv_arg_text(p_org)::citext;
  kind text := upper(kv_arg_text(p_kind));
  yr   integer;
BEGIN
  IF kind IN ('ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL', 'IDDESC') THEN
    yr := kv_arg_int(p_year, 'The year');
  END IF;
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', r.revyear::text, r.revid::text, r.description::text,
                              kv_fmt_date(r.startdate), kv_fmt_date(r.enddate), kv_fmt_date(r.expdate)]
                   FROM kv_revperiod r WHERE r.regisno = org
                  ORDER BY r.revyear DESC, r.startdate, r.revid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[r.revid::text] FROM kv_revperiod r
                  WHERE r.regisno = org AND r.revyear = yr
                    AND r.revid LIKE kv_typed_prefix(p_key)::citext ORDER BY r.revid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[r.description::text] FROM kv_revperiod r
                  WHERE r.regisno = org AND r.revyear = yr
                    AND r.description LIKE kv_typed_prefix(p_key)::citext ORDER BY r.description;
  WHEN 'IDDETAIL', 'NAMEDETAIL' THEN
    RETURN QUERY SELECT ARRAY[r.revyear::text, r.revid::text, r.description::text,
                              kv_fmt_date(r.startdate), kv_fmt_date(r.enddate), kv_fmt_date(r.expdate)]
                   FROM kv_revperiod r
                  WHERE r.regisno = org AND r.revyear = yr
                    AND CASE kind WHEN 'IDDETAIL' THEN r.revid ELSE r.description END
                        = kv_arg_text(p_key)::citext;
  WHEN 'DISTINCT' THEN
    RETURN QUERY SELECT ARRAY[r.revyear::text] FROM kv_revperiod r WHERE r.regisno = org
                  GROUP BY r.revyear ORDER BY r.revyear DESC;
  WHEN 'IDDESC' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(r.description::text, r.revid::text, 10)]
                   FROM kv_revperiod r WHERE r.regisno = org AND r.revyear = yr
                  ORDER BY r.startdate, r.revid;
  ELSE
    RAISE EXCEPTION 'kind "%" is not known to the revision period select', kv_arg_text(p_kind)
      USING ERRCODE = '22023';
  END CASE;
END $$;

-- The check of db/CHECKS.md within the year: ADD of an id the year holds -> the id (202);
-- ADD or UPD of a description another id of the year holds -> '-999' (216); DEL of a
-- period anything refers to -> the id (210).
CREATE OR REPLACE FUNCTION sp_kv_chkRevision(p_org text, p_year text, p_id text, p_desc text,
                                             p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkrevision');
DECLARE
  org  citext := kv_arg_text(p_org)::citext;
  yr   integer := kv_arg_int(p_year, 'The year');
  id   citext := kv_arg_text(p_id)::citext;
  dsc  citext := kv_arg_text(p_desc)::citext;
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
BEGIN
  IF mode = 'ADD' THEN
    RETURN QUERY SELECT ARRAY[r.revid::text] FROM kv_revperiod r
                  WHERE r.regisno = org AND r.revyear = yr AND r.revid = id;
    IF FOUND THEN RETURN; END IF;
  END IF;
  IF mode IN ('ADD', 'UPD') THEN
    RETURN QUERY SELECT ARRAY['-999'] FROM kv_revperiod r
                  WHERE r.regisno = org AND r.revyear = yr AND r.description = dsc
                    AND r.revid <> id LIMIT 1;
    RETURN;
  END IF;
  IF kv_in_use('kv_revperiod', ARRAY['regisno', 'revyear', 'revid'],
               ARRAY[org::text, yr::text, id::text]) THEN
    RETURN NEXT ARRAY[id::text];
  END IF;
END $$;

-- The write of a period (organisation, year, id, description, stored start, stored end,
-- start, end, expiry, mode).  The stored dates are the ones the period had when the screen
-- loaded it; they are accepted and not used.  Dates are day/month/year texts.  An Update
-- takes the period's turn (organisation, year, id; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelrevisiontype', '{org,int,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelRevisionType(p_org text, p_year text, p_id text,
    p_desc text, p_oldstart text, p_oldend text, p_start text, p_end text, p_expiry text,
    p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelrevisiontype');
DECLARE
  org  citext := kv_arg_text(p_org)::citext;
  yr   integer := kv_arg_int(p_year, 'The year');
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  id   text := kv_arg_req(p_id, 10, 'The revision id');
  dsc  text;
  sd   date;
  ed   date;
  xd   date;
  n    integer;
BEGIN
  IF yr IS NULL THEN
    RAISE EXCEPTION 'The year is required' USING ERRCODE = '22023';
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_revperiod WHERE regisno = org AND revyear = yr AND revid = id::citext;
  ELSE
    dsc := kv_arg_req(p_desc, 50, 'The description');
    sd := kv_arg_date(p_start, 'The start date');
    ed := kv_arg_date(p_end, 'The end date');
    xd := kv_arg_date(p_expiry, 'The expiry date');
    IF sd IS NULL OR ed IS NULL OR xd IS NULL THEN
      RAISE EXCEPTION 'The start, end and expiry dates are required' USING ERRCODE = '22023';
    END IF;
    IF mode = 'UPD' THEN
      PERFORM kv_take_turn('sp_kv_insupddelrevisiontype', ARRAY[org::text, yr::text, id]);
    END IF;
    IF mode = 'ADD' THEN
      INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate)
      VALUES (org, yr, id, dsc, sd, ed, xd);
      RETURN;
    END IF;
    UPDATE kv_revperiod SET description = dsc, startdate = sd, enddate = ed, expdate = xd
     WHERE regisno = org AND revyear = yr AND revid = id::citext;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The revision period "%" of % no longer exists.', id, yr USING ERRCODE = 'P0002';
  END IF;
END $$;
