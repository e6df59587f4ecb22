-- Messages of the training needs screens, in English.
INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('237', 'Eng', 'A training needs period for this organisation and year exists already.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
