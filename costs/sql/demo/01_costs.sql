-- Demo course materials for the local run, the materials and cost lines of the first runs
-- since 2025 of each course that has runs, and a course cost breakdown.
INSERT INTO kv_coursematerial (regisno, materialid, description, price, remark)
SELECT o.regisno, v.id, v.d, v.p, v.r FROM ox_organisation o,
  (VALUES ('BOOK01', 'COURSE HANDBOOK', 35.00, 'Printed'),
          ('PEN01', 'BALLPOINT PEN', 1.50, ''),
          ('PAD01', 'WRITING PAD A4', 4.90, ''),
          ('USB01', 'USB DRIVE 16GB', 25.00, 'Course files'),
          ('KIT01', 'FIRST AID KIT', 89.00, 'Practice only')) v(id, d, p, r)
ON CONFLICT DO NOTHING;

INSERT INTO kv_grpmaterialcourse (regisno, courseid, datestart, materialid)
SELECT r.regisno, r.courseid, r.datestart, m.materialid
  FROM kv_courseschedule r
  JOIN kv_coursematerial m ON m.regisno = r.regisno AND m.materialid IN ('BOOK01', 'PEN01', 'PAD01')
 WHERE r.datestart = (SELECT min(x.datestart) FROM kv_courseschedule x
                       WHERE x.regisno = r.regisno AND x.courseid = r.courseid
                         AND x.datestart >= DATE '2025-01-01')
ON CONFLICT DO NOTHING;

INSERT INTO kv_coursecost (regisno, courseid, datestart, costtype, amount)
SELECT r.regisno, r.courseid, r.datestart, v.t, v.a
  FROM kv_courseschedule r,
       (VALUES ('FEE', 1500.00), ('MEAL', 320.00), ('TRAVEL', 180.50)) v(t, a)
 WHERE r.datestart = (SELECT min(x.datestart) FROM kv_courseschedule x
                       WHERE x.regisno = r.regisno AND x.courseid = r.courseid
                         AND x.datestart >= DATE '2025-01-01')
ON CONFLICT DO NOTHING;

INSERT INTO kv_coursecostbreakdown (regisno, courseid, daily, economy, salary, fee, meal, hotel, ovtrainer)
SELECT c.regisno, c.courseid, 50, 0, 400, 1200, 35, 220, 0
  FROM kv_course c WHERE c.courseid = 'EXCEL01'
ON CONFLICT DO NOTHING;
