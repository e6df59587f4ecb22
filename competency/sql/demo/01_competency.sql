-- Demo competency framework for the local run: main and sub competencies of every
-- organisation, a default grouping and a few course links.
INSERT INTO kv_competencymain (regisno, commainid, description, status)
SELECT o.regisno, v.id, v.d, v.s FROM ox_organisation o,
  (VALUES ('CORE', 'Core Competencies', '1'), ('LEAD', 'Leadership', '1'),
          ('TECH', 'Technical Competencies', '1'), ('OLD', 'Former Framework', '0')) v(id, d, s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_competencysub (regisno, comsubid, description, status)
SELECT o.regisno, v.id, v.d, v.s FROM ox_organisation o,
  (VALUES ('COMM', 'Communication', '1'), ('TEAM', 'Teamwork', '1'),
          ('INTEG', 'Integrity', '1'), ('COACH', 'Coaching Others', '1'),
          ('DECIDE', 'Decision Making', '1'), ('SPREAD', 'Spreadsheet Skills', '1'),
          ('SAFETY', 'Workplace Safety', '1'), ('TYPING', 'Typing', '0')) v(id, d, s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_grpcompmainsub (regisno, commainid, comsubid)
SELECT m.regisno, v.m, v.s FROM ox_organisation m,
  (VALUES ('CORE', 'COMM'), ('CORE', 'TEAM'), ('CORE', 'INTEG'), ('LEAD', 'COACH'),
          ('LEAD', 'DECIDE'), ('TECH', 'SPREAD'), ('TECH', 'SAFETY')) v(m, s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_grpcompetency (regisno, groupby, groupid, commainid, comsubid)
SELECT o.regisno, 'ORG', '', v.m, v.s FROM ox_organisation o,
  (VALUES ('CORE', 'COMM'), ('CORE', 'INTEG'), ('LEAD', 'DECIDE')) v(m, s)
ON CONFLICT DO NOTHING;
INSERT INTO kv_grpcoursecomp (regisno, groupby, groupid, comsubid, courseid)
SELECT c.regisno, 'ORG', '', v.s, c.courseid FROM kv_course c,
  (VALUES ('SPREAD', 'EXCEL01'), ('COACH', 'LEAD01'), ('SAFETY', 'FIRST01')) v(s, c)
 WHERE c.courseid = v.c
ON CONFLICT DO NOTHING;
