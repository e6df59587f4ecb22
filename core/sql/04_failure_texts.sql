-- Messages of the failures that no check foresees (core/dberrors.h): a check constraint that
-- a write breaks, a save that collided with another workstation's, a record that another
-- workstation holds locked.
INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('901', 'Eng', 'A value of this record is outside what the database accepts. Nothing was saved.'),
  ('902', 'Eng', 'Another workstation was saving the same records at the same moment. Nothing was saved: please try again.'),
  ('903', 'Eng', 'Another workstation is changing this record right now. Please try again in a moment.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
