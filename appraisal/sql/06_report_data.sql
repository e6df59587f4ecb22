-- Data of the printed appraisals (comp.rpt, obj.rpt): the rows the appraisal screens show
-- for one employee and period, with the organisation, employee and period for the heading and
-- the two total captions the screen hands over.  Parameters: organisation, year, period,
-- employee, language, total caption, maximum caption.  An employee whom the logged-in user's
-- access value does not admit is refused, as the appraisal screens refuse him.

CREATE OR REPLACE FUNCTION kv_rpt_comp(p_org text, p_year text, p_revid text, p_emp text, p_lang text,
                                       p_total text, p_max text)
RETURNS TABLE (orgname text, empid text, empname text, revyear text, period text, structure text,
               weightage text, level text, score text, training text, perfmgt text, remark text,
               totalscore text, maxscore text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_comp');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT o.orgname, e.empid::text, e.empname, r.revyear::text, r.description::text,
         rtrim(left(x.item, length(x.item) - 10)), x.weightage, rtrim(left(x.levelitem, greatest(length(x.levelitem) - 10, 0))),
         x.score, CASE x.training WHEN '1' THEN 'Yes' ELSE 'No' END,
         CASE x.perfmgt WHEN '1' THEN 'Yes' ELSE 'No' END, x.remark,
         kv_arg_text(p_total), kv_arg_text(p_max)
    FROM yv_employee e
    JOIN ox_organisation o ON o.regisno = e.regisno
    JOIN kv_revperiod r ON r.regisno = e.regisno AND r.revyear = kv_arg_year(p_year)
                       AND r.revid = kv_arg_text(p_revid)::citext
   CROSS JOIN LATERAL kv_empcompetency_rows(e.regisno, r.revyear, r.revid, e.empid) x
   WHERE e.regisno = kv_arg_text(p_org)::citext AND e.empid = kv_arg_text(p_emp)::citext
$$;

CREATE OR REPLACE FUNCTION kv_rpt_obj(p_org text, p_year text, p_revid text, p_emp text, p_lang text,
                                      p_total text, p_max text)
RETURNS TABLE (orgname text, empid text, empname text, revyear text, period text, kra text,
               objective text, targetdate date, weightage text, level text, score text, remark text,
               totalscore text, maxscore text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_obj');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT o.orgname, e.empid::text, e.empname, r.revyear::text, r.description::text,
         x[1], x[2], kv_arg_date(x[3]), x[4], rtrim(left(x[5], greatest(length(x[5]) - 10, 0))), x[6], x[7],
         kv_arg_text(p_total), kv_arg_text(p_max)
    FROM yv_employee e
    JOIN ox_organisation o ON o.regisno = e.regisno
    JOIN kv_revperiod r ON r.regisno = e.regisno AND r.revyear = kv_arg_year(p_year)
                       AND r.revid = kv_arg_text(p_revid)::citext
   CROSS JOIN LATERAL kv_empobjappraisal_rows(e.regisno, r.revyear, r.revid, e.empid, true) x
   WHERE e.regisno = kv_arg_text(p_org)::citext AND e.empid = kv_arg_text(p_emp)::citext
$$;
