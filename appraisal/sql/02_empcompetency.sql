-- The competency structures assigned to an employee per year, and the competency appraisal
-- of an employee per revision period.

-- An employee of the organisation, locked until the transaction ends (the owner of every
-- replace-all save of these tables); an unknown employee raises P0002.
CREATE OR REPLACE FUNCTION kv_lock_employee(p_org text, p_emp text) RETURNS void
LANGUAGE sql AS $$
  SELECT kv_lock_owner('yv_employee', ARRAY['regisno', 'empid'],
                       ARRAY[kv_arg_text(p_org), kv_arg_text(p_emp)], 'The employee') $$;

-- A year argument that must be there.
CREATE OR REPLACE FUNCTION kv_arg_year(p text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE y integer := kv_arg_int(p, 'The year');
BEGIN
  IF y IS NULL OR y NOT BETWEEN 1000 AND 9999 THEN
    RAISE EXCEPTION 'The year "%" is not a year.', kv_arg_text(p) USING ERRCODE = '22023';
  END IF;
  RETURN y;
END $$;

-- Structures of an employee and year (organisation, employee, year, kind), as items (the
-- description, the code in the last 10 characters), by description:
--   A  the active structures not assigned      S  the assigned structures
CREATE OR REPLACE FUNCTION sp_kv_selEmpCompetencySub(p_org text, p_emp text, p_year text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selempcompetencysub');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  kind text := kv_arg_mode(p_kind, ARRAY['A', 'S']);
  org  citext := kv_arg_text(p_org)::citext;
  emp  citext := kv_arg_text(p_emp)::citext;
  yr   integer := kv_arg_year(p_year);
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10)]
      FROM kv_competencysub s
     WHERE s.regisno = org
       AND CASE WHEN kind = 'S' THEN EXISTS (
                  SELECT 1 FROM kv_empcompsub a WHERE a.regisno = org AND a.empid = emp AND a.year = yr
                     AND a.comsubid = s.comsubid)
                ELSE s.status = '1' AND NOT EXISTS (
                  SELECT 1 FROM kv_empcompsub a WHERE a.regisno = org AND a.empid = emp AND a.year = yr
                     AND a.comsubid = s.comsubid) END
     ORDER BY s.description, s.comsubid;
END $$;

-- The write (organisation, employee, year, structure, mode):
--   DEL   removes the employee's structures of the year (the first step of a save; it locks
--         the employee until the save ends)
--   ADD   assigns one structure (an unknown one raises P0002)
--   DEL1  the last step of a save: changes nothing
-- DEL and ADD first take the turn of the employee's structures of the year (organisation,
-- employee, year; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdelempcompetencysub', '{org,emp,int}');
CREATE OR REPLACE FUNCTION sp_kv_insDelEmpCompetencySub(p_org text, p_emp text, p_year text,
                                                         p_sub text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelempcompetencysub');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'ADD', 'DEL1']);
  org  citext := kv_arg_text(p_org)::citext;
  emp  text := kv_arg_req(p_emp, 10, 'The employee id');
  yr   integer := kv_arg_year(p_year);
  sub  text;
BEGIN
  IF mode IN ('DEL', 'ADD') THEN
    PERFORM kv_take_turn('sp_kv_insdelempcompetencysub', ARRAY[org::text, emp, yr::text]);
  END IF;
  IF mode = 'DEL' THEN
    PERFORM kv_lock_employee(org::text, emp);
    DELETE FROM kv_empcompsub WHERE regisno = org AND empid = emp::citext AND year = yr;
  ELSIF mode = 'ADD' THEN
    sub := kv_arg_req(p_sub, 10, 'The competency structure');
    IF NOT EXISTS (SELECT 1 FROM kv_competencysub WHERE regisno = org AND comsubid = sub::citext) THEN
      RAISE EXCEPTION 'The competency structure "%" does not exist.', sub USING ERRCODE = 'P0002';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM yv_employee WHERE regisno = org AND empid = emp::citext) THEN
      RAISE EXCEPTION 'The employee "%" does not exist.', emp USING ERRCODE = 'P0002';
    END IF;
    INSERT INTO kv_empcompsub (regisno, empid, year, comsubid)
    SELECT org, e.empid, yr, s.comsubid
      FROM yv_employee e, kv_competencysub s
     WHERE e.regisno = org AND e.empid = emp::citext AND s.regisno = org AND s.comsubid = sub::citext;
  END IF;
END $$;

-- A revision period that must exist: its expiry date; P0002 otherwise.
CREATE OR REPLACE FUNCTION kv_revperiod_expiry(p_org citext, p_year integer, p_revid text) RETURNS date
LANGUAGE plpgsql STABLE AS $$
DECLARE d date;
BEGIN
  SELECT expdate INTO d FROM kv_revperiod
   WHERE regisno = p_org AND revyear = p_year AND revid = kv_arg_text(p_revid)::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The revision period "%" of % does not exist.', kv_arg_text(p_revid), p_year
      USING ERRCODE = 'P0002';
  END IF;
  RETURN d;
END $$;

-- A score level of the organisation that must exist: its id as stored; P0002 otherwise.
CREATE OR REPLACE FUNCTION kv_scorelevel_id(p_org citext, p_level text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE id text;
BEGIN
  SELECT levelid INTO id FROM kv_scorelevel WHERE regisno = p_org AND levelid = kv_arg_text(p_level)::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The score level "%" does not exist.', kv_arg_text(p_level) USING ERRCODE = 'P0002';
  END IF;
  RETURN id;
END $$;

-- A weightage: a fraction from 0 to 1.
CREATE OR REPLACE FUNCTION kv_arg_weightage(p text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE w numeric := kv_arg_num(p, 'The weightage');
BEGIN
  IF w IS NULL OR w < 0 OR w > 1 THEN
    RAISE EXCEPTION 'The weightage "%" is not a fraction from 0 to 1.', kv_arg_text(p) USING ERRCODE = '22023';
  END IF;
  RETURN w;
END $$;

-- A score: a number from 0 to 100 that must be there (the screens send a score level's).
CREATE OR REPLACE FUNCTION kv_arg_score(p text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s numeric := kv_arg_num(p, 'The score');
BEGIN
  IF s IS NULL THEN
    RAISE EXCEPTION 'The score is required.' USING ERRCODE = '22023';
  END IF;
  IF s < 0 OR s > 100 THEN
    RAISE EXCEPTION 'The score "%" is not from 0 to 100.', kv_arg_text(p) USING ERRCODE = '22023';
  END IF;
  RETURN s;
END $$;

-- The rows of a competency appraisal: the structures assigned for the period's year and any
-- structure with a saved row, each with its saved values (empty when none).
CREATE OR REPLACE FUNCTION kv_empcompetency_rows(p_org citext, p_year integer, p_revid citext, p_emp citext)
RETURNS TABLE (comsubid text, item text, weightage text, levelitem text, score text, training text,
               perfmgt text, remark text)
LANGUAGE sql STABLE AS $$
  SELECT s.comsubid::text, kv_item_r(s.description::text, s.comsubid::text, 10),
         kv_fmt_num(c.weightage), CASE WHEN c.levelid IS NULL THEN '' ELSE kv_item_r(l.description::text, c.levelid::text, 10) END,
         coalesce(kv_fmt_num(c.score), ''), kv_fmt_flag(coalesce(c.training, false)),
         kv_fmt_flag(coalesce(c.perfmgt, false)), coalesce(c.remark, '')
    FROM (SELECT a.comsubid FROM kv_empcompsub a
           WHERE a.regisno = p_org AND a.empid = p_emp AND a.year = p_year
          UNION
          SELECT x.comsubid FROM kv_empcompetency x
           WHERE x.regisno = p_org AND x.revyear = p_year AND x.revid = p_revid AND x.empid = p_emp) k
    JOIN kv_competencysub s ON s.regisno = p_org AND s.comsubid = k.comsubid
    LEFT JOIN kv_empcompetency c ON c.regisno = p_org AND c.revyear = p_year AND c.revid = p_revid
                                AND c.empid = p_emp AND c.comsubid = k.comsubid
    LEFT JOIN kv_scorelevel l ON l.regisno = p_org AND l.levelid = c.levelid
   ORDER BY s.description, s.comsubid $$;

-- Competency appraisal reads (organisation, year, period, employee, language, mode):
--   DETAIL    the rows: structure item, weightage, level item, score, training flag,
--             performance-management flag, remark
--   MAXSCORE  the employee's policy: objective weightage, competency weightage (no row
--             without a policy)
--   CHKDATE   the period's expiry date once the server's date is past it (no row while the
--             period is open)
--   COMP      the structure items of DETAIL
CREATE OR REPLACE FUNCTION sp_kv_selCompetency(p_org text, p_year text, p_revid text, p_emp text,
                                               p_lang text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selcompetency');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['DETAIL', 'MAXSCORE', 'CHKDATE', 'COMP']);
  org  citext := kv_arg_text(p_org)::citext;
  yr   integer := kv_arg_year(p_year);
  rev  citext := kv_arg_text(p_revid)::citext;
  emp  citext := kv_arg_text(p_emp)::citext;
  exp  date;
BEGIN
  CASE mode
  WHEN 'DETAIL' THEN
    RETURN QUERY SELECT ARRAY[r.item, r.weightage, r.levelitem, r.score, r.training, r.perfmgt, r.remark]
                   FROM kv_empcompetency_rows(org, yr, rev, emp) r;
  WHEN 'COMP' THEN
    RETURN QUERY SELECT ARRAY[r.item] FROM kv_empcompetency_rows(org, yr, rev, emp) r;
  WHEN 'MAXSCORE' THEN
    RETURN QUERY SELECT ARRAY[kv_fmt_num(p.objweight), kv_fmt_num(p.compweight)]
                   FROM kv_emp_policy(org::text, emp::text) p;
  ELSE
    SELECT expdate INTO exp FROM kv_revperiod WHERE regisno = org AND revyear = yr AND revid = rev;
    IF exp IS NOT NULL AND getdate()::date > exp THEN
      RETURN NEXT ARRAY[kv_fmt_date(exp)];
    END IF;
  END CASE;
END $$;

-- Competency appraisal write (organisation, year, period, employee, structure, weightage,
-- level, score, training flag, performance-management flag, remark, mode):
--   DEL  removes the employee's rows of the period (the first step of a save; it locks the
--        employee until the save ends)
--   UPD  writes the row of one structure
-- A closed period refuses both, as does an unknown period, structure or level (P0002).  Both
-- first take the turn of the employee's appraisal of the period (organisation, year, period,
-- employee; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcompetency', '{org,int,code,emp}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelCompetency(p_org text, p_year text, p_revid text, p_emp text,
    p_sub text, p_weightage text, p_level text, p_score text, p_training text, p_perfmgt text,
    p_remark text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcompetency');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  org  citext := kv_arg_text(p_org)::citext;
  yr   integer := kv_arg_year(p_year);
  rev  text := kv_arg_req(p_revid, 10, 'The revision period');
  emp  text := kv_arg_req(p_emp, 10, 'The employee id');
  exp  date := kv_revperiod_expiry(org, yr, rev);
  sub  text;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelcompetency', ARRAY[org::text, yr::text, rev, emp]);
  IF getdate()::date > exp THEN
    RAISE EXCEPTION 'The revision period closed on %.', kv_fmt_date(exp) USING ERRCODE = '22023';
  END IF;
  IF mode = 'DEL' THEN
    PERFORM kv_lock_employee(org::text, emp);
    DELETE FROM kv_empcompetency WHERE regisno = org AND revyear = yr AND revid = rev::citext
                                   AND empid = emp::citext;
    RETURN;
  END IF;
  sub := kv_arg_req(p_sub, 10, 'The competency structure');
  IF NOT EXISTS (SELECT 1 FROM kv_competencysub WHERE regisno = org AND comsubid = sub::citext) THEN
    RAISE EXCEPTION 'The competency structure "%" does not exist.', sub USING ERRCODE = 'P0002';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM yv_employee WHERE regisno = org AND empid = emp::citext) THEN
    RAISE EXCEPTION 'The employee "%" does not exist.', emp USING ERRCODE = 'P0002';
  END IF;
  INSERT INTO kv_empcompetency AS c (regisno, revyear, revid, empid, comsubid, weightage, levelid, score,
                                     training, perfmgt, remark)
  SELECT org, yr, r.revid, e.empid, s.comsubid, kv_arg_weightage(p_weightage), kv_scorelevel_id(org, p_level),
         kv_arg_score(p_score), kv_arg_flag(p_training, 'The training flag'),
         kv_arg_flag(p_perfmgt, 'The performance-management flag'), kv_arg_len(p_remark, 255, 'The remark')
    FROM kv_revperiod r, yv_employee e, kv_competencysub s
   WHERE r.regisno = org AND r.revyear = yr AND r.revid = rev::citext
     AND e.regisno = org AND e.empid = emp::citext AND s.regisno = org AND s.comsubid = sub::citext
  ON CONFLICT ON CONSTRAINT kv_empcompetency_pkey DO UPDATE
     SET weightage = EXCLUDED.weightage, levelid = EXCLUDED.levelid, score = EXCLUDED.score,
         training = EXCLUDED.training, perfmgt = EXCLUDED.perfmgt, remark = EXCLUDED.remark;
END $$;
