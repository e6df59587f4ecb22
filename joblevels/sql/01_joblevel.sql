-- Job levels: their select kinds, the check and the write.

-- Kinds:
--   ALL                    list grid: delete mark ('0'), level id, description
--   ID / NAME              key = typed prefix + "%": matching ids / descriptions
--   IDDETAIL / NAMEDETAIL  one level: level id, description
--   IDDESC                 every level as an item: the description, the id in the last 10 characters
CREATE OR REPLACE FUNCTION sp_kv_selJobLevel(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seljoblevel');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL', 'IDDESC']);
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', levelid::text, description::text]
      FROM kv_joblevel WHERE regisno = org ORDER BY levelid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[levelid::text] FROM kv_joblevel
     WHERE regisno = org AND levelid LIKE kv_typed_prefix(p_key)::citext ORDER BY levelid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[description::text] FROM kv_joblevel
     WHERE regisno = org AND description LIKE kv_typed_prefix(p_key)::citext
     ORDER BY description;
  WHEN 'IDDETAIL', 'NAMEDETAIL' THEN
    RETURN QUERY SELECT ARRAY[levelid::text, description::text] FROM kv_joblevel
     WHERE regisno = org
       AND CASE WHEN kind = 'IDDETAIL' THEN levelid = kv_arg_text(p_key)::citext
                ELSE description = kv_arg_text(p_key)::citext END
     ORDER BY levelid;
  WHEN 'IDDESC' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(description::text, levelid::text, 10)]
      FROM kv_joblevel WHERE regisno = org ORDER BY description, levelid;
  END CASE;
END $$;

-- The one check rule (db/CHECKS.md); besides, the all-levels code is never a level id, so
-- adding it is answered like an existing id.
CREATE OR REPLACE FUNCTION sp_kv_chkJobLevel(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkjoblevel');
BEGIN
  IF kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']) = 'ADD'
     AND kv_arg_text(p_id)::citext = '~~ALL~~' THEN
    RETURN NEXT ARRAY[kv_arg_text(p_id)];
    RETURN;
  END IF;
  RETURN QUERY SELECT * FROM kv_master_chk('kv_joblevel', 'levelid', p_regisno, p_id, p_desc, p_mode);
END $$;

-- Write: ADD inserts, UPD changes the description, DEL deletes (the keys refuse a level in
-- use).  An id of up to 10 and a description of up to 50 characters, both required; a level
-- that is not there for UPD or DEL raises P0002.  An Update takes the level's turn
-- (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelleveltype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelLevelType(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelleveltype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  id   text := kv_arg_req(p_id, 10, 'The job level id');
  dsc  text;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_joblevel WHERE regisno = org AND levelid = id::citext;
  ELSE
    dsc := kv_arg_req(p_desc, 50, 'The description');
    IF mode = 'ADD' THEN
      IF id::citext = '~~ALL~~' THEN
        RAISE EXCEPTION 'The id "%" stands for all job levels.', id USING ERRCODE = '22023';
      END IF;
      INSERT INTO kv_joblevel (regisno, levelid, description) VALUES (org, id, dsc);
      RETURN;
    END IF;
    PERFORM kv_take_turn('sp_kv_insupddelleveltype', ARRAY[org::text, id]);
    UPDATE kv_joblevel SET description = dsc WHERE regisno = org AND levelid = id::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The job level "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;

-- Data of the job level listing (joblevel.rpt): one row per level.
CREATE OR REPLACE FUNCTION kv_rpt_joblevel()
RETURNS TABLE (regisno text, orgname text, levelid text, description text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_joblevel');
  SELECT l.regisno::text, coalesce(o.orgname, '')::text, l.levelid::text, l.description::text
    FROM kv_joblevel l
    LEFT JOIN ox_organisation o ON o.regisno = l.regisno
   ORDER BY l.regisno, l.levelid
$$;
