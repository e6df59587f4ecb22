-- Development policy: how an organisation unit and a job level weigh objectives against
-- competencies (kv_devpolicy), and the policy that applies to one employee.

-- The job level of an employee: the level the grade is grouped into, else the one the title
-- is grouped into (NULL when neither is grouped, or the employee is unknown).
CREATE OR REPLACE FUNCTION kv_emp_joblevel(p_org text, p_emp text) RETURNS citext
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT l.levelid FROM kv_grplevel l WHERE l.regisno = e.regisno AND l.groupby = 'JG'
               AND l.code = e.gradecode),
           (SELECT l.levelid FROM kv_grplevel l WHERE l.regisno = e.regisno AND l.groupby = 'JT'
               AND l.code = e.titlecode))
    FROM yv_employee e
   WHERE e.regisno = kv_arg_text(p_org)::citext AND e.empid = kv_arg_text(p_emp)::citext $$;

-- The policy that applies to an employee: the first of the employee's section, department,
-- division and the whole organisation that has one, at each unit the policy of the
-- employee's job level before the one of all levels.  No row when none applies.
CREATE OR REPLACE FUNCTION kv_emp_policy(p_org text, p_emp text)
RETURNS TABLE (objweight numeric, compweight numeric) LANGUAGE sql STABLE AS $$
  SELECT p.objweight, p.compweight
    FROM yv_employee e
   CROSS JOIN LATERAL (VALUES (1, 'SEC', e.sectioncode), (2, 'DEPT', e.deptcode),
                              (3, 'DIV', e.divcode), (4, 'ORG', ''::citext)) u(rank, groupby, groupid)
    JOIN kv_devpolicy p ON p.regisno = e.regisno AND p.groupby = u.groupby AND p.groupid = u.groupid
                       AND (p.levelid = kv_emp_joblevel(p_org, p_emp) OR p.levelid = '~~ALL~~')
   WHERE e.regisno = kv_arg_text(p_org)::citext AND e.empid = kv_arg_text(p_emp)::citext
   ORDER BY u.rank, p.levelid = '~~ALL~~'
   LIMIT 1 $$;

-- The text of the all-levels entry.
CREATE OR REPLACE FUNCTION kv_all_levels_text() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(kv_ref_text('ALLJOBLEVEL', '~~ALL~~', 'Eng'), '~~ALL~~') $$;

-- Development policy reads (organisation, group-by, group id, job level, mode).  Modes:
--   JOBLEVEL        the organisation's job levels as items (the description, the level id in
--                   the last 10 characters); the group-by code, group id and level are not used
--   DIV, DEPT, SEC  the organisation's units of that kind as items (code in the last 10)
--   IDDETAIL        (a group-by of ORG, DIV, DEPT or SEC, as for ALL) objective weightage, competency weightage of the policy of the full key
--   ALL             every policy of the unit: '0' (delete mark), level item (the all-levels
--                   entry for "~~ALL~~", first), objective weightage, competency weightage
CREATE OR REPLACE FUNCTION sp_kv_selPolicy(p_regisno text, p_groupby text, p_groupid text,
                                           p_level text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selpolicy');
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['JOBLEVEL', 'DIV', 'DEPT', 'SEC', 'IDDETAIL', 'ALL']);
  org  citext := kv_arg_text(p_regisno)::citext;
  grp  text;
BEGIN
  IF mode IN ('IDDETAIL', 'ALL') THEN
    grp := kv_comp_level(p_groupby);
  END IF;
  CASE mode
  WHEN 'JOBLEVEL' THEN
    RETURN QUERY SELECT * FROM sp_kv_selJobLevel(p_regisno, '', 'IDDESC');
  WHEN 'DIV', 'DEPT', 'SEC' THEN
    RETURN QUERY SELECT * FROM kv_comp_units(org::text, mode);
  WHEN 'IDDETAIL' THEN
    RETURN QUERY SELECT ARRAY[kv_fmt_num(p.objweight), kv_fmt_num(p.compweight)]
                   FROM kv_devpolicy p
                  WHERE p.regisno = org AND p.groupby = grp
                    AND p.groupid = kv_arg_text(p_groupid)::citext AND p.levelid = kv_arg_text(p_level)::citext;
  ELSE
    RETURN QUERY SELECT ARRAY['0',
                              kv_item_r(CASE WHEN p.levelref IS NULL THEN kv_all_levels_text()
                                             ELSE l.description::text END, p.levelid::text, 10),
                              kv_fmt_num(p.objweight), kv_fmt_num(p.compweight)]
                   FROM kv_devpolicy p
                   LEFT JOIN kv_joblevel l ON l.regisno = p.regisno AND l.levelid = p.levelref
                  WHERE p.regisno = org AND p.groupby = grp
                    AND p.groupid = kv_arg_text(p_groupid)::citext
                  ORDER BY p.levelref IS NOT NULL, l.description, p.levelid;
  END CASE;
END $$;

-- A row (the level id) when the key already has a policy.
CREATE OR REPLACE FUNCTION sp_kv_chkPolicyType(p_regisno text, p_groupby text, p_groupid text, p_level text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_chkpolicytype');
  SELECT ARRAY[p.levelid::text] FROM kv_devpolicy p
   WHERE p.regisno = kv_arg_text(p_regisno)::citext AND p.groupby = upper(kv_arg_text(p_groupby))
     AND p.groupid = kv_arg_text(p_groupid)::citext AND p.levelid = kv_arg_text(p_level)::citext
   ORDER BY 1 $$;

-- The write (organisation, group-by, group id, job level or "~~ALL~~", objective weightage,
-- competency weightage, mode ADD, UPD or DEL).  The weightages are percentages that make
-- exactly 100; DEL needs only the key.  An unknown unit or level for ADD, and a policy that
-- is not there for UPD or DEL, raise P0002.  An Update takes the policy's turn (organisation,
-- group-by, group id, job level; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelpolicytype', '{org,code,code,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelPolicyType(p_regisno text, p_groupby text, p_groupid text,
    p_level text, p_objweight text, p_compweight text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelpolicytype');
DECLARE
  org  citext := kv_arg_text(p_regisno)::citext;
  grp  text := kv_comp_level(p_groupby);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  lvl  text := kv_arg_req(p_level, 10, 'The job level');
  unit text := kv_arg_text(p_groupid);
  ow   numeric;
  cw   numeric;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_devpolicy WHERE regisno = org AND groupby = grp AND groupid = unit::citext
                               AND levelid = lvl::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'There is no policy for the job level "%" of this unit.', lvl USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;
  ow := kv_arg_num(p_objweight, 'The objective weightage');
  cw := kv_arg_num(p_compweight, 'The competency weightage');
  IF ow IS NULL OR cw IS NULL THEN
    RAISE EXCEPTION 'Both weightages are required.' USING ERRCODE = '22023';
  ELSIF ow < 0 OR cw < 0 OR ow + cw <> 100 THEN
    RAISE EXCEPTION 'The weightages % and % do not make 100.', ow, cw USING ERRCODE = '22023';
  END IF;
  IF mode = 'ADD' THEN
    unit := kv_comp_unit(org::text, grp, unit);
    IF lvl::citext = '~~ALL~~' THEN
      lvl := '~~ALL~~';
    ELSE
      SELECT levelid INTO lvl FROM kv_joblevel WHERE regisno = org AND levelid = lvl::citext;
      IF NOT FOUND THEN
        RAISE EXCEPTION 'The job level "%" does not exist.', kv_arg_text(p_level) USING ERRCODE = 'P0002';
      END IF;
    END IF;
    INSERT INTO kv_devpolicy (regisno, groupby, groupid, levelid, objweight, compweight)
    VALUES (org, grp, unit, lvl, ow, cw);
  ELSE
    PERFORM kv_take_turn('sp_kv_insupddelpolicytype', ARRAY[org::text, grp, unit, lvl]);
    UPDATE kv_devpolicy SET objweight = ow, compweight = cw
     WHERE regisno = org AND groupby = grp AND groupid = unit::citext AND levelid = lvl::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'There is no policy for the job level "%" of this unit.', lvl USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;
