-- Organisations of the personnel database shared with the sibling modules (table in
-- schema/001_base.sql); regisno is the organisation code that scopes every record.

-- Organisation list: the name in the first 50 characters of each item (report screens print
-- it from there) and the code in the last 20.  A longer name is kept whole.
CREATE OR REPLACE FUNCTION sp_ox_selOrganisation(p_kind text, p_arg1 text, p_arg2 text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selorganisation');
  SELECT ARRAY[kv_item_r(rpad(orgname, greatest(50, length(orgname))), regisno::text, 20)]
    FROM ox_organisation
   ORDER BY orgname, regisno
$$;
