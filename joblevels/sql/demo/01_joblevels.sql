-- Demo job levels for the local run, with their groupings, course links and policies.
INSERT INTO kv_joblevel (regisno, levelid, description)
SELECT o.regisno, v.id, v.d FROM ox_organisation o,
  (VALUES ('G', 'General Management'), ('M', 'Management'), ('E', 'Executive'),
          ('S', 'Supervisory'), ('O', 'Operational')) v(id, d)
ON CONFLICT DO NOTHING;

INSERT INTO kv_grplevel (regisno, groupby, code, levelid)
SELECT g.regisno, 'JG', g.gradecode, v.lvl
  FROM yv_jobgrade g JOIN (VALUES ('M1', 'M'), ('E1', 'E'), ('N1', 'O')) v(code, lvl) ON g.gradecode = v.code
 WHERE EXISTS (SELECT 1 FROM kv_joblevel l WHERE l.regisno = g.regisno AND l.levelid = v.lvl)
ON CONFLICT DO NOTHING;
INSERT INTO kv_grplevel (regisno, groupby, code, levelid)
SELECT t.regisno, 'JT', t.titlecode, v.lvl
  FROM yv_jobtitle t
  JOIN (VALUES ('HRM', 'M'), ('PM', 'M'), ('TRO', 'E'), ('ACCT', 'E'), ('SE', 'E'), ('MKE', 'E'),
               ('QE', 'E'), ('CLK', 'O'), ('OP', 'O')) v(code, lvl) ON t.titlecode = v.code
 WHERE EXISTS (SELECT 1 FROM kv_joblevel l WHERE l.regisno = t.regisno AND l.levelid = v.lvl)
ON CONFLICT DO NOTHING;

INSERT INTO kv_grplevelcourse (regisno, courseid, levelid)
SELECT c.regisno, c.courseid, v.lvl
  FROM kv_course c
  JOIN (VALUES ('EXCEL01', 'E'), ('EXCEL01', 'O'), ('LEAD01', 'G'), ('LEAD01', 'M'), ('LEAD01', 'S'),
               ('FIRST01', 'S'), ('FIRST01', 'O')) v(course, lvl) ON c.courseid = v.course
 WHERE EXISTS (SELECT 1 FROM kv_joblevel l WHERE l.regisno = c.regisno AND l.levelid = v.lvl)
ON CONFLICT DO NOTHING;

INSERT INTO kv_trainingpolicy (regisno, levelid, traininghour, budgettype, basedon, value)
SELECT o.regisno, v.lvl, v.h, v.t, v.b, v.v FROM ox_organisation o,
  (VALUES ('~~ALL~~', 16, 'F', '', 500), ('M', 40, 'P', 'BASIC', 2.5), ('E', 32, 'F', '', 1500),
          ('O', 24, 'F', '', 800)) v(lvl, h, t, b, v)
 WHERE v.lvl = '~~ALL~~'
    OR EXISTS (SELECT 1 FROM kv_joblevel l WHERE l.regisno = o.regisno AND l.levelid = v.lvl)
ON CONFLICT DO NOTHING;
