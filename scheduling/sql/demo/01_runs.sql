-- Demo course runs of the head office with their batches: a spreadsheet course run twice
-- (one run next year, one last year with its batches set up and trainers chosen) and a
-- first-aid run.
INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,
                               costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer,
                               directpayroll, numbatch, scheme, certid, referenceno, status)
SELECT 'HQ', v.* FROM (VALUES
  ('EXCEL01', DATE '2027-03-08', DATE '2027-03-10', 'INT', 'INHOUSE', 7, 450.00, DATE '2027-01-04',
   DATE '2027-02-26',
   5, 40, 2, 'N', 2, 'SBL', 'ATT', 'HRD/2026/014', 'O'),
  ('EXCEL01', DATE '2025-11-03', DATE '2025-11-04', 'EXT', 'SKILLS', 8, 520.50, DATE '2025-09-01',
   DATE '2025-10-15', 4, 24, 1, 'Y', 1, 'SBLKHAS', 'ATT', 'HRD/2025/101', 'C'),
  ('FIRST01', DATE '2027-04-12', DATE '2027-04-12', 'OJT', 'INHOUSE', 6, 300.00, DATE '2027-01-04',
   DATE '2027-03-31',
   8, 20, 1, 'N', 1, 'NONE', 'COMP', '', 'O')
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
ON CONFLICT DO NOTHING;

INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend)
SELECT b.regisno, b.courseid, b.datestart, b.batchid, d::date,
       CASE b.batchid WHEN 1 THEN TIME '09:00' ELSE TIME '14:00' END,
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
