-- Course participants (table in schema/001_participants.sql): the candidates of a batch, the
-- proposal over a run's batches, the assignment save, the conflict check, the approval and the
-- transfer between runs.  A run is named by organisation, course and start date (a date or a
-- period item, kv_run_start); employee items carry the id in their first 10 characters.

-- Retired: employee items are read by kv_candidate_items and kv_batch_items.
SELECT kv_drop_function('kv_emp_items(citext, citext[])');
SELECT kv_drop_function('kv_batch_participants(citext, citext, date, integer)');

-- The employees of a run (any batch, any status).
CREATE OR REPLACE FUNCTION kv_run_participants(p_org citext, p_course citext, p_start date)
RETURNS SETOF citext LANGUAGE sql STABLE AS $$
  SELECT empid FROM kv_grpempcourse WHERE regisno = p_org AND courseid = p_course AND datestart = p_start
$$;

-- Candidates for a run, not yet in it, active, in employee id order: by eligibility (E: the
-- job grade (JG) or job title (JT) is grouped into a job level linked to the course), by
-- training needs (J: a need for the course in the year the run starts, any cost centre) or
-- every active employee (ALL).  Read straight from the employees in the order of their key,
-- each kind's test a lookup the planner can hash, so thousands of them are not sorted.
DROP VIEW IF EXISTS kv_course_eligible;
SELECT kv_drop_function('kv_run_candidates(citext, citext, date, text)');
CREATE FUNCTION kv_run_candidates(p_org citext, p_course citext, p_start date, p_kind text)
RETURNS TABLE (empid citext, empname text) LANGUAGE sql STABLE AS $$
  SELECT e.empid, e.empname
    FROM yv_employee e
   WHERE e.regisno = p_org AND e.status = 'A'
     AND (p_kind = 'ALL'
          OR (p_kind = 'E'
              AND (e.gradecode IN (SELECT g.code FROM kv_grplevelcourse lc
                                     JOIN kv_grplevel g ON g.regisno = lc.regisno AND g.levelid = lc.levelid
                                    WHERE lc.regisno = p_org AND lc.courseid = p_course AND g.groupby = 'JG')
                   OR e.titlecode IN (SELECT g.code FROM kv_grplevelcourse lc
                                        JOIN kv_grplevel g ON g.regisno = lc.regisno AND g.levelid = lc.levelid
                                       WHERE lc.regisno = p_org AND lc.courseid = p_course AND g.groupby = 'JT')))
          OR (p_kind = 'J'
              AND e.empid IN (SELECT t.empid FROM kv_tnatransaction t
                               WHERE t.regisno = p_org AND t.courseid = p_course
                                 AND t.year = extract(year FROM p_start)::integer)))
     AND NOT EXISTS (SELECT 1 FROM kv_grpempcourse p
                      WHERE p.regisno = p_org AND p.courseid = p_course AND p.datestart = p_start
                        AND p.empid = e.empid)
   ORDER BY e.empid
$$;

-- The items of the candidates of a run, in employee id order.
CREATE OR REPLACE FUNCTION kv_candidate_items(p_org citext, p_course citext, p_start date, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_item_l(c.empid::text, c.empname, 10)]
    FROM kv_run_candidates(p_org, p_course, p_start, p_kind) c
   ORDER BY c.empid
$$;

-- The items of the employees of one batch, every status, in employee id order.
CREATE OR REPLACE FUNCTION kv_batch_items(p_org citext, p_course citext, p_start date, p_batch integer)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_item_l(e.empid::text, e.empname, 10)]
    FROM yv_employee e
   WHERE e.regisno = p_org
     AND e.empid IN (SELECT p.empid FROM kv_grpempcourse p
                      WHERE p.regisno = p_org AND p.courseid = p_course AND p.datestart = p_start
                        AND p.batchid = p_batch)
   ORDER BY e.empid
$$;

-- Candidate lists of the assignment screen.  Kinds: E eligible, J with a need for the course in
-- the run's year, S the batch's participants.  The fifth argument is not used.
CREATE OR REPLACE FUNCTION sp_kv_SelAutoEmpCourse(p_org text, p_course text, p_start text,
    p_batch text, p_unused text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selautoempcourse');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  kind   text := kv_arg_mode(p_kind, ARRAY['E', 'J', 'S']);
  st     date := kv_run_start(p_start);
BEGIN
  IF kind = 'S' THEN
    RETURN QUERY SELECT * FROM kv_batch_items(org, course, st, kv_arg_count(p_batch, 'The batch number'));
  ELSE
    RETURN QUERY SELECT * FROM kv_candidate_items(org, course, st, kind);
  END IF;
END $$;

-- Lists of the manual assignment screens.  Kinds: A the candidates not yet in the run, with the
-- job-level flag "1" or "Y" the eligible, "0", "N" or '' every active employee; S the batch's
-- participants.  What the participant saves replace and compare, as stored, without names
-- (the flag is not read): R the participant rows of the batch, RUN those of every batch of the
-- run; each row batch number, employee id, status, who decided it and when, by batch and id.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpEmpCourse(p_org text, p_course text, p_start text,
    p_batch text, p_kind text, p_bylevel text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrpempcourse');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  kind   text := kv_arg_mode(p_kind, ARRAY['A', 'S', 'R', 'RUN']);
  st     date := kv_run_start(p_start);
  flag   text := upper(kv_arg_text(p_bylevel));
  n      integer;
BEGIN
  IF kind IN ('R', 'RUN') THEN
    IF kind = 'R' THEN
      n := kv_arg_count(p_batch, 'The batch number');
    END IF;
    RETURN QUERY
      SELECT ARRAY[p.batchid::text, p.empid::text, p.status, p.decidedby, to_char(p.decidedat, 'YYYY-MM-DD HH24:MI:SS')]
        FROM kv_grpempcourse p
       WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND (n IS NULL OR p.batchid = n)
       ORDER BY p.batchid, p.empid;
    RETURN;
  END IF;
  IF kind = 'S' THEN
    RETURN QUERY SELECT * FROM kv_batch_items(org, course, st, kv_arg_count(p_batch, 'The batch number'));
    RETURN;
  END IF;
  IF flag NOT IN ('1', 'Y', '0', 'N', '') THEN
    RAISE EXCEPTION 'The job-level flag "%" is not one of 1, Y, 0, N', p_bylevel USING ERRCODE = '22023';
  END IF;
  RETURN QUERY SELECT * FROM kv_candidate_items(org, course, st, CASE WHEN flag IN ('1', 'Y') THEN 'E' ELSE 'ALL' END);
END $$;

-- The room of each batch of a run: its saved maximum, as far as the run's maximum less the
-- other saved batches' maxima reaches (also once the run's maximum was lowered below them),
-- else what the run's maximum leaves after the saved batches' maxima, shared evenly over the
-- unsaved batches with the remainder to the first; never more than the batch check ('MAX' of
-- sp_kv_chkSchedule) lets a batch take, nor more than the run's maximum in all.
CREATE OR REPLACE FUNCTION kv_run_batch_room(p_org citext, p_course citext, p_start date)
RETURNS TABLE (batchid integer, room integer) LANGUAGE sql STABLE AS $$
  WITH b AS (SELECT x AS batchid, s.maxparticipant AS saved
               FROM kv_run_batches(p_org, p_course, p_start) x
               LEFT JOIN kv_schedulebatch s ON s.regisno = p_org AND s.courseid = p_course
                                           AND s.datestart = p_start AND s.batchid = x),
  u AS (SELECT b.batchid, row_number() OVER (ORDER BY b.batchid) AS pos, count(*) OVER () AS n
          FROM b WHERE b.saved IS NULL),
  run AS (SELECT r.maxparticipant AS mx,
                 coalesce((SELECT sum(s.maxparticipant) FROM kv_schedulebatch s
                            WHERE s.regisno = r.regisno AND s.courseid = r.courseid
                              AND s.datestart = r.datestart), 0) AS saved
            FROM kv_courseschedule r
           WHERE r.regisno = p_org AND r.courseid = p_course AND r.datestart = p_start)
  SELECT b.batchid,
         (CASE WHEN b.saved IS NOT NULL THEN least(b.saved, greatest(run.mx - (run.saved - b.saved), 0))
               ELSE greatest(run.mx - run.saved, 0) / u.n
                    + CASE WHEN u.pos = 1 THEN greatest(run.mx - run.saved, 0) % u.n ELSE 0 END END)::integer
    FROM b
    CROSS JOIN run
    LEFT JOIN u ON u.batchid = b.batchid
$$;

-- The proposed participants of a run: every current participant in its batch, then the
-- employees with a need for the course, then the eligible, each once, filling batches 1, 2, ...
-- up to their room (a rejected participant takes no place).  Rows: employee id, name,
-- department, batch number; by batch, current participants first.
CREATE OR REPLACE FUNCTION sp_kv_selautoassignemployee(p_org text, p_course text, p_start text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selautoassignemployee');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
BEGIN
  RETURN QUERY
    WITH cur AS (
      SELECT p.empid, p.batchid, p.status FROM kv_grpempcourse p
       WHERE p.regisno = org AND p.courseid = course AND p.datestart = st),
    free AS (
      SELECT r.batchid, greatest(r.room - (SELECT count(*) FROM cur WHERE cur.batchid = r.batchid
                                                                    AND cur.status <> 'RN'), 0) AS room
        FROM kv_run_batch_room(org, course, st) r),
    slots AS (
      SELECT f.batchid, sum(f.room) OVER (ORDER BY f.batchid) - f.room AS first,
             sum(f.room) OVER (ORDER BY f.batchid) AS last
        FROM free f),
    cand AS (
      SELECT c.empid, row_number() OVER (ORDER BY c.grp, c.empid) AS k
        FROM (SELECT DISTINCT ON (x.empid) x.empid, x.grp
                FROM (SELECT n.empid, 1 AS grp FROM kv_run_candidates(org, course, st, 'J') n(empid)
                      UNION ALL
                      SELECT e.empid, 2 FROM kv_run_candidates(org, course, st, 'E') e(empid)) x
               ORDER BY x.empid, x.grp) c),
    prop AS (
      SELECT cur.empid, cur.batchid, 0::bigint AS k FROM cur
      UNION ALL
      SELECT cand.empid, s.batchid, cand.k FROM cand JOIN slots s ON cand.k > s.first AND cand.k <= s.last)
    SELECT ARRAY[p.empid::text, e.empname, coalesce(e.deptname, ''), p.batchid::text]
      FROM prop p
      JOIN yv_emppersonal e ON e.regisno = org AND e.empid = p.empid
     ORDER BY p.batchid, p.k, p.empid;
END $$;

-- The decisions a save has deleted, until the save writes its employees again (DEL, DEL1 fill
-- kv_participant_kept; UPD reads it; CHK, CHK1 empty it).  Its rows belong to the current
-- transaction.  Called as a save starts: clears what a committed transaction left there (one
-- that ended without its CHK), so the table holds only saves in progress; the rows of other
-- saves in progress are not visible here and stay.
CREATE OR REPLACE FUNCTION kv_participant_stash() RETURNS void LANGUAGE sql AS $$
  DELETE FROM kv_participant_kept WHERE xact <> pg_current_xact_id();
$$;
-- A batch number of a run, checked by keys alone (a save writes many employees): 1 to the
-- run's number of batches, or a higher batch that still holds anything.  Anything else raises.
CREATE OR REPLACE FUNCTION kv_participant_batch(r kv_courseschedule, p_batch text)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE n integer := kv_arg_int(p_batch, 'The batch number');
BEGIN
  IF n IS NOT NULL AND (n BETWEEN 1 AND r.numbatch
      OR EXISTS (SELECT 1 FROM kv_schedulebatch b WHERE b.regisno = r.regisno AND b.courseid = r.courseid
                                                    AND b.datestart = r.datestart AND b.batchid = n)
      OR EXISTS (SELECT 1 FROM kv_scheduletrainer t WHERE t.regisno = r.regisno AND t.courseid = r.courseid
                                                      AND t.datestart = r.datestart AND t.batchid = n)
      OR EXISTS (SELECT 1 FROM kv_grpempcourse p WHERE p.regisno = r.regisno AND p.courseid = r.courseid
                                                   AND p.datestart = r.datestart AND p.batchid = n)) THEN
    RETURN n;
  END IF;
  RAISE EXCEPTION 'Batch "%" is not a batch of this run', kv_arg_text(p_batch) USING ERRCODE = '22023';
END $$;

-- Every write of a run's participants takes the run's turn (db/sql/08_save_turn.sql), keyed
-- by organisation, course and start (a date or the run's period item), before it locks the
-- run: a save of the run's batches, the automatic assignment's save of the run, the conflict
-- list's delete, an approval, a transfer (both runs' turns) and a batch's removal.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpempcourse', '{org,code,run}');

-- Writes the participants of a batch.  Modes:
--   DEL      delete every participant of the batch (the save's first step)
--   DEL1     the same for every batch of the run
--   UPD      write one employee into the batch; an employee this save deleted gets back the
--            status (and who decided it) he had, a new one the given status (P or A); an
--            employee already in the batch is left as he is
--   CHK      end the save of the batch; CHK1 of the run
--   DEL_EMP  delete one employee from the batch
-- A save (DEL or DEL1, the UPDs, CHK or CHK1) belongs in one transaction.  Every mode takes
-- the run's turn, then locks the run.
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpEmpCourse(p_org text, p_course text, p_start text,
    p_batch text, p_emp text, p_status text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpempcourse');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'DEL1', 'UPD', 'CHK', 'CHK1', 'DEL_EMP']);
  st     date := kv_run_start(p_start);
  r      kv_courseschedule;
  n      integer;
  emp    citext;
  given  text;
  k      record;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, p_start]);
  r := kv_run_lock(org, course, st);
  IF mode IN ('DEL', 'DEL1') THEN
    PERFORM kv_participant_stash();
  END IF;
  IF mode IN ('DEL1', 'CHK1') THEN
    IF mode = 'DEL1' THEN
      WITH gone AS (DELETE FROM kv_grpempcourse p
                     WHERE p.regisno = org AND p.courseid = course AND p.datestart = st RETURNING p.*)
      INSERT INTO kv_participant_kept (regisno, courseid, datestart, batchid, empid, status, decidedby, decidedat)
      SELECT g.regisno, g.courseid, g.datestart, g.batchid, g.empid, g.status, g.decidedby, g.decidedat FROM gone g;
    ELSE
      -- The run's save holds no batch above its room, unless the batch held as many before
      -- (a batch over a lowered maximum keeps its participants but takes no one more).
      SELECT f.batchid, f.held, f.room INTO k
        FROM (SELECT x.batchid, x.room,
                     (SELECT count(*) FROM kv_grpempcourse p
                       WHERE p.regisno = org AND p.courseid = course AND p.datestart = st
                         AND p.batchid = x.batchid AND p.status <> 'RN') AS held,
                     (SELECT count(*) FROM kv_participant_kept p
                       WHERE p.xact = pg_current_xact_id() AND p.regisno = org AND p.courseid = course
                         AND p.datestart = st AND p.batchid = x.batchid AND p.status <> 'RN') AS before
                FROM kv_run_batch_room(org, course, st) x) f
       WHERE f.held > greatest(f.room, f.before)
       ORDER BY f.batchid LIMIT 1;
      IF FOUND THEN
        RAISE EXCEPTION 'Batch % would hold % participants; it takes %.', k.batchid, k.held, k.room
          USING ERRCODE = '22023';
      END IF;
      DELETE FROM kv_participant_kept
       WHERE xact = pg_current_xact_id() AND regisno = org AND courseid = course AND datestart = st;
    END IF;
    RETURN;
  END IF;
  n := kv_participant_batch(r, p_batch);
  CASE mode
  WHEN 'DEL' THEN
    WITH gone AS (DELETE FROM kv_grpempcourse p
                   WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND p.batchid = n
                  RETURNING p.*)
    INSERT INTO kv_participant_kept (regisno, courseid, datestart, batchid, empid, status, decidedby, decidedat)
    SELECT g.regisno, g.courseid, g.datestart, g.batchid, g.empid, g.status, g.decidedby, g.decidedat FROM gone g;
  WHEN 'CHK' THEN
    DELETE FROM kv_participant_kept
     WHERE xact = pg_current_xact_id() AND regisno = org AND courseid = course AND datestart = st AND batchid = n;
  WHEN 'DEL_EMP' THEN
    DELETE FROM kv_grpempcourse
     WHERE regisno = org AND courseid = course AND datestart = st AND batchid = n
       AND empid = kv_arg_req(p_emp, 10, 'The employee id')::citext;
  ELSE
    emp := kv_arg_req(p_emp, 10, 'The employee id');
    given := upper(kv_arg_text(p_status));
    IF given NOT IN ('P', 'A') THEN
      RAISE EXCEPTION 'The starting status "%" is not P or A', p_status USING ERRCODE = '22023';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM yv_employee e WHERE e.regisno = org AND e.empid = emp) THEN
      RAISE EXCEPTION 'Employee "%" does not exist.', emp USING ERRCODE = 'P0002';
    END IF;
    SELECT * INTO k FROM kv_participant_kept x
     WHERE x.xact = pg_current_xact_id() AND x.regisno = org AND x.courseid = course AND x.datestart = st AND x.empid = emp
     ORDER BY (x.batchid = n) DESC LIMIT 1;
    INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status, decidedby, decidedat)
    SELECT r.regisno, r.courseid, st, n, e.empid, coalesce(k.status, given), k.decidedby, k.decidedat
      FROM yv_employee e WHERE e.regisno = org AND e.empid = emp
    ON CONFLICT ON CONSTRAINT kv_grpempcourse_pkey DO NOTHING;
  END CASE;
END $$;

-- The companion of sp_kv_InsUpdDelGrpEmpCourse for many rows (kv_call_rows), for two shapes of
-- rows, checked and written in one go as the calls one by one would; it refuses anything else:
--   the employees of a save, every row an UPD of one run, batch and starting status;
--   a whole save of a batch: its DEL, such UPD rows (or none), its CHK, all of one batch.  The
--   employees kept in the batch are left as they are, which is what deleting them and writing
--   them back with their own status and decision comes to, so only the employees who leave or
--   join the batch are written.
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpEmpCourse_rows(p_rows text[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpempcourse_rows');
DECLARE
  total  integer := array_length(p_rows, 1);
  whole  boolean := upper(kv_arg_text(p_rows[1][7])) = 'DEL' AND upper(kv_arg_text(p_rows[total][7])) = 'CHK'
                    AND total >= 2;
  body   text[];
  emps   text[];
  org    citext := kv_arg_text(p_rows[1][1]);
  course citext := kv_arg_text(p_rows[1][2]);
  st     date := kv_run_start(p_rows[1][3]);
  given  text;
  r      kv_courseschedule;
  n      integer;
  ids    citext[];
  refused boolean;
BEGIN
  body := CASE WHEN NOT whole THEN p_rows WHEN total > 2 THEN p_rows[2:total - 1] END;
  IF body IS NOT NULL THEN
    emps := kv_rows_varying(body, 7, 5);
    given := upper(kv_arg_text(body[1][6]));
    IF upper(kv_arg_text(body[1][7])) <> 'UPD' OR given NOT IN ('P', 'A') THEN
      RAISE EXCEPTION 'only employees written into a batch (UPD, status P or A) are written together'
        USING ERRCODE = '22023';
    END IF;
  END IF;
  IF whole AND (p_rows[1:1][1:4] IS DISTINCT FROM p_rows[total:total][1:4]
                OR (body IS NOT NULL AND body[1:1][1:4] IS DISTINCT FROM p_rows[1:1][1:4])) THEN
    RAISE EXCEPTION 'the rows of a save are not of one batch' USING ERRCODE = '22023';
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_rows[1][1], p_rows[1][2], p_rows[1][3]]);
  r := kv_run_lock(org, course, st);
  n := kv_participant_batch(r, p_rows[1][4]);
  -- as each call: an id must be there, fit, and be an employee's (written as he is stored)
  SELECT array_agg(e.empid ORDER BY u.i),
         coalesce(bool_or(kv_arg_text(u.emp) = '' OR length(kv_arg_text(u.emp)) > 10 OR e.empid IS NULL), false)
    INTO ids, refused
    FROM unnest(emps) WITH ORDINALITY u(emp, i)
    LEFT JOIN yv_employee e ON e.regisno = org AND e.empid = kv_arg_text(u.emp)::citext;
  IF refused THEN
    RAISE EXCEPTION 'An employee id is blank, too long or not an employee''s.' USING ERRCODE = 'P0002';
  END IF;
  IF whole AND ids IS NOT NULL AND NOT n BETWEEN 1 AND r.numbatch THEN
    -- a batch beyond the run's number of batches may stand only by what it holds, which the
    -- calls' DEL deletes before their UPDs: they decide, one by one
    RAISE EXCEPTION 'a batch beyond the run''s number of batches is saved call by call' USING ERRCODE = '22023';
  END IF;
  IF whole THEN
    PERFORM kv_participant_stash();
    -- (NOT IN over a subquery: one hash of the ids, whatever the planner guesses of their number)
    DELETE FROM kv_grpempcourse p
     WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND p.batchid = n
       AND p.empid NOT IN (SELECT unnest(coalesce(ids, '{}')));
  END IF;
  INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status, decidedby, decidedat)
  SELECT r.regisno, r.courseid, st, n, t.empid, coalesce(k.status, given), k.decidedby, k.decidedat
    FROM unnest(ids) WITH ORDINALITY t(empid, i)
    LEFT JOIN LATERAL (SELECT x.status, x.decidedby, x.decidedat FROM kv_participant_kept x
                        WHERE x.xact = pg_current_xact_id() AND x.regisno = org AND x.courseid = course
                          AND x.datestart = st AND x.empid = t.empid
                        ORDER BY (x.batchid = n) DESC LIMIT 1) k ON true
   WHERE NOT whole
      OR t.empid NOT IN (SELECT p.empid FROM kv_grpempcourse p
                          WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND p.batchid = n)
   ORDER BY t.i
  ON CONFLICT ON CONSTRAINT kv_grpempcourse_pkey DO NOTHING;
  IF whole THEN
    DELETE FROM kv_participant_kept
     WHERE xact = pg_current_xact_id() AND regisno = org AND courseid = course AND datestart = st AND batchid = n;
  END IF;
END $$;

-- The conflicts of a batch: its participants, not rejected, who are also (not rejected) in
-- another batch of the run or in a run of any course whose period overlaps.  Each is written as
-- a report work row of the caller's process number and answered as a row: employee id, name.
CREATE OR REPLACE FUNCTION sp_kv_ChkGrpEmpCourse(p_org text, p_course text, p_start text,
    p_batch text, p_spid text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkgrpempcourse');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
  n      integer := kv_arg_count(p_batch, 'The batch number');
  spid   integer := kv_own_spid(p_spid);
  r      kv_courseschedule;
BEGIN
  SELECT * INTO r FROM kv_courseschedule WHERE regisno = org AND courseid = course AND datestart = st;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  RETURN QUERY
    WITH hit AS (
      SELECT p.empid FROM kv_grpempcourse p
       WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND p.batchid = n
         AND p.status <> 'RN'
         AND EXISTS (SELECT 1 FROM kv_grpempcourse o
                       JOIN kv_courseschedule s ON s.regisno = o.regisno AND s.courseid = o.courseid
                                               AND s.datestart = o.datestart
                      WHERE o.regisno = org AND o.empid = p.empid AND o.status <> 'RN'
                        AND NOT (o.courseid = course AND o.datestart = st AND o.batchid = n)
                        AND ((o.courseid = course AND o.datestart = st)
                             OR (s.datestart <= r.dateend AND s.dateend >= r.datestart)))),
    work AS (
      INSERT INTO kv_rpttempid (controlid, reportid)
      SELECT h.empid, spid FROM hit h
       WHERE NOT EXISTS (SELECT 1 FROM kv_rpttempid t WHERE t.reportid = spid AND t.controlid = h.empid)
      RETURNING controlid)
    SELECT ARRAY[h.empid::text, e.empname] FROM hit h
      JOIN yv_employee e ON e.regisno = org AND e.empid = h.empid
     ORDER BY h.empid;
END $$;

-- Approval.  EMP: the batch's pending participants, nine columns: Approve and Reject flag
-- ("0"), employee id, name, department, cost centre, job grade, job title, date joined.
-- PROCESS: gives one pending participant AN, RN or P (P leaves him pending).  A participant no
-- longer pending in the batch (decided or removed on another workstation since the list was
-- read) keeps what another stored, and the decision is refused (KV914), so the workstation's
-- save stores nothing and says so.  A decision waits for a save of the run's participants in
-- progress (the run's turn) and decides what it stored.  The run may be sent as its period item.
CREATE OR REPLACE FUNCTION sp_kv_Approve(p_org text, p_course text, p_period text, p_batch text,
    p_emp text, p_status text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_approve');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['EMP', 'PROCESS']);
  st     date := kv_run_start(p_period);
  n      integer := kv_arg_count(p_batch, 'The batch number');
  decision text;
BEGIN
  IF mode = 'EMP' THEN
    RETURN QUERY
      SELECT ARRAY['0', '0', e.empid::text, e.empname, coalesce(e.deptname, ''), coalesce(e.costname, ''),
                   coalesce(e.gradename, ''), coalesce(e.titlename, ''), coalesce(kv_fmt_date(e.joindate), '')]
        FROM kv_grpempcourse p
        JOIN yv_emppersonal e ON e.regisno = p.regisno AND e.empid = p.empid
       WHERE p.regisno = org AND p.courseid = course AND p.datestart = st AND p.batchid = n
         AND p.status = 'P'
       ORDER BY p.empid;
    RETURN;
  END IF;
  decision := upper(kv_arg_text(p_status));
  IF decision NOT IN ('AN', 'RN', 'P') THEN
    RAISE EXCEPTION 'The decision "%" is not AN, RN or P', p_status USING ERRCODE = '22023';
  END IF;
  IF decision = 'P' THEN
    RETURN;
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, p_period]);
  UPDATE kv_grpempcourse
     SET status = decision, decidedby = kv_session_user(), decidedat = localtimestamp(0)
   WHERE regisno = org AND courseid = course AND datestart = st AND batchid = n
     AND empid = kv_arg_req(p_emp, 10, 'The employee id')::citext AND kv_grpempcourse.status = 'P';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Participant % of this batch is no longer pending: another workstation decided or removed it after the list was read', p_emp
      USING ERRCODE = 'KV914';
  END IF;
END $$;

-- Transfer: moves every participant of a batch to a batch of another run of the same course, in
-- one statement and with their statuses.  An employee already in the target batch loses only
-- the source row.  The target run (start and end date) and batch must exist; a source equal to
-- the target moves nothing; while rows of other subsystems hang on a source participant
-- nothing moves.  The target's limits are not checked.
CREATE OR REPLACE FUNCTION sp_kv_updtransferemployee(p_org text, p_course text, p_src_start text,
    p_src_batch text, p_tgt_start text, p_tgt_end text, p_tgt_batch text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_updtransferemployee');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  st1    date := kv_run_start(p_src_start);
  st2    date := kv_run_start(p_tgt_start);
  end2   date := kv_arg_date(p_tgt_end, 'The target run''s end date');
  n1     integer := kv_arg_count(p_src_batch, 'The source batch number');
  n2     integer;
  r2     kv_courseschedule;
BEGIN
  -- Both runs' turns, then both runs, each in the order of their keys (the start date, in one
  -- course), not as source and target: two transfers between the same runs in opposite
  -- directions then follow one another instead of each holding what the other waits for.  A
  -- save of either run's participants in progress is waited for, and what it stored moves.
  PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, kv_fmt_date(least(st1, st2))]);
  PERFORM kv_take_turn('sp_kv_insupddelgrpempcourse', ARRAY[p_org, p_course, kv_fmt_date(greatest(st1, st2))]);
  IF st1 < st2 THEN
    PERFORM kv_run_lock(org, course, st1);
  END IF;
  r2 := kv_run_lock(org, course, st2);
  IF st1 > st2 THEN
    PERFORM kv_run_lock(org, course, st1);
  END IF;
  IF end2 IS NOT NULL AND end2 <> r2.dateend THEN
    RAISE EXCEPTION 'The run of course "%" from % to % does not exist.', course, kv_fmt_date(st2),
      kv_fmt_date(end2) USING ERRCODE = 'P0002';
  END IF;
  n2 := kv_run_batch_arg(org, course, st2, p_tgt_batch);
  IF st1 = st2 AND n1 = n2 THEN
    RETURN;
  END IF;
  WITH dup AS (
    DELETE FROM kv_grpempcourse p
     WHERE p.regisno = org AND p.courseid = course AND p.datestart = st1 AND p.batchid = n1
       AND EXISTS (SELECT 1 FROM kv_grpempcourse t
                    WHERE t.regisno = org AND t.courseid = course AND t.datestart = st2
                      AND t.batchid = n2 AND t.empid = p.empid)
    RETURNING p.empid)
  UPDATE kv_grpempcourse p SET datestart = st2, batchid = n2
   WHERE p.regisno = org AND p.courseid = course AND p.datestart = st1 AND p.batchid = n1
     AND NOT EXISTS (SELECT 1 FROM dup WHERE dup.empid = p.empid);
END $$;
