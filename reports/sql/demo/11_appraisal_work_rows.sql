-- Demo development transaction rows under the process number 0, which no connection has: the
-- first half of 2026 of the first employee, as the report previews on the demo data read them.
-- They are written under this connection's own number, as every writer must, and then moved.
DELETE FROM kv_tempempcomp WHERE reportid IN (0, pg_backend_pid());
DELETE FROM kv_tempempobj WHERE reportid IN (0, pg_backend_pid());
SELECT sp_kv_InsDelTempEmpComp('ADD', pg_backend_pid()::text, 'HQ', '2026', 'H1', 'E0001', 'Eng');
SELECT sp_kv_InsDelTempEmpObj('ADD', pg_backend_pid()::text, 'HQ', '2026', 'H1', 'E0001', 'Eng');
UPDATE kv_tempempcomp SET reportid = 0 WHERE reportid = pg_backend_pid();
UPDATE kv_tempempobj SET reportid = 0 WHERE reportid = pg_backend_pid();
