-- Course objectives: select, check and write.

-- IDDETAIL  objective, remark, sort number and key of every objective of the course, in sequence
-- ID        the objective alone (its first 100 characters are the objective), in sequence
CREATE OR REPLACE FUNCTION sp_kv_selObjective(p_org text, p_course text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selobjective');
DECLARE
  org  citext := kv_arg_text(p_org);
  crs  citext := kv_arg_text(p_course);
  kind text := upper(kv_arg_text(p_kind));
BEGIN
  IF kind = 'IDDETAIL' THEN
    RETURN QUERY SELECT ARRAY[objective::text, remark, sortno::text, objid::text] FROM kv_objective
     WHERE regisno = org AND courseid = crs ORDER BY sortno, objective;
  ELSIF kind = 'ID' THEN
    RETURN QUERY SELECT ARRAY[objective::text] FROM kv_objective
     WHERE regisno = org AND courseid = crs ORDER BY sortno, objective;
  ELSE
    RAISE EXCEPTION 'kind "%" is not known to the objective select', kv_arg_text(p_kind)
      USING ERRCODE = '22023';
  END IF;
END $$;

-- The check of db/CHECKS.md for an objective, whose text is its description: ADD refuses a
-- text the course already has ('-999', 216).  UPD cannot tell the objective being changed
-- from another one by its text alone: the unique key refuses a text of another objective at
-- the write.  Nothing refers to an objective, so DEL never refuses.
CREATE OR REPLACE FUNCTION sp_kv_chkObjective(p_org text, p_course text, p_objective text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkobjective');
DECLARE mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
BEGIN
  IF mode = 'ADD' THEN
    RETURN QUERY SELECT ARRAY['-999'] FROM kv_objective
     WHERE regisno = kv_arg_text(p_org)::citext AND courseid = kv_arg_text(p_course)::citext
       AND objective = kv_arg_text(p_objective)::citext;
  END IF;
END $$;

-- Objective write.  ADD appends the objective with the course's next sort number (the sort
-- number sent is ignored); UPD changes the text and remark of the objective with the key
-- sent (the detail select's last column), DEL deletes it; USORT gives the objective with the
-- text sent the sort number sent (its remark is left alone).  Without a key UPD and DEL name
-- the objective by its sort number, which another workstation's reordering may have given to
-- another objective.  The objective has at most 100 characters and the remark (kept as sent)
-- at most 255; USORT, and UPD and DEL without a key, need a sort number, a whole number from
-- 1 up.  An objective that has gone is refused with SQLSTATE P0002.  Every mode takes the turn
-- of the course's objectives (db/sql/08_save_turn.sql) before it locks or writes: a save that
-- compares them (the order, a row picked in the grid) has no write land in between.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelobjectivetype', '{org,code}');
SELECT kv_drop_function('sp_kv_insUpdDelObjectiveType(text, text, text, text, text, text)');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelObjectiveType(p_org text, p_course text, p_objective text,
    p_remark text, p_sort text, p_mode text, p_key text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelobjectivetype');
DECLARE
  org  citext := kv_arg_text(p_org);
  crs  citext := kv_arg_text(p_course);
  obj  text := kv_arg_text(p_objective);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL', 'USORT']);
  objkey bigint;
  sortnum integer;
BEGIN
  IF mode IN ('ADD', 'UPD') THEN
    obj := kv_arg_req(p_objective, 100, 'The objective');
    p_remark := kv_arg_raw(p_remark, 255, 'The remark');
  END IF;
  IF mode IN ('UPD', 'DEL') THEN
    objkey := kv_arg_int(p_key, 'objective key');
  END IF;
  IF mode <> 'ADD' AND objkey IS NULL THEN
    -- Sort numbers count from 1, as the course's objectives are numbered.
    IF kv_arg_text(p_sort) = '' THEN
      RAISE EXCEPTION 'A sort number is required' USING ERRCODE = '22023';
    END IF;
    sortnum := kv_arg_count(p_sort, 'The sort number');
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddelobjectivetype', ARRAY[p_org, p_course]);
  IF mode = 'ADD' THEN
    -- Serialises the numbering of one course's objectives; rows that merely refer to the
    -- course (its needs, records, runs) are not held up (db/CHECKS.md).
    PERFORM 1 FROM kv_course WHERE regisno = org AND courseid = crs FOR NO KEY UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The course "%" no longer exists.', crs USING ERRCODE = 'P0002';
    END IF;
    INSERT INTO kv_objective (regisno, courseid, objective, remark, sortno)
    SELECT org, crs, obj, coalesce(p_remark, ''), coalesce(max(sortno), 0) + 1
      FROM kv_objective WHERE regisno = org AND courseid = crs;
    RETURN;
  ELSIF mode = 'UPD' THEN
    UPDATE kv_objective SET objective = obj, remark = coalesce(p_remark, '')
     WHERE regisno = org AND courseid = crs AND (objid = objkey OR (objkey IS NULL AND sortno = sortnum));
  ELSIF mode = 'DEL' THEN
    DELETE FROM kv_objective
     WHERE regisno = org AND courseid = crs AND (objid = objkey OR (objkey IS NULL AND sortno = sortnum));
  ELSE
    UPDATE kv_objective SET sortno = sortnum
     WHERE regisno = org AND courseid = crs AND objective = obj::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The objective "%" no longer exists.', obj USING ERRCODE = 'P0002';
  END IF;
END $$;
