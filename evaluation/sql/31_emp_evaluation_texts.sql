-- Captions, grid headers and button tips of the training evaluation entry, in English.
INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 1, 'Training Evaluation'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 2, 'Organisation'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 3, 'Employee ID'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 4, 'Employee Name'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 5, 'Course'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 6, 'Period'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 7, 'Batch'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 8, 'Question Group'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 9, 'Question'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 10, 'Answer'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 11, 'Update'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 12, 'Cancel'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 13, 'Exit'),
  ('TRN', 'FRMRPTEMPTRAINEVALUATION', 'Eng', 14, 'Search')
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;
