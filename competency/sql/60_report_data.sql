-- Data of the main and sub competency listings (competencymain.rpt, competencysub.rpt): one
-- row per record with its organisation's name and the status as text.

CREATE OR REPLACE FUNCTION kv_rpt_competencymain()
RETURNS TABLE (regisno text, orgname text, commainid text, description text, status text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_competencymain');
  SELECT m.regisno::text, coalesce(o.orgname, '')::text, m.commainid::text, m.description::text,
         CASE m.status WHEN '1' THEN 'Active' ELSE 'Inactive' END
    FROM kv_competencymain m
    LEFT JOIN ox_organisation o ON o.regisno = m.regisno
   ORDER BY m.regisno, m.commainid $$;

CREATE OR REPLACE FUNCTION kv_rpt_competencysub()
RETURNS TABLE (regisno text, orgname text, comsubid text, description text, status text)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_competencysub');
  SELECT s.regisno::text, coalesce(o.orgname, '')::text, s.comsubid::text, s.description::text,
         CASE s.status WHEN '1' THEN 'Active' ELSE 'Inactive' END
    FROM kv_competencysub s
    LEFT JOIN ox_organisation o ON o.regisno = s.regisno
   ORDER BY s.regisno, s.comsubid $$;
