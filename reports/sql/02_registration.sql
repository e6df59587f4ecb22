-- Registration and approval listings: the training statuses a listing is restricted by, and
-- the data of both listings (row type in schema/003_registration_row.sql), which read the
-- chosen courses of a process number from kv_rpttempid.

-- The training statuses offered by the listings (sp_ox_selReference 'TRAINSTATUS'): the
-- listing takes the last character of the chosen item, so "All" (ALL) restricts nothing.
INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder) VALUES
  ('TRAINSTATUS', '1', 'A', 'Eng', 'Approved', 1),
  ('TRAINSTATUS', '1', 'P', 'Eng', 'Pending', 2),
  ('TRAINSTATUS', '1', 'R', 'Eng', 'Rejected', 3),
  ('TRAINSTATUS', '1', 'ALL', 'Eng', 'All', 4)
ON CONFLICT (reftype, subtype, refcode, langcode) DO UPDATE SET reftext = EXCLUDED.reftext,
  sortorder = EXCLUDED.sortorder;

-- The participant statuses that a listing's status code selects: A the approved (with or
-- without an approval step), P the pending, R the rejected; ALL every status (NULL).
CREATE OR REPLACE FUNCTION kv_rpt_participant_statuses(p_status text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  CASE kv_arg_mode(p_status, ARRAY['A', 'P', 'R', 'ALL'])
  WHEN 'A' THEN RETURN ARRAY['A', 'AN'];
  WHEN 'P' THEN RETURN ARRAY['P'];
  WHEN 'R' THEN RETURN ARRAY['RN'];
  ELSE RETURN NULL;
  END CASE;
END $$;

-- The text of a training status code, in the first language that has one: the heading of a
-- listing.
CREATE OR REPLACE FUNCTION kv_rpt_status_heading(p_status text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT reftext FROM ox_reference
                    WHERE reftype = 'TRAINSTATUS' AND subtype = '1' AND refcode = kv_arg_text(p_status)::citext
                    ORDER BY kv_lang_rank(langcode, NULL), langcode LIMIT 1),
                  kv_arg_text(p_status))
$$;

-- A year argument that may be empty: NULL for an empty text (a report over an organisation
-- without training-needs periods selects nothing), otherwise a year.
CREATE OR REPLACE FUNCTION kv_arg_year_opt(p text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN kv_arg_text(p) = '' THEN NULL ELSE kv_arg_year(p) END
$$;

-- Data of kv_hrdapprove.rpt (organisation, year, process number, user id, status code): the
-- participants of the chosen courses' runs that start in the year, in the statuses of the
-- code, among the employees the logged-in user may see (the user id must be that user's), with the decision and whether the employee had
-- a training need for the course in that year.
CREATE OR REPLACE FUNCTION kv_rpt_hrdapprove(p_org text, p_year text, p_spid text, p_user text,
                                             p_status text)
RETURNS SETOF kv_rpt_registration_row LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_hrdapprove');
DECLARE
  org      citext  := kv_arg_text(p_org)::citext;
  y        integer := kv_arg_year_opt(p_year);
  statuses text[]  := kv_rpt_participant_statuses(p_status);
  heading  text    := kv_rpt_status_heading(p_status);
  usr      citext  := kv_require_session_user(p_user);
BEGIN
  RETURN QUERY
    SELECT heading, c.courseid::text, c.description::text, r.datestart, r.dateend, p.batchid,
           e.empid::text, e.empname, coalesce(d.deptname, ''), kv_participant_status_text(p.status),
           coalesce(p.decidedby, ''), p.decidedat::date,
           CASE WHEN EXISTS (SELECT 1 FROM kv_tnatransaction t
                              WHERE t.regisno = p.regisno AND t.courseid = p.courseid AND t.year = y
                                AND t.empid = p.empid) THEN 'Yes' ELSE 'No' END
      FROM kv_grpempcourse p
      JOIN kv_rpt_chosen(p_spid) k ON k = p.courseid
      JOIN kv_course c ON c.regisno = p.regisno AND c.courseid = p.courseid
      JOIN kv_courseschedule r ON r.regisno = p.regisno AND r.courseid = p.courseid
                              AND r.datestart = p.datestart
      JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
      JOIN ox_users u ON u.userid = usr
      LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
     WHERE p.regisno = org
       AND p.datestart >= make_date(y, 1, 1) AND p.datestart < make_date(y + 1, 1, 1)
       AND (statuses IS NULL OR p.status = ANY (statuses))
       AND kv_access_admits(u.accessvalue, e.regisno, e.deptcode)
     ORDER BY c.description, c.courseid, r.datestart, p.batchid, e.empid;
END $$;

-- Data of kv_trainingcourse.rpt: the same participants, arguments and order.
CREATE OR REPLACE FUNCTION kv_rpt_trainingcourse(p_org text, p_year text, p_spid text, p_user text,
                                                 p_status text)
RETURNS SETOF kv_rpt_registration_row LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_trainingcourse');
  SELECT * FROM kv_rpt_hrdapprove(p_org, p_year, p_spid, p_user, p_status)
$$;
