-- Positions: the master list, the sub competencies each position requires with their
-- required scores, and the score limits per position and sub competency.

CREATE OR REPLACE FUNCTION sp_kv_selPosition(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selposition');
DECLARE
  org  text := kv_arg_text(p_org);
  kind text := upper(kv_arg_text(p_kind));
BEGIN
  IF kind = 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', positionid::text, description::text, remark]
      FROM kv_position WHERE regisno = org::citext ORDER BY positionid;
  ELSIF kind IN ('IDDETAIL', 'NAMEDETAIL') THEN
    RETURN QUERY SELECT ARRAY[positionid::text, description::text, remark, status]
      FROM kv_position WHERE regisno = org::citext
       AND CASE WHEN kind = 'IDDETAIL' THEN positionid ELSE description END
           = kv_arg_text(p_key)::citext;
  ELSIF kind IN ('ID', 'NAME') THEN
    RETURN QUERY SELECT * FROM kv_master_sel('kv_position', 'positionid', org, p_key, kind);
  ELSE
    RAISE EXCEPTION 'kind "%" is not known to the position select', kv_arg_text(p_kind)
      USING ERRCODE = '22023';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_chkPosition(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkposition');
  SELECT * FROM kv_master_chk('kv_position', 'positionid', p_org, p_id, p_desc, p_mode) $$;

-- ADD inserts, UPD changes description, remark and status, DEL deletes the position with
-- its structures and limits.  A position that is not there for UPD or DEL raises P0002.  An
-- Update takes the position's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelposition', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelPosition(p_org text, p_id text, p_desc text,
                                                   p_remark text, p_status text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelposition');
DECLARE
  org  text := kv_arg_text(p_org);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  id   text := kv_arg_text(p_id);
  dsc  text;
  rmk  text;
  st   text;
  n    integer;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_position WHERE regisno = org::citext AND positionid = id::citext;
  ELSE
    id := kv_arg_req(p_id, 10, 'The position id');
    dsc := kv_arg_req(p_desc, 50, 'The description');
    rmk := kv_arg_len(p_remark, 20, 'The remark');
    st := kv_fmt_flag(kv_arg_flag(p_status, 'status'));
    IF mode = 'UPD' THEN
      PERFORM kv_take_turn('sp_kv_insupddelposition', ARRAY[org, id]);
    END IF;
    IF mode = 'ADD' THEN
      INSERT INTO kv_position (regisno, positionid, description, remark, status)
      VALUES (org, id, dsc, rmk, st);
      RETURN;
    END IF;
    UPDATE kv_position SET description = dsc, remark = rmk, status = st
     WHERE regisno = org::citext AND positionid = id::citext;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The position "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;

-- A required or limit score: a whole number from 0 to 100.
CREATE OR REPLACE FUNCTION kv_pos_score(p text, what text DEFAULT 'The score') RETURNS smallint
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n integer := kv_arg_int(p, what);
BEGIN
  IF n IS NULL OR n < 0 OR n > 100 THEN
    RAISE EXCEPTION '% "%" is not a whole number from 0 to 100', what, kv_arg_text(p)
      USING ERRCODE = '22023';
  END IF;
  RETURN n;
END $$;

-- Structures of a position:
--   AVAILABLE  active sub competencies the position does not require, as items
--   SELECTED   required ones: description, the score in the 10 characters before the code,
--              the code in the last 10
--   SCORE      required ones: the description with the code in the last 10, the score
CREATE OR REPLACE FUNCTION sp_kv_SelGrpPositionComp(p_org text, p_pos text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrppositioncomp');
DECLARE
  org  text := kv_arg_text(p_org);
  pos  text := kv_arg_text(p_pos);
  mode text := kv_arg_mode(p_mode, ARRAY['AVAILABLE', 'SELECTED', 'SCORE']);
BEGIN
  IF mode = 'AVAILABLE' THEN
    RETURN QUERY SELECT ARRAY[s.description::text || lpad('', 10) || lpad(s.comsubid::text, 10)]
      FROM kv_competencysub s
     WHERE s.regisno = org::citext AND s.status = '1'
       AND NOT EXISTS (SELECT 1 FROM kv_positioncomp c WHERE c.regisno = s.regisno
                          AND c.positionid = pos::citext AND c.comsubid = s.comsubid)
     ORDER BY s.description;
  ELSIF mode = 'SELECTED' THEN
    RETURN QUERY SELECT ARRAY[s.description::text || lpad(c.score::text, 10)
                              || lpad(s.comsubid::text, 10)]
      FROM kv_positioncomp c JOIN kv_competencysub s USING (regisno, comsubid)
     WHERE c.regisno = org::citext AND c.positionid = pos::citext
     ORDER BY s.description;
  ELSE
    RETURN QUERY SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10), c.score::text]
      FROM kv_positioncomp c JOIN kv_competencysub s USING (regisno, comsubid)
     WHERE c.regisno = org::citext AND c.positionid = pos::citext
     ORDER BY s.description;
  END IF;
END $$;

-- DEL removes every structure of the position (locking the position first, db/CHECKS.md);
-- UPD adds one structure with its score; UPDSCORE sets the score of a required structure
-- (a structure no longer required raises P0002).  Each first takes the position's turn of its
-- structures (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrppositioncomp', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpPositionComp(p_org text, p_pos text, p_sub text,
                                                          p_score text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrppositioncomp');
DECLARE
  org  text := kv_arg_text(p_org);
  pos  text := kv_arg_text(p_pos);
  sub  text := kv_arg_text(p_sub);
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD', 'UPDSCORE']);
  n    integer;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrppositioncomp', ARRAY[org, pos]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_position', ARRAY['regisno', 'positionid'], ARRAY[org, pos], 'The position');
    DELETE FROM kv_positioncomp WHERE regisno = org::citext AND positionid = pos::citext;
  ELSIF mode = 'UPD' THEN
    INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score)
    VALUES (org, pos, kv_arg_req(p_sub, 10, 'The sub competency'), kv_pos_score(p_score));
  ELSE
    UPDATE kv_positioncomp SET score = kv_pos_score(p_score)
     WHERE regisno = org::citext AND positionid = pos::citext AND comsubid = sub::citext;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
      RAISE EXCEPTION 'The sub competency "%" is no longer required by the position.', sub
        USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;

-- Score limits:
--   POSITION  the organisation's positions as items (code in the last 10)
--   COMP      the position's required sub competencies as items
--   DETAIL    '0', item of the sub competency (or of every structure), score, two flags
CREATE OR REPLACE FUNCTION sp_kv_selCompScore(p_org text, p_pos text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selcompscore');
DECLARE
  org  text := kv_arg_text(p_org);
  pos  text := kv_arg_text(p_pos);
  mode text := kv_arg_mode(p_mode, ARRAY['POSITION', 'COMP', 'DETAIL']);
BEGIN
  IF mode = 'POSITION' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(description::text, positionid::text, 10)]
      FROM kv_position WHERE regisno = org::citext ORDER BY description;
  ELSIF mode = 'COMP' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10)]
      FROM kv_positioncomp c JOIN kv_competencysub s USING (regisno, comsubid)
     WHERE c.regisno = org::citext AND c.positionid = pos::citext ORDER BY s.description;
  ELSE
    RETURN QUERY SELECT ARRAY['0',
        kv_item_r(coalesce(s.description::text,
                           (SELECT r.reftext FROM ox_reference r
                             WHERE r.reftype = 'ALLCOMPETENCY' AND r.refcode = m.comsubid
                             ORDER BY r.langcode LIMIT 1), m.comsubid::text), m.comsubid::text, 10),
        m.score::text, kv_fmt_flag(m.training), kv_fmt_flag(m.performance)]
      FROM kv_compminscore m
      LEFT JOIN kv_competencysub s ON s.regisno = m.regisno AND s.comsubid = m.subref
     WHERE m.regisno = org::citext AND m.positionid = pos::citext
     ORDER BY m.subref NULLS FIRST, s.description, m.score;
  END IF;
END $$;

-- The check of db/CHECKS.md: ADD refuses a limit that exists (position, sub competency,
-- score); UPD refuses moving a limit onto another that exists.
CREATE OR REPLACE FUNCTION sp_kv_chkCompScore(p_org text, p_pos text, p_sub text, p_old text,
                                              p_score text, p_training text, p_perf text,
                                              p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkcompscore');
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  sc   integer := kv_pos_score(p_score);
BEGIN
  IF mode = 'DEL' OR (mode = 'UPD' AND kv_arg_int(p_old, 'The loaded score') = sc) THEN
    RETURN;
  END IF;
  RETURN QUERY SELECT ARRAY[comsubid::text] FROM kv_compminscore
   WHERE regisno = kv_arg_text(p_org)::citext AND positionid = kv_arg_text(p_pos)::citext
     AND comsubid = kv_arg_text(p_sub)::citext AND score = sc;
END $$;

-- ADD inserts a limit (the loaded score is not read); UPD finds the limit by its loaded
-- score and sets score and flags; DEL deletes the limit of that score.  Each first takes the
-- position's turn of its limits (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcompscore', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelCompScore(p_org text, p_pos text, p_sub text, p_old text,
                                                    p_score text, p_training text, p_perf text,
                                                    p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcompscore');
DECLARE
  org  text := kv_arg_text(p_org);
  pos  text := kv_arg_text(p_pos);
  sub  text := kv_arg_req(p_sub, 10, 'The sub competency');
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  sc   smallint := kv_pos_score(p_score);
  n    integer;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelcompscore', ARRAY[org, pos]);
  IF mode = 'ADD' THEN
    INSERT INTO kv_compminscore (regisno, positionid, comsubid, score, training, performance)
    VALUES (org, pos, sub, sc, kv_arg_flag(p_training, 'training'), kv_arg_flag(p_perf, 'performance'));
    RETURN;
  ELSIF mode = 'UPD' THEN
    UPDATE kv_compminscore SET score = sc, training = kv_arg_flag(p_training, 'training'),
           performance = kv_arg_flag(p_perf, 'performance')
     WHERE regisno = org::citext AND positionid = pos::citext AND comsubid = sub::citext
       AND score = kv_pos_score(p_old, 'The loaded score');
  ELSE
    DELETE FROM kv_compminscore
     WHERE regisno = org::citext AND positionid = pos::citext AND comsubid = sub::citext
       AND score = sc;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The score limit "%" no longer exists.', sub USING ERRCODE = 'P0002';
  END IF;
END $$;
