-- Organisations of the personnel database shared with the sibling modules.
-- regisno is the organisation code that scopes every master and transaction record.
CREATE TABLE IF NOT EXISTS ox_organisation (
  regisno  citext PRIMARY KEY CHECK (btrim(regisno::text) <> '' AND length(regisno) <= 20),
  orgname  text NOT NULL,
  status   text NOT NULL DEFAULT 'A'
);

-- Organisation list: the name in the first 50 characters of each item (report screens print
-- it from there) and the code in the last 20.  A longer name is kept whole.
CREATE OR REPLACE FUNCTION sp_ox_selOrganisation(p_kind text, p_arg1 text, p_arg2 text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[kv_item_r(rpad(orgname, greatest(50, length(orgname))), regisno::text, 20)]
    FROM ox_organisation
   ORDER BY orgname, regisno
$$;
