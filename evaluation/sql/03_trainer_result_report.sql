-- The trainer evaluation report (trainerevaluatetrns.rpt) reads the stored ratings through this
-- view: each rating with the names of its organisation, course, trainer, employee, item and
-- level.  A level is named in English when the SCORE list has an English text, else in the
-- first language that has one.  The *key columns hold one group's key each (the run, the
-- trainer within the run's batch, the employee's evaluation of that trainer).
CREATE OR REPLACE VIEW kv_trainerresult_rpt AS
SELECT r.regisno::text                                   AS regisno,
       coalesce(o.orgname, '')                           AS orgname,
       r.courseid::text                                  AS courseid,
       coalesce(c.description::text, '')                 AS coursename,
       r.datestart                                       AS datestart,
       s.dateend                                         AS dateend,
       r.batchid                                         AS batchid,
       r.trainerid::text                                 AS trainerid,
       coalesce(t.trainername::text, '')                 AS trainername,
       r.empid::text                                     AS empid,
       coalesce(e.empname, '')                           AS empname,
       r.evaluateid::text                                AS evaluateid,
       coalesce(i.description::text, '')                 AS itemname,
       r.levelcode::text                                 AS levelcode,
       coalesce(lv.reftext, '')                          AS levelname,
       r.remark                                          AS remark,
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
                      ORDER BY kv_lang_rank(x.langcode, 'Eng'), x.langcode LIMIT 1) lv ON true;
