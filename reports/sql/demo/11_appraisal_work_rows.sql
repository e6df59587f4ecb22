-- Demo development transaction rows under the process number 0, which no connection has: the
-- first half of 2026 of the first employee, as the report previews on the demo data read them.
SELECT sp_kv_InsDelTempEmpComp('DEL', '0', '', '0', '', '', '');
SELECT sp_kv_InsDelTempEmpObj('DEL', '0', '', '0', '', '', '');
SELECT sp_kv_InsDelTempEmpComp('ADD', '0', 'HQ', '2026', 'H1', 'E0001', 'Eng');
SELECT sp_kv_InsDelTempEmpObj('ADD', '0', 'HQ', '2026', 'H1', 'E0001', 'Eng');
