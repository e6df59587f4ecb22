-- Demo participants: the head office works with an approval step (TRAINAPP "Y"), the plant
-- without one ("N"); the spreadsheet run of next year has participants in both batches, some
-- still pending, one approved and one rejected by the training department.
INSERT INTO ox_mastersetting (mastercode, regisno, descr, value1)
SELECT 'TRAINAPP', v.org, 'Training participants need approval', v.flag
  FROM (VALUES ('HQ', 'Y'), ('PLANT2', 'N')) v(org, flag)
 WHERE EXISTS (SELECT 1 FROM ox_organisation o WHERE o.regisno = v.org)
ON CONFLICT DO NOTHING;

INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status, decidedby, decidedat)
SELECT r.regisno, r.courseid, r.datestart, v.b, v.emp, v.status,
       CASE WHEN v.status IN ('AN', 'RN') THEN 'admin' END,
       CASE WHEN v.status IN ('AN', 'RN') THEN TIMESTAMP '2026-12-01 10:15:00' END
  FROM kv_courseschedule r,
       (VALUES (1, 'E0001', 'P'), (1, 'E0002', 'AN'), (1, 'E0003', 'P'), (2, 'E0004', 'RN'),
               (2, 'E0007', 'P')) v(b, emp, status)
 WHERE r.regisno = 'HQ' AND r.courseid = 'EXCEL01' AND r.datestart = DATE '2027-03-08'
   AND EXISTS (SELECT 1 FROM yv_employee e WHERE e.regisno = r.regisno AND e.empid = v.emp)
ON CONFLICT DO NOTHING;
