-- An office's own rows beside the demo's, for the kept dumps of earlier releases (scripts/keepdump.sh):
-- 600 employees, 30 categories and 30 courses, a run of 500 participants in two batches, 600
-- needs ticks.
BEGIN;
INSERT INTO yv_employee (regisno, empid, empname, divcode, deptcode, sectioncode, costcode, gradecode, titlecode, joindate, email, status)
SELECT 'HQ', 'F' || lpad(i::text, 5, '0'),
       CASE i % 3 WHEN 0 THEN 'Staff ' || i WHEN 1 THEN 'O''Brien-Núñez ' || i ELSE 'Tan "Ah" Kow ' || i END,
       e.divcode, e.deptcode, e.sectioncode, CASE WHEN i % 2 = 0 THEN 'CC100' ELSE 'CC200' END, e.gradecode, e.titlecode,
       date '2015-01-01' + i, 'f' || i || '@example.com', CASE WHEN i % 50 = 0 THEN 'R' ELSE 'A' END
  FROM generate_series(1, 600) i, (SELECT * FROM yv_employee WHERE regisno = 'HQ' AND empid = 'E0002') e;
UPDATE yv_employee SET resigndate = date '2026-06-30' WHERE status = 'R' AND empid LIKE 'F%';
INSERT INTO kv_skilltype (regisno, skillid, description, status)
SELECT 'HQ', 'OC' || lpad(i::text, 3, '0'), 'Office category ' || i, '1' FROM generate_series(1, 30) i;
INSERT INTO kv_course (regisno, courseid, description, skillid, cost, remark, includetn, content)
SELECT 'HQ', 'OFC' || lpad(i::text, 3, '0'), 'Office course ' || i, 'OC' || lpad(i::text, 3, '0'), 100 + i, 'remark ' || i,
       i % 2, '<p>Content of course ' || i || ' — «kept»</p>'
  FROM generate_series(1, 30) i;
INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid, trainhour, costperson, regisdate,
                               expirydate, minparticipant, maxparticipant, tottrainer, directpayroll, numbatch, scheme, certid,
                               referenceno, status)
SELECT 'HQ', 'OFC001', date '2027-05-03', date '2027-05-05', s.traintype, s.providerid, 21, 300, date '2027-01-04',
       date '2027-04-23', 10, 500, 2, s.directpayroll, 2, s.scheme, s.certid, 'OFFICE/2027/1', s.status
  FROM kv_courseschedule s WHERE s.regisno = 'HQ' LIMIT 1;
INSERT INTO kv_schedulebatch (regisno, courseid, datestart, batchid, maxparticipant, venue)
VALUES ('HQ', 'OFC001', date '2027-05-03', 1, 250, 'Hall A'), ('HQ', 'OFC001', date '2027-05-03', 2, 250, 'Hall B');
INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status)
SELECT 'HQ', 'OFC001', date '2027-05-03', 1 + (i > 250)::int, 'F' || lpad(i::text, 5, '0'),
       (ARRAY['P','A','AN','RN'])[1 + i % 4]
  FROM generate_series(1, 500) i;
INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, status, enteredby, enteredat)
SELECT 'HQ', 'OFC' || lpad((1 + i % 30)::text, 3, '0'), e.costcode, 2027, e.empid, 'P', 'admin', timestamp '2026-11-01 09:00'
  FROM generate_series(1, 600) i JOIN yv_employee e ON e.regisno = 'HQ' AND e.empid = 'F' || lpad(i::text, 5, '0');
COMMIT;
