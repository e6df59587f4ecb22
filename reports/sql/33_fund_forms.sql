-- Data of the fund application form pages: a run with what its pages print (the pages that
-- select a run by organisation, course and start date, in the user's language), a course's objectives (the pages
-- that select them by organisation and course), and the participant and cost pages, whose
-- data functions take the organisation, the course and the run's start date (day/month/year).

-- The pages of a run (organisation, course and start date chosen by the selection) read one
-- row per batch of the run (one row with no batch while none is saved): the run's figures on
-- every row, and the batch's number, participant limit and venue; the number of batches is
-- the number of the run's saved batches, those the rows list.  The training type and
-- the scheme come as their texts in the given language (kv_ref_text), the code when a list
-- has no text for it.
DROP VIEW IF EXISTS kv_rpt_fundrun;
CREATE OR REPLACE FUNCTION kv_rpt_fundrun(p_lang text)
RETURNS TABLE (regisno text, courseid text, datestart date, dateend date, orgname text,
               coursename text, category text, providername text, contactperson text,
               provideraddress text, providertel text, traintype text, trainhour integer,
               costperson numeric, numbatch integer, maxparticipant integer, tottrainer integer,
               scheme text, referenceno text, regisdate date, expirydate date, batchid integer,
               batchmax integer, venue text, participants integer, days integer)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_fundrun');
SELECT r.regisno::text, r.courseid::text, r.datestart, r.dateend,
       o.orgname::text, c.description::text,
       coalesce(s.description::text, c.skillid::text),
       coalesce(p.providername::text, r.providerid::text),
       coalesce(p.contactperson, ''),
       concat_ws(', ', nullif(p.address1, ''), nullif(p.address2, ''),
                 nullif(btrim(p.postcode || ' ' || p.city), ''), nullif(p.state, '')),
       coalesce(p.telno, ''),
       coalesce(kv_ref_text('TRAINTYPE', r.traintype::text, p_lang), r.traintype::text),
       r.trainhour, r.costperson,
       (SELECT count(*) FROM kv_schedulebatch n
         WHERE n.regisno = r.regisno AND n.courseid = r.courseid AND n.datestart = r.datestart)::integer,
       r.maxparticipant, r.tottrainer,
       coalesce(kv_ref_text('SCHEMETYPE', r.scheme::text, p_lang), r.scheme::text),
       r.referenceno, r.regisdate, r.expirydate, b.batchid, b.maxparticipant, coalesce(b.venue, ''),
       f.participants, (r.dateend - r.datestart + 1)
  FROM kv_courseschedule r
  JOIN ox_organisation o ON o.regisno = r.regisno
  JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
  JOIN kv_run_figures f ON f.regisno = r.regisno AND f.courseid = r.courseid AND f.datestart = r.datestart
  LEFT JOIN kv_schedulebatch b ON b.regisno = r.regisno AND b.courseid = r.courseid AND b.datestart = r.datestart
  LEFT JOIN kv_skilltype s ON s.regisno = c.regisno AND s.skillid = c.skillid
  LEFT JOIN kv_trainingprovider p ON p.regisno = r.regisno AND p.providerid = r.providerid
 ORDER BY r.regisno, r.courseid, r.datestart, b.batchid
$$;

CREATE OR REPLACE VIEW kv_rpt_fundobj AS
SELECT j.regisno::text AS regisno, j.courseid::text AS courseid, o.orgname,
       c.description::text AS coursename, j.sortno, j.objective::text AS objective, j.remark
  FROM kv_objective j
  JOIN kv_course c ON c.regisno = j.regisno AND c.courseid = j.courseid
  JOIN ox_organisation o ON o.regisno = j.regisno;

-- The participants of every run (not rejected), with what the fund asks of each.
CREATE OR REPLACE VIEW kv_rpt_fundmember AS
SELECT r.regisno::text AS regisno, r.courseid::text AS courseid, r.datestart, r.dateend,
       o.orgname, c.description::text AS coursename, p.batchid, e.empid::text AS empid,
       e.empname, coalesce(t.titlename, '') AS titlename, coalesce(g.gradename, '') AS gradename,
       e.joindate, coalesce(e.citizenship, '') AS citizenship, r.costperson
  FROM kv_courseschedule r
  JOIN ox_organisation o ON o.regisno = r.regisno
  JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
  JOIN kv_grpempcourse p ON p.regisno = r.regisno AND p.courseid = r.courseid
                        AND p.datestart = r.datestart AND p.status <> 'RN'
  JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
  LEFT JOIN yv_jobtitle t ON t.regisno = e.regisno AND t.titlecode = e.titlecode
  LEFT JOIN yv_jobgrade g ON g.regisno = e.regisno AND g.gradecode = e.gradecode;

-- The costs of every run by cost type, with the run's figures that a claim is worked from
-- (the cost type's words in the first language that has them; the pages read them in the
-- user's, kv_fund_costs).
CREATE OR REPLACE VIEW kv_rpt_fundcost AS
SELECT r.regisno::text AS regisno, r.courseid::text AS courseid, r.datestart, r.dateend,
       o.orgname, c.description::text AS coursename, k.costtype::text AS costtype,
       coalesce(kv_ref_text('COSTTYPE', k.costtype, NULL), k.costtype::text) AS costname,
       k.amount, f.participants, r.costperson
  FROM kv_courseschedule r
  JOIN ox_organisation o ON o.regisno = r.regisno
  JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
  JOIN kv_run_figures f ON f.regisno = r.regisno AND f.courseid = r.courseid AND f.datestart = r.datestart
  JOIN kv_coursecost k ON k.regisno = r.regisno AND k.courseid = r.courseid AND k.datestart = r.datestart;

-- A run's participants or costs: organisation, course and start date (day/month/year).
CREATE OR REPLACE FUNCTION kv_fund_members(p_org text, p_course text, p_start text)
RETURNS SETOF kv_rpt_fundmember LANGUAGE sql STABLE AS $$
  SELECT * FROM kv_rpt_fundmember
   WHERE regisno = kv_arg_text(p_org)::citext AND courseid = kv_arg_text(p_course)::citext
     AND datestart = kv_run_start(p_start)
   ORDER BY batchid, empid $$;
-- The costs name their types in the given language (the code where the list has no text
-- for it), as the cost listing does.
SELECT kv_drop_function('kv_fund_costs(text, text, text)');
CREATE OR REPLACE FUNCTION kv_fund_costs(p_org text, p_course text, p_start text, p_lang text)
RETURNS SETOF kv_rpt_fundcost LANGUAGE sql STABLE AS $$
  SELECT regisno, courseid, datestart, dateend, orgname, coursename, costtype,
         coalesce(kv_ref_text('COSTTYPE', costtype, p_lang), costtype), amount, participants, costperson
    FROM kv_rpt_fundcost
   WHERE regisno = kv_arg_text(p_org)::citext AND courseid = kv_arg_text(p_course)::citext
     AND datestart = kv_run_start(p_start)
   ORDER BY costtype $$;

CREATE OR REPLACE FUNCTION kv_rpt_prolus2(p_org text, p_course text, p_start text)
RETURNS SETOF kv_rpt_fundmember LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_prolus2'); SELECT * FROM kv_fund_members(p_org, p_course, p_start) $$;
CREATE OR REPLACE FUNCTION kv_rpt_sbl6(p_org text, p_course text, p_start text)
RETURNS SETOF kv_rpt_fundmember LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_sbl6'); SELECT * FROM kv_fund_members(p_org, p_course, p_start) $$;
-- The cost pages: organisation, course, the run's start date and the user's language.
SELECT kv_drop_function('kv_rpt_prolus3(text, text, text)');
CREATE OR REPLACE FUNCTION kv_rpt_prolus3(p_org text, p_course text, p_start text, p_lang text)
RETURNS SETOF kv_rpt_fundcost LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_prolus3'); SELECT * FROM kv_fund_costs(p_org, p_course, p_start, p_lang) $$;
SELECT kv_drop_function('kv_rpt_sbl7(text, text, text)');
CREATE OR REPLACE FUNCTION kv_rpt_sbl7(p_org text, p_course text, p_start text, p_lang text)
RETURNS SETOF kv_rpt_fundcost LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_sbl7'); SELECT * FROM kv_fund_costs(p_org, p_course, p_start, p_lang) $$;
