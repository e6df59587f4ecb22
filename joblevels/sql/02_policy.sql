-- Training policy: the hours and budget of a job level, or of all levels at once.

-- Kinds:
--   ALL     list grid: delete mark ('0'), level item (the all-levels entry's text for
--           "~~ALL~~"; the level id in the last 10 characters), hours, budget type text,
--           based-on text, value; the all-levels policy first, then by level id
--   DETAIL  one policy: hours, budget type code, value, based-on code
CREATE OR REPLACE FUNCTION sp_kv_selTrainingPolicy(p_regisno text, p_level text, p_lang text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainingpolicy');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'DETAIL']);
BEGIN
  IF kind = 'DETAIL' THEN
    RETURN QUERY SELECT ARRAY[kv_fmt_num(traininghour), budgettype, kv_fmt_num(value), basedon::text]
      FROM kv_trainingpolicy WHERE regisno = org AND levelid = kv_arg_text(p_level)::citext
     ORDER BY levelid;
    RETURN;
  END IF;
  RETURN QUERY
    SELECT ARRAY['0',
                 kv_item_r(CASE WHEN p.levelref IS NULL
                                THEN coalesce(kv_ref_text('ALLJOBLEVEL', '~~ALL~~', p_lang), '~~ALL~~')
                                ELSE l.description::text END, p.levelid::text, 10),
                 kv_fmt_num(p.traininghour),
                 coalesce(kv_ref_text('BUDGETTYPE', p.budgettype, p_lang), p.budgettype::text),
                 CASE WHEN p.basedon = '' THEN ''
                      ELSE coalesce(kv_ref_text('BUDGETBASEDON', p.basedon, p_lang), p.basedon::text) END,
                 kv_fmt_num(p.value)]
      FROM kv_trainingpolicy p
      LEFT JOIN kv_joblevel l ON l.regisno = p.regisno AND l.levelid = p.levelref
     WHERE p.regisno = org
     ORDER BY p.levelref IS NOT NULL, p.levelid;
END $$;

-- A returned row (the level id) means the level already has a policy.
CREATE OR REPLACE FUNCTION sp_kv_chkTrainingPolicy(p_regisno text, p_level text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_chktrainingpolicy');
  SELECT ARRAY[levelid::text] FROM kv_trainingpolicy
   WHERE regisno = kv_arg_text(p_regisno)::citext AND levelid = kv_arg_text(p_level)::citext
   ORDER BY levelid
$$;

-- Write: organisation, level id (or "~~ALL~~"), hours, budget type F or P, based-on code
-- (only for P, and required there), value (at most 100 for P), mode.  Hours and value are
-- numbers that are not negative.  DEL needs only the key.  A level that does not exist for
-- ADD, and a policy that is not there for UPD or DEL, raise P0002.  An Update takes the
-- policy's turn (organisation, level; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeltrainingpolicy', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTrainingPolicy(p_regisno text, p_level text, p_hours text,
    p_type text, p_basedon text, p_value text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainingpolicy');
DECLARE
  org   citext := kv_arg_text(p_regisno);
  lvl   text := kv_arg_req(p_level, 10, 'The job level');
  mode  text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  hours numeric;
  typ   text;
  base  text;
  val   numeric;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_trainingpolicy WHERE regisno = org AND levelid = lvl::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The job level "%" has no training policy.', lvl USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;

  hours := kv_arg_amount(p_hours, 'Training hours', 7, 2);
  typ := upper(kv_arg_text(p_type));
  IF typ NOT IN ('F', 'P') THEN
    RAISE EXCEPTION 'Budget type "%" is not F or P.', kv_arg_text(p_type) USING ERRCODE = '22023';
  END IF;
  base := kv_arg_len(p_basedon, 10, 'Based on');
  IF typ = 'P' AND kv_arg_num(p_value, 'Value') > 100 THEN
    RAISE EXCEPTION 'A percentage budget of % is above 100.', kv_arg_text(p_value) USING ERRCODE = '22023';
  END IF;
  val := kv_arg_amount(p_value, 'Value', 12, 2);
  IF typ = 'P' AND base = '' THEN
    RAISE EXCEPTION 'A percentage budget needs what it is based on.' USING ERRCODE = '22023';
  ELSIF typ = 'F' AND base <> '' THEN
    RAISE EXCEPTION 'A fixed budget is based on nothing.' USING ERRCODE = '22023';
  END IF;

  IF mode = 'ADD' THEN
    IF lvl::citext = '~~ALL~~' THEN
      lvl := '~~ALL~~';
    ELSE
      -- Stored as the level spells its id.
      SELECT levelid INTO lvl FROM kv_joblevel WHERE regisno = org AND levelid = lvl::citext;
      IF NOT FOUND THEN
        RAISE EXCEPTION 'The job level "%" does not exist.', kv_arg_text(p_level) USING ERRCODE = 'P0002';
      END IF;
    END IF;
    INSERT INTO kv_trainingpolicy (regisno, levelid, traininghour, budgettype, basedon, value)
    VALUES (org, lvl, hours, typ, base, val);
  ELSE
    PERFORM kv_take_turn('sp_kv_insupddeltrainingpolicy', ARRAY[org::text, lvl]);
    UPDATE kv_trainingpolicy
       SET traininghour = hours, budgettype = typ, basedon = base, value = val
     WHERE regisno = org AND levelid = lvl::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The job level "%" has no training policy.', lvl USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;
