-- Demo course runs of the head office with their batches: a spreadsheet course run twice
-- (one run next year, one last year with its batches set up and trainers chosen), a
-- first-aid run, and the past runs the demo's training records were made in.  Every batch
-- meets four hours a day (a morning or an afternoon), so a run's average training hours are
-- four for each of its days.
INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,
                               costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer,
                               directpayroll, numbatch, scheme, certid, referenceno, status)
SELECT 'HQ', v.* FROM (VALUES
  ('EXCEL01', DATE '2027-03-08', DATE '2027-03-10', 'INT', 'INHOUSE', 12, 450.00, DATE '2027-01-04',
   DATE '2027-02-26',
   5, 40, 2, 'N', 2, 'SBL', 'ATT', 'HRD/2026/014', 'O'),
  ('EXCEL01', DATE '2025-11-03', DATE '2025-11-04', 'EXT', 'SKILLS', 8, 520.50, DATE '2025-09-01',
   DATE '2025-10-15', 4, 24, 1, 'Y', 1, 'SBLKHAS', 'ATT', 'HRD/2025/101', 'C'),
  ('FIRST01', DATE '2027-04-12', DATE '2027-04-12', 'OJT', 'INHOUSE', 4, 300.00, DATE '2027-01-04',
   DATE '2027-03-31',
   8, 20, 1, 'N', 1, 'NONE', 'COMP', '', 'O'),
  ('LEAD01', DATE '2023-03-06', DATE '2023-03-08', 'INT', 'INHOUSE', 12, 1200.00, DATE '2023-01-09',
   DATE '2023-02-24', 4, 20, 1, 'N', 1, 'SBL', 'ATT', 'HRD/2023/011', 'C'),
  ('EXCEL01', DATE '2023-05-15', DATE '2023-05-16', 'EXT', 'PENANGIT', 8, 480.00, DATE '2023-03-01',
   DATE '2023-04-28', 4, 24, 1, 'Y', 1, 'SBL', 'ATT', 'HRD/2023/042', 'C'),
  ('FIRST01', DATE '2024-01-22', DATE '2024-01-22', 'OJT', 'SKILLS', 4, 300.00, DATE '2023-12-01',
   DATE '2024-01-12', 4, 20, 1, 'N', 1, 'NONE', 'COMP', '', 'C')
) AS v(courseid, datestart, dateend, traintype, providerid, trainhour, costperson, regisdate, expirydate,
       minparticipant, maxparticipant, tottrainer, directpayroll, numbatch, scheme, certid, referenceno, status)
WHERE EXISTS (SELECT 1 FROM kv_course c WHERE c.regisno = 'HQ' AND c.courseid = v.courseid)
  AND EXISTS (SELECT 1 FROM kv_trainingprovider p WHERE p.regisno = 'HQ' AND p.providerid = v.providerid)
ON CONFLICT DO NOTHING;

INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue)
SELECT r.regisno, r.courseid, r.datestart, v.b, v.m, v.venue
  FROM kv_courseschedule r, (VALUES (1, 20, 'Training Room 5A'), (2, 20, 'Training Room 5B')) v(b, m, venue)
 WHERE r.regisno = 'HQ' AND r.courseid = 'EXCEL01' AND r.datestart = DATE '2027-03-08' AND v.b <= r.numbatch
UNION ALL
SELECT r.regisno, r.courseid, r.datestart, 1, 24, 'Borneo Skills Academy, Hall 2'
  FROM kv_courseschedule r WHERE r.regisno = 'HQ' AND r.courseid = 'EXCEL01' AND r.datestart = DATE '2025-11-03'
UNION ALL
SELECT r.regisno, r.courseid, r.datestart, 1, r.maxparticipant, v.venue
  FROM kv_courseschedule r
  JOIN (VALUES ('LEAD01', DATE '2023-03-06', 'Meridian Learning Centre, Room 2'),
               ('EXCEL01', DATE '2023-05-15', 'Penang IT Institute, Lab 4'),
               ('FIRST01', DATE '2024-01-22', 'Borneo Skills Academy, Hall 1')) v(courseid, datestart, venue)
    ON v.courseid = r.courseid AND v.datestart = r.datestart
 WHERE r.regisno = 'HQ'
ON CONFLICT DO NOTHING;

INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend)
SELECT b.regisno, b.courseid, b.datestart, b.batchid, d::date,
       CASE b.batchid WHEN 1 THEN TIME '08:30' ELSE TIME '13:30' END,
       CASE b.batchid WHEN 1 THEN TIME '12:30' ELSE TIME '17:30' END
  FROM kv_schedulebatch b
  JOIN kv_courseschedule r USING (regisno, courseid, datestart)
 CROSS JOIN generate_series(r.datestart, r.dateend, interval '1 day') d
 WHERE b.regisno = 'HQ'
ON CONFLICT DO NOTHING;

INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid)
SELECT b.regisno, b.courseid, b.datestart, b.batchid,
       CASE WHEN b.datestart = DATE '2027-03-08' THEN 'TR00' || b.batchid ELSE 'TR101' END
  FROM kv_schedulebatch b
 WHERE b.regisno = 'HQ'
   AND EXISTS (SELECT 1 FROM kv_trainer t WHERE t.regisno = 'HQ'
                  AND t.trainerid = CASE WHEN b.datestart = DATE '2027-03-08' THEN 'TR00' || b.batchid ELSE 'TR101' END)
ON CONFLICT DO NOTHING;
