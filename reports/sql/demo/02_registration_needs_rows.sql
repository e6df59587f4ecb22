-- Demo work rows under the process number 0 (see 01_report_work_rows.sql) for the listings of
-- registrations and approvals (the spreadsheet course) and the training needs by department
-- (human resources and finance).
INSERT INTO kv_rpttempid (controlid, reportid)
SELECT code, 0 FROM unnest(ARRAY['EXCEL01', 'HR', 'FIN']) code
 WHERE NOT EXISTS (SELECT 1 FROM kv_rpttempid WHERE reportid = 0 AND controlid = code);
