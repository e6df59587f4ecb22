-- Captions, grid headers and button tips of the trainer evaluation item list, in English.
INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES
  ('TRN', 'FRMTRAINERITEM', 'Eng', 1, 'Organisation'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 2, 'Evaluate ID'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 3, 'Description'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 4, 'Add'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 5, 'Update'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 6, 'Print'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 7, 'Exit'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 8, 'Delete'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 9, 'Trainer Evaluation Item'),
  ('TRN', 'FRMTRAINERITEM', 'Eng', 10, 'Trainer Evaluation Item Details')
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;
