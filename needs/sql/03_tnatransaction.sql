-- Training needs per cost centre and year: the lists of the needs screens, the employees
-- needing a course, the budget and the training matrix.  Every kind acts for the user of the
-- connection's audit row; a user id sent as an argument is never trusted.

-- Refuses a change of the needs of a cost centre and year unless a user is logged in (the
-- need records who entered it), has a right on the cost centre (kv_require_cost_centre) and
-- the year is not closed for the user.
CREATE OR REPLACE FUNCTION kv_tna_check_write(p_regisno citext, p_costcode citext, p_year integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF kv_session_user() IS NULL THEN
    RAISE EXCEPTION 'training needs can only be changed by a logged-in user' USING ERRCODE = '42501';
  END IF;
  PERFORM kv_require_cost_centre(p_regisno, p_costcode);
  IF kv_tna_closed(p_regisno, p_year) THEN
    RAISE EXCEPTION 'the training needs of % are closed', p_year USING ERRCODE = '55000';
  END IF;
END $$;

-- Every call of one cost centre's data checks the right with kv_require_cost_centre
-- (02_rights.sql), the writes through kv_tna_check_write.
DROP FUNCTION IF EXISTS kv_tna_require_cost_centre(citext, citext);

-- The employee rows of a course, cost centre and year: the active employees of the cost
-- centre (ticked when they need the course), then the needs of employees who have left the
-- cost centre or resigned since (ticked, locked: `locked` true).
CREATE OR REPLACE FUNCTION kv_tna_employees(p_regisno citext, p_costcode citext, p_courseid citext,
                                            p_year integer)
RETURNS TABLE (ticked boolean, empid citext, empname text, statusname text, deptname text,
               gradecode citext, titlename text, joindate date, resigndate date, locked boolean)
LANGUAGE sql STABLE AS $$
  SELECT t.empid IS NOT NULL, e.empid, e.empname, e.statusname, e.deptname, e.gradecode,
         e.titlename, e.joindate, e.resigndate, false
    FROM yv_emppersonal e
    LEFT JOIN kv_tnatransaction t
      ON t.regisno = e.regisno AND t.costcode = p_costcode AND t.year = p_year
     AND t.courseid = p_courseid AND t.empid = e.empid
   WHERE e.regisno = p_regisno AND e.costcode = p_costcode AND e.status = 'A'
  UNION ALL
  SELECT true, e.empid, e.empname, e.statusname, e.deptname, e.gradecode, e.titlename,
         e.joindate, e.resigndate, true
    FROM kv_tnatransaction t
    JOIN yv_emppersonal e ON e.regisno = t.regisno AND e.empid = t.empid
   WHERE t.regisno = p_regisno AND t.costcode = p_costcode AND t.year = p_year
     AND t.courseid = p_courseid
     AND NOT (e.costcode IS NOT DISTINCT FROM p_costcode AND e.status = 'A')
$$;

-- An employee row as the employee screen shows it: Select, Emp ID, Name, Status, Dept.,
-- Job Grade, Position, Date Join, Resign Date, and in the hidden tenth column "2" for a row
-- whose tick is locked.
CREATE OR REPLACE FUNCTION kv_tna_employee_row(ticked boolean, empid citext, empname text,
    statusname text, deptname text, gradecode citext, titlename text, joindate date,
    resigndate date, locked boolean)
RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY[kv_fmt_flag(ticked), empid::text, empname, statusname, deptname, gradecode::text,
               titlename, kv_fmt_date(joindate), kv_fmt_date(resigndate),
               CASE WHEN locked THEN '2' ELSE '' END]
$$;

-- The kinds of the needs screens (cost centre, course id and year as the kind needs them):
--   COSTCENTER  the logged-in user's cost centres of the organisation: each item the code
--   Year        the organisation's period years, newest first
--   COURSE      courses flagged for needs: item, cost per person, persons, total cost
--   COURSECATG  the same for one category (seventh argument)
--   EXPIRE      a row when the year is closed for the logged-in user
--   COURSE2     the items of the courses flagged for needs
--   EMPID       the active employees of the cost centre, ticked when they need the course
--   SEMPID      needs of employees who have left the cost centre or resigned: ticked, locked
--   NEEDS       the stored needs of the course, cost centre and year: one row per employee id,
--               in id order (what a save replaces and compares, without the employees' names)
-- COURSE, COURSECATG, EMPID, SEMPID and NEEDS read the cost centre's data: only for one of the
-- logged-in user's cost centres (kv_require_cost_centre).
CREATE OR REPLACE FUNCTION sp_kv_seltnatransaction(p_regisno text, p_costcode text, p_courseid text,
    p_year text, p_userid text, p_kind text, p_category text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltnatransaction');
DECLARE
  k text := upper(kv_arg_text(p_kind));
  org citext := kv_arg_text(p_regisno)::citext;
  cc citext := kv_arg_text(p_costcode)::citext;
  crs citext := kv_arg_text(p_courseid)::citext;
  y integer;
BEGIN
  -- The unlock users screen (TS06) reads the years alone; every other kind is the training
  -- needs screen's (530).
  IF k <> 'YEAR' THEN
    PERFORM kv_require_any_task('{530}');
  END IF;
  IF k = 'COSTCENTER' THEN
    RETURN QUERY SELECT ARRAY[f.costcode::text] FROM kv_userassignfinance f
                  WHERE f.userid = kv_session_user()::citext AND f.regisno = org
                  ORDER BY f.costcode;
    RETURN;
  ELSIF k = 'YEAR' THEN
    RETURN QUERY SELECT ARRAY[p.year::text] FROM wn_tnaperiod p
                  WHERE p.regisno = org ORDER BY p.year DESC;
    RETURN;
  ELSIF k = 'COURSE2' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text)] FROM kv_course c
                  WHERE c.regisno = org AND c.includetn = 1
                  ORDER BY c.description, c.courseid;
    RETURN;
  ELSIF k NOT IN ('COURSE', 'COURSECATG', 'EXPIRE', 'EMPID', 'SEMPID', 'NEEDS') THEN
    RAISE EXCEPTION 'training needs kind "%" is not known', kv_arg_text(p_kind) USING ERRCODE = '22023';
  END IF;
  y := kv_arg_year(p_year);
  -- The kinds left read one cost centre: its needs counted by course, whether its year is
  -- closed (the user's own answer, whatever the cost centre), its employees.
  IF k <> 'EXPIRE' THEN
    PERFORM kv_require_cost_centre(org, cc);
  END IF;
  IF k IN ('COURSE', 'COURSECATG') THEN
    RETURN QUERY
      SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text), c.cost::text,
                   count(t.empid)::text, (c.cost * count(t.empid))::numeric(16, 2)::text]
        FROM kv_course c
        LEFT JOIN kv_tnatransaction t
          ON t.regisno = c.regisno AND t.costcode = cc AND t.year = y AND t.courseid = c.courseid
       WHERE c.regisno = org AND c.includetn = 1
         AND (k = 'COURSE' OR c.skillid = kv_arg_text(p_category)::citext)
       GROUP BY c.regisno, c.courseid
       ORDER BY c.description, c.courseid;
  ELSIF k = 'EXPIRE' THEN
    RETURN QUERY SELECT ARRAY[y::text] WHERE kv_tna_closed(org, y);
  ELSIF k = 'NEEDS' THEN
    RETURN QUERY SELECT ARRAY[t.empid::text] FROM kv_tnatransaction t
                  WHERE t.regisno = org AND t.costcode = cc AND t.year = y AND t.courseid = crs
                  ORDER BY t.empid;
  ELSE
    RETURN QUERY
      SELECT kv_tna_employee_row(e.ticked, e.empid, e.empname, e.statusname, e.deptname, e.gradecode,
                                 e.titlename, e.joindate, e.resigndate, e.locked)
        FROM kv_tna_employees(org, cc, crs, y) e
       WHERE e.locked = (k = 'SEMPID')
       ORDER BY e.empid;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_seltnatransaction(p_regisno text, p_costcode text, p_courseid text,
    p_year text, p_userid text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_seltnatransaction');
  SELECT sp_kv_seltnatransaction(p_regisno, p_costcode, p_courseid, p_year, p_userid, p_kind, '')
$$;

-- The employee rows of a course (both kinds together) sorted by one of the fixed keys:
-- empid, name, department, jobgrade, jobtitle, datejoin, resigndate, jobgrade,datejoin.
-- Any other text is refused: it never reaches the statement.
CREATE OR REPLACE FUNCTION sp_kv_seltnatransaction2(p_regisno text, p_costcode text, p_courseid text,
    p_year text, p_userid text, p_sort text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltnatransaction2');
DECLARE
  s text := lower(kv_arg_text(p_sort));
  y integer := kv_arg_year(p_year);
BEGIN
  IF s NOT IN ('empid', 'name', 'department', 'jobgrade', 'jobtitle', 'datejoin', 'resigndate',
               'jobgrade,datejoin') THEN
    RAISE EXCEPTION 'sort order "%" is not known', kv_arg_text(p_sort) USING ERRCODE = '22023';
  END IF;
  PERFORM kv_require_cost_centre(p_regisno, p_costcode);
  RETURN QUERY
    SELECT kv_tna_employee_row(e.ticked, e.empid, e.empname, e.statusname, e.deptname, e.gradecode,
                               e.titlename, e.joindate, e.resigndate, e.locked)
      FROM kv_tna_employees(kv_arg_text(p_regisno)::citext, kv_arg_text(p_costcode)::citext,
                            kv_arg_text(p_courseid)::citext, y) e
     ORDER BY CASE WHEN s = 'empid' THEN lower(e.empid::text) END,
              CASE WHEN s = 'name' THEN lower(e.empname) END,
              CASE WHEN s = 'department' THEN lower(e.deptname) END,
              CASE WHEN s IN ('jobgrade', 'jobgrade,datejoin') THEN lower(e.gradecode::text) END,
              CASE WHEN s = 'jobtitle' THEN lower(e.titlename) END,
              CASE WHEN s IN ('datejoin', 'jobgrade,datejoin') THEN e.joindate END,
              CASE WHEN s = 'resigndate' THEN e.resigndate END,
              e.empid;
END $$;

-- DEL the needs of a course, cost centre and year (the rows of employees who have left the
-- cost centre stay: the screen shows them locked); ADD one employee (status P).  Refused for
-- a user without a right on the cost centre or whose needs of the year are closed.  Both take
-- the turn of the course, cost centre and year (db/sql/08_save_turn.sql), as its companion does.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdeltnatransaction', '{org,code,cc,int}');
CREATE OR REPLACE FUNCTION sp_kv_insdeltnatransaction(p_regisno text, p_courseid text, p_costcode text,
    p_year text, p_empid text, p_mode text, p_status text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeltnatransaction');
DECLARE
  m text := upper(kv_arg_text(p_mode));
  org citext := kv_arg_req(p_regisno, 20, 'organisation')::citext;
  crs citext := kv_arg_req(p_courseid, 10, 'course')::citext;
  cc citext := kv_arg_req(p_costcode, 10, 'cost centre')::citext;
  y integer := kv_arg_year(p_year);
  emp citext;
  emp_cc citext;
  emp_status text;
BEGIN
  IF m NOT IN ('DEL', 'ADD') THEN
    RAISE EXCEPTION 'training needs mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
  PERFORM kv_tna_check_write(org, cc, y);
  PERFORM kv_take_turn('sp_kv_insdeltnatransaction', ARRAY[p_regisno, p_courseid, p_costcode, p_year]);
  IF m = 'DEL' THEN
    -- one replacement of a cost centre's needs at a time; an employee moved into the cost
    -- centre, or a right on it, is not held up (db/CHECKS.md)
    PERFORM 1 FROM yv_costcentre WHERE regisno = org AND costcode = cc FOR NO KEY UPDATE;
    -- each need's employee read by its key (a subquery the planner keeps as it is): with a
    -- join, tables loaded and not yet analysed were planned as if they held a row or two, and
    -- every need was compared with every employee of the cost centre
    DELETE FROM kv_tnatransaction t
     WHERE t.regisno = org AND t.costcode = cc AND t.year = y AND t.courseid = crs
       AND (SELECT e.costcode = cc AND e.status = 'A' FROM yv_employee e
             WHERE e.regisno = t.regisno AND e.empid = t.empid);
    RETURN;
  END IF;
  emp := kv_arg_req(p_empid, 10, 'employee')::citext;
  IF upper(kv_arg_text(p_status)) <> 'P' THEN
    RAISE EXCEPTION 'training need status "%" is not known', kv_arg_text(p_status) USING ERRCODE = '22023';
  END IF;
  -- read by the employee's key alone, so the plan never depends on the cost centre's size
  SELECT e.costcode, e.status INTO emp_cc, emp_status FROM yv_employee e WHERE e.regisno = org AND e.empid = emp;
  IF emp_cc IS NOT DISTINCT FROM cc AND emp_status = 'A' THEN
    INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, status, enteredby)
    VALUES (org, crs, cc, y, emp, 'P', kv_session_user())
    ON CONFLICT ON CONSTRAINT kv_tnatransaction_pkey DO NOTHING;
  ELSIF NOT EXISTS (SELECT 1 FROM kv_tnatransaction t WHERE t.regisno = org AND t.costcode = cc AND t.year = y
                       AND t.courseid = crs AND t.empid = emp) THEN
    -- only the need of an employee who has left the cost centre is kept through a replacement
    RAISE EXCEPTION 'employee "%" is not an active employee of cost centre "%"', emp, cc
      USING ERRCODE = 'P0002';
  END IF;
END $$;

-- The companion of sp_kv_insdeltnatransaction for many rows (kv_call_rows): the ticks of a
-- save, every row an ADD (status P) of one organisation, course, cost centre and year, checked
-- and stored in one go as the calls one by one would; it refuses anything else.
CREATE OR REPLACE FUNCTION sp_kv_insdeltnatransaction_rows(p_rows text[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeltnatransaction_rows');
DECLARE
  emps text[] := kv_rows_varying(p_rows, 7, 5);
  org citext;
  crs citext;
  cc citext;
  y integer;
  active text[];
  refused boolean;
  usr text;
BEGIN
  IF upper(kv_arg_text(p_rows[1][6])) <> 'ADD' OR upper(kv_arg_text(p_rows[1][7])) <> 'P' THEN
    RAISE EXCEPTION 'only ticks (ADD, status P) are written together' USING ERRCODE = '22023';
  END IF;
  org := kv_arg_req(p_rows[1][1], 20, 'organisation');
  crs := kv_arg_req(p_rows[1][2], 10, 'course');
  cc := kv_arg_req(p_rows[1][3], 10, 'cost centre');
  y := kv_arg_year(p_rows[1][4]);
  PERFORM kv_tna_check_write(org, cc, y);
  PERFORM kv_take_turn('sp_kv_insdeltnatransaction', ARRAY[p_rows[1][1], p_rows[1][2], p_rows[1][3], p_rows[1][4]]);
  usr := kv_session_user();
  -- as each call: an id must be there and fit; only active employees of the cost centre are
  -- written, and the need of any other must exist already (it is kept)
  SELECT array_agg(t.emp ORDER BY t.n) FILTER (WHERE t.active),
         coalesce(bool_or(t.emp = '' OR length(t.emp) > 10
                          OR (NOT t.active
                              AND NOT EXISTS (SELECT 1 FROM kv_tnatransaction n
                                               WHERE n.regisno = org AND n.costcode = cc AND n.year = y
                                                 AND n.courseid = crs AND n.empid = t.emp::citext))), false)
    INTO active, refused
    FROM (SELECT u.n, kv_arg_text(u.emp) AS emp, coalesce(e.costcode = cc AND e.status = 'A', false) AS active
            FROM unnest(emps) WITH ORDINALITY u(emp, n)
            LEFT JOIN yv_employee e ON e.regisno = org AND e.empid = kv_arg_text(u.emp)::citext) t;
  IF refused THEN
    RAISE EXCEPTION 'an employee id is blank, too long or not an active employee''s of cost centre "%"', cc
      USING ERRCODE = 'P0002';
  END IF;
  -- Each employee once, and none whose need is stored already, as the calls' ON CONFLICT DO
  -- NOTHING would leave it; a plain insert spares the second look at the key that ON CONFLICT
  -- takes.  A need another workstation stores meanwhile fails the insert (23505), and the
  -- calls one by one then do the save (kv_call_rows).
  INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, status, enteredby)
  SELECT org, crs, cc, y, a.emp, 'P', usr
    FROM (SELECT (array_agg(u.emp ORDER BY u.n))[1] AS emp, min(u.n) AS n
            FROM unnest(active) WITH ORDINALITY u(emp, n)
           GROUP BY u.emp::citext) a
   WHERE a.emp::citext NOT IN (SELECT t.empid FROM kv_tnatransaction t
                                WHERE t.regisno = org AND t.costcode = cc AND t.year = y AND t.courseid = crs)
   ORDER BY a.n;
END $$;

-- The budget of a cost centre and year and the total cost of its needs: one row when either
-- exists (a missing budget answers 0.00), none otherwise.  Only for a cost centre of the
-- user's (kv_require_cost_centre).
CREATE OR REPLACE FUNCTION sp_kv_selbudgetamount(p_regisno text, p_costcode text, p_year text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selbudgetamount');
DECLARE
  org citext := kv_arg_text(p_regisno)::citext;
  cc citext := kv_arg_text(p_costcode)::citext;
  y integer := kv_arg_year(p_year);
  amount numeric;
  total numeric;
  n integer;
BEGIN
  PERFORM kv_require_cost_centre(org, cc);
  SELECT b.budget INTO amount FROM kv_tnabudget b WHERE b.regisno = org AND b.costcode = cc AND b.year = y;
  SELECT count(*), sum(c.cost) INTO n, total
    FROM kv_tnatransaction t JOIN kv_course c ON c.regisno = t.regisno AND c.courseid = t.courseid
   WHERE t.regisno = org AND t.costcode = cc AND t.year = y;
  IF amount IS NULL AND n = 0 THEN
    RETURN;
  END IF;
  RETURN NEXT ARRAY[coalesce(amount, 0)::numeric(14, 2)::text, coalesce(total, 0)::numeric(16, 2)::text];
END $$;

-- INSDEL: sets the budget of a cost centre and year (the fifth argument is unused), in the
-- turn of the cost centre and year.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdelbudget', '{org,cc,int}');
CREATE OR REPLACE FUNCTION sp_kv_insdelbudget(p_regisno text, p_costcode text, p_year text,
    p_budget text, p_unused text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelbudget');
DECLARE
  org citext := kv_arg_req(p_regisno, 20, 'organisation')::citext;
  cc citext := kv_arg_req(p_costcode, 10, 'cost centre')::citext;
  y integer := kv_arg_year(p_year);
  amount numeric := kv_arg_amount(p_budget, 'budget', 12, 2);
BEGIN
  IF upper(kv_arg_text(p_mode)) <> 'INSDEL' THEN
    RAISE EXCEPTION 'budget mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
  PERFORM kv_tna_check_write(org, cc, y);
  PERFORM kv_take_turn('sp_kv_insdelbudget', ARRAY[p_regisno, p_costcode, p_year]);
  INSERT INTO kv_tnabudget (regisno, costcode, year, budget) VALUES (org, cc, y, amount)
  ON CONFLICT (regisno, costcode, year) DO UPDATE SET budget = EXCLUDED.budget;
END $$;

-- The training matrix of an organisation: category, course, a flag for each of the levels
-- G, M, E, S and O the course is meant for, the days of its latest run ('' without one), cost.
CREATE OR REPLACE FUNCTION sp_kv_seltrainingmatrix(p_regisno text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_seltrainingmatrix');
  SELECT ARRAY[k.description::text, c.description::text,
               kv_fmt_flag(l.levels @> ARRAY['G']), kv_fmt_flag(l.levels @> ARRAY['M']),
               kv_fmt_flag(l.levels @> ARRAY['E']), kv_fmt_flag(l.levels @> ARRAY['S']),
               kv_fmt_flag(l.levels @> ARRAY['O']),
               coalesce(r.days::text, ''), c.cost::text]
    FROM kv_course c
    JOIN kv_skilltype k ON k.regisno = c.regisno AND k.skillid = c.skillid
    CROSS JOIN LATERAL (SELECT coalesce(array_agg(upper(g.levelid::text)), '{}') AS levels
                          FROM kv_grplevelcourse g
                         WHERE g.regisno = c.regisno AND g.courseid = c.courseid) l
    LEFT JOIN LATERAL (SELECT s.dateend - s.datestart + 1 AS days
                         FROM kv_courseschedule s
                        WHERE s.regisno = c.regisno AND s.courseid = c.courseid
                        ORDER BY s.datestart DESC LIMIT 1) r ON true
   WHERE c.regisno = kv_arg_text(p_regisno)::citext
   ORDER BY k.description, c.description, c.courseid
$$;
