-- Demo grading texts: the whole organisation's for two levels, and one division's.
INSERT INTO kv_levelcompgrade (regisno, leveltype, unitcode, levelid, comsubid, description)
SELECT l.regisno, 'ORG', '~~', l.levelid, s.comsubid, v.d
  FROM kv_joblevel l JOIN kv_competencysub s ON s.regisno = l.regisno
  JOIN (VALUES ('E', 'COMM', E'Writes clear reports and presents them to the team.\nListens before answering.'),
               ('E', 'TEAM', 'Shares work and knowledge with the team without being asked.'),
               ('M', 'COMM', E'Presents the unit''s results to the board.\nKeeps every team informed of decisions.'),
               ('M', 'COACH', 'Coaches each direct report every month and follows up on the plan.'))
       v(lvl, sub, d) ON v.lvl = l.levelid AND v.sub = s.comsubid
ON CONFLICT DO NOTHING;
INSERT INTO kv_levelcompgrade (regisno, leveltype, unitcode, levelid, comsubid, description)
SELECT d.regisno, 'DIV', d.divcode, 'E', 'COMM', 'Writes the division''s monthly report for the management.'
  FROM yv_division d
 WHERE EXISTS (SELECT 1 FROM kv_joblevel l WHERE l.regisno = d.regisno AND l.levelid = 'E')
   AND EXISTS (SELECT 1 FROM kv_competencysub s WHERE s.regisno = d.regisno AND s.comsubid = 'COMM')
ON CONFLICT DO NOTHING;
