-- The key result areas of an employee per year, and the objective appraisal of an employee
-- per revision period.

-- Key result areas of an employee and year (organisation, employee, year): '0' (delete
-- mark), key result area, objective, "..." (the description button), description, item
-- number; by item number.
CREATE OR REPLACE FUNCTION sp_kv_selEmpObjective(p_org text, p_emp text, p_year text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selempobjective');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT ARRAY['0', o.kra, o.objective, '...', o.description, o.itemno::text]
    FROM kv_empobjective o
   WHERE o.regisno = kv_arg_text(p_org)::citext AND o.empid = kv_arg_text(p_emp)::citext
     AND o.year = kv_arg_year(p_year)
   ORDER BY o.itemno $$;

-- The write (organisation, employee, year, key result area, objective, description, further
-- text, item number, mode):
--   DEL   removes the employee's key result areas of the year (the first step of a save; it
--         locks the employee until the save ends)
--   ADD   adds one key result area.  It keeps its item number when the number was given
--         before and is not used yet in this save; otherwise (0 for a new one) it gets the
--         next number never given for the employee and year.  Numbers are never given twice,
--         so an appraised key result area keeps its appraisal.
--   DEL1  removes the employee's key result areas of the year (the delete of the set)
-- The further text is the item number as the load delivered it; it is not stored.  Every mode
-- first takes the turn of the employee's key result areas of the year (organisation, employee,
-- year; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdelempobjective', '{org,emp,int}');
CREATE OR REPLACE FUNCTION sp_kv_insDelEmpObjective(p_org text, p_emp text, p_year text, p_kra text,
    p_objective text, p_desc text, p_further text, p_number text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelempobjective');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'ADD', 'DEL1']);
  org  citext := kv_arg_text(p_org)::citext;
  emp  text := kv_arg_req(p_emp, 10, 'The employee id');
  yr   integer := kv_arg_year(p_year);
  num  integer := coalesce(kv_arg_int(p_number, 'The item number'), 0);
  last integer;
  kra  text;
  obj  text;
  dsc  text;
BEGIN
  PERFORM kv_take_turn('sp_kv_insdelempobjective', ARRAY[org::text, emp, yr::text]);
  IF mode IN ('DEL', 'DEL1') THEN
    PERFORM kv_lock_employee(org::text, emp);
    DELETE FROM kv_empobjective WHERE regisno = org AND empid = emp::citext AND year = yr;
    RETURN;
  END IF;
  kra := kv_arg_req(p_kra, 255, 'The key result area');
  obj := kv_arg_req(p_objective, 255, 'The objective');
  dsc := kv_arg_len(p_desc, 255, 'The description');
  PERFORM kv_lock_employee(org::text, emp);
  SELECT lastno INTO last FROM kv_empobjectiveno WHERE regisno = org AND empid = emp::citext AND year = yr;
  last := coalesce(last, 0);
  IF num <= 0 OR num > last OR EXISTS (SELECT 1 FROM kv_empobjective WHERE regisno = org
       AND empid = emp::citext AND year = yr AND itemno = num) THEN
    IF last >= 32767 THEN
      RAISE EXCEPTION 'The employee has no item number left for %.', yr USING ERRCODE = '22023';
    END IF;
    last := last + 1;
    num := last;
    INSERT INTO kv_empobjectiveno AS n (regisno, empid, year, lastno)
    SELECT org, e.empid, yr, last FROM yv_employee e WHERE e.regisno = org AND e.empid = emp::citext
    ON CONFLICT ON CONSTRAINT kv_empobjectiveno_pkey DO UPDATE SET lastno = EXCLUDED.lastno;
  END IF;
  INSERT INTO kv_empobjective (regisno, empid, year, itemno, kra, objective, description)
  SELECT org, e.empid, yr, num, kra, obj, dsc FROM yv_employee e WHERE e.regisno = org AND e.empid = emp::citext;
END $$;

-- The rows of an objective appraisal in the grid's layout: key result area, objective,
-- target date, weightage, level item, score, remark, item number.
--   saved   the saved rows of the period whose key result area is still there
--   not     the key result areas of the period's year, with empty appraisal values
CREATE OR REPLACE FUNCTION kv_empobjappraisal_rows(p_org citext, p_year integer, p_revid citext, p_emp citext,
                                                   p_saved boolean)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[o.kra, o.objective, kv_fmt_date(a.targetdate), kv_fmt_num(a.weightage),
               CASE WHEN a.levelid IS NULL THEN '' ELSE kv_item_r(l.description::text, a.levelid::text, 10) END,
               coalesce(kv_fmt_num(a.score), ''), coalesce(a.remark, ''), o.itemno::text]
    FROM kv_empobjective o
    LEFT JOIN kv_empobjappraisal a ON p_saved AND a.regisno = p_org AND a.revyear = p_year
                                  AND a.revid = p_revid AND a.empid = p_emp AND a.itemno = o.itemno
    LEFT JOIN kv_scorelevel l ON l.regisno = p_org AND l.levelid = a.levelid
   WHERE o.regisno = p_org AND o.empid = p_emp AND o.year = p_year
     AND (NOT p_saved OR a.itemno IS NOT NULL)
   ORDER BY o.itemno $$;

-- Objective appraisal reads (organisation, year, period, employee, item number, mode):
--   DETAIL    the saved rows of the period (no row when nothing is saved)
--   DATA      the employee's key result areas of the year for a new appraisal
--   MAXSCORE  the employee's policy: objective weightage, competency weightage
--   DESC      the description of the key result area with that item number
CREATE OR REPLACE FUNCTION sp_kv_selDevObjective(p_org text, p_year text, p_revid text, p_emp text,
                                                 p_item text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seldevobjective');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['DETAIL', 'DATA', 'MAXSCORE', 'DESC']);
  org  citext := kv_arg_text(p_org)::citext;
  yr   integer := kv_arg_year(p_year);
  rev  citext := kv_arg_text(p_revid)::citext;
  emp  citext := kv_arg_text(p_emp)::citext;
BEGIN
  CASE mode
  WHEN 'DETAIL', 'DATA' THEN
    RETURN QUERY SELECT * FROM kv_empobjappraisal_rows(org, yr, rev, emp, mode = 'DETAIL');
  WHEN 'MAXSCORE' THEN
    RETURN QUERY SELECT ARRAY[kv_fmt_num(p.objweight), kv_fmt_num(p.compweight)]
                   FROM kv_emp_policy(org::text, emp::text) p;
  ELSE
    RETURN QUERY SELECT ARRAY[o.description] FROM kv_empobjective o
                  WHERE o.regisno = org AND o.empid = emp AND o.year = yr
                    AND o.itemno = kv_arg_int(p_item, 'The item number');
  END CASE;
END $$;

-- Objective appraisal write (organisation, year, period, employee, item number, target date,
-- weightage, level, score, remark, mode):
--   DEL  removes the employee's rows of the period (the first step of a save; it locks the
--        employee until the save ends)
--   UPD  writes the row of one key result area of the period's year
-- An unknown period, key result area or level raises P0002.  Both first take the turn of the
-- employee's appraisal of the period (organisation, year, period, employee;
-- db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelobjective', '{org,int,code,emp}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelObjective(p_org text, p_year text, p_revid text, p_emp text,
    p_item text, p_target text, p_weightage text, p_level text, p_score text, p_remark text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelobjective');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  org  citext := kv_arg_text(p_org)::citext;
  yr   integer := kv_arg_year(p_year);
  rev  text := kv_arg_req(p_revid, 10, 'The revision period');
  emp  text := kv_arg_req(p_emp, 10, 'The employee id');
  exp  date := kv_revperiod_expiry(org, yr, rev);
  item integer;
  td   date;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelobjective', ARRAY[org::text, yr::text, rev, emp]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_employee(org::text, emp);
    DELETE FROM kv_empobjappraisal WHERE regisno = org AND revyear = yr AND revid = rev::citext
                                     AND empid = emp::citext;
    RETURN;
  END IF;
  item := kv_arg_int(p_item, 'The item number');
  IF NOT EXISTS (SELECT 1 FROM kv_empobjective WHERE regisno = org AND empid = emp::citext AND year = yr
                    AND itemno = item) THEN
    RAISE EXCEPTION 'The employee has no key result area % in %.', coalesce(item::text, '""'), yr
      USING ERRCODE = 'P0002';
  END IF;
  td := kv_arg_date(p_target, 'The target date');
  IF td IS NULL THEN
    RAISE EXCEPTION 'The target date is required.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO kv_empobjappraisal (regisno, revyear, revid, empid, itemno, targetdate, weightage, levelid,
                                  score, remark)
  SELECT org, yr, r.revid, e.empid, item, td, kv_arg_weightage(p_weightage), kv_scorelevel_id(org, p_level),
         kv_arg_score(p_score), kv_arg_len(p_remark, 255, 'The remark')
    FROM kv_revperiod r, yv_employee e
   WHERE r.regisno = org AND r.revyear = yr AND r.revid = rev::citext AND e.regisno = org AND e.empid = emp::citext
  ON CONFLICT ON CONSTRAINT kv_empobjappraisal_pkey DO UPDATE
     SET targetdate = EXCLUDED.targetdate, weightage = EXCLUDED.weightage, levelid = EXCLUDED.levelid,
         score = EXCLUDED.score, remark = EXCLUDED.remark;
END $$;
