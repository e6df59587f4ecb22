-- Competency grouping report: the items of each report type and the report data.

-- Items of a report type (organisation, language, type, process number): M main and S sub
-- competencies, ORG the main competencies grouped for the whole organisation, DIV, DEPT and
-- SEC the organisation's units; each with its code in the last 10 characters.
CREATE OR REPLACE FUNCTION sp_kv_selRptCompetency(p_org text, p_lang text, p_type text, p_spid text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selrptcompetency');
DECLARE
  t   text   := kv_arg_mode(p_type, ARRAY['M', 'S', 'ORG', 'DIV', 'DEPT', 'SEC']);
  org citext := kv_arg_text(p_org)::citext;
BEGIN
  CASE t
  WHEN 'M' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(m.description::text, m.commainid::text, 10)]
                   FROM kv_competencymain m WHERE m.regisno = org
                  ORDER BY m.description, m.commainid;
  WHEN 'S' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10)]
                   FROM kv_competencysub s WHERE s.regisno = org
                  ORDER BY s.description, s.comsubid;
  WHEN 'ORG' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(m.description::text, m.commainid::text, 10)]
                   FROM kv_competencymain m
                  WHERE m.regisno = org
                    AND EXISTS (SELECT 1 FROM kv_grpcompetency g WHERE g.regisno = m.regisno
                                   AND g.groupby = 'ORG' AND g.commainid = m.commainid)
                  ORDER BY m.description, m.commainid;
  ELSE
    RETURN QUERY SELECT * FROM kv_comp_units(org::text, t);
  END CASE;
END $$;

-- Data of kv_grpcomp.rpt (organisation, language, variant, process number): for the chosen
-- items, RptM each main competency with its sub competencies, RptS each sub competency with
-- the main competencies it is under, RptORG the organisation's grouping of the chosen main
-- competencies, RptDIV, RptDEPT and RptSEC the grouping of each chosen unit.
CREATE OR REPLACE FUNCTION kv_rpt_grpcomp(p_org text, p_lang text, p_variant text, p_spid text)
RETURNS TABLE (groupkind text, groupcode text, groupname text, mainid text, maindesc text,
               subid text, subdesc text)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_grpcomp');
DECLARE
  v   text   := kv_arg_mode(p_variant, ARRAY['RPTM', 'RPTS', 'RPTORG', 'RPTDIV', 'RPTDEPT', 'RPTSEC']);
  org citext := kv_arg_text(p_org)::citext;
BEGIN
  IF v IN ('RPTM', 'RPTS') THEN
    RETURN QUERY
      SELECT CASE v WHEN 'RPTM' THEN 'Main competency' ELSE 'Sub competency' END,
             CASE v WHEN 'RPTM' THEN m.commainid ELSE s.comsubid END::text,
             CASE v WHEN 'RPTM' THEN m.description ELSE s.description END::text,
             m.commainid::text, m.description::text, s.comsubid::text, s.description::text
        FROM kv_grpcompmainsub g
        JOIN kv_competencymain m ON m.regisno = g.regisno AND m.commainid = g.commainid
        JOIN kv_competencysub s ON s.regisno = g.regisno AND s.comsubid = g.comsubid
        JOIN kv_rpt_chosen(p_spid) k ON k = CASE v WHEN 'RPTM' THEN g.commainid ELSE g.comsubid END
       WHERE g.regisno = org
       ORDER BY 3, 2, 5, 4, 7, 6;
    RETURN;
  END IF;
  RETURN QUERY
    SELECT CASE v WHEN 'RPTORG' THEN 'Organisation' WHEN 'RPTDIV' THEN 'Division'
                  WHEN 'RPTDEPT' THEN 'Department' ELSE 'Section' END,
           CASE v WHEN 'RPTORG' THEN org::text ELSE g.groupid::text END,
           coalesce(CASE v WHEN 'RPTORG' THEN o.orgname WHEN 'RPTDIV' THEN dv.divname
                           WHEN 'RPTDEPT' THEN dp.deptname ELSE sc.sectionname END, g.groupid::text),
           m.commainid::text, m.description::text, s.comsubid::text, s.description::text
      FROM kv_grpcompetency g
      JOIN kv_competencymain m ON m.regisno = g.regisno AND m.commainid = g.commainid
      JOIN kv_competencysub s ON s.regisno = g.regisno AND s.comsubid = g.comsubid
      JOIN ox_organisation o ON o.regisno = g.regisno
      JOIN kv_rpt_chosen(p_spid) k ON k = CASE v WHEN 'RPTORG' THEN g.commainid ELSE g.groupid END
      LEFT JOIN yv_division dv ON dv.regisno = g.regisno AND dv.divcode = g.groupid
      LEFT JOIN yv_department dp ON dp.regisno = g.regisno AND dp.deptcode = g.groupid
      LEFT JOIN yv_section sc ON sc.regisno = g.regisno AND sc.sectioncode = g.groupid
     WHERE g.regisno = org AND g.groupby = substr(v, 4)
     ORDER BY 3, 2, 5, 4, 7, 6;
END $$;
