-- Main and sub competencies: two simple master lists served by the shared kv_master_*
-- routines (courses/sql/02_skill_cert.sql).

CREATE OR REPLACE FUNCTION sp_kv_selCompFrame(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selcompframe');
  SELECT * FROM kv_master_sel('kv_competencymain', 'commainid', p_org, p_key, p_kind) $$;
CREATE OR REPLACE FUNCTION sp_kv_chkCompetency(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkcompetency');
  SELECT * FROM kv_master_chk('kv_competencymain', 'commainid', p_org, p_id, p_desc, p_mode) $$;
-- The Update of a main or sub competency takes the record's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcompetencytype', '{org,code}'),
                                               ('sp_kv_insupddelcompsubtype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCompetencyType(p_org text, p_id text, p_desc text,
                                                         p_status text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddelcompetencytype');
  SELECT kv_master_write('kv_competencymain', 'commainid', p_org, p_id, p_desc, p_status, p_mode,
                         'sp_kv_insupddelcompetencytype') $$;

CREATE OR REPLACE FUNCTION sp_kv_selCompStructure(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selcompstructure');
  SELECT * FROM kv_master_sel('kv_competencysub', 'comsubid', p_org, p_key, p_kind) $$;
CREATE OR REPLACE FUNCTION sp_kv_chkCompetencySub(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkcompetencysub');
  SELECT * FROM kv_master_chk('kv_competencysub', 'comsubid', p_org, p_id, p_desc, p_mode) $$;
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCompSubType(p_org text, p_id text, p_desc text,
                                                      p_status text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddelcompsubtype');
  SELECT kv_master_write('kv_competencysub', 'comsubid', p_org, p_id, p_desc, p_status, p_mode,
                         'sp_kv_insupddelcompsubtype') $$;

-- The replace-all saves of the groupings lock their owner with the shared kv_lock_owner
-- (db/CHECKS.md), which holds up no row that merely refers to it.
DROP FUNCTION IF EXISTS kv_comp_lock(regclass, text, text, text, text);

-- An organisation level word: ORG, DIV, DEPT or SEC; anything else raises.
CREATE OR REPLACE FUNCTION kv_comp_level(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT kv_arg_mode(p, ARRAY['ORG', 'DIV', 'DEPT', 'SEC']) $$;

-- The units of a level of an organisation as items (name, code in the last 10 characters).
CREATE OR REPLACE FUNCTION kv_comp_units(p_org text, p_level text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_item_r(u.name, u.code::text, 10)] FROM (
    SELECT divname, divcode FROM yv_division WHERE p_level = 'DIV' AND regisno = p_org::citext
    UNION ALL
    SELECT deptname, deptcode FROM yv_department WHERE p_level = 'DEPT' AND regisno = p_org::citext
    UNION ALL
    SELECT sectionname, sectioncode FROM yv_section WHERE p_level = 'SEC' AND regisno = p_org::citext
  ) u(name, code)
  ORDER BY u.name, u.code $$;

-- The group id a write stores for a level and unit: '' for ORG, else a unit of that level
-- of the organisation.  A missing unit, a unit for ORG or an unknown unit raises.
CREATE OR REPLACE FUNCTION kv_comp_unit(p_org text, p_level text, p_unit text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  unit  text := kv_arg_text(p_unit);
  found boolean;
BEGIN
  IF p_level = 'ORG' THEN
    IF unit <> '' THEN
      RAISE EXCEPTION 'The level ORG has no unit ("%").', unit USING ERRCODE = '22023';
    END IF;
    RETURN '';
  END IF;
  IF unit = '' THEN
    RAISE EXCEPTION 'A unit of the level % is required.', p_level USING ERRCODE = '22023';
  END IF;
  found := CASE p_level
    WHEN 'DIV' THEN EXISTS (SELECT 1 FROM yv_division
                             WHERE regisno = p_org::citext AND divcode = unit::citext)
    WHEN 'DEPT' THEN EXISTS (SELECT 1 FROM yv_department
                              WHERE regisno = p_org::citext AND deptcode = unit::citext)
    ELSE EXISTS (SELECT 1 FROM yv_section WHERE regisno = p_org::citext AND sectioncode = unit::citext)
  END;
  IF NOT found THEN
    RAISE EXCEPTION '"%" is not a unit of the level % of the organisation.', unit, p_level
      USING ERRCODE = 'P0002';
  END IF;
  RETURN unit;
END $$;

-- Whether a select's level and unit name a set that can hold rows: a known level, and a
-- unit for every level but ORG.
CREATE OR REPLACE FUNCTION kv_comp_key_ok(p_level text, p_unit text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_level = 'ORG' THEN p_unit = ''
              WHEN p_level IN ('DIV', 'DEPT', 'SEC') THEN p_unit <> ''
              ELSE false END $$;
