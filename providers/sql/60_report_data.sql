-- Data of the provider and trainer listings (report templates trainprovider.rpt and
-- trainer.rpt).  Ordinary columns, one row per provider or trainer; the report engine
-- filters them with the selection the screen passes and sorts them as the template says.

CREATE OR REPLACE FUNCTION kv_rpt_trainingprovider()
RETURNS TABLE (regisno text, orgname text, providerid text, providername text,
               providertype text, typename text, contactperson text, address text,
               telno text, faxno text, distance numeric, status text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE kv_admitted boolean := kv_guard('kv_rpt_trainingprovider');
BEGIN
  RETURN QUERY
  SELECT p.regisno::text, coalesce(o.orgname, '')::text, p.providerid::text,
         p.providername::text, p.providertype,
         CASE p.providertype WHEN 'I' THEN 'Internal' ELSE 'External' END,
         p.contactperson,
         concat_ws(', ', nullif(btrim(p.address1), ''), nullif(btrim(p.address2), ''),
                   nullif(btrim(concat_ws(' ', nullif(btrim(p.postcode), ''),
                                          nullif(btrim(p.city), ''))), ''),
                   nullif(btrim(p.state), ''), nullif(btrim(p.country), '')),
         p.telno, p.faxno, p.distance,
         CASE p.status WHEN '1' THEN 'Active' ELSE 'Inactive' END
    FROM kv_trainingprovider p
    LEFT JOIN ox_organisation o ON o.regisno = p.regisno
   ORDER BY p.regisno, p.providertype, p.providerid;
END $$;

CREATE OR REPLACE FUNCTION kv_rpt_trainer()
RETURNS TABLE (regisno text, orgname text, trainerid text, trainername text, empid text,
               trainerkind text, providerid text, providername text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE kv_admitted boolean := kv_guard('kv_rpt_trainer');
BEGIN
  RETURN QUERY
  SELECT t.regisno::text, coalesce(o.orgname, '')::text, t.trainerid::text,
         t.trainername::text, t.empid::text,
         CASE WHEN btrim(t.empid::text) <> '' THEN 'Internal' ELSE 'External' END,
         t.providerid::text, coalesce(p.providername::text, '')
    FROM kv_trainer t
    LEFT JOIN ox_organisation o ON o.regisno = t.regisno
    LEFT JOIN kv_trainingprovider p ON p.regisno = t.regisno AND p.providerid = t.providerid
   -- citext's order, computed once per row instead of in every comparison
   ORDER BY lower(t.regisno::text), lower(p.providername::text), lower(t.trainerid::text);
END $$;
