-- The trainer evaluation report (trainerevaluatetrns.rpt) reads the stored ratings through this
-- function (the user's language): each rating with the names of its organisation, course,
-- trainer, employee, item and level.  A level is named in the user's language when the SCORE
-- list has a text in it, else in the first language that has one, as every list is.  The *key
-- columns hold one group's key each (the run, the trainer within the run's batch, the
-- employee's evaluation of that trainer).
DROP VIEW IF EXISTS kv_trainerresult_rpt;
CREATE OR REPLACE FUNCTION kv_rpt_trainerresult(p_lang text)
RETURNS TABLE (regisno text, orgname text, courseid text, coursename text, datestart date, dateend date,
               batchid integer, trainerid text, trainername text, empid text, empname text,
               evaluateid text, itemname text, levelcode text, levelname text, remark text, seq integer,
               runkey text, trainerkey text, empkey text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_trainerresult');
SELECT r.regisno::text                                   AS regisno,
       coalesce(o.orgname::text, '')                           AS orgname,
       r.courseid::text                                  AS courseid,
       coalesce(c.description::text, '')                 AS coursename,
       r.datestart                                       AS datestart,
       s.dateend                                         AS dateend,
       r.batchid                                         AS batchid,
       r.trainerid::text                                 AS trainerid,
       coalesce(t.trainername::text, '')                 AS trainername,
       r.empid::text                                     AS empid,
       coalesce(e.empname::text, '')                           AS empname,
       r.evaluateid::text                                AS evaluateid,
       coalesce(i.description::text, '')                 AS itemname,
       r.levelcode::text                                 AS levelcode,
       coalesce(lv.reftext::text, '')                          AS levelname,
       r.remark::text                                    AS remark,
       r.seq                                             AS seq,
       json_build_array(r.regisno, r.courseid, r.datestart)::text                         AS runkey,
       json_build_array(r.regisno, r.courseid, r.datestart, r.batchid, r.trainerid)::text AS trainerkey,
       json_build_array(r.regisno, r.courseid, r.datestart, r.batchid, r.trainerid, r.empid)::text AS empkey
  FROM kv_trainerresult r
  LEFT JOIN ox_organisation o ON o.regisno = r.regisno
  LEFT JOIN kv_course c ON c.regisno = r.regisno AND c.courseid = r.courseid
  LEFT JOIN kv_courseschedule s ON s.regisno = r.regisno AND s.courseid = r.courseid AND s.datestart = r.datestart
  LEFT JOIN kv_trainer t ON t.regisno = r.regisno AND t.trainerid = r.trainerid
  LEFT JOIN yv_employee e ON e.regisno = r.regisno AND e.empid = r.empid
  LEFT JOIN kv_trainerevaluateitem i ON i.regisno = r.regisno AND i.evaluateid = r.evaluateid
  LEFT JOIN LATERAL (SELECT x.reftext FROM ox_reference x
                      WHERE x.reftype = 'SCORE' AND x.subtype = '1' AND x.refcode = r.levelcode
                      ORDER BY kv_lang_rank(x.langcode, p_lang), x.langcode LIMIT 1) lv ON true
$$;
