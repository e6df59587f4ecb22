-- Demo document titles for the local run: main and sub titles of every organisation and a
-- few sub titles grouped under the main titles.
INSERT INTO kv_doctitlemain (regisno, titleid, description)
SELECT o.regisno, v.id, v.d FROM ox_organisation o,
  (VALUES ('POL', 'Training Policy'), ('PROC', 'Training Procedure'),
          ('FORM', 'Training Forms'), ('PLAN', 'Annual Training Plan')) v(id, d)
ON CONFLICT DO NOTHING;

INSERT INTO kv_doctitlesub (regisno, titleid, description, status)
SELECT o.regisno, v.id, v.d, v.s FROM ox_organisation o,
  (VALUES ('PURP', 'Purpose', '1'), ('SCOPE', 'Scope', '1'), ('DEF', 'Definitions', '1'),
          ('RESP', 'Responsibilities', '1'), ('REF', 'References', '1'),
          ('APPX', 'Appendices', '1'), ('HIST', 'Revision History', '0')) v(id, d, s)
ON CONFLICT DO NOTHING;

INSERT INTO kv_grpdoctitlemainsub (regisno, mainid, subid)
SELECT m.regisno, m.titleid, s.titleid
  FROM kv_doctitlemain m
  JOIN (VALUES ('POL', 'PURP'), ('POL', 'SCOPE'), ('POL', 'RESP'),
               ('PROC', 'SCOPE'), ('PROC', 'DEF'), ('PROC', 'REF'), ('PROC', 'APPX')) v(main, sub)
    ON m.titleid = v.main
  JOIN kv_doctitlesub s ON s.regisno = m.regisno AND s.titleid = v.sub
ON CONFLICT DO NOTHING;
