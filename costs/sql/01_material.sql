-- Course materials: their select kinds, the check and the write; the materials of a run.

-- An amount as the screens show it: two decimals, no thousands separator.
CREATE OR REPLACE FUNCTION kv_fmt_money(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(n, 'FM999999999990.00') $$;

-- Kinds:
--   ALL                    list grid: delete mark ('0'), material id, description
--   ID / NAME              key = typed prefix + "%": matching ids / descriptions
--   IDDETAIL / NAMEDETAIL  one material: id, description, price, remark
CREATE OR REPLACE FUNCTION sp_kv_selMaterial(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selmaterial');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL']);
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', materialid::text, description::text]
      FROM kv_coursematerial WHERE regisno = org ORDER BY materialid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[materialid::text] FROM kv_coursematerial
     WHERE regisno = org AND materialid LIKE kv_typed_prefix(p_key)::citext ORDER BY materialid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[description::text] FROM kv_coursematerial
     WHERE regisno = org AND description LIKE kv_typed_prefix(p_key)::citext ORDER BY description;
  ELSE
    RETURN QUERY SELECT ARRAY[materialid::text, description::text, kv_fmt_money(price), remark]
      FROM kv_coursematerial
     WHERE regisno = org
       AND CASE WHEN kind = 'IDDETAIL' THEN materialid ELSE description END = kv_arg_text(p_key)::citext
     ORDER BY materialid;
  END CASE;
END $$;

-- The one check rule (db/CHECKS.md): a material on a run is in use.
CREATE OR REPLACE FUNCTION sp_kv_chkMaterial(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkmaterial');
  SELECT * FROM kv_master_chk('kv_coursematerial', 'materialid', p_regisno, p_id, p_desc, p_mode)
$$;

-- Write: ADD inserts, UPD changes description, price and remark, DEL deletes (the keys refuse
-- a material on a run).  Id (10) and description (50) required, the price an amount, the
-- remark at most 20 characters as sent; a material that is not there for UPD or DEL raises P0002.
-- An Update takes the material's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelmaterialtype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelMaterialType(p_regisno text, p_id text, p_desc text,
                                                       p_price text, p_remark text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelmaterialtype');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  id   text := kv_arg_req(p_id, 10, 'The material id');
  dsc  text;
  prc  numeric;
  rmk  text;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_coursematerial WHERE regisno = org AND materialid = id::citext;
  ELSE
    dsc := kv_arg_req(p_desc, 50, 'The description');
    prc := kv_arg_amount(p_price, 'The price', 12, 2);
    rmk := kv_arg_raw(p_remark, 20, 'The remark');
    IF mode = 'UPD' THEN
      PERFORM kv_take_turn('sp_kv_insupddelmaterialtype', ARRAY[org::text, id]);
    END IF;
    IF mode = 'ADD' THEN
      INSERT INTO kv_coursematerial (regisno, materialid, description, price, remark)
      VALUES (org, id, dsc, prc, rmk);
      RETURN;
    END IF;
    UPDATE kv_coursematerial SET description = dsc, price = prc, remark = rmk
     WHERE regisno = org AND materialid = id::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The material "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;

-- The start date of an existing run of a course; a blank date raises 22023, a run that does
-- not exist P0002.
CREATE OR REPLACE FUNCTION kv_cost_run(p_org citext, p_course citext, p_start text)
RETURNS date LANGUAGE plpgsql STABLE AS $$
DECLARE st date := kv_run_start(p_start);
BEGIN
  IF st IS NULL THEN
    RAISE EXCEPTION 'The run''s start date is required' USING ERRCODE = '22023';
  END IF;
  PERFORM 1 FROM kv_courseschedule WHERE regisno = p_org AND courseid = p_course AND datestart = st;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The run of course "%" starting % does not exist.', p_course, kv_fmt_date(st)
      USING ERRCODE = 'P0002';
  END IF;
  RETURN st;
END $$;

-- The materials of a run as items (the description, the id in the last 10 characters):
-- 'A' the organisation's materials not on the run, 'S' those on it.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpMaterialCourse(p_regisno text, p_course text, p_start text,
                                                      p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrpmaterialcourse');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
  kind   text := kv_arg_mode(p_kind, ARRAY['A', 'S']);
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_r(m.description::text, m.materialid::text, 10)]
      FROM kv_coursematerial m
     WHERE m.regisno = org
       AND EXISTS (SELECT 1 FROM kv_grpmaterialcourse g
                    WHERE g.regisno = org AND g.courseid = course AND g.datestart = st
                      AND g.materialid = m.materialid) = (kind = 'S')
     ORDER BY m.description, m.materialid;
END $$;

-- The replace-all save of a run's materials: 'DEL' with an empty material locks the run and
-- removes every material of it ('DEL' with a material removes that one); 'UPD' adds one.
-- Each first takes the run's turn of its materials (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpmatcourse', '{org,code,run}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpMatCourse(p_regisno text, p_course text, p_start text,
                                                       p_material text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpmatcourse');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  st     date := kv_cost_run(org, course, p_start);
  mat    citext := kv_arg_text(p_material);
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrpmatcourse', ARRAY[org::text, course::text, p_start]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_courseschedule', ARRAY['regisno', 'courseid', 'datestart'],
                          ARRAY[org::text, course::text, st::text], 'The run');
    DELETE FROM kv_grpmaterialcourse
     WHERE regisno = org AND courseid = course AND datestart = st AND (mat = '' OR materialid = mat);
    RETURN;
  END IF;
  SELECT materialid INTO mat FROM kv_coursematerial WHERE regisno = org AND materialid = mat;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The material "%" does not exist.', kv_arg_text(p_material) USING ERRCODE = 'P0002';
  END IF;
  INSERT INTO kv_grpmaterialcourse (regisno, courseid, datestart, materialid)
  SELECT r.regisno, r.courseid, r.datestart, mat FROM kv_courseschedule r
   WHERE r.regisno = org AND r.courseid = course AND r.datestart = st;
END $$;

-- Data of the material listing (coursematerial.rpt): one row per material.
CREATE OR REPLACE FUNCTION kv_rpt_coursematerial()
RETURNS TABLE (regisno text, orgname text, materialid text, description text, price numeric, remark text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_coursematerial');
  SELECT m.regisno::text, coalesce(o.orgname, '')::text, m.materialid::text, m.description::text,
         m.price, m.remark
    FROM kv_coursematerial m
    LEFT JOIN ox_organisation o ON o.regisno = m.regisno
   ORDER BY m.regisno, m.materialid
$$;
