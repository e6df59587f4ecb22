-- Captions, grid headers, tips and messages of the gap analysis screen, in English.
INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 1, 'Gap Analysis'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 2, 'Organisation'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 3, 'Employee ID'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 4, 'Employee Name'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 5, 'Emp Details'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 6, 'Dept'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 7, 'Sec'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 8, 'Job Title'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 9, 'Current position'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 10, 'Target position'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 11, 'Competency structure'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 12, 'Score'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 13, 'Employee score'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 14, 'Remark'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 15, 'Update'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 16, 'Cancel'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 17, 'Exit'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 18, 'Search'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 19, 'Current'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 20, 'Target'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 21, 'Training'),
  ('TRN', 'FRMGAPANALYSIS', 'Eng', 22, 'Performance management')
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;

INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('359', 'Eng', 'The target score cannot be above the employee''s current score for this competency structure.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
