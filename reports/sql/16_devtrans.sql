-- Development transaction report: the employees it offers and its two work tables (tables in
-- schema/011_tempempappraisal.sql), one per appraisal kind.

-- SEL_AVAILABLEEMP (mode, organisation): the organisation's active employees that the logged-in
-- user may see, as items (id in the first 10 characters).
CREATE OR REPLACE FUNCTION sp_jy_SelRptDevTrans(p_mode text, p_org text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_jy_selrptdevtrans');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['SEL_AVAILABLEEMP']);
  RETURN QUERY SELECT * FROM kv_rpt_employee_items(p_org, false);
END $$;

-- The start of a write to one of the two work tables (table, mode, process number,
-- organisation, year, period id, employee): DEL removes every row of the process number and
-- answers a NULL spid; ADD answers the process number with the period and employee, the year a
-- year and the period id and employee id given, the employee one whom the logged-in user's
-- access value admits (42501 otherwise).
CREATE OR REPLACE FUNCTION kv_devtrans_begin(p_table regclass, p_mode text, p_spid text,
    p_org text, p_year text, p_revid text, p_emp text,
    OUT spid integer, OUT org citext, OUT yr integer, OUT rev citext, OUT emp citext)
LANGUAGE plpgsql AS $$
BEGIN
  spid := kv_work_rows_begin(p_table, p_mode, p_spid);
  IF spid IS NULL THEN
    RETURN;
  END IF;
  org := kv_arg_req(p_org, 20, 'The organisation')::citext;
  yr  := kv_arg_year(p_year);
  rev := kv_arg_req(p_revid, 10, 'The revision period')::citext;
  emp := kv_arg_req(p_emp, 10, 'The employee id')::citext;
  PERFORM kv_require_employee_access(org::text, emp::text);
END $$;

-- Competency rows (mode, process number, organisation, year, period id, employee id, language):
-- DEL removes every row of the process number (the other arguments are not read); ADD copies
-- the employee's competency appraisal of the period.
CREATE OR REPLACE FUNCTION sp_kv_InsDelTempEmpComp(p_mode text, p_spid text, p_org text,
    p_year text, p_revid text, p_emp text, p_lang text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeltempempcomp');
DECLARE
  k record;
BEGIN
  SELECT * INTO k FROM kv_devtrans_begin('kv_tempempcomp', p_mode, p_spid, p_org, p_year, p_revid, p_emp);
  IF k.spid IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO kv_tempempcomp (reportid, regisno, orgname, revyear, revid, period, empid, empname,
                              comsubid, structure, weightage, levelid, leveldesc, score, weighted,
                              training, perfmgt, remark, langcode)
  SELECT k.spid, o.regisno::text, o.orgname, r.revyear, r.revid::text, r.description::text,
         e.empid::text, e.empname, s.comsubid::text, s.description::text, c.weightage,
         c.levelid::text, coalesce(l.description::text, ''), c.score, c.weightage * c.score,
         CASE WHEN c.training THEN 'Yes' ELSE 'No' END, CASE WHEN c.perfmgt THEN 'Yes' ELSE 'No' END,
         c.remark, kv_arg_text(p_lang)
    FROM kv_empcompetency c
    JOIN ox_organisation o ON o.regisno = c.regisno
    JOIN kv_revperiod r ON r.regisno = c.regisno AND r.revyear = c.revyear AND r.revid = c.revid
    JOIN yv_employee e ON e.regisno = c.regisno AND e.empid = c.empid
    JOIN kv_competencysub s ON s.regisno = c.regisno AND s.comsubid = c.comsubid
    LEFT JOIN kv_scorelevel l ON l.regisno = c.regisno AND l.levelid = c.levelid
   WHERE c.regisno = k.org AND c.revyear = k.yr AND c.revid = k.rev AND c.empid = k.emp;
END $$;

-- Objective rows, with the same arguments: ADD copies the employee's objective appraisal of
-- the period, each key result area with its objective.
CREATE OR REPLACE FUNCTION sp_kv_InsDelTempEmpObj(p_mode text, p_spid text, p_org text,
    p_year text, p_revid text, p_emp text, p_lang text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeltempempobj');
DECLARE
  k record;
BEGIN
  SELECT * INTO k FROM kv_devtrans_begin('kv_tempempobj', p_mode, p_spid, p_org, p_year, p_revid, p_emp);
  IF k.spid IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO kv_tempempobj (reportid, regisno, orgname, revyear, revid, period, empid, empname,
                             itemno, kra, objective, targetdate, weightage, levelid, leveldesc,
                             score, weighted, remark, langcode)
  SELECT k.spid, o.regisno::text, o.orgname, r.revyear, r.revid::text, r.description::text,
         e.empid::text, e.empname, a.itemno, j.kra, j.objective, a.targetdate, a.weightage,
         a.levelid::text, coalesce(l.description::text, ''), a.score, a.weightage * a.score,
         a.remark, kv_arg_text(p_lang)
    FROM kv_empobjappraisal a
    JOIN ox_organisation o ON o.regisno = a.regisno
    JOIN kv_revperiod r ON r.regisno = a.regisno AND r.revyear = a.revyear AND r.revid = a.revid
    JOIN yv_employee e ON e.regisno = a.regisno AND e.empid = a.empid
    JOIN kv_empobjective j ON j.regisno = a.regisno AND j.empid = a.empid AND j.year = a.revyear
                          AND j.itemno = a.itemno
    LEFT JOIN kv_scorelevel l ON l.regisno = a.regisno AND l.levelid = a.levelid
   WHERE a.regisno = k.org AND a.revyear = k.yr AND a.revid = k.rev AND a.empid = k.emp;
END $$;
