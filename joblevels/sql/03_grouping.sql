-- Job grades and job titles grouped into a level, and the courses meant for a level.

SELECT kv_drop_function('kv_lock_joblevel(citext, text)');

-- Grades (group-by JG) or titles (JT) of the organisation's personnel data as items, the
-- code in the last 10 characters.  "A": those grouped into no level for that group-by;
-- "S": those grouped into the level.  Another group-by code has neither.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpLevel(p_regisno text, p_level text, p_groupby text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrplevel');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  lvl  citext := kv_arg_text(p_level);
  grp  text := upper(kv_arg_text(p_groupby));
  mode text := kv_arg_mode(p_mode, ARRAY['A', 'S']);
BEGIN
  IF lvl = '' OR grp NOT IN ('JG', 'JT') THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT ARRAY[kv_item_r(m.name, m.code::text, 10)]
      FROM (SELECT gradecode AS code, gradename AS name FROM yv_jobgrade
             WHERE regisno = org AND grp = 'JG'
            UNION ALL
            SELECT titlecode, titlename FROM yv_jobtitle
             WHERE regisno = org AND grp = 'JT') m
      LEFT JOIN kv_grplevel g ON g.regisno = org AND g.groupby = grp AND g.code = m.code
     WHERE CASE WHEN mode = 'A' THEN g.levelid IS NULL ELSE g.levelid = lvl END
     ORDER BY m.name, m.code;
END $$;

-- The grouping of a level for one group-by code: "DEL" empties it, "UPD" adds one grade or
-- title.  The code must be in the personnel master; one grouped into another level is
-- refused by the key (a grade or title sits in one level at most).  Both first take the turn of
-- the level's grouping by that code (organisation, level, group-by; db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrplevel', '{org,code,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpLevel(p_regisno text, p_level text, p_groupby text,
                                                   p_code text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrplevel');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  lvl  text := kv_arg_req(p_level, 10, 'The job level');
  grp  text := upper(kv_arg_text(p_groupby));
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  code text;
BEGIN
  IF grp NOT IN ('JG', 'JT') THEN
    RAISE EXCEPTION 'Group by "%" is not JG or JT.', kv_arg_text(p_groupby) USING ERRCODE = '22023';
  END IF;
  PERFORM kv_take_turn('sp_kv_insupddelgrplevel', ARRAY[org::text, lvl, grp]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_joblevel', ARRAY['regisno', 'levelid'], ARRAY[org::text, lvl],
                          'The job level');
    DELETE FROM kv_grplevel WHERE regisno = org AND levelid = lvl::citext AND groupby = grp;
    RETURN;
  END IF;
  code := kv_arg_req(p_code, 10, CASE grp WHEN 'JG' THEN 'The job grade' ELSE 'The job title' END);
  -- Stored as the masters spell them.
  SELECT levelid INTO lvl FROM kv_joblevel WHERE regisno = org AND levelid = lvl::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The job level "%" does not exist.', kv_arg_text(p_level) USING ERRCODE = 'P0002';
  END IF;
  IF grp = 'JG' THEN
    SELECT gradecode INTO code FROM yv_jobgrade WHERE regisno = org AND gradecode = code::citext;
  ELSE
    SELECT titlecode INTO code FROM yv_jobtitle WHERE regisno = org AND titlecode = code::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The job % "%" does not exist.', CASE grp WHEN 'JG' THEN 'grade' ELSE 'title' END,
      kv_arg_text(p_code) USING ERRCODE = 'P0002';
  END IF;
  INSERT INTO kv_grplevel (regisno, groupby, code, levelid) VALUES (org, grp, code, lvl);
END $$;

-- Courses and levels linked, items with the id in the last 10 characters.
--   A   key = course id: the levels not linked to the course     S   those linked to it
--   A2  key = level id: the courses not linked to the level      S2  those linked to it
-- An empty key has none.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpLevelCourse(p_regisno text, p_key text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrplevelcourse');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  key  citext := kv_arg_text(p_key);
  mode text := kv_arg_mode(p_mode, ARRAY['A', 'S', 'A2', 'S2']);
BEGIN
  IF key = '' THEN
    RETURN;
  END IF;
  IF mode IN ('A', 'S') THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(l.description::text, l.levelid::text, 10)]
      FROM kv_joblevel l
     WHERE l.regisno = org
       AND EXISTS (SELECT 1 FROM kv_grplevelcourse g
                    WHERE g.regisno = org AND g.courseid = key AND g.levelid = l.levelid) = (mode = 'S')
     ORDER BY l.description, l.levelid;
  ELSE
    RETURN QUERY SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text, 10)]
      FROM kv_course c
     WHERE c.regisno = org
       AND EXISTS (SELECT 1 FROM kv_grplevelcourse g
                    WHERE g.regisno = org AND g.levelid = key AND g.courseid = c.courseid) = (mode = 'S2')
     ORDER BY c.description, c.courseid;
  END IF;
END $$;

-- Links of a course or a level: "DEL" removes every link of the course (the level id
-- empty), "DEL2" every link of the level (the course id empty), "UPD" records one link.
-- Every mode first takes the organisation's turn of the links (db/sql/08_save_turn.sql): the
-- course screen and the level screen write one set of links from its two sides.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrplevelcourse', '{org}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpLevelCourse(p_regisno text, p_course text, p_level text,
                                                         p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrplevelcourse');
DECLARE
  org    citext := kv_arg_text(p_regisno);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'DEL2', 'UPD']);
  course text;
  lvl    text;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrplevelcourse', ARRAY[org::text]);
  IF mode = 'DEL' THEN
    course := kv_arg_req(p_course, 10, 'The course id');
    PERFORM kv_lock_owner('kv_course', ARRAY['regisno', 'courseid'], ARRAY[org::text, course], 'The course');
    DELETE FROM kv_grplevelcourse WHERE regisno = org AND courseid = course::citext;
  ELSIF mode = 'DEL2' THEN
    lvl := kv_arg_req(p_level, 10, 'The job level');
    PERFORM kv_lock_owner('kv_joblevel', ARRAY['regisno', 'levelid'], ARRAY[org::text, lvl],
                          'The job level');
    DELETE FROM kv_grplevelcourse WHERE regisno = org AND levelid = lvl::citext;
  ELSE
    course := kv_arg_req(p_course, 10, 'The course id');
    lvl := kv_arg_req(p_level, 10, 'The job level');
    SELECT courseid INTO course FROM kv_course WHERE regisno = org AND courseid = course::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The course "%" does not exist.', kv_arg_text(p_course) USING ERRCODE = 'P0002';
    END IF;
    SELECT levelid INTO lvl FROM kv_joblevel WHERE regisno = org AND levelid = lvl::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The job level "%" does not exist.', kv_arg_text(p_level) USING ERRCODE = 'P0002';
    END IF;
    INSERT INTO kv_grplevelcourse (regisno, courseid, levelid) VALUES (org, course, lvl);
  END IF;
END $$;
