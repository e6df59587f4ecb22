-- Demo positions of every organisation with the sub competencies they require, a score
-- limit, and current and target positions of a few employees.
INSERT INTO kv_position (regisno, positionid, description, remark, status)
SELECT o.regisno, v.id, v.d, v.r, v.s FROM ox_organisation o,
  (VALUES ('CLERK', 'Clerk', '', '1'), ('SUPV', 'Supervisor', 'Grade 5', '1'),
          ('MGR', 'Manager', 'Grade 7', '1'), ('TYPIST', 'Typist', 'Phased out', '0')) v(id, d, r, s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_positioncomp (regisno, positionid, comsubid, score)
SELECT s.regisno, v.p, s.comsubid, v.sc FROM kv_competencysub s,
  (VALUES ('CLERK', 'COMM', 60), ('CLERK', 'TEAM', 60), ('SUPV', 'COMM', 70), ('SUPV', 'COACH', 60),
          ('MGR', 'DECIDE', 80), ('MGR', 'COACH', 75)) v(p, c, sc)
WHERE s.comsubid = v.c AND EXISTS (SELECT 1 FROM kv_position p WHERE p.regisno = s.regisno AND p.positionid = v.p)
ON CONFLICT DO NOTHING;
INSERT INTO kv_compminscore (regisno, positionid, comsubid, score, training, performance)
SELECT regisno, positionid, comsubid, 50, true, false FROM kv_positioncomp WHERE positionid = 'CLERK'
ON CONFLICT DO NOTHING;
INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent, remark)
SELECT e.regisno, e.empid, 'CLERK', DATE '2020-01-06', true, ''
  FROM (SELECT regisno, empid FROM yv_employee ORDER BY regisno, empid LIMIT 3) e
 WHERE EXISTS (SELECT 1 FROM kv_position p WHERE p.regisno = e.regisno AND p.positionid = 'CLERK')
ON CONFLICT DO NOTHING;
INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent, remark)
SELECT regisno, empid, 'SUPV', DATE '2024-01-08', true, 'After the coaching course'
  FROM kv_empposition WHERE iscurrent
ON CONFLICT DO NOTHING;
UPDATE yv_employee SET qelid = 'Q-' || empid, citizenship = 'Local' WHERE qelid IS NULL;
