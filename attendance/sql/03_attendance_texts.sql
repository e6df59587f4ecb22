-- Labels and messages of the attendance screens (English).
INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES
  ('TRN', 'FRMTRAINATTEN', 'Eng', 1, 'Training Attendance by Employee'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 2, 'Organisation'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 3, 'Employee ID'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 4, 'Employee Name'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 5, 'Course'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 6, 'Period'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 7, 'Batch'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 8, 'Date'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 9, 'Present'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 10, 'Absent'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 11, 'Remark'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 12, 'Update'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 13, 'Print'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 14, 'Cancel'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 15, 'Exit'),
  ('TRN', 'FRMTRAINATTEN', 'Eng', 16, 'Search'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 1, 'Training Attendance by Course'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 2, 'Organisation'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 3, 'Course ID'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 4, 'Course Name'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 5, 'Period'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 6, 'Batch'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 7, 'Date'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 8, 'Employee ID'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 9, 'Employee Name'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 10, 'Present'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 11, 'Absent'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 12, 'Remark'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 13, 'Update'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 14, 'Print'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 15, 'Cancel'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 16, 'Exit'),
  ('TRN', 'FRMTRAINATTENBYCOURSE', 'Eng', 17, 'Search')
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;

INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('354', 'Eng', 'Every row must be marked present or absent before saving.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
