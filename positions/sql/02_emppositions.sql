-- Employees' current and target position records.  Both tables share one shape and are
-- served by the kv_emppos_* routines; a record is addressed by employee, position and start
-- date, and one record per employee at most is flagged current: saving a record as current
-- clears the employee's other flags.

-- Select of an employee's records:
--   POSITION    active positions plus those the employee holds a record of (without an
--               employee: active ones), items with the id in the last 10 characters
--   EMPDETAIL   division, department, section, sibling-system id, job grade, job title, date
--               joined, citizenship (the target table adds the current position's item)
--   EMP_POSTN1  the record flagged current: position id, flag, start date, remark
--   EMP_POSTN2  every record, oldest first (the screens show the last)
--   DATE        the records of one position, oldest first: flag, start date, remark
--   ALL         every record, newest first: '0', position item, flag, start date, remark
CREATE OR REPLACE FUNCTION kv_emppos_sel(p_table regclass, p_org text, p_emp text, p_pos text,
                                         p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE
  org  text := kv_arg_text(p_org);
  emp  text := kv_arg_text(p_emp);
  pos  text := kv_arg_text(p_pos);
  kind text := kv_arg_mode(p_kind, ARRAY['POSITION', 'EMPDETAIL', 'EMP_POSTN1', 'EMP_POSTN2',
                                         'DATE', 'ALL']);
BEGIN
  IF kind = 'POSITION' THEN
    RETURN QUERY EXECUTE format(
      'SELECT ARRAY[kv_item_r(p.description::text, p.positionid::text, 10)] FROM kv_position p
        WHERE p.regisno = $1::citext
          AND (p.status = ''1'' OR ($2 <> '''' AND EXISTS (SELECT 1 FROM %s r
                WHERE r.regisno = p.regisno AND r.empid = $2::citext AND r.positionid = p.positionid)))
        ORDER BY p.description', p_table) USING org, emp;
  ELSIF kind = 'EMPDETAIL' THEN
    RETURN QUERY
      SELECT ARRAY[d.divname, dp.deptname, s.sectionname, e.qelid, g.gradename, t.titlename,
                   kv_fmt_date(e.joindate), e.citizenship]
             || CASE WHEN p_table = 'kv_targetposition'::regclass THEN
                  ARRAY[(SELECT kv_item_r(p.description::text, p.positionid::text, 10)
                           FROM kv_empposition c JOIN kv_position p USING (regisno, positionid)
                          WHERE c.regisno = e.regisno AND c.empid = e.empid AND c.iscurrent)]
                ELSE '{}'::text[] END
        FROM yv_employee e
        LEFT JOIN yv_division d ON d.regisno = e.regisno AND d.divcode = e.divcode
        LEFT JOIN yv_department dp ON dp.regisno = e.regisno AND dp.deptcode = e.deptcode
        LEFT JOIN yv_section s ON s.regisno = e.regisno AND s.sectioncode = e.sectioncode
        LEFT JOIN yv_jobgrade g ON g.regisno = e.regisno AND g.gradecode = e.gradecode
        LEFT JOIN yv_jobtitle t ON t.regisno = e.regisno AND t.titlecode = e.titlecode
       WHERE e.regisno = org::citext AND e.empid = emp::citext;
  ELSIF kind IN ('EMP_POSTN1', 'EMP_POSTN2') THEN
    RETURN QUERY EXECUTE format(
      'SELECT ARRAY[positionid::text, kv_fmt_flag(iscurrent), kv_fmt_date(startdate), remark]
         FROM %s WHERE regisno = $1::citext AND empid = $2::citext AND ($3 OR iscurrent)
        ORDER BY startdate, positionid', p_table) USING org, emp, kind = 'EMP_POSTN2';
  ELSIF kind = 'DATE' THEN
    RETURN QUERY EXECUTE format(
      'SELECT ARRAY[kv_fmt_flag(iscurrent), kv_fmt_date(startdate), remark]
         FROM %s WHERE regisno = $1::citext AND empid = $2::citext AND positionid = $3::citext
        ORDER BY startdate', p_table) USING org, emp, pos;
  ELSE
    RETURN QUERY EXECUTE format(
      'SELECT ARRAY[''0'', kv_item_r(p.description::text, r.positionid::text, 10),
                    kv_fmt_flag(r.iscurrent), kv_fmt_date(r.startdate), r.remark]
         FROM %s r JOIN kv_position p USING (regisno, positionid)
        WHERE r.regisno = $1::citext AND r.empid = $2::citext
        ORDER BY r.startdate DESC, p.description', p_table) USING org, emp;
  END IF;
END $$;

-- The check of db/CHECKS.md: a row refuses a record that exists at the new date, on ADD and
-- on UPD when the date moves.
CREATE OR REPLACE FUNCTION kv_emppos_chk(p_table regclass, p_org text, p_emp text, p_pos text,
                                         p_old text, p_new text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  newd date := kv_arg_date(p_new, 'The start date');
BEGIN
  IF mode = 'DEL' OR (mode = 'UPD' AND kv_arg_date(p_old, 'The loaded date') = newd) THEN
    RETURN;
  END IF;
  RETURN QUERY EXECUTE format(
    'SELECT ARRAY[positionid::text] FROM %s WHERE regisno = $1::citext AND empid = $2::citext
        AND positionid = $3::citext AND startdate = $4', p_table)
    USING kv_arg_text(p_org), kv_arg_text(p_emp), kv_arg_text(p_pos), newd;
END $$;

-- The write of one record: ADD inserts at the new date; UPD moves the record at the old date
-- to the new one with flag and remark; DEL deletes the record at the old date, or at the new
-- one when the old is 01/01/1900 (the history screens).  A record saved as current clears
-- the employee's other flags.  A record that is not there raises P0002.
CREATE OR REPLACE FUNCTION kv_emppos_write(p_table regclass, p_org text, p_emp text, p_pos text,
                                           p_flag text, p_old text, p_new text, p_remark text,
                                           p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  org  text := kv_arg_text(p_org);
  emp  text := kv_arg_req(p_emp, 10, 'The employee id');
  pos  text := kv_arg_req(p_pos, 10, 'The position id');
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  oldd date := kv_arg_date(p_old, 'The loaded date');
  newd date := kv_arg_date(p_new, 'The start date');
  cur  boolean;
  rmk  text;
  n    integer;
BEGIN
  IF mode = 'DEL' THEN
    IF oldd IS NULL OR oldd = DATE '1900-01-01' THEN oldd := newd; END IF;
    EXECUTE format('DELETE FROM %s WHERE regisno = $1::citext AND empid = $2::citext
                       AND positionid = $3::citext AND startdate = $4', p_table)
      USING org, emp, pos, oldd;
  ELSE
    IF newd IS NULL THEN
      RAISE EXCEPTION 'The start date is required' USING ERRCODE = '22023';
    END IF;
    cur := kv_arg_flag(p_flag, 'The current flag');
    rmk := kv_arg_len(p_remark, 500, 'The remark');
    IF p_table = 'kv_targetposition'::regclass AND mode = 'ADD' AND NOT EXISTS (
         SELECT 1 FROM kv_empposition WHERE regisno = org::citext AND empid = emp::citext
            AND iscurrent) THEN
      RAISE EXCEPTION 'The employee "%" has no current position.', emp USING ERRCODE = 'P0001';
    END IF;
    IF cur THEN
      EXECUTE format('UPDATE %s SET iscurrent = false WHERE regisno = $1::citext
                         AND empid = $2::citext AND iscurrent', p_table) USING org, emp;
    END IF;
    IF mode = 'ADD' THEN
      EXECUTE format('INSERT INTO %s (regisno, empid, positionid, startdate, iscurrent, remark)
                      VALUES ($1, $2, $3, $4, $5, $6)', p_table) USING org, emp, pos, newd, cur, rmk;
      RETURN;
    END IF;
    EXECUTE format('UPDATE %s SET startdate = $5, iscurrent = $6, remark = $7
                     WHERE regisno = $1::citext AND empid = $2::citext AND positionid = $3::citext
                       AND startdate = $4', p_table) USING org, emp, pos, oldd, newd, cur, rmk;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The position record of "%" no longer exists.', pos USING ERRCODE = 'P0002';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_selEmpPosition(p_org text, p_emp text, p_pos text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selempposition');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT * FROM kv_emppos_sel('kv_empposition', p_org, p_emp, p_pos, p_kind) $$;
CREATE OR REPLACE FUNCTION sp_kv_chkEmpPosition(p_org text, p_emp text, p_pos text, p_old text,
                                                p_new text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkempposition');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT * FROM kv_emppos_chk('kv_empposition', p_org, p_emp, p_pos, p_old, p_new, p_mode) $$;
-- Every write of an employee's position records takes the employee's turn of them
-- (organisation, employee; db/sql/08_save_turn.sql) before it writes.  The gap analysis's save
-- compares the employee's current and target position with what it loaded: a write of the
-- current positions takes the employee's gap analysis turn too, after its own (the turn the
-- current position screen's save holds already); the gap analysis's setting of the target
-- takes the gap analysis turn and then the target positions'.  So the turns of one employee
-- are always taken in one order: current positions, gap analysis, target positions.  The
-- target position screen's writes take only their own: the gap analysis save that sets a
-- target compares under both turns, and one that sets none writes nothing of the targets.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelempposition', '{org,emp}'),
                                               ('sp_kv_insupddeltargetposition', '{org,emp}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelEmpPosition(p_org text, p_emp text, p_pos text,
                                                      p_flag text, p_old text, p_new text,
                                                      p_remark text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddelempposition');
SELECT kv_require_employee_access(p_org, p_emp);
SELECT kv_take_turn('sp_kv_insupddelempposition', ARRAY[p_org, p_emp]);
SELECT kv_take_turn('sp_kv_insdelgapanalysis', ARRAY[p_org, p_emp]);
  SELECT kv_emppos_write('kv_empposition', p_org, p_emp, p_pos, p_flag, p_old, p_new, p_remark,
                         p_mode) $$;

CREATE OR REPLACE FUNCTION sp_kv_selTargetPosition(p_org text, p_emp text, p_pos text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_seltargetposition');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT * FROM kv_emppos_sel('kv_targetposition', p_org, p_emp, p_pos, p_kind) $$;
CREATE OR REPLACE FUNCTION sp_kv_chkTargetPosition(p_org text, p_emp text, p_pos text, p_old text,
                                                   p_new text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chktargetposition');
SELECT kv_require_employee_access(p_org, p_emp);
  SELECT * FROM kv_emppos_chk('kv_targetposition', p_org, p_emp, p_pos, p_old, p_new, p_mode) $$;
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTargetPosition(p_org text, p_emp text, p_pos text,
                                                         p_flag text, p_old text, p_new text,
                                                         p_remark text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddeltargetposition');
SELECT kv_require_any_task('{274}');   -- the target position screen's history; gap analysis sends four values
SELECT kv_require_employee_access(p_org, p_emp);
SELECT kv_take_turn('sp_kv_insupddeltargetposition', ARRAY[p_org, p_emp]);
  SELECT kv_emppos_write('kv_targetposition', p_org, p_emp, p_pos, p_flag, p_old, p_new, p_remark,
                         p_mode) $$;

-- The four-value shape: DEL changes nothing (the history is kept); ADD makes the position
-- the employee's current target unless it already is: that day's record is flagged, or a
-- record of the server's date is added.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTargetPosition(p_org text, p_emp text, p_pos text,
                                                         p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltargetposition');
DECLARE kv_task_admitted boolean := kv_require_any_task('{275}');   -- the gap analysis screen's save
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  org  text := kv_arg_text(p_org);
  emp  text := kv_arg_req(p_emp, 10, 'The employee id');
  pos  text := kv_arg_req(p_pos, 10, 'The position id');
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'DEL']);
BEGIN
  IF mode = 'DEL' THEN RETURN; END IF;
  PERFORM kv_take_turn('sp_kv_insdelgapanalysis', ARRAY[org, emp]);
  PERFORM kv_take_turn('sp_kv_insupddeltargetposition', ARRAY[org, emp]);
  PERFORM kv_lock_owner('yv_employee', ARRAY['regisno', 'empid'], ARRAY[org, emp], 'The employee');
  IF EXISTS (SELECT 1 FROM kv_targetposition WHERE regisno = org::citext AND empid = emp::citext
                AND positionid = pos::citext AND iscurrent) THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM kv_targetposition WHERE regisno = org::citext AND empid = emp::citext
                AND positionid = pos::citext AND startdate = current_date) THEN
    PERFORM kv_emppos_write('kv_targetposition', org, emp, pos, '1', kv_fmt_date(current_date),
                            kv_fmt_date(current_date),
                            (SELECT remark FROM kv_targetposition WHERE regisno = org::citext
                                AND empid = emp::citext AND positionid = pos::citext
                                AND startdate = current_date), 'UPD');
  ELSE
    PERFORM kv_emppos_write('kv_targetposition', org, emp, pos, '1', '', kv_fmt_date(current_date),
                            '', 'ADD');
  END IF;
END $$;
