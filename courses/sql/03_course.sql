-- Courses: select, check and write.

-- Course select of one organisation.
--   ALL             '0' (delete tick unticked), course id, description; the key is ignored
--   ALL + language  the same, then the category description and the cost
--   ALLBYCATEGORY   as ALL, for the courses of the category given as key
--   ID, IDDEPT      column 1 the course id, for a typed id prefix (key ends with the typed "%")
--   NAME            column 1 the description, for a typed description prefix
--   IDDETAIL        course id, description, category id, cost, remark of that course id
--   NAMEDETAIL      the same, found by description
--   IDDESC, IDDESC2, IDDESC3, IDDESC4   an item: the description, the id in the last 10 characters
CREATE OR REPLACE FUNCTION sp_kv_selCourse(p_org text, p_key text, p_kind text, p_lang text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selcourse');
DECLARE
  org  citext := kv_arg_text(p_org);
  kind text := upper(kv_arg_text(p_kind));
BEGIN
  CASE
    WHEN kind = 'ALL' AND p_lang IS NULL THEN
      RETURN QUERY SELECT ARRAY['0', c.courseid::text, c.description::text]
        FROM kv_course c WHERE c.regisno = org ORDER BY c.courseid;
    WHEN kind = 'ALL' THEN
      RETURN QUERY SELECT ARRAY['0', c.courseid::text, c.description::text,
                                s.description::text, to_char(c.cost, 'FM999999999990.00')]
        FROM kv_course c LEFT JOIN kv_skilltype s ON s.regisno = c.regisno AND s.skillid = c.skillid
       WHERE c.regisno = org ORDER BY c.courseid;
    WHEN kind = 'ALLBYCATEGORY' THEN
      RETURN QUERY SELECT ARRAY['0', c.courseid::text, c.description::text]
        FROM kv_course c WHERE c.regisno = org AND c.skillid = kv_arg_text(p_key)::citext
       ORDER BY c.courseid;
    WHEN kind IN ('ID', 'IDDEPT') THEN
      RETURN QUERY SELECT ARRAY[c.courseid::text] FROM kv_course c
       WHERE c.regisno = org AND c.courseid LIKE kv_typed_prefix(p_key)::citext ORDER BY c.courseid;
    WHEN kind = 'NAME' THEN
      RETURN QUERY SELECT ARRAY[c.description::text] FROM kv_course c
       WHERE c.regisno = org AND c.description LIKE kv_typed_prefix(p_key)::citext
       ORDER BY c.description;
    WHEN kind IN ('IDDETAIL', 'NAMEDETAIL') THEN
      RETURN QUERY SELECT ARRAY[c.courseid::text, c.description::text, c.skillid::text,
                                kv_fmt_num(c.cost), c.remark]
        FROM kv_course c
       WHERE c.regisno = org
         AND CASE WHEN kind = 'IDDETAIL' THEN c.courseid ELSE c.description END
             = kv_arg_text(p_key)::citext;
    WHEN kind IN ('IDDESC', 'IDDESC2', 'IDDESC3', 'IDDESC4') THEN
      RETURN QUERY SELECT ARRAY[kv_item_r(c.description::text, c.courseid::text, 10)]
        FROM kv_course c WHERE c.regisno = org ORDER BY c.description, c.courseid;
    ELSE
      RAISE EXCEPTION 'kind "%" is not known to the course select', kv_arg_text(p_kind)
        USING ERRCODE = '22023';
  END CASE;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_selCourse(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selcourse');
  SELECT * FROM sp_kv_selCourse(p_org, p_key, p_kind, NULL) $$;

-- The check of db/CHECKS.md for a course.  DEL refuses for any reference from another
-- table; the course's own objectives go with it and do not count.
CREATE OR REPLACE FUNCTION sp_kv_chkcourse(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkcourse');
DECLARE
  org  citext := kv_arg_text(p_org);
  id   citext := kv_arg_text(p_id);
  dsc  citext := kv_arg_text(p_desc);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
BEGIN
  IF mode = 'ADD' THEN
    RETURN QUERY SELECT ARRAY[courseid::text] FROM kv_course WHERE regisno = org AND courseid = id;
    IF FOUND THEN RETURN; END IF;
  END IF;
  IF mode IN ('ADD', 'UPD') THEN
    RETURN QUERY SELECT ARRAY['-999'] FROM kv_course
     WHERE regisno = org AND description = dsc AND courseid <> id LIMIT 1;
  ELSIF kv_in_use('kv_course', ARRAY['regisno', 'courseid'], ARRAY[org::text, id::text]) THEN
    RETURN NEXT ARRAY[id::text];
  END IF;
END $$;

-- An Update takes the course's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelcoursetype2', '{org,code}');

-- Course write: the course's fields and the mode.  ADD inserts, UPD changes every field but
-- the content, DEL deletes the course with its objectives and content.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCourseType2(p_org text, p_id text, p_desc text,
    p_skill text, p_cost text, p_remark text, p_include text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcoursetype2');
DECLARE
  org   citext := kv_arg_text(p_org);
  id    citext := kv_arg_text(p_id);
  mode  text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  skill citext := kv_arg_text(p_skill);
  v_desc text;
  v_cost numeric;
  v_incl integer;
BEGIN
  IF mode = 'UPD' THEN
    PERFORM kv_take_turn('sp_kv_insupddelcoursetype2', ARRAY[p_org, p_id]);
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_course WHERE regisno = org AND courseid = id;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The course "%" no longer exists.', id USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;
  id := kv_arg_req(p_id, 10, 'The course id');
  v_desc := kv_arg_req(p_desc, 255, 'The description');
  v_cost := kv_arg_amount(p_cost, 'The cost', 12, 2);
  v_incl := CASE WHEN kv_arg_flag(p_include, 'include flag') THEN 1 ELSE 0 END;
  -- The category id as the category stores it, so the course's item is found exactly.
  SELECT skillid INTO skill FROM kv_skilltype WHERE regisno = org AND skillid = kv_arg_text(p_skill)::citext;
  IF NOT FOUND THEN
    skill := kv_arg_text(p_skill);
    RAISE EXCEPTION 'The course category "%" does not exist.', skill USING ERRCODE = 'P0002';
  END IF;
  IF mode = 'ADD' THEN
    INSERT INTO kv_course (regisno, courseid, description, skillid, cost, remark, includetn)
    VALUES (org, id, v_desc, skill, v_cost, coalesce(p_remark, ''), v_incl);
  ELSE
    UPDATE kv_course SET description = v_desc, skillid = skill, cost = v_cost,
                         remark = coalesce(p_remark, ''), includetn = v_incl
     WHERE regisno = org AND courseid = id;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The course "%" no longer exists.', id USING ERRCODE = 'P0002';
    END IF;
  END IF;
END $$;

-- The older course write with seventeen arguments: organisation, course id, eleven texts, a
-- number, a text, a number, mode.  Only its delete is served: the same delete as above.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCourseType(p_org text, p_id text,
    t1 text, t2 text, t3 text, t4 text, t5 text, t6 text, t7 text, t8 text, t9 text, t10 text,
    t11 text, n1 text, t12 text, n2 text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelcoursetype');
BEGIN
  IF kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']) <> 'DEL' THEN
    RAISE EXCEPTION 'this course write only deletes; courses are added and changed on the course screen'
      USING ERRCODE = '22023';
  END IF;
  PERFORM sp_kv_insUpdDelCourseType2(p_org, p_id, '', '', '0', '', '0', 'DEL');
END $$;

-- The training-record screens read a course's include flag as "isnull(includeTN, 0)": the
-- value, or the default when it is NULL.
CREATE OR REPLACE FUNCTION isnull(p_value anycompatible, p_default anycompatible)
RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p_value, p_default) $$;
