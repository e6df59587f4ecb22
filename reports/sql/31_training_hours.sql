-- Training hours and training data reports: their employee, cost centre and level lists, and
-- the report data, which read the chosen codes of a process number from kv_rpttempid.

-- The distinct codes chosen under a process number, which must be the calling connection's
-- own (kv_own_spid: another workstation's choice is never read); a code chosen twice is read
-- once.
CREATE OR REPLACE FUNCTION kv_rpt_chosen(p_spid text) RETURNS SETOF citext
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT controlid FROM kv_rpttempid
   WHERE reportid = kv_own_spid(p_spid)
$$;

-- The same codes, each an employee of the organisation chosen for a report: refused (42501,
-- kv_require_employee_access) when the logged-in user's access value does not admit one of
-- them, as the screens that work on one employee refuse him.
CREATE OR REPLACE FUNCTION kv_chosen_employees(p_org text, p_spid text) RETURNS SETOF citext
LANGUAGE plpgsql STABLE AS $$
DECLARE chosen text[] := ARRAY(SELECT kv_rpt_chosen(p_spid)::text);
BEGIN
  PERFORM kv_require_employee_access(p_org, chosen);
  RETURN QUERY SELECT unnest(chosen)::citext;
END $$;

-- An employee's training records with the average training hours of each record's run (the
-- run of the record's course that starts on its first day); NULL, unknown, when no such run
-- is in the schedule.
CREATE OR REPLACE VIEW kv_rpt_training_hours AS
SELECT t.regisno, t.empid, t.courseid, coalesce(c.description::text, t.courseid::text) AS coursename,
       t.datestart, t.dateend, r.trainhour AS trainhour,
       coalesce(p.providername::text, t.providerid::text) AS providername, t.remark
  FROM kv_trainingtransaction t
  LEFT JOIN kv_course c ON c.regisno = t.regisno AND c.courseid = t.courseid
  LEFT JOIN kv_courseschedule r ON r.regisno = t.regisno AND r.courseid = t.courseid
                               AND r.datestart = t.datestart
  LEFT JOIN kv_trainingprovider p ON p.regisno = t.regisno AND p.providerid = t.providerid;

-- The organisation's active employees that the logged-in user's access value admits, as items
-- (id in the first 10 characters), all of them or only those with a current position.
CREATE OR REPLACE FUNCTION kv_rpt_employee_items(p_org text, p_with_position boolean)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  WITH a AS MATERIALIZED (SELECT kv_session_depts(p_org) AS depts)   -- the access, read once
  SELECT ARRAY[kv_item_l(e.empid::text, e.empname)]
    FROM yv_employee e, a
   WHERE e.regisno = kv_arg_text(p_org)::citext AND e.status = 'A'
     AND (a.depts IS NULL OR e.deptcode = ANY (a.depts))
     AND (NOT p_with_position OR EXISTS (SELECT 1 FROM kv_empposition p
                                          WHERE p.regisno = e.regisno AND p.empid = e.empid AND p.iscurrent))
   ORDER BY e.empid
$$;

-- Training hours by employee: mode 'A' lists the organisation's active employees that the
-- logged-in user may see (the process number is not needed for it).
CREATE OR REPLACE FUNCTION sp_kv_SelRptEmpTrainDetail(p_org text, p_spid text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selrptemptraindetail');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['A']);
  RETURN QUERY SELECT * FROM kv_rpt_employee_items(p_org, false);
END $$;

-- Data of kv_emptraindetail.rpt: each chosen employee with the records of its training
-- (an employee without records shows once, with no course) and its total of the known
-- hours (0 without records, NULL when none of its records' hours is known), with the number
-- of its records whose hours are unknown, which the total leaves out.
DROP FUNCTION IF EXISTS kv_rpt_emptraindetail(text, text, text);
CREATE OR REPLACE FUNCTION kv_rpt_emptraindetail(p_org text, p_spid text, p_mode text)
RETURNS TABLE (empid text, empname text, deptname text, courseid text, coursename text,
               datestart date, dateend date, trainhour integer, totalhours integer,
               nohours integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_emptraindetail');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['RPT']);
  RETURN QUERY
    SELECT e.empid::text, e.empname, coalesce(d.deptname, ''), h.courseid::text, h.coursename,
           h.datestart, h.dateend, h.trainhour,
           CASE WHEN count(h.courseid) OVER w = 0 THEN 0 ELSE (sum(h.trainhour) OVER w)::integer END,
           (count(h.courseid) OVER w - count(h.trainhour) OVER w)::integer
      FROM yv_employee e
      JOIN kv_chosen_employees(p_org, p_spid) k ON k = e.empid
      LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
      LEFT JOIN kv_rpt_training_hours h ON h.regisno = e.regisno AND h.empid = e.empid
     WHERE e.regisno = kv_arg_text(p_org)::citext
    WINDOW w AS (PARTITION BY e.empid)
     ORDER BY e.empid, h.datestart, h.courseid;
END $$;

-- Training data by employee: SELEMP lists the employees the user may see (organisation, user,
-- '', 'SELEMP'); ADD keeps one chosen employee (one the user may see) and DEL every chosen code of the process number
-- (organisation, employee id or '', process number, mode).
CREATE OR REPLACE FUNCTION sp_kv_rpt_EmployeeTrainingData(p_org text, p_key text, p_spid text,
                                                          p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_rpt_employeetrainingdata');
DECLARE m text := kv_arg_mode(p_mode, ARRAY['SELEMP', 'ADD', 'DEL']);
BEGIN
  IF m = 'SELEMP' THEN
    RETURN QUERY SELECT * FROM kv_user_employee_items(p_org, p_key);
  ELSIF m = 'ADD' THEN
    PERFORM kv_require_employee_access(p_org, p_key);
    PERFORM sp_kv_InsDelRptTempID(m, p_key, p_spid);
  ELSE
    PERFORM sp_kv_InsDelRptTempID(m, p_key, p_spid);
  END IF;
END $$;

-- Data of kv_EmployeeTrainingData.rpt (organisation, ' ', process number, 'RPT'): the training
-- records of the chosen employees (an employee without records shows once, with no course),
-- each with its employee's total of the known hours (0 without records, NULL when none is
-- known) and the number of its records whose hours are unknown, which the total leaves out.
DROP FUNCTION IF EXISTS kv_rpt_employeetrainingdata(text, text, text, text);
CREATE OR REPLACE FUNCTION kv_rpt_employeetrainingdata(p_org text, p_emp text, p_spid text,
                                                       p_mode text)
RETURNS TABLE (empid text, empname text, deptname text, titlename text, courseid text,
               coursename text, datestart date, dateend date, trainhour integer,
               providername text, remark text, totalhours integer, nohours integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_employeetrainingdata');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['RPT']);
  RETURN QUERY
    SELECT e.empid::text, e.empname, coalesce(d.deptname, ''), coalesce(j.titlename, ''),
           h.courseid::text, h.coursename, h.datestart, h.dateend, h.trainhour, h.providername,
           h.remark,
           CASE WHEN count(h.courseid) OVER w = 0 THEN 0 ELSE (sum(h.trainhour) OVER w)::integer END,
           (count(h.courseid) OVER w - count(h.trainhour) OVER w)::integer
      FROM yv_employee e
      JOIN kv_chosen_employees(p_org, p_spid) k ON k = e.empid
      LEFT JOIN kv_rpt_training_hours h ON h.regisno = e.regisno AND h.empid = e.empid
      LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
      LEFT JOIN yv_jobtitle j ON j.regisno = e.regisno AND j.titlecode = e.titlecode
     WHERE e.regisno = kv_arg_text(p_org)::citext
    WINDOW w AS (PARTITION BY e.empid)
     ORDER BY e.empid, h.datestart, h.courseid;
END $$;

-- Cost centre and level lists of the training data by cost centre (organisation, '', '', '',
-- user, mode): FIN the cost centres assigned to the logged-in user, whose id the user must be (name, code in the last 10
-- characters), LEVEL the organisation's job levels (description, id in the last 10).
CREATE OR REPLACE FUNCTION sp_kv_rpt_EmployeeTrainingData_CostCentre_Year(p_org text, p_cc text,
    p_year text, p_spid text, p_user text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_rpt_employeetrainingdata_costcentre_year');
DECLARE
  m   text   := kv_arg_mode(p_mode, ARRAY['FIN', 'LEVEL']);
  org citext := kv_arg_text(p_org)::citext;
  usr citext;
BEGIN
  IF m = 'FIN' THEN
    usr := kv_require_session_user(p_user);
    RETURN QUERY SELECT ARRAY[kv_item_r(c.costname, c.costcode::text, 10)]
                   FROM yv_costcentre c
                   JOIN kv_userassignfinance f ON f.regisno = c.regisno AND f.costcode = c.costcode
                  WHERE c.regisno = org AND f.userid = usr
                  ORDER BY c.costname, c.costcode;
  ELSE
    RETURN QUERY SELECT ARRAY[kv_item_r(l.description::text, l.levelid::text, 10)]
                   FROM kv_joblevel l WHERE l.regisno = org
                  ORDER BY l.description, l.levelid;
  END IF;
END $$;

-- The job level of every employee: the level its job grade is grouped into, else the level of
-- its job title.
CREATE OR REPLACE VIEW kv_employee_level AS
SELECT e.regisno, e.empid,
       coalesce((SELECT g.levelid FROM kv_grplevel g WHERE g.regisno = e.regisno AND g.groupby = 'JG'
                    AND g.code = e.gradecode),
                (SELECT g.levelid FROM kv_grplevel g WHERE g.regisno = e.regisno AND g.groupby = 'JT'
                    AND g.code = e.titlecode)) AS levelid
  FROM yv_employee e;

-- Data of kv_EmployeeTrainingData(CostCenterYear).rpt (organisation, cost centre, year,
-- process number, ' ', 'RPT'): the training of the cost centre's employees of the chosen
-- levels in runs that start in the year, by level and employee.  The hours and the cost per
-- participant are the run's; both are NULL, unknown, for a record that no run gives them,
-- and each level carries its total of the known hours (NULL when none is known).  Only a
-- cost centre of the user's (kv_require_cost_centre, as the screen's list FIN offers), and
-- only the employees the user's access value admits (read once), as every employee list of
-- the reports.
DROP FUNCTION IF EXISTS kv_rpt_employeetrainingdata_cc(text, text, text, text, text, text);
CREATE OR REPLACE FUNCTION kv_rpt_employeetrainingdata_cc(p_org text, p_cc text, p_year text,
    p_spid text, p_user text, p_mode text)
RETURNS TABLE (levelid text, leveldesc text, empid text, empname text, courseid text,
               coursename text, datestart date, dateend date, trainhour integer, cost numeric,
               levelhours integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_employeetrainingdata_cc');
DECLARE
  y     integer  := kv_arg_int(p_year, 'The year');
  depts citext[] := kv_session_depts(p_org);   -- the caller's access, read once
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['RPT']);
  PERFORM kv_require_cost_centre(p_org, p_cc);
  RETURN QUERY
    SELECT l.levelid::text, j.description::text, e.empid::text, e.empname, h.courseid::text,
           h.coursename, h.datestart, h.dateend, h.trainhour, r.costperson,
           (sum(h.trainhour) OVER (PARTITION BY l.levelid))::integer
      FROM yv_employee e
      JOIN kv_employee_level l ON l.regisno = e.regisno AND l.empid = e.empid
      JOIN kv_rpt_chosen(p_spid) k ON k = l.levelid
      JOIN kv_joblevel j ON j.regisno = e.regisno AND j.levelid = l.levelid
      JOIN kv_rpt_training_hours h ON h.regisno = e.regisno AND h.empid = e.empid
      LEFT JOIN kv_courseschedule r ON r.regisno = h.regisno AND r.courseid = h.courseid
                                   AND r.datestart = h.datestart
     WHERE e.regisno = kv_arg_text(p_org)::citext
       AND e.costcode = kv_arg_text(p_cc)::citext
       AND (depts IS NULL OR e.deptcode = ANY (depts))
       AND extract(year FROM h.datestart) = y
     ORDER BY j.description, l.levelid, e.empid, h.datestart, h.courseid;
END $$;


-- The batch's participants that were not rejected, for the evaluation forms: mode 'A' with
-- the organisation, the question group (not needed), the course, the run's start date
-- (day/month/year), the batch number, the mode and the process number (not needed).
CREATE OR REPLACE FUNCTION sp_kv_RptTrainEvaluation(p_org text, p_group text, p_course text,
    p_start text, p_batch text, p_mode text, p_spid text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_rpttrainevaluation');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['A']);
  RETURN QUERY SELECT * FROM kv_batch_participant_items(p_org, p_course, p_start, p_batch);
END $$;
