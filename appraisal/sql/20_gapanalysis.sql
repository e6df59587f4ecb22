-- Gap analysis reads and writes.

-- The rows of one side: one per structure the position requires, by description, each with
-- the structure item (code in the last 10 characters), the required score, the employee's
-- stored score (NULL while not analysed) and the two flags ('0' while not analysed).  Both
-- sides come from here, so a structure the two positions share has the same item on both.
CREATE OR REPLACE FUNCTION kv_gap_rows(p_org text, p_emp text, p_pos text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10), c.score::text, g.score::text,
               kv_fmt_flag(g.training), kv_fmt_flag(g.performance)]
    FROM kv_positioncomp c
    JOIN kv_competencysub s USING (regisno, comsubid)
    LEFT JOIN kv_gapanalysis g ON g.regisno = c.regisno AND g.empid = p_emp::citext
         AND g.positionid = c.positionid AND g.kind = p_kind AND g.comsubid = c.comsubid
   WHERE c.regisno = p_org::citext AND c.positionid = p_pos::citext
   ORDER BY s.description, s.comsubid
$$;

-- Reads of the gap analysis screen (organisation, employee, position, structure, score, mode):
--   EMPDETAIL       department, section, job title, current position item (as the target
--                   position screen shows it)
--   EMP_TARGETPOS   the employee's target position as an item of the position list: the
--                   record flagged current, else the latest
--   CURRENT_COMP, TARGET_COMP      the rows of a side (kv_gap_rows)
--   CURRENT_REMARK, TARGET_REMARK  the remark of a side
--   TRAINING        the flags the typed score calls for: among the position's limits for the
--                   structure or for every structure ('~~ALL~~') that lie above the score,
--                   the structure's own first, then the lowest; none answers no row
CREATE OR REPLACE FUNCTION sp_kv_selGapAnalysis(p_org text, p_emp text, p_pos text, p_sub text,
                                                p_score text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgapanalysis');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  org  text := kv_arg_text(p_org);
  emp  text := kv_arg_text(p_emp);
  pos  text := kv_arg_text(p_pos);
  mode text := kv_arg_mode(p_mode, ARRAY['EMPDETAIL', 'EMP_TARGETPOS', 'CURRENT_COMP', 'TARGET_COMP',
                                         'CURRENT_REMARK', 'TARGET_REMARK', 'TRAINING']);
  sc   numeric;
BEGIN
  IF mode = 'EMPDETAIL' THEN
    RETURN QUERY SELECT ARRAY[d[2], d[3], d[6], d[9]]
      FROM sp_kv_selTargetPosition(org, emp, '', 'EMPDETAIL') AS t(d);
  ELSIF mode = 'EMP_TARGETPOS' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(p.description::text, p.positionid::text, 10)]
      FROM kv_targetposition t JOIN kv_position p USING (regisno, positionid)
     WHERE t.regisno = org::citext AND t.empid = emp::citext
     ORDER BY t.iscurrent DESC, t.startdate DESC, p.description LIMIT 1;
  ELSIF mode IN ('CURRENT_COMP', 'TARGET_COMP') THEN
    RETURN QUERY SELECT * FROM kv_gap_rows(org, emp, pos, split_part(mode, '_', 1));
  ELSIF mode IN ('CURRENT_REMARK', 'TARGET_REMARK') THEN
    RETURN QUERY SELECT ARRAY[r.remark] FROM kv_gapremark r
     WHERE r.regisno = org::citext AND r.empid = emp::citext AND r.positionid = pos::citext
       AND r.kind = split_part(mode, '_', 1);
  ELSE
    sc := kv_arg_num(p_score, 'The score');
    IF sc IS NULL THEN RETURN; END IF;
    RETURN QUERY SELECT ARRAY[kv_fmt_flag(m.training), kv_fmt_flag(m.performance)]
      FROM kv_compminscore m
     WHERE m.regisno = org::citext AND m.positionid = pos::citext
       AND m.comsubid IN (kv_arg_text(p_sub)::citext, '~~ALL~~'::citext) AND m.score > sc
     ORDER BY m.comsubid = '~~ALL~~'::citext, m.score LIMIT 1;
  END IF;
END $$;

-- Every write of an employee's gap analysis takes the employee's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdelgapanalysis', '{org,emp}');

-- Writes of a side (organisation, employee, position, structure, score, training,
-- performance, remark, action, kind):
--   DEL CURRENT / TARGET                 every row of the side (the employee locked first:
--                                        a side is saved by replacement)
--   ADD CURRENT / TARGET                 one row: structure, score (whole number 0 to 100),
--                                        the two flags and the side's remark
--   DEL CURRENT_REMARK / TARGET_REMARK   the side's remark
--   ADD CURRENT_REMARK / TARGET_REMARK   the side's remark (not blank)
-- Arguments a statement does not need are accepted and not read.
CREATE OR REPLACE FUNCTION sp_kv_InsDelGapAnalysis(p_org text, p_emp text, p_pos text, p_sub text,
                                                   p_score text, p_training text, p_perf text,
                                                   p_remark text, p_action text, p_kind text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelgapanalysis');
DECLARE kv_employee_admitted boolean := kv_require_employee_access(p_org, p_emp);
DECLARE
  org    text := kv_arg_text(p_org);
  emp    text := kv_arg_req(p_emp, 10, 'The employee id');
  pos    text := kv_arg_req(p_pos, 10, 'The position id');
  action text := kv_arg_mode(p_action, ARRAY['ADD', 'DEL']);
  what   text := kv_arg_mode(p_kind, ARRAY['CURRENT', 'TARGET', 'CURRENT_REMARK', 'TARGET_REMARK']);
  side   text := split_part(what, '_', 1);
BEGIN
  PERFORM kv_take_turn('sp_kv_insdelgapanalysis', ARRAY[org, emp]);
  IF action = 'DEL' THEN
    PERFORM kv_lock_owner('yv_employee', ARRAY['regisno', 'empid'], ARRAY[org, emp], 'The employee');
    IF what = side THEN
      DELETE FROM kv_gapanalysis WHERE regisno = org::citext AND empid = emp::citext
         AND positionid = pos::citext AND kind = side;
    ELSE
      DELETE FROM kv_gapremark WHERE regisno = org::citext AND empid = emp::citext
         AND positionid = pos::citext AND kind = side;
    END IF;
  ELSIF what = side THEN
    INSERT INTO kv_gapanalysis (regisno, empid, positionid, kind, comsubid, score, training,
                                performance, remark)
    VALUES (org, emp, pos, side, kv_arg_req(p_sub, 10, 'The sub competency'),
            kv_pos_score(p_score, 'The employee score'), kv_arg_flag(p_training, 'training'),
            kv_arg_flag(p_perf, 'performance'), kv_arg_len(p_remark, 500, 'The remark'));
  ELSE
    INSERT INTO kv_gapremark (regisno, empid, positionid, kind, remark)
    VALUES (org, emp, pos, side, kv_arg_req(p_remark, 500, 'The remark'));
  END IF;
END $$;
