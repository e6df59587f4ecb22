-- Demo training needs for the local run: periods (last year's locked), cost-centre rights,
-- an exemption from the lock, needs and budgets.
INSERT INTO wn_tnaperiod (regisno, year, datestart, dateend, lock) VALUES
  ('HQ', 2026, DATE '2025-10-01', DATE '2025-12-31', '1'),
  ('HQ', 2027, DATE '2026-10-01', DATE '2026-12-31', '0'),
  ('PLANT2', 2027, DATE '2026-11-01', DATE '2027-01-31', '0')
ON CONFLICT DO NOTHING;

INSERT INTO kv_userassignfinance (userid, regisno, costcode) VALUES
  ('admin', 'HQ', 'CC100'), ('admin', 'HQ', 'CC200'), ('admin', 'PLANT2', 'CC500'),
  ('clerk', 'HQ', 'CC200')
ON CONFLICT DO NOTHING;

INSERT INTO kv_unlockuser (regisno, year, userid) VALUES ('HQ', 2026, 'clerk')
ON CONFLICT DO NOTHING;

INSERT INTO kv_tnatransaction (regisno, courseid, costcode, year, empid, status, enteredby)
SELECT v.org, v.course, v.cc, v.y, v.emp, 'P', 'admin'
  FROM (VALUES ('HQ', 'EXCEL01', 'CC100', 2027, 'E0002'), ('HQ', 'EXCEL01', 'CC100', 2027, 'E0003'),
               ('HQ', 'EXCEL01', 'CC100', 2027, 'E0007'), ('HQ', 'LEAD01', 'CC100', 2027, 'E0001'),
               ('HQ', 'FIRST01', 'CC200', 2026, 'E0005'), ('HQ', 'LEAD01', 'CC200', 2026, 'E0008'),
               ('PLANT2', 'FIRST01', 'CC500', 2027, 'P1003'), ('PLANT2', 'FIRST01', 'CC500', 2027, 'P1004'))
       v(org, course, cc, y, emp)
 WHERE EXISTS (SELECT 1 FROM kv_course c WHERE c.regisno = v.org AND c.courseid = v.course)
   AND EXISTS (SELECT 1 FROM yv_employee e WHERE e.regisno = v.org AND e.empid = v.emp)
ON CONFLICT DO NOTHING;

INSERT INTO kv_tnabudget (regisno, costcode, year, budget) VALUES
  ('HQ', 'CC100', 2027, 5000.00), ('HQ', 'CC200', 2026, 3000.00), ('PLANT2', 'CC500', 2027, 1000.00)
ON CONFLICT DO NOTHING;
