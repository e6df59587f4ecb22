-- Demo development policies, revision periods, assigned structures and key result areas, and
-- one saved appraisal of each kind for the local run.
INSERT INTO kv_devpolicy (regisno, groupby, groupid, levelid, objweight, compweight)
SELECT o.regisno, 'ORG', '', v.lvl, v.ow, v.cw FROM ox_organisation o,
  (VALUES ('~~ALL~~', 40, 60), ('M', 50, 50), ('E', 30, 70)) v(lvl, ow, cw)
 WHERE v.lvl = '~~ALL~~' OR EXISTS (SELECT 1 FROM kv_joblevel l WHERE l.regisno = o.regisno AND l.levelid = v.lvl)
ON CONFLICT DO NOTHING;
INSERT INTO kv_devpolicy (regisno, groupby, groupid, levelid, objweight, compweight)
SELECT d.regisno, 'DIV', d.divcode, '~~ALL~~', 35, 65 FROM yv_division d WHERE d.regisno = 'HQ' AND d.divcode = 'CORP'
ON CONFLICT DO NOTHING;

INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate)
SELECT o.regisno, 2026, v.id, v.d, v.s, v.e, DATE '2099-12-31' FROM ox_organisation o,
  (VALUES ('H1', 'First half 2026', DATE '2026-01-01', DATE '2026-06-30'),
          ('H2', 'Second half 2026', DATE '2026-07-01', DATE '2026-12-31')) v(id, d, s, e)
ON CONFLICT DO NOTHING;

INSERT INTO kv_empcompsub (regisno, empid, year, comsubid)
SELECT e.regisno, e.empid, 2026, s.comsubid FROM yv_employee e JOIN kv_competencysub s ON s.regisno = e.regisno
 WHERE e.regisno = 'HQ' AND e.empid IN ('E0001', 'E0002') AND s.comsubid IN ('COMM', 'TEAM', 'COACH')
ON CONFLICT DO NOTHING;

INSERT INTO kv_empcompetency (regisno, revyear, revid, empid, comsubid, weightage, levelid, score, training, perfmgt, remark)
SELECT 'HQ', 2026, 'H1', 'E0001', v.sub, v.w, v.lvl, v.score, v.t, v.p, v.r
  FROM (VALUES ('COMM', 0.5, 'L3', 3, false, true, 'Presents to the board with confidence'),
               ('TEAM', 0.25, 'L2', 2, true, true, ''),
               ('COACH', 0.25, 'L1', 1, true, false, 'Mentoring course planned')) v(sub, w, lvl, score, t, p, r)
 WHERE EXISTS (SELECT 1 FROM kv_revperiod WHERE regisno = 'HQ' AND revyear = 2026 AND revid = 'H1')
   AND EXISTS (SELECT 1 FROM kv_scorelevel WHERE regisno = 'HQ' AND levelid = v.lvl)
   AND EXISTS (SELECT 1 FROM kv_competencysub WHERE regisno = 'HQ' AND comsubid = v.sub)
   AND EXISTS (SELECT 1 FROM yv_employee WHERE regisno = 'HQ' AND empid = 'E0001')
ON CONFLICT DO NOTHING;

INSERT INTO kv_empobjective (regisno, empid, year, itemno, kra, objective, description)
SELECT 'HQ', v.emp, 2026, v.n, v.k, v.o, v.d
  FROM (VALUES ('E0001', 1, 'Training delivery', 'Run the annual training plan on time',
                'Every planned course run held within its quarter'),
               ('E0001', 2, 'Staff development', 'Complete competency appraisals of the team', ''),
               ('E0002', 1, 'Course logistics', 'Book venues a month ahead', '')) v(emp, n, k, o, d)
 WHERE EXISTS (SELECT 1 FROM yv_employee WHERE regisno = 'HQ' AND empid = v.emp)
ON CONFLICT DO NOTHING;
INSERT INTO kv_empobjectiveno (regisno, empid, year, lastno)
SELECT regisno, empid, year, max(itemno) FROM kv_empobjective WHERE regisno = 'HQ' GROUP BY regisno, empid, year
ON CONFLICT DO NOTHING;

INSERT INTO kv_empobjappraisal (regisno, revyear, revid, empid, itemno, targetdate, weightage, levelid, score, remark)
SELECT 'HQ', 2026, 'H1', 'E0001', v.n, v.td, v.w, v.lvl, v.score, v.r
  FROM (VALUES (1, DATE '2026-06-30', 0.6, 'L2', 2, 'Two runs moved to July'),
               (2, DATE '2026-05-31', 0.4, 'L3', 3, '')) v(n, td, w, lvl, score, r)
 WHERE EXISTS (SELECT 1 FROM kv_revperiod WHERE regisno = 'HQ' AND revyear = 2026 AND revid = 'H1')
   AND EXISTS (SELECT 1 FROM kv_scorelevel WHERE regisno = 'HQ' AND levelid = v.lvl)
   AND EXISTS (SELECT 1 FROM kv_empobjective WHERE regisno = 'HQ' AND empid = 'E0001' AND year = 2026 AND itemno = v.n)
ON CONFLICT DO NOTHING;
