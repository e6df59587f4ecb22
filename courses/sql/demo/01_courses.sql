-- Demo course catalogue for the local run.
INSERT INTO kv_skilltype (regisno, skillid, description, status)
SELECT o.regisno, v.id, v.d, v.s FROM ox_organisation o,
  (VALUES ('TECH', 'Technical Skills', '1'), ('MGMT', 'Management', '1'),
          ('SAFE', 'Safety and Health', '1'), ('SOFT', 'Soft Skills', '0')) v(id, d, s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_certtype (regisno, certid, description, status)
SELECT o.regisno, v.id, v.d, '1' FROM ox_organisation o,
  (VALUES ('ATT', 'Certificate of Attendance'), ('COMP', 'Certificate of Competency'),
          ('PROF', 'Professional Certification')) v(id, d)
ON CONFLICT DO NOTHING;
INSERT INTO kv_course (regisno, courseid, description, skillid, cost, remark, includetn, content)
SELECT o.regisno, v.id, v.d, v.s, v.c, '', 1, v.t FROM ox_organisation o,
  (VALUES ('EXCEL01', 'Spreadsheets for Beginners', 'TECH', 450.00,
           '<p><b>Day 1</b>: formulas and formatting</p><ul><li>Cells and ranges</li><li>Charts</li></ul>'),
          ('LEAD01', 'Leading a Team', 'MGMT', 1200.00, NULL),
          ('FIRST01', 'First Aid at Work', 'SAFE', 300.00, NULL)) v(id, d, s, c, t)
 WHERE EXISTS (SELECT 1 FROM kv_skilltype k WHERE k.regisno = o.regisno AND k.skillid = v.s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_objective (regisno, courseid, objective, remark, sortno)
SELECT c.regisno, c.courseid, v.o, '', v.n FROM kv_course c,
  (VALUES ('Enter and format data', 1), ('Write simple formulas', 2), ('Draw a chart', 3)) v(o, n)
 WHERE c.courseid = 'EXCEL01'
   AND NOT EXISTS (SELECT 1 FROM kv_objective x WHERE x.regisno = c.regisno AND x.courseid = c.courseid);
