-- Groupings of sub competencies under a main (the default one and one per organisation level
-- and unit) and the links of courses to a sub per level and unit.  Each set is saved by
-- replacement in one client transaction: "DEL" with an empty code locks the owning record
-- and removes the set, then one "UPD" per row writes it.

-- Default grouping of a main: "A" the organisation's active subs not in it, "S" its subs;
-- items are the description with the code in the last 10 characters.  No main, no rows.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpCompMainSub(p_org text, p_main text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrpcompmainsub');
DECLARE
  org  text := kv_arg_text(p_org);
  main text := kv_arg_text(p_main);
  mode text := kv_arg_mode(p_mode, ARRAY['A', 'S']);
BEGIN
  IF main = '' THEN RETURN; END IF;
  RETURN QUERY
    SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10)]
      FROM kv_competencysub s
     WHERE s.regisno = org::citext
       AND (mode = 'S' OR s.status = '1')
       AND EXISTS (SELECT 1 FROM kv_grpcompmainsub g
                    WHERE g.regisno = s.regisno AND g.commainid = main::citext
                      AND g.comsubid = s.comsubid) = (mode = 'S')
     ORDER BY s.description, s.comsubid;
END $$;

-- "DEL" removes the main's grouping (an empty sub) or one sub of it; "UPD" writes one sub;
-- "DEL2" closes the series and changes nothing.
-- "DEL" and "UPD" first take the main's turn of its grouping (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpcompmainsub', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpCompMainSub(p_org text, p_main text, p_sub text,
                                                         p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpcompmainsub');
DECLARE
  org  text := kv_arg_text(p_org);
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD', 'DEL2']);
  main text;
  sub  text := kv_arg_len(p_sub, 10, 'The sub competency');
BEGIN
  IF mode = 'DEL2' THEN RETURN; END IF;
  main := kv_arg_req(p_main, 10, 'The main competency');
  PERFORM kv_take_turn('sp_kv_insupddelgrpcompmainsub', ARRAY[org, main]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_competencymain', ARRAY['regisno', 'commainid'], ARRAY[org, main],
                          'The main competency');
    DELETE FROM kv_grpcompmainsub
     WHERE regisno = org::citext AND commainid = main::citext
       AND (sub = '' OR comsubid = sub::citext);
  ELSE
    INSERT INTO kv_grpcompmainsub (regisno, commainid, comsubid)
    VALUES (org, main, kv_arg_req(sub, 10, 'The sub competency'));
  END IF;
END $$;

-- Grouping of a main per level and unit.  Modes DIV, DEPT, SEC: the organisation's units of
-- that level.  AVAILABLE: the organisation's active subs not in the unit's grouping of the
-- main; SELECTED: the subs in it.  Without a main, or a unit where the level needs one, no rows.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpCompetency(p_org text, p_level text, p_unit text,
                                                  p_main text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrpcompetency');
DECLARE
  org   text := kv_arg_text(p_org);
  level text := upper(kv_arg_text(p_level));
  unit  text := kv_arg_text(p_unit);
  main  text := kv_arg_text(p_main);
  mode  text := kv_arg_mode(p_mode, ARRAY['DIV', 'DEPT', 'SEC', 'AVAILABLE', 'SELECTED']);
BEGIN
  IF mode IN ('DIV', 'DEPT', 'SEC') THEN
    RETURN QUERY SELECT * FROM kv_comp_units(org, mode);
    RETURN;
  END IF;
  IF main = '' OR NOT kv_comp_key_ok(level, unit) THEN RETURN; END IF;
  RETURN QUERY
    SELECT ARRAY[kv_item_r(s.description::text, s.comsubid::text, 10)]
      FROM kv_competencysub s
     WHERE s.regisno = org::citext
       AND (mode = 'SELECTED' OR s.status = '1')
       AND EXISTS (SELECT 1 FROM kv_grpcompetency g
                    WHERE g.regisno = s.regisno AND g.groupby = level AND g.groupid = unit::citext
                      AND g.commainid = main::citext AND g.comsubid = s.comsubid)
           = (mode = 'SELECTED')
     ORDER BY s.description, s.comsubid;
END $$;

-- "DEL" removes the unit's grouping of the main (an empty sub) or one sub of it; "UPD"
-- writes one sub.  The level must be ORG (no unit) or name one of its units.  Both first take
-- the turn of the unit's grouping of the main (organisation, level, unit, main;
-- db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpcompetency', '{org,code,code,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpCompetency(p_org text, p_level text, p_unit text,
                                                        p_main text, p_sub text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpcompetency');
DECLARE
  org   text := kv_arg_text(p_org);
  mode  text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  level text := kv_comp_level(p_level);
  unit  text := kv_comp_unit(org, level, p_unit);
  main  text := kv_arg_req(p_main, 10, 'The main competency');
  sub   text := kv_arg_len(p_sub, 10, 'The sub competency');
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrpcompetency', ARRAY[org, level, unit, main]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_competencymain', ARRAY['regisno', 'commainid'], ARRAY[org, main],
                          'The main competency');
    DELETE FROM kv_grpcompetency
     WHERE regisno = org::citext AND groupby = level AND groupid = unit::citext
       AND commainid = main::citext AND (sub = '' OR comsubid = sub::citext);
  ELSE
    INSERT INTO kv_grpcompetency (regisno, groupby, groupid, commainid, comsubid)
    VALUES (org, level, unit, main, kv_arg_req(sub, 10, 'The sub competency'));
  END IF;
END $$;

-- Courses of a sub per level and unit.  Modes DIV, DEPT, SEC: the organisation's units of that
-- level.  AVAILABLE: the organisation's courses not linked to the sub in the unit; SELECTED:
-- the linked ones.  Items are the course description with the course id in the last 10
-- characters.  Without a sub, or a unit where the level needs one, no rows.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpCourseComp(p_org text, p_level text, p_unit text,
                                                  p_sub text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrpcoursecomp');
DECLARE
  org   text := kv_arg_text(p_org);
  level text := upper(kv_arg_text(p_level));
  unit  text := kv_arg_text(p_unit);
  sub   text := kv_arg_text(p_sub);
  mode  text := kv_arg_mode(p_mode, ARRAY['DIV', 'DEPT', 'SEC', 'AVAILABLE', 'SELECTED']);
BEGIN
  IF mode IN ('DIV', 'DEPT', 'SEC') THEN
    RETURN QUERY SELECT * FROM kv_comp_units(org, mode);
    RETURN;
  END IF;
  IF sub = '' OR NOT kv_comp_key_ok(level, unit) THEN RETURN; END IF;
  IF mode = 'SELECTED' THEN
    RETURN QUERY
      SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text, 10)]
        FROM kv_grpcoursecomp g
        JOIN kv_course c ON c.regisno = g.regisno AND c.courseid = g.courseid
       WHERE g.regisno = org::citext AND g.groupby = level AND g.groupid = unit::citext
         AND g.comsubid = sub::citext
       ORDER BY c.description, c.courseid;
  ELSE
    RETURN QUERY
      SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text, 10)]
        FROM kv_course c
       WHERE c.regisno = org::citext
         AND NOT EXISTS (SELECT 1 FROM kv_grpcoursecomp g
                          WHERE g.regisno = c.regisno AND g.groupby = level
                            AND g.groupid = unit::citext AND g.comsubid = sub::citext
                            AND g.courseid = c.courseid)
       ORDER BY c.description, c.courseid;
  END IF;
END $$;

-- "DEL" removes the sub's course links in the unit (an empty course) or one of them; "UPD"
-- writes one link.  The level must be ORG (no unit) or name one of its units.  Both first take
-- the turn of the sub's links in the unit (organisation, level, unit, sub;
-- db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpcoursecomp', '{org,code,code,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpCourseComp(p_org text, p_level text, p_unit text,
                                                        p_sub text, p_course text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpcoursecomp');
DECLARE
  org    text := kv_arg_text(p_org);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  level  text := kv_comp_level(p_level);
  unit   text := kv_comp_unit(org, level, p_unit);
  sub    text := kv_arg_req(p_sub, 10, 'The sub competency');
  course text := kv_arg_len(p_course, 10, 'The course');
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrpcoursecomp', ARRAY[org, level, unit, sub]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_competencysub', ARRAY['regisno', 'comsubid'], ARRAY[org, sub],
                          'The sub competency');
    DELETE FROM kv_grpcoursecomp
     WHERE regisno = org::citext AND groupby = level AND groupid = unit::citext
       AND comsubid = sub::citext AND (course = '' OR courseid = course::citext);
  ELSE
    INSERT INTO kv_grpcoursecomp (regisno, groupby, groupid, comsubid, courseid)
    VALUES (org, level, unit, sub, kv_arg_req(course, 10, 'The course'));
  END IF;
END $$;
