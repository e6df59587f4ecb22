-- Messages of the failures that no check foresees (core/dberrors.h): a check constraint that
-- a write breaks, a save that collided with another workstation's, a record that another
-- workstation holds locked, a failure of the database server itself (the server's text follows),
-- a text that holds a character the database cannot store, a save of what a screen did not read
-- whole, a save of a record that another workstation changed after the screen read it (the
-- screen then reads again what it shows of it).
INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('901', 'Eng', 'A value of this record is outside what the database accepts. Nothing was saved.'),
  ('902', 'Eng', 'Another workstation was saving the same records at the same moment. Nothing was saved: please try again.'),
  ('903', 'Eng', 'Another workstation is changing this record right now. Please try again in a moment.'),
  ('910', 'Eng', 'The database server could not carry out this action. The fault lies with the server, not with what was entered; please tell the system administrator. The server reports:'),
  ('912', 'Eng', 'A text holds a character that cannot be stored (a NUL character or half of a character pair). Nothing was saved: please correct the text and save again.'),
  ('913', 'Eng', 'This screen does not show what is stored: reading it did not finish (the connection to the database server was lost, or the read was refused). Nothing has been saved: please choose it again to read what is stored.'),
  ('914', 'Eng', 'This record was changed on another workstation after you opened it. Nothing has been saved. When you press OK, the screen shows what is stored now: please make your change again there.')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;
