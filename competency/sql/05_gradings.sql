-- Grading texts: what a sub competency demands at a job level, for the whole organisation
-- (level type ORG, unit "~~") or for one unit of a level type.

-- The unit a grading of the level type stores: "~~" for ORG, else a unit of that type.
CREATE OR REPLACE FUNCTION kv_grade_unit(p_org text, p_type text, p_unit text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN kv_comp_level(p_type) = 'ORG' THEN '~~'
              ELSE kv_comp_unit(p_org, kv_comp_level(p_type), p_unit) END $$;

-- Select of the gradings (organisation, level type, unit, job level, sub competency, mode).
--   ALL               '0' (delete tick), job level item, sub competency item (codes in the last
--                     10 characters) of the unit's gradings
--   ID                job level id, sub competency id and the description of one grading
--   DIV, DEPT, SEC    the units of that kind of the organisation as items
CREATE OR REPLACE FUNCTION sp_kv_selCompGrading(p_org text, p_type text, p_unit text, p_level text,
                                                p_sub text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selcompgrading');
DECLARE
  org  citext := kv_arg_text(p_org)::citext;
  mode text := upper(kv_arg_text(p_mode));
  typ  text := upper(kv_arg_text(p_type));
  unit citext := CASE WHEN upper(kv_arg_text(p_type)) = 'ORG' THEN '~~' ELSE kv_arg_text(p_unit) END;
BEGIN
  IF mode IN ('DIV', 'DEPT', 'SEC') THEN
    RETURN QUERY SELECT * FROM kv_comp_units(org::text, mode);
  ELSIF mode = 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', kv_item_r(j.description::text, g.levelid::text, 10),
                              kv_item_r(s.description::text, g.comsubid::text, 10)]
                   FROM kv_levelcompgrade g
                   JOIN kv_joblevel j ON j.regisno = g.regisno AND j.levelid = g.levelid
                   JOIN kv_competencysub s ON s.regisno = g.regisno AND s.comsubid = g.comsubid
                  WHERE g.regisno = org AND g.leveltype = typ AND g.unitcode = unit
                  ORDER BY j.description, s.description;
  ELSIF mode = 'ID' THEN
    RETURN QUERY SELECT ARRAY[g.levelid::text, g.comsubid::text, g.description]
                   FROM kv_levelcompgrade g
                  WHERE g.regisno = org AND g.leveltype = typ AND g.unitcode = unit
                    AND g.levelid = kv_arg_text(p_level)::citext AND g.comsubid = kv_arg_text(p_sub)::citext;
  ELSE
    RAISE EXCEPTION 'mode "%" is not known to the grading select', kv_arg_text(p_mode)
      USING ERRCODE = '22023';
  END IF;
END $$;

-- The check: ADD of a grading that exists -> its competency (202); DEL of one anything
-- refers to -> its competency (210).
CREATE OR REPLACE FUNCTION sp_kv_chkLevelCompGrade(p_org text, p_type text, p_unit text, p_level text,
                                                   p_sub text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chklevelcompgrade');
DECLARE
  org  text := kv_arg_text(p_org);
  typ  text := kv_comp_level(upper(kv_arg_text(p_type)));
  unit text := CASE WHEN typ = 'ORG' THEN '~~' ELSE kv_arg_text(p_unit) END;
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
BEGIN
  IF mode = 'ADD' THEN
    RETURN QUERY SELECT ARRAY[g.comsubid::text] FROM kv_levelcompgrade g
                  WHERE g.regisno = org::citext AND g.leveltype = typ AND g.unitcode = unit::citext
                    AND g.levelid = kv_arg_text(p_level)::citext AND g.comsubid = kv_arg_text(p_sub)::citext;
  ELSIF mode = 'DEL' AND kv_in_use('kv_levelcompgrade',
        ARRAY['regisno', 'leveltype', 'unitcode', 'levelid', 'comsubid'],
        ARRAY[org, typ, unit, kv_arg_text(p_level), kv_arg_text(p_sub)]) THEN
    RETURN NEXT ARRAY[kv_arg_text(p_sub)];
  END IF;
END $$;

-- The write (organisation, level type, unit, job level, sub competency, description, mode).
-- The description is stored whole, as sent.  An Update takes the grading's turn (organisation,
-- level type, unit as stored: '~~' for ORG, job level, sub competency; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcompgradetype', '{org,code,code,code,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCompGradeType(p_org text, p_type text, p_unit text,
    p_level text, p_sub text, p_desc text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcompgradetype');
DECLARE
  org  text := kv_arg_text(p_org);
  typ  text := kv_comp_level(upper(kv_arg_text(p_type)));
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  unit text;
  lvl  text := kv_arg_req(p_level, 10, 'The job level');
  sub  text := kv_arg_req(p_sub, 10, 'The competency');
  n    integer;
BEGIN
  IF mode = 'ADD' THEN
    unit := kv_grade_unit(org, typ, p_unit);
    INSERT INTO kv_levelcompgrade (regisno, leveltype, unitcode, levelid, comsubid, description)
    VALUES (org, typ, unit, lvl, sub, coalesce(p_desc, ''));
    RETURN;
  END IF;
  unit := CASE WHEN typ = 'ORG' THEN '~~' ELSE kv_arg_text(p_unit) END;
  IF mode = 'UPD' THEN
    PERFORM kv_take_turn('sp_kv_insupddelcompgradetype', ARRAY[org, typ, unit, lvl, sub]);
    UPDATE kv_levelcompgrade SET description = coalesce(p_desc, '')
     WHERE regisno = org::citext AND leveltype = typ AND unitcode = unit::citext
       AND levelid = lvl::citext AND comsubid = sub::citext;
  ELSE
    DELETE FROM kv_levelcompgrade
     WHERE regisno = org::citext AND leveltype = typ AND unitcode = unit::citext
       AND levelid = lvl::citext AND comsubid = sub::citext;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The grading of "%" at "%" no longer exists.', sub, lvl USING ERRCODE = 'P0002';
  END IF;
END $$;

-- The grading that applies to an employee for a sub competency and a level type: the
-- employee's organisation (the given one; without it, an employee id found in two
-- organisations gets none), the unit of that type, and the job level that the employee's
-- grade is grouped into, else the one the title is grouped into.  An employee whom the
-- logged-in user's access value does not admit is refused (42501), as the appraisal refuses him.
-- Refuses (42501) an employee of the organisation, or of any organisation when none is given,
-- whom the logged-in user's access value does not admit.
CREATE OR REPLACE FUNCTION kv_require_grading_employee(p_org text, p_emp text) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF kv_arg_text(p_org) <> '' THEN
    RETURN kv_require_employee_access(p_org, p_emp);
  END IF;
  PERFORM kv_require_employee_access(y.regisno::text, y.empid::text) FROM yv_employee y
    WHERE y.empid = kv_arg_text(p_emp)::citext;
  RETURN true;
END $$;

SELECT kv_drop_function('sp_kv_selAvaiGrading(text, text, text)');
CREATE OR REPLACE FUNCTION sp_kv_selAvaiGrading(p_emp text, p_sub text, p_type text, p_org text DEFAULT '')
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selavaigrading');
SELECT kv_require_grading_employee(p_org, p_emp);
  WITH e AS (
    SELECT y.* FROM yv_employee y
     WHERE y.empid = kv_arg_text(p_emp)::citext
       AND (kv_arg_text(p_org) = '' OR y.regisno = kv_arg_text(p_org)::citext)
  ), one AS (
    SELECT * FROM e WHERE (SELECT count(*) FROM e) = 1
  ), lvl AS (
    SELECT one.*, coalesce(
             (SELECT l.levelid FROM kv_grplevel l WHERE l.regisno = one.regisno AND l.groupby = 'JG'
                 AND l.code = one.gradecode),
             (SELECT l.levelid FROM kv_grplevel l WHERE l.regisno = one.regisno AND l.groupby = 'JT'
                 AND l.code = one.titlecode)) AS levelid
      FROM one
  )
  SELECT ARRAY[g.description]
    FROM lvl JOIN kv_levelcompgrade g
      ON g.regisno = lvl.regisno AND g.leveltype = upper(kv_arg_text(p_type))
     AND g.unitcode = CASE upper(kv_arg_text(p_type)) WHEN 'ORG' THEN '~~'::citext
                                                      WHEN 'DIV' THEN lvl.divcode
                                                      WHEN 'DEPT' THEN lvl.deptcode
                                                      WHEN 'SEC' THEN lvl.sectioncode END
     AND g.levelid = lvl.levelid AND g.comsubid = kv_arg_text(p_sub)::citext $$;
