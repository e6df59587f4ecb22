-- Demo training evaluations: two participants of last year's spreadsheet run have answered the
-- head office's first question group, each question with a choice of its answer type (the
-- first for one, the second for the other) or, where it has none, in words; the other
-- participants have not answered yet.
INSERT INTO kv_emptrainevaluation (regisno, courseid, datestart, batchid, empid, groupno, questionno, answerno,
                                   answertext)
SELECT p.regisno, p.courseid, p.datestart, p.batchid, p.empid, q.groupno, q.questionno,
       coalesce(c.choiceno, 0),
       CASE WHEN c.choiceno IS NULL THEN v.words ELSE kv_item_r(c.choicetext, c.choiceno::text) END
  FROM kv_grpempcourse p
  JOIN (VALUES ('E0001', 0, 'More exercises with real reports'),
               ('E0002', 1, 'A second day for pivot tables')) v(empid, pick, words) ON v.empid = p.empid
  JOIN kv_question q ON q.regisno = p.regisno
                    AND q.groupno = (SELECT min(g.groupno) FROM kv_questiongroup g WHERE g.regisno = p.regisno)
  LEFT JOIN LATERAL (SELECT a.choiceno, a.choicetext FROM kv_answerchoice a
                      WHERE a.regisno = q.regisno AND a.answerid = q.answerid
                      ORDER BY a.position OFFSET v.pick LIMIT 1) c ON true
 WHERE p.regisno = 'HQ' AND p.courseid = 'EXCEL01' AND p.datestart = DATE '2025-11-03' AND p.batchid = 1
ON CONFLICT DO NOTHING;
