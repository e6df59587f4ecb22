-- Trainer evaluation items: their select kinds, the check and the write; the item listing.

-- Kinds:
--   ALL                    list grid: delete mark ('0'), item id, description
--   ID / NAME              key = typed prefix + "%": matching ids / descriptions
--   IDDETAIL / NAMEDETAIL  one item: id, description
--   IDDESC                 the items as choices: the description, the id in the last 10 characters
CREATE OR REPLACE FUNCTION sp_kv_selTrainerItem(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltraineritem');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL', 'IDDESC']);
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', evaluateid::text, description::text]
      FROM kv_trainerevaluateitem WHERE regisno = org ORDER BY evaluateid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[evaluateid::text] FROM kv_trainerevaluateitem
     WHERE regisno = org AND evaluateid LIKE kv_typed_prefix(p_key)::citext ORDER BY evaluateid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[description::text] FROM kv_trainerevaluateitem
     WHERE regisno = org AND description LIKE kv_typed_prefix(p_key)::citext ORDER BY description;
  WHEN 'IDDESC' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(rpad(description::text, 50), evaluateid::text, 10)]
      FROM kv_trainerevaluateitem WHERE regisno = org ORDER BY description, evaluateid;
  ELSE
    RETURN QUERY SELECT ARRAY[evaluateid::text, description::text]
      FROM kv_trainerevaluateitem
     WHERE regisno = org
       AND CASE WHEN kind = 'IDDETAIL' THEN evaluateid ELSE description END = kv_arg_text(p_key)::citext
     ORDER BY evaluateid;
  END CASE;
END $$;

-- The one check rule (db/CHECKS.md): an item named by a trainer's rating is in use.
CREATE OR REPLACE FUNCTION sp_kv_chkTrainerItem(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chktraineritem');
  SELECT * FROM kv_master_chk('kv_trainerevaluateitem', 'evaluateid', p_regisno, p_id, p_desc, p_mode)
$$;

-- Write: ADD inserts, UPD changes the description, DEL deletes (the keys refuse an item that
-- ratings name).  Id (10) and description (50) required; an item that is not there for UPD
-- or DEL raises P0002.  An Update takes the item's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelevaluationtype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelEvaluationType(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelevaluationtype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  id   text := kv_arg_req(p_id, 10, 'The item id');
  dsc  text;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_trainerevaluateitem WHERE regisno = org AND evaluateid = id::citext;
  ELSE
    dsc := kv_arg_req(p_desc, 50, 'The description');
    IF mode = 'UPD' THEN
      PERFORM kv_take_turn('sp_kv_insupddelevaluationtype', ARRAY[org::text, id]);
    END IF;
    IF mode = 'ADD' THEN
      INSERT INTO kv_trainerevaluateitem (regisno, evaluateid, description) VALUES (org, id, dsc);
      RETURN;
    END IF;
    UPDATE kv_trainerevaluateitem SET description = dsc WHERE regisno = org AND evaluateid = id::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The evaluation item "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;

-- Data of the item listing (trainerevaluateitem.rpt): one row per item.
CREATE OR REPLACE FUNCTION kv_rpt_trainerevaluateitem()
RETURNS TABLE (regisno text, orgname text, evaluateid text, description text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_trainerevaluateitem');
  SELECT i.regisno::text, coalesce(o.orgname, '')::text, i.evaluateid::text, i.description::text
    FROM kv_trainerevaluateitem i
    LEFT JOIN ox_organisation o ON o.regisno = i.regisno
   ORDER BY i.regisno, i.evaluateid
$$;
