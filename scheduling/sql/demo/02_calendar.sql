-- Demo runs for the training calendars: runs of the head office over the current and the next
-- month, dated from the day the demo is loaded, so that the calendar opens on a filled month.
-- The 9th and the 10th of the current month hold four and five runs; a run crosses into the
-- next month.  The runs have batches with times and a few participants (one rejected).
WITH m AS (SELECT date_trunc('month', current_date)::date AS d0)
INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour,
                               costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer,
                               directpayroll, numbatch, scheme, certid, referenceno, status)
SELECT 'HQ', v.courseid, m.d0 + v.s, m.d0 + v.e, v.tt, 'INHOUSE', 4 * (v.e - v.s + 1), v.cost, m.d0 - 30, m.d0 + v.s - 1,
       2, 30, 1, 'N', v.nb, 'NONE', 'ATT', '', 'O'
  FROM m, (VALUES
    ('EXCEL01', 2, 3, 'INT', 450.00, 2),
    ('LEAD01', 7, 9, 'INT', 1200.00, 2),
    ('FIRST01', 8, 8, 'OJT', 300.00, 1),
    ('EXCEL01', 8, 10, 'INT', 450.00, 1),
    ('FIRST01', 9, 9, 'OJT', 300.00, 1),
    ('LEAD01', 8, 9, 'EXT', 1200.00, 1),
    ('EXCEL01', 9, 9, 'EXT', 450.00, 1),
    ('FIRST01', 10, 10, 'OJT', 300.00, 1),
    ('EXCEL01', 15, 15, 'INT', 450.00, 1),
    ('LEAD01', 21, 23, 'INT', 1200.00, 1),
    ('FIRST01', 26, 34, 'EXT', 300.00, 2),
    ('EXCEL01', 40, 41, 'INT', 450.00, 1),
    ('LEAD01', 47, 47, 'INT', 1200.00, 1),
    ('FIRST01', 52, 53, 'OJT', 300.00, 1)
  ) v(courseid, s, e, tt, cost, nb)
 WHERE EXISTS (SELECT 1 FROM kv_course c WHERE c.regisno = 'HQ' AND c.courseid = v.courseid)
   AND EXISTS (SELECT 1 FROM kv_trainingprovider p WHERE p.regisno = 'HQ' AND p.providerid = 'INHOUSE')
   AND EXISTS (SELECT 1 FROM kv_certtype t WHERE t.regisno = 'HQ' AND t.certid = 'ATT')
ON CONFLICT DO NOTHING;

-- Batch 1 of every such run in the morning, batch 2 in the afternoon, four hours each (the
-- runs' average training hours are four for each day).
INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue)
SELECT r.regisno, r.courseid, r.datestart, b, 15, CASE b WHEN 1 THEN 'Training Room 3A' ELSE 'Auditorium, Level 2' END
  FROM kv_courseschedule r CROSS JOIN generate_series(1, 2) b
 WHERE r.regisno = 'HQ' AND r.referenceno = '' AND r.status = 'O' AND b <= r.numbatch
   AND r.datestart >= date_trunc('month', current_date)::date
   AND r.datestart < date_trunc('month', current_date)::date + 60
ON CONFLICT DO NOTHING;

INSERT INTO kv_scheduletime (regisno, courseid, datestart, batchid, trdate, timestart, timeend)
SELECT b.regisno, b.courseid, b.datestart, b.batchid, d::date,
       CASE b.batchid WHEN 1 THEN TIME '08:30' ELSE TIME '13:30' END,
       CASE b.batchid WHEN 1 THEN TIME '12:30' ELSE TIME '17:30' END
  FROM kv_schedulebatch b
  JOIN kv_courseschedule r USING (regisno, courseid, datestart)
 CROSS JOIN generate_series(r.datestart, r.dateend, interval '1 day') d
 WHERE b.regisno = 'HQ' AND r.datestart >= date_trunc('month', current_date)::date
ON CONFLICT DO NOTHING;

-- Every batch is given the trainer the other demo runs of the head office give theirs.
INSERT INTO kv_scheduletrainer (regisno, courseid, datestart, batchid, trainerid)
SELECT b.regisno, b.courseid, b.datestart, b.batchid, 'TR101'
  FROM kv_schedulebatch b
 WHERE b.regisno = 'HQ' AND b.datestart >= date_trunc('month', current_date)::date
   AND b.datestart < date_trunc('month', current_date)::date + 60
   AND EXISTS (SELECT 1 FROM kv_trainer t WHERE t.regisno = 'HQ' AND t.trainerid = 'TR101')
ON CONFLICT DO NOTHING;

-- Participants of the runs of this month, spread over their batches; one of them rejected.
INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)
SELECT r.regisno, r.courseid, r.datestart, 1 + (e.n % r.numbatch), e.empid,
       CASE WHEN e.empid = 'E0005' THEN 'RN' WHEN e.n % 3 = 0 THEN 'P' ELSE 'AN' END
  FROM kv_courseschedule r
  JOIN (SELECT empid, row_number() OVER (ORDER BY empid)::int AS n FROM yv_employee
         WHERE regisno = 'HQ' AND status = 'A') e ON true
 WHERE r.regisno = 'HQ' AND r.referenceno = '' AND r.status = 'O'
   AND r.datestart >= date_trunc('month', current_date)::date
   AND r.datestart < date_trunc('month', current_date)::date + 60
   AND r.datestart < (date_trunc('month', current_date) + interval '1 month')::date
   AND (e.n + extract(day FROM r.datestart)::int) % 3 <> 1
ON CONFLICT DO NOTHING;
