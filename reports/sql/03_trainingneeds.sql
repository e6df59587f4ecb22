-- Training needs report: the unit lists of its grouping and its data, which reads the chosen
-- units of a process number from kv_rpttempid.

-- The units of an organisation as items (the name, the code in the last 10 characters) by
-- kind: SECTOR every section, DIVISION and DEPARTMENT the active ones.
CREATE OR REPLACE FUNCTION sp_kv_selRptUnit(p_org text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selrptunit');
DECLARE
  kind text   := kv_arg_mode(p_kind, ARRAY['SECTOR', 'DIVISION', 'DEPARTMENT']);
  org  citext := kv_arg_text(p_org)::citext;
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_r(u.name, u.code::text, 10)] FROM (
      SELECT sectionname, sectioncode FROM yv_section WHERE kind = 'SECTOR' AND regisno = org
      UNION ALL
      SELECT divname, divcode FROM yv_division
       WHERE kind = 'DIVISION' AND regisno = org AND active = '1'
      UNION ALL
      SELECT deptname, deptcode FROM yv_department
       WHERE kind = 'DEPARTMENT' AND regisno = org AND active = '1'
    ) u(name, code)
    ORDER BY u.name, u.code;
END $$;

-- Data of kv_trainingNeeds.rpt (organisation, year, category, process number): the training
-- needs of the year by unit and course with each course's cost.  COMPANY takes every need of
-- the organisation under the organisation itself; SECTOR, DIVISION and DEPARTMENT take the
-- needs of the employees of the chosen units, under their unit.  An empty year selects
-- nothing.  The order compares names without regard to case, as citext does, on lower-cased
-- text: sorting tens of thousands of rows by citext itself costs several times as much.
CREATE OR REPLACE FUNCTION kv_rpt_trainingneeds(p_org text, p_year text, p_category text, p_spid text)
RETURNS TABLE (unitkind text, unitcode text, unitname text, courseid text, coursename text,
               empid text, empname text, costcode text, cost numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_trainingneeds');
DECLARE
  cat text   := kv_arg_mode(p_category, ARRAY['COMPANY', 'SECTOR', 'DIVISION', 'DEPARTMENT']);
  org citext := kv_arg_text(p_org)::citext;
  y   integer := kv_arg_year_opt(p_year);
BEGIN
  IF cat = 'COMPANY' THEN
    RETURN QUERY
      SELECT 'Organisation', o.regisno::text, o.orgname, c.courseid::text, c.description::text,
             e.empid::text, e.empname, t.costcode::text, c.cost
        FROM kv_tnatransaction t
        JOIN ox_organisation o ON o.regisno = t.regisno
        JOIN kv_course c ON c.regisno = t.regisno AND c.courseid = t.courseid
        JOIN yv_employee e ON e.regisno = t.regisno AND e.empid = t.empid
       WHERE t.regisno = org AND t.year = y
       ORDER BY lower(c.description::text), c.courseid::text, e.empid::text, t.costcode::text;
    RETURN;
  END IF;
  RETURN QUERY
    WITH units (code, name) AS (
      SELECT sectioncode, sectionname FROM yv_section
       WHERE cat = 'SECTOR' AND regisno = org AND sectioncode IN (SELECT kv_rpt_chosen(p_spid))
      UNION ALL
      SELECT divcode, divname FROM yv_division
       WHERE cat = 'DIVISION' AND regisno = org AND divcode IN (SELECT kv_rpt_chosen(p_spid))
      UNION ALL
      SELECT deptcode, deptname FROM yv_department
       WHERE cat = 'DEPARTMENT' AND regisno = org AND deptcode IN (SELECT kv_rpt_chosen(p_spid)))
    SELECT initcap(lower(cat)), u.code::text, u.name, c.courseid::text, c.description::text,
           e.empid::text, e.empname, t.costcode::text, c.cost
      FROM units u
      JOIN yv_employee e ON e.regisno = org
                        AND u.code = CASE cat WHEN 'SECTOR' THEN e.sectioncode
                                              WHEN 'DIVISION' THEN e.divcode ELSE e.deptcode END
      JOIN kv_tnatransaction t ON t.regisno = e.regisno AND t.empid = e.empid AND t.year = y
      JOIN kv_course c ON c.regisno = t.regisno AND c.courseid = t.courseid
     ORDER BY lower(u.name), u.code::text, lower(c.description::text), c.courseid::text, e.empid::text,
              t.costcode::text;
END $$;
