-- Data of the revision period listing (revperiod.rpt): every period with its organisation's
-- name; the screens select an organisation, and the edit screen one id across its years.
CREATE OR REPLACE FUNCTION kv_rpt_revperiod()
RETURNS TABLE (regisno text, orgname text, revyear integer, revid text, description text,
               startdate date, enddate date, expdate date)
LANGUAGE sql STABLE AS $$
SELECT kv_guard('kv_rpt_revperiod');
  SELECT r.regisno::text, coalesce(o.orgname, '')::text, r.revyear, r.revid::text, r.description::text,
         r.startdate, r.enddate, r.expdate
    FROM kv_revperiod r
    LEFT JOIN ox_organisation o ON o.regisno = r.regisno
   ORDER BY r.regisno, r.revyear, r.startdate, r.revid $$;
