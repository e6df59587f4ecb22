-- Demo attendance: the participants of last year's spreadsheet run (one of them rejected) and
-- what was recorded for its two days.
INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)
SELECT 'HQ', 'EXCEL01', DATE '2025-11-03', 1, v.empid, v.status
  FROM (VALUES ('E0001', 'AN'), ('E0002', 'AN'), ('E0003', 'A'), ('E0004', 'AN'), ('E0005', 'RN'),
               ('E0006', 'AN')) v(empid, status)
 WHERE EXISTS (SELECT 1 FROM kv_courseschedule r WHERE r.regisno = 'HQ' AND r.courseid = 'EXCEL01'
                  AND r.datestart = DATE '2025-11-03')
   AND EXISTS (SELECT 1 FROM yv_employee e WHERE e.regisno = 'HQ' AND e.empid = v.empid)
ON CONFLICT DO NOTHING;

INSERT INTO kv_trainattendance (regisno, courseid, datestart, batchid, empid, attdate, attend, absent, remark,
                                overallremark)
SELECT p.regisno, p.courseid, p.datestart, p.batchid, p.empid, v.day, v.att, v.abs, v.remark, v.overall
  FROM kv_grpempcourse p
  JOIN (VALUES ('E0001', DATE '2025-11-03', 1, 0, '', 'Completed every exercise'),
               ('E0001', DATE '2025-11-04', 1, 0, '', 'Completed every exercise'),
               ('E0002', DATE '2025-11-03', 1, 0, 'Late, 30 minutes', ''),
               ('E0002', DATE '2025-11-04', 0, 1, 'Medical leave', ''),
               ('E0003', DATE '2025-11-03', 1, 0, '', ''),
               ('E0004', DATE '2025-11-03', 0, 1, 'Client meeting', 'Will join the next run'),
               ('E0006', DATE '2025-11-03', 1, 0, '', '')) v(empid, day, att, abs, remark, overall)
    ON v.empid = p.empid
 WHERE p.regisno = 'HQ' AND p.courseid = 'EXCEL01' AND p.datestart = DATE '2025-11-03' AND p.batchid = 1
ON CONFLICT DO NOTHING;
