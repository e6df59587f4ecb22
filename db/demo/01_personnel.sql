-- Demo personnel data for the local run: two organisations with their units, grades,
-- titles and employees, and the access groups of the demo users.
INSERT INTO ox_organisation (regisno, orgname) VALUES
  ('HQ', 'Meridian Holdings Berhad'),
  ('PLANT2', 'Meridian Manufacturing Sdn Bhd')
ON CONFLICT (regisno) DO NOTHING;

INSERT INTO yv_division (regisno, divcode, divname) VALUES
  ('HQ', 'CORP', 'Corporate Services'), ('HQ', 'COMM', 'Commercial'),
  ('PLANT2', 'OPS', 'Operations')
ON CONFLICT DO NOTHING;

INSERT INTO yv_department (regisno, deptcode, deptname, divcode) VALUES
  ('HQ', 'HR', 'Human Resources', 'CORP'), ('HQ', 'FIN', 'Finance', 'CORP'),
  ('HQ', 'SALES', 'Sales', 'COMM'), ('HQ', 'MKT', 'Marketing', 'COMM'),
  ('PLANT2', 'PROD', 'Production', 'OPS'), ('PLANT2', 'QA', 'Quality Assurance', 'OPS')
ON CONFLICT DO NOTHING;

INSERT INTO yv_section (regisno, sectioncode, sectionname, deptcode) VALUES
  ('HQ', 'TRN', 'Training and Development', 'HR'), ('HQ', 'PAY', 'Payroll', 'HR'),
  ('HQ', 'ACC', 'Accounts', 'FIN'), ('HQ', 'KEYACC', 'Key Accounts', 'SALES'),
  ('PLANT2', 'LINE1', 'Assembly Line 1', 'PROD'), ('PLANT2', 'LAB', 'Laboratory', 'QA')
ON CONFLICT DO NOTHING;

INSERT INTO yv_costcentre (regisno, costcode, costname) VALUES
  ('HQ', 'CC100', 'Head Office Administration'), ('HQ', 'CC200', 'Sales and Marketing'),
  ('PLANT2', 'CC500', 'Plant Operations')
ON CONFLICT DO NOTHING;

INSERT INTO yv_jobgrade (regisno, gradecode, gradename) VALUES
  ('HQ', 'M1', 'Manager'), ('HQ', 'E1', 'Executive'), ('HQ', 'N1', 'Non-executive'),
  ('PLANT2', 'M1', 'Manager'), ('PLANT2', 'E1', 'Executive'), ('PLANT2', 'N1', 'Operator')
ON CONFLICT DO NOTHING;

INSERT INTO yv_jobtitle (regisno, titlecode, titlename) VALUES
  ('HQ', 'HRM', 'HR Manager'), ('HQ', 'TRO', 'Training Officer'), ('HQ', 'ACCT', 'Accountant'),
  ('HQ', 'SE', 'Sales Executive'), ('HQ', 'MKE', 'Marketing Executive'), ('HQ', 'CLK', 'Clerk'),
  ('PLANT2', 'PM', 'Plant Manager'), ('PLANT2', 'QE', 'Quality Engineer'), ('PLANT2', 'OP', 'Machine Operator')
ON CONFLICT DO NOTHING;

INSERT INTO yv_employee (regisno, empid, empname, divcode, deptcode, sectioncode, costcode, gradecode,
                         titlecode, joindate, email, status) VALUES
  ('HQ', 'E0001', 'Aminah binti Hassan', 'CORP', 'HR', 'TRN', 'CC100', 'M1', 'HRM', DATE '2012-03-01', 'aminah@example.com', 'A'),
  ('HQ', 'E0002', 'Brian Teo Wei Ming', 'CORP', 'HR', 'TRN', 'CC100', 'E1', 'TRO', DATE '2016-07-18', 'brian@example.com', 'A'),
  ('HQ', 'E0003', 'Chandra a/l Muthu', 'CORP', 'FIN', 'ACC', 'CC100', 'E1', 'ACCT', DATE '2014-01-06', 'chandra@example.com', 'A'),
  ('HQ', 'E0004', 'Diana Lim Siew Ling', 'COMM', 'SALES', 'KEYACC', 'CC200', 'E1', 'SE', DATE '2018-05-21', 'diana@example.com', 'A'),
  ('HQ', 'E0005', 'Farid bin Osman', 'COMM', 'SALES', 'KEYACC', 'CC200', 'N1', 'CLK', DATE '2019-09-02', 'farid@example.com', 'A'),
  ('HQ', 'E0006', 'Grace Wong Mei Yee', 'COMM', 'MKT', NULL, 'CC200', 'E1', 'MKE', DATE '2020-02-10', 'grace@example.com', 'A'),
  ('HQ', 'E0007', 'Hafiz bin Rahman', 'CORP', 'HR', 'PAY', 'CC100', 'N1', 'CLK', DATE '2011-11-14', 'hafiz@example.com', 'R'),
  ('HQ', 'E0008', 'Irene Chong Pei Shan', 'COMM', 'SALES', 'KEYACC', 'CC200', 'M1', 'SE', DATE '2010-04-12', 'irene@example.com', 'A'),
  ('PLANT2', 'P1001', 'Jamal bin Ismail', 'OPS', 'PROD', 'LINE1', 'CC500', 'M1', 'PM', DATE '2009-08-03', 'jamal@example.com', 'A'),
  ('PLANT2', 'P1002', 'Kavitha a/p Raman', 'OPS', 'QA', 'LAB', 'CC500', 'E1', 'QE', DATE '2017-03-27', 'kavitha@example.com', 'A'),
  ('PLANT2', 'P1003', 'Lee Chee Keong', 'OPS', 'PROD', 'LINE1', 'CC500', 'N1', 'OP', DATE '2021-06-01', 'chee.keong@example.com', 'A'),
  ('PLANT2', 'P1004', 'Muthu a/l Samy', 'OPS', 'PROD', 'LINE1', 'CC500', 'N1', 'OP', DATE '2022-01-10', 'muthu@example.com', 'A')
ON CONFLICT DO NOTHING;

-- HQSALES sees the sales and marketing staff of head office only.
INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES
  ('HQSALES', 'HQ', 'SALES'), ('HQSALES', 'HQ', 'MKT')
ON CONFLICT DO NOTHING;

-- Hafiz resigned in the middle of last year.
UPDATE yv_employee SET resigndate = DATE '2025-06-30'
 WHERE regisno = 'HQ' AND empid = 'E0007' AND status = 'R' AND resigndate IS NULL;
