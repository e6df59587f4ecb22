-- Score levels (the rating scale) and their order.

-- The levels of an organisation with their score: the rank of the place, 1 the lowest and
-- the number of levels the highest, whatever gaps deletes have left.
CREATE OR REPLACE FUNCTION kv_scorelevel_ranked(p_org text)
RETURNS TABLE (levelid text, description text, training boolean, perfmgt boolean, score bigint)
LANGUAGE sql STABLE AS $$
  SELECT s.levelid::text, s.description::text, s.training, s.perfmgt,
         row_number() OVER (ORDER BY s.pending, s.place, s.levelid)
    FROM kv_scorelevel s WHERE s.regisno = kv_arg_text(p_org)::citext $$;

-- Select of the score levels of an organisation.
--   ALL            '0' (delete tick), id, description, training, performance mgt, score
--   ID / NAME      column 1 the id / description, for a typed prefix
--   IDDETAIL       id, description, training flag, performance-mgt flag ('1'/'0')
--   NAMEDETAIL     the same, found by description
--   SCORELEVEL, LEVEL  an item (description, id in the last 10 characters), lowest first
--   COUNTSCORE     the number of levels; no row when there are none
--   SCORE          score, training flag, performance-mgt flag of the level named by the key
CREATE OR REPLACE FUNCTION sp_kv_selScoreLevel(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selscorelevel');
DECLARE
  org  text := kv_arg_text(p_org);
  kind text := upper(kv_arg_text(p_kind));
  n    bigint;
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', r.levelid, r.description,
                              CASE WHEN r.training THEN 'Yes' ELSE 'No' END,
                              CASE WHEN r.perfmgt THEN 'Yes' ELSE 'No' END, r.score::text]
                   FROM kv_scorelevel_ranked(org) r ORDER BY r.score;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[s.levelid::text] FROM kv_scorelevel s
                  WHERE s.regisno = org::citext AND s.levelid LIKE kv_typed_prefix(p_key)::citext
                  ORDER BY s.levelid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[s.description::text] FROM kv_scorelevel s
                  WHERE s.regisno = org::citext
                    AND s.description LIKE kv_typed_prefix(p_key)::citext
                  ORDER BY s.description;
  WHEN 'IDDETAIL', 'NAMEDETAIL' THEN
    RETURN QUERY SELECT ARRAY[s.levelid::text, s.description::text,
                              kv_fmt_flag(s.training), kv_fmt_flag(s.perfmgt)]
                   FROM kv_scorelevel s
                  WHERE s.regisno = org::citext
                    AND CASE kind WHEN 'IDDETAIL' THEN s.levelid ELSE s.description END
                        = kv_arg_text(p_key)::citext;
  WHEN 'SCORELEVEL', 'LEVEL' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(r.description, r.levelid, 10)]
                   FROM kv_scorelevel_ranked(org) r ORDER BY r.score;
  WHEN 'COUNTSCORE' THEN
    SELECT count(*) INTO n FROM kv_scorelevel s WHERE s.regisno = org::citext;
    IF n > 0 THEN RETURN NEXT ARRAY[n::text]; END IF;
  WHEN 'SCORE' THEN
    RETURN QUERY SELECT ARRAY[r.score::text, kv_fmt_flag(r.training), kv_fmt_flag(r.perfmgt)]
                   FROM kv_scorelevel_ranked(org) r
                  WHERE r.levelid::citext = kv_arg_text(p_key)::citext;
  ELSE
    RAISE EXCEPTION 'kind "%" is not known to the score level select', kv_arg_text(p_kind)
      USING ERRCODE = '22023';
  END CASE;
END $$;

-- The check of db/CHECKS.md.
CREATE OR REPLACE FUNCTION sp_kv_chkScoreLevel(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkscorelevel');
  SELECT * FROM kv_master_chk('kv_scorelevel', 'levelid', p_org, p_id, p_desc, p_mode) $$;

-- The write of a score level (the fourth argument is unused, always 0 from the client).
--   ADD         a new level, on top of the scale
--   UPD         description and flags
--   DEL         the level
--   UPDALL      starts a new order: every level of the organisation waits for its place
--   CHANGESORT  gives the named level the next place of the new order
-- Flags change only on ADD and UPD.  UPD, DEL and CHANGESORT of a missing level raise P0002.
-- Every mode first takes the turn of the organisation's scale, held until the transaction ends:
-- an order save (UPDALL, then a CHANGESORT per level, in one transaction) and each ADD, UPD and
-- DEL of its levels follow one another, whatever the levels' ids.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelsetscorelevel', '{org}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelSetScoreLevel(p_org text, p_id text, p_desc text,
    p_unused text, p_training text, p_perfmgt text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelsetscorelevel');
DECLARE
  org  text := kv_arg_text(p_org);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL', 'UPDALL', 'CHANGESORT']);
  id   text;
  dsc  text;
  n    integer;
BEGIN
  IF mode <> 'UPDALL' THEN
    id := kv_arg_req(p_id, 10, 'The score level id');
  END IF;
  IF mode IN ('ADD', 'UPD') THEN
    dsc := kv_arg_req(p_desc, 50, 'The description');
  END IF;
  -- The scale's turn (db/sql/08_save_turn.sql), not a lock on its levels' rows, so a save
  -- waiting for it holds no level, whatever a level's id, and appraisals naming the levels are
  -- not held up (db/CHECKS.md).  It is the turn the screens' saves take before they compare
  -- (the order, a level's record), and it comes before anything reads the levels: each
  -- statement below sees what the save that held the turn before committed, so a level added
  -- while an order save runs waits for it and lands on top, never below the levels that save
  -- places.
  PERFORM kv_take_turn('sp_kv_insupddelsetscorelevel', ARRAY[org]);
  IF mode = 'UPDALL' THEN
    UPDATE kv_scorelevel SET pending = true WHERE regisno = org::citext;
    RETURN;
  ELSIF mode = 'ADD' THEN
    INSERT INTO kv_scorelevel (regisno, levelid, description, training, perfmgt, place)
    SELECT org, id, dsc, kv_arg_flag(p_training, 'training flag'),
           kv_arg_flag(p_perfmgt, 'performance-management flag'), coalesce(max(place), 0) + 1
      FROM kv_scorelevel WHERE regisno = org::citext;
    RETURN;
  ELSIF mode = 'UPD' THEN
    UPDATE kv_scorelevel SET description = dsc,
           training = kv_arg_flag(p_training, 'training flag'),
           perfmgt = kv_arg_flag(p_perfmgt, 'performance-management flag')
     WHERE regisno = org::citext AND levelid = id::citext;
  ELSIF mode = 'DEL' THEN
    DELETE FROM kv_scorelevel WHERE regisno = org::citext AND levelid = id::citext;
  ELSE
    UPDATE kv_scorelevel
       SET pending = false,
           place = (SELECT coalesce(max(place), 0) + 1 FROM kv_scorelevel
                     WHERE regisno = org::citext AND NOT pending)
     WHERE regisno = org::citext AND levelid = id::citext;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The score level "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;
