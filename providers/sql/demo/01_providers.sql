-- Demo providers, trainers, assignments and profiles for the local run.
INSERT INTO ox_state (statename) VALUES ('Selangor'), ('Sabah'), ('Penang') ON CONFLICT DO NOTHING;
INSERT INTO ox_country (countryname) VALUES ('Malaysia'), ('Singapore') ON CONFLICT DO NOTHING;

INSERT INTO kv_trainingprovider (regisno, providerid, providername, providertype, contactperson, address1,
                                 address2, postcode, city, state, country, telno, faxno, distance, status)
SELECT 'HQ', v.* FROM (VALUES
  ('INHOUSE', 'Meridian Learning Centre', 'I', 'Aminah binti Hassan', 'Level 5, Menara Meridian', '',
   '50450', 'Kuala Lumpur', 'Selangor', 'Malaysia', '03-2200 1000', '03-2200 1001', 0.0, '1'),
  ('SKILLS', 'Borneo Skills Academy', 'E', 'Mr. O''Brien', 'Lot 12, Jalan Kolombong', '', '88450',
   'Kota Kinabalu', 'Sabah', 'Malaysia', '088-123 456', '', 1650.0, '1'),
  ('PENANGIT', 'Penang IT Institute', 'E', 'Tan Mei Ling', '8 Lebuh Pantai', '', '10300', 'George Town',
   'Penang', 'Malaysia', '04-261 0000', '04-261 0001', 350.5, '1')
) AS v(providerid, providername, providertype, contactperson, address1, address2, postcode, city, state,
       country, telno, faxno, distance, status)
WHERE EXISTS (SELECT 1 FROM ox_organisation WHERE regisno = 'HQ')
ON CONFLICT DO NOTHING;

INSERT INTO kv_trainer (regisno, trainerid, trainername, empid, providerid)
SELECT 'HQ', v.* FROM (VALUES
  ('TR001', 'Aminah binti Hassan', 'E0001', 'INHOUSE'),
  ('TR002', 'Brian Teo Wei Ming', 'E0002', 'INHOUSE'),
  ('TR101', 'Jason Wong', '', 'SKILLS'),
  ('TR102', 'Nur Aisyah Kamal', '', 'PENANGIT')
) AS v(trainerid, trainername, empid, providerid)
WHERE EXISTS (SELECT 1 FROM kv_trainingprovider WHERE regisno = 'HQ' AND providerid = v.providerid)
  AND (v.empid = '' OR EXISTS (SELECT 1 FROM yv_employee WHERE regisno = 'HQ' AND empid = v.empid))
ON CONFLICT DO NOTHING;

INSERT INTO kv_grptrainerprovider (regisno, providerid, trainerid)
SELECT t.regisno, 'SKILLS', t.trainerid FROM kv_trainer t WHERE t.regisno = 'HQ' AND t.trainerid = 'TR102'
ON CONFLICT DO NOTHING;

INSERT INTO kv_grptraincourse (regisno, courseid, providerid, position)
SELECT c.regisno, c.courseid, v.providerid, v.position
  FROM kv_course c, (VALUES ('PENANGIT', 1), ('INHOUSE', 2)) AS v(providerid, position)
 WHERE c.regisno = 'HQ' AND c.courseid = 'EXCEL01'
   AND EXISTS (SELECT 1 FROM kv_trainingprovider p WHERE p.regisno = 'HQ' AND p.providerid = v.providerid)
ON CONFLICT DO NOTHING;

INSERT INTO kv_trainereducation (regisno, trainerid, schoolname, qualification, major, periodstart, periodend)
SELECT 'HQ', 'TR101', 'Universiti Malaysia Sabah', 'Bachelor of Science', 'Computer Science',
       DATE '2004-07-01', DATE '2008-06-30'
 WHERE EXISTS (SELECT 1 FROM kv_trainer WHERE regisno = 'HQ' AND trainerid = 'TR101')
ON CONFLICT DO NOTHING;

INSERT INTO kv_trainerexperience (regisno, trainerid, periodstart, periodend, position, responsibilities)
SELECT 'HQ', 'TR101', DATE '2008-08-01', DATE '2015-12-31', 'Network Engineer',
       'Designed and ran the branch networks; trained the support staff.'
 WHERE EXISTS (SELECT 1 FROM kv_trainer WHERE regisno = 'HQ' AND trainerid = 'TR101')
   AND NOT EXISTS (SELECT 1 FROM kv_trainerexperience WHERE regisno = 'HQ' AND trainerid = 'TR101')
ON CONFLICT DO NOTHING;
