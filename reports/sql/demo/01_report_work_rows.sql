-- Demo work rows under the process number 0, which no connection has: the choices of a
-- print as the report previews on the demo data read them (employees, a job level, main
-- competencies, and the listing rows of the first batch of a spreadsheet run).
DELETE FROM kv_rpttempid WHERE reportid = 0;
INSERT INTO kv_rpttempid (controlid, reportid)
SELECT code, 0 FROM unnest(ARRAY['E0001', 'E0002', 'E0004', 'E', 'CORE', 'LEAD']) code;
-- The listing rows are written under this connection's own number, as every writer must, and
-- then moved to 0.
DELETE FROM kv_temptraintrans WHERE reportid IN (0, pg_backend_pid());
SELECT sp_kv_InsDelTempTrainTrns('ADD', 'HQ', '03/11/2025', 'EXCEL01', '1', pg_backend_pid()::text);
UPDATE kv_temptraintrans SET reportid = 0 WHERE reportid = pg_backend_pid();
