-- Cost lines of a run by cost type, and the cost breakdown of a course.

-- 'ALL' (5 arguments: organisation, course, start date, 'ALL', language): the lines of a run,
-- each the cost type's text in the language cut to 50 characters, the amount and the code.
CREATE OR REPLACE FUNCTION sp_kv_SelCost(p_regisno text, p_course text, p_start text, p_kind text,
                                         p_lang text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selcost');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
BEGIN
  PERFORM kv_arg_mode(p_kind, ARRAY['ALL']);
  RETURN QUERY
    SELECT ARRAY[rtrim(left(coalesce(kv_ref_text('COSTTYPE', c.costtype, p_lang), c.costtype::text), 50)),
                 kv_fmt_money(c.amount), c.costtype::text]
      FROM kv_coursecost c
      LEFT JOIN LATERAL (SELECT min(r.sortorder) AS sortorder FROM ox_reference r
                          WHERE r.reftype = 'COSTTYPE' AND r.subtype = '1' AND r.refcode = c.costtype) o ON true
     WHERE c.regisno = org AND c.courseid = course AND c.datestart = st
     ORDER BY o.sortorder NULLS LAST, c.costtype;
END $$;

-- 'IDDETAIL' (3 arguments: organisation, course, 'IDDETAIL'): the course's breakdown, its
-- seven amounts; no row when the course has none.
CREATE OR REPLACE FUNCTION sp_kv_SelCost(p_regisno text, p_course text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selcost');
BEGIN
  PERFORM kv_arg_mode(p_kind, ARRAY['IDDETAIL']);
  RETURN QUERY
    SELECT ARRAY[kv_fmt_money(daily), kv_fmt_money(economy), kv_fmt_money(salary), kv_fmt_money(fee),
                 kv_fmt_money(meal), kv_fmt_money(hotel), kv_fmt_money(ovtrainer)]
      FROM kv_coursecostbreakdown
     WHERE regisno = kv_arg_text(p_regisno)::citext AND courseid = kv_arg_text(p_course)::citext;
END $$;

-- The check of a cost line: ADD of a cost type the run already has answers its code ("202");
-- nothing else refers to a line, so UPD and DEL are never refused here.
CREATE OR REPLACE FUNCTION sp_kv_chkcost(p_regisno text, p_course text, p_start text, p_costtype text,
                                         p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkcost');
BEGIN
  IF kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']) = 'ADD' THEN
    RETURN QUERY SELECT ARRAY[costtype::text] FROM kv_coursecost
     WHERE regisno = kv_arg_text(p_regisno)::citext AND courseid = kv_arg_text(p_course)::citext
       AND datestart = kv_run_start(p_start) AND costtype = kv_arg_text(p_costtype)::citext;
  END IF;
END $$;

-- Both shapes of the cost write take one turn (db/sql/08_save_turn.sql): a run's cost lines
-- the turn of the organisation, course and run, a course's breakdown that of the organisation,
-- course and no run ('').
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcosttype', '{org,code,run}');

-- A cost line (6 arguments: organisation, course, start date, cost type code, amount, mode):
-- ADD inserts, UPD changes the amount, DEL removes the line.  The run must exist, the cost
-- type must be a COSTTYPE code, the amount an amount; a line that is not there for UPD or
-- DEL raises P0002.  Every mode takes the run's turn of its lines first.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCostType(p_regisno text, p_course text, p_start text,
                                                   p_costtype text, p_amount text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcosttype');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  st     date := kv_cost_run(org, course, p_start);
  -- A new line takes a type of the list; a stored line keeps its type even after the type
  -- has left the list.
  ctype  citext := CASE WHEN mode = 'ADD' THEN kv_ref_code('COSTTYPE', p_costtype, 'The cost type', true)
                        ELSE kv_arg_len(p_costtype, 10, 'The cost type') END;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelcosttype', ARRAY[org::text, course::text, p_start]);
  IF mode = 'DEL' THEN
    DELETE FROM kv_coursecost
     WHERE regisno = org AND courseid = course AND datestart = st AND costtype = ctype;
  ELSIF mode = 'UPD' THEN
    UPDATE kv_coursecost SET amount = kv_arg_amount(p_amount, 'The amount', 12, 2)
     WHERE regisno = org AND courseid = course AND datestart = st AND costtype = ctype;
  ELSE
    INSERT INTO kv_coursecost (regisno, courseid, datestart, costtype, amount)
    SELECT r.regisno, r.courseid, r.datestart, ctype, kv_arg_amount(p_amount, 'The amount', 12, 2)
      FROM kv_courseschedule r WHERE r.regisno = org AND r.courseid = course AND r.datestart = st;
    RETURN;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The % line of this run no longer exists.', ctype USING ERRCODE = 'P0002';
  END IF;
END $$;

-- A course's breakdown (10 arguments: organisation, course, the seven amounts, mode): an empty
-- mode (or ADD, UPD) stores the amounts, DEL removes the breakdown.  The course must exist;
-- a breakdown that is not there for DEL raises P0002.  Storing the amounts takes the course's
-- turn of its breakdown first; the delete of the breakdown takes none.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCostType(p_regisno text, p_course text,
    p_daily text, p_economy text, p_salary text, p_fee text, p_meal text, p_hotel text,
    p_ovtrainer text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcosttype');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  course citext := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['', 'ADD', 'UPD', 'DEL']);
BEGIN
  IF mode <> 'DEL' THEN
    PERFORM kv_take_turn('sp_kv_insupddelcosttype', ARRAY[org::text, course::text, '']);
  END IF;
  SELECT courseid INTO course FROM kv_course WHERE regisno = org AND courseid = course;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The course "%" does not exist.', kv_arg_text(p_course) USING ERRCODE = 'P0002';
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_coursecostbreakdown WHERE regisno = org AND courseid = course;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The course "%" has no cost breakdown.', course USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;
  INSERT INTO kv_coursecostbreakdown (regisno, courseid, daily, economy, salary, fee, meal, hotel, ovtrainer)
  VALUES (org, course,
          kv_arg_amount(p_daily, 'The daily allowance', 12, 2),
          kv_arg_amount(p_economy, 'The economy rate airfare', 12, 2),
          kv_arg_amount(p_salary, 'The internal trainers'' salary', 12, 2),
          kv_arg_amount(p_fee, 'The external trainers'' fee', 12, 2),
          kv_arg_amount(p_meal, 'The meal allowance', 12, 2),
          kv_arg_amount(p_hotel, 'The hotel rental package', 12, 2),
          kv_arg_amount(p_ovtrainer, 'The overseas trainers'' daily allowance', 12, 2))
  ON CONFLICT (regisno, courseid) DO UPDATE
    SET daily = EXCLUDED.daily, economy = EXCLUDED.economy, salary = EXCLUDED.salary,
        fee = EXCLUDED.fee, meal = EXCLUDED.meal, hotel = EXCLUDED.hotel, ovtrainer = EXCLUDED.ovtrainer;
END $$;

-- Data of the cost listing (coursecost.rpt): one row per cost line, with its run; the cost
-- type's words in the given language (its code where the list has no text for it).
SELECT kv_drop_function('kv_rpt_coursecost()');
CREATE OR REPLACE FUNCTION kv_rpt_coursecost(p_lang text)
RETURNS TABLE (regisno text, orgname text, courseid text, coursedesc text, datestart date,
               costtype text, costtext text, amount numeric)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_coursecost');
  SELECT c.regisno::text, coalesce(o.orgname, '')::text, c.courseid::text, coalesce(k.description, '')::text,
         c.datestart, c.costtype::text, coalesce(kv_ref_text('COSTTYPE', c.costtype, p_lang), c.costtype::text),
         c.amount
    FROM kv_coursecost c
    LEFT JOIN ox_organisation o ON o.regisno = c.regisno
    LEFT JOIN kv_course k ON k.regisno = c.regisno AND k.courseid = c.courseid
   ORDER BY c.regisno, c.courseid, c.datestart, c.costtype
$$;
