-- Demo training records for the local run, each made in a run of the schedule (same course
-- and first day), so the reports find its hours.
INSERT INTO kv_trainingtransaction (regisno, empid, courseid, datestart, dateend, remark, providerid,
                                    referenceno)
SELECT 'HQ', v.* FROM (VALUES
  ('E0001', 'LEAD01', DATE '2023-03-06', DATE '2023-03-08', 'Completed with distinction', 'INHOUSE', 'REF-2023-011'),
  ('E0002', 'EXCEL01', DATE '2023-05-15', DATE '2023-05-16', '', 'PENANGIT', 'REF-2023-042'),
  ('E0002', 'FIRST01', DATE '2024-01-22', DATE '2024-01-22', 'Refresher due in two years', 'SKILLS', ''),
  ('E0004', 'EXCEL01', DATE '2023-05-15', DATE '2023-05-16', '', 'PENANGIT', 'REF-2023-042'),
  ('E0001', 'EXCEL01', DATE '2025-11-03', DATE '2025-11-04', 'Completed every exercise', 'SKILLS', 'HRD/2025/101'),
  ('E0003', 'EXCEL01', DATE '2025-11-03', DATE '2025-11-04', '', 'SKILLS', 'HRD/2025/101')
) AS v(empid, courseid, datestart, dateend, remark, providerid, referenceno)
WHERE EXISTS (SELECT 1 FROM yv_employee e WHERE e.regisno = 'HQ' AND e.empid = v.empid)
  AND EXISTS (SELECT 1 FROM kv_course c WHERE c.regisno = 'HQ' AND c.courseid = v.courseid)
  AND EXISTS (SELECT 1 FROM kv_trainingprovider p WHERE p.regisno = 'HQ' AND p.providerid = v.providerid)
ON CONFLICT DO NOTHING;
