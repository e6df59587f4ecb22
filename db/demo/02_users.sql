-- Demo users for the local run (passwords in the comments; each stored scrambled with the
-- user's own key): admin holds every task, clerk a few, retired is disabled, lapsed expired.
INSERT INTO ox_users (userid, username, password, passwordkey, regisno, accessvalue, expirydate, disabled) VALUES
  ('admin', 'Administrator', E'\u0003\u00EC\u00EA\u00DA\u007A\u0033\u0026\u001F', '93512', 'HQ', 'ALL', NULL, '0'),  -- admin123
  ('clerk', 'Training Clerk', E'\u00CE\u006A\u0054\u009F\u00F2\u00C7\u004A\u00CB', '145307', 'HQ', 'HQSALES', NULL, '0'),  -- clerk123
  ('retired', 'Former Officer', E'\u0028\u000C\u0008\u0005\u0082\u00B1\u00BE\u0058', '81544', 'HQ', 'ALL', NULL, '1'),  -- retired1
  ('lapsed', 'Lapsed Contractor', E'\u00DE\u0015\u003C\u003D\u00D7\u0032\u0078\u00A4', '174021', 'HQ', 'ALL', DATE '2020-12-31', '0')   -- lapsed12
ON CONFLICT (userid) DO NOTHING;

INSERT INTO ox_usertask (module, userid, taskcode)
SELECT 'TRN', 'admin', taskcode FROM ox_tasks WHERE module = 'TRN'
ON CONFLICT DO NOTHING;

INSERT INTO ox_usertask (module, userid, taskcode)
SELECT 'TRN', u.userid, t.code
  FROM (VALUES ('clerk'), ('retired'), ('lapsed')) u(userid),
       (VALUES ('282'), ('280'), ('281'), ('283'), ('285')) t(code)
ON CONFLICT DO NOTHING;
