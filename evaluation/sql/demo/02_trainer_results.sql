-- Demo ratings: three participants of last year's spreadsheet run rate its trainer; the
-- fourth accepted participant has not rated yet.
INSERT INTO kv_trainerresult (regisno, courseid, datestart, batchid, empid, trainerid, evaluateid, levelcode,
                              remark, seq)
SELECT p.regisno, p.courseid, p.datestart, p.batchid, p.empid, s.trainerid, v.item, v.lvl, v.remark, v.seq
  FROM kv_grpempcourse p
  JOIN kv_scheduletrainer s USING (regisno, courseid, datestart, batchid)
  JOIN (VALUES ('E0001', 'KNOW', '5', 'Knew every shortcut we asked about', 1),
               ('E0001', 'CLARITY', '4', '', 2),
               ('E0001', 'PACE', '3', 'The second day was rushed', 3),
               ('E0002', 'KNOW', '4', '', 1),
               ('E0002', 'QUESTIONS', '5', 'Stayed after class to answer questions', 2),
               ('E0006', 'CLARITY', '3', '', 1),
               ('E0006', 'MATERIALS', '2', 'The workbook did not match the software version', 2),
               ('E0006', 'TIME', '4', '', 3)) v(empid, item, lvl, remark, seq)
    ON v.empid = p.empid
 WHERE p.regisno = 'HQ' AND p.courseid = 'EXCEL01' AND p.datestart = DATE '2025-11-03' AND p.batchid = 1
   AND s.trainerid = 'TR101'
   AND EXISTS (SELECT 1 FROM kv_trainerevaluateitem i WHERE i.regisno = p.regisno AND i.evaluateid = v.item)
   AND EXISTS (SELECT 1 FROM ox_reference r WHERE r.reftype = 'SCORE' AND r.subtype = '1' AND r.refcode = v.lvl)
ON CONFLICT DO NOTHING;
