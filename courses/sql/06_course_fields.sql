-- Single fields of a course that screens read or write on their own.

-- One row with the field of the course (organisation, course, field): INCLUDETN the flag
-- whether the course counts in the training needs (1 or 0), CONTENT its content document.
-- No row when the course is not there.
CREATE OR REPLACE FUNCTION sp_kv_selCourseField(p_org text, p_course text, p_field text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selcoursefield');
  SELECT ARRAY[CASE kv_arg_mode(p_field, ARRAY['INCLUDETN', 'CONTENT'])
                 WHEN 'INCLUDETN' THEN c.includetn::text ELSE c.content END]
    FROM kv_course c
   WHERE c.regisno = kv_arg_text(p_org)::citext AND c.courseid = kv_arg_text(p_course)::citext
$$;

-- Stores a course's content document as sent; one row with the course id, none when the
-- course is not there.  It takes the turn of the course's content (db/sql/08_save_turn.sql)
-- before it writes.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_updcoursecontent', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_updCourseContent(p_org text, p_course text, p_content text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_updcoursecontent');
SELECT kv_take_turn('sp_kv_updcoursecontent', ARRAY[p_org, p_course]);
  UPDATE kv_course SET content = p_content
   WHERE regisno = kv_arg_text(p_org)::citext AND courseid = kv_arg_text(p_course)::citext
  RETURNING ARRAY[courseid::text]
$$;
