-- Training providers, and the shared state and country lists.

-- State and country lists: one value per row, in alphabetical order.
CREATE OR REPLACE FUNCTION sp_ox_selState() RETURNS SETOF text[]
LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selstate'); SELECT ARRAY[statename::text] FROM ox_state ORDER BY statename $$;

CREATE OR REPLACE FUNCTION sp_ox_selCountry() RETURNS SETOF text[]
LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selcountry'); SELECT ARRAY[countryname::text] FROM ox_country ORDER BY countryname $$;

-- A typed state or country joins its list: a blank text or one the list already holds
-- (in any case) adds nothing.
CREATE OR REPLACE FUNCTION sp_ox_AddState(p_state text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_addstate');
DECLARE v text := kv_arg_len(p_state, 50, 'State');
BEGIN
  IF v <> '' THEN
    INSERT INTO ox_state (statename) VALUES (v) ON CONFLICT DO NOTHING;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_ox_AddCountry(p_country text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_ox_addcountry');
DECLARE v text := kv_arg_len(p_country, 50, 'Country');
BEGIN
  IF v <> '' THEN
    INSERT INTO ox_country (countryname) VALUES (v) ON CONFLICT DO NOTHING;
  END IF;
END $$;

-- Provider reads.  Kinds:
--   ALL                  list grid: delete mark, id, name, internal, external, active marks
--   ID / NAME            key = typed prefix + "%": matching ids / names
--   IDDETAIL / NAMEDETAIL  one provider: id, name, type, contact, address 1, address 2,
--                        post code, city, state, country, tel, fax, distance, status
--   INTERNAL / EXTERNAL  providers of that type: name with the id in the last 10 characters
--   ALLPROVIDER          every provider, as an item
--   TRAINNAME            key = course id: the course's providers in their order, as items
CREATE OR REPLACE FUNCTION sp_kv_selTrainProvider(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainprovider');
DECLARE
  org  text := kv_arg_text(p_regisno);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'ID', 'NAME', 'IDDETAIL', 'NAMEDETAIL',
                                         'INTERNAL', 'EXTERNAL', 'ALLPROVIDER', 'TRAINNAME']);
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', providerid::text, providername::text,
                              kv_fmt_flag(providertype = 'I'), kv_fmt_flag(providertype = 'E'), status]
      FROM kv_trainingprovider WHERE regisno = org::citext ORDER BY providerid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[providerid::text] FROM kv_trainingprovider
     WHERE regisno = org::citext AND lower(providerid::text) LIKE lower(kv_typed_prefix(p_key))
     ORDER BY providerid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[providername::text] FROM kv_trainingprovider
     WHERE regisno = org::citext AND lower(providername::text) LIKE lower(kv_typed_prefix(p_key))
     ORDER BY providername, providerid;
  WHEN 'IDDETAIL', 'NAMEDETAIL' THEN
    RETURN QUERY SELECT ARRAY[providerid::text, providername::text, providertype, contactperson,
                              address1, address2, postcode, city, state, country, telno, faxno,
                              kv_fmt_num(distance), status]
      FROM kv_trainingprovider
     WHERE regisno = org::citext
       AND CASE WHEN kind = 'IDDETAIL' THEN providerid = kv_arg_text(p_key)::citext
                ELSE providername = kv_arg_text(p_key)::citext END
     ORDER BY providerid;
  WHEN 'INTERNAL', 'EXTERNAL' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(providername::text, providerid::text, 10)]
      FROM kv_trainingprovider
     WHERE regisno = org::citext AND providertype = left(kind, 1)
     ORDER BY providername, providerid;
  WHEN 'ALLPROVIDER' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(providername::text, providerid::text, 10)]
      FROM kv_trainingprovider WHERE regisno = org::citext ORDER BY providername, providerid;
  WHEN 'TRAINNAME' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(p.providername::text, p.providerid::text, 10)]
      FROM kv_grptraincourse g
      JOIN kv_trainingprovider p ON p.regisno = g.regisno AND p.providerid = g.providerid
     WHERE g.regisno = org::citext AND g.courseid = kv_arg_text(p_key)::citext
     ORDER BY g.position;
  END CASE;
END $$;

-- Provider check (the one check rule): a returned row refuses the action.
--   ADD: the id exists (its id), or the name belongs to another id ("-999").
--   UPD: the name belongs to another id ("-999").
--   DEL: the provider is referenced anywhere (its id).
CREATE OR REPLACE FUNCTION sp_kv_chkTrainProvider(p_regisno text, p_id text, p_name text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chktrainprovider');
DECLARE
  org  text := kv_arg_text(p_regisno);
  id   text := kv_arg_text(p_id);
  nm   text := kv_arg_text(p_name);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
BEGIN
  IF mode = 'DEL' THEN
    IF kv_in_use('kv_trainingprovider', ARRAY['regisno', 'providerid'], ARRAY[org, id]) THEN
      RETURN NEXT ARRAY[id];
    END IF;
    RETURN;
  END IF;
  IF mode = 'ADD' THEN
    RETURN QUERY SELECT ARRAY[providerid::text] FROM kv_trainingprovider
     WHERE regisno = org::citext AND providerid = id::citext;
    IF FOUND THEN RETURN; END IF;
  END IF;
  RETURN QUERY SELECT ARRAY['-999'] FROM kv_trainingprovider
   WHERE regisno = org::citext AND providername = nm::citext AND providerid <> id::citext
   LIMIT 1;
END $$;

-- An Update takes the provider's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeltrainprotype', '{org,code}');

-- Provider write: the 15 fields, then the mode.  Contact, address, post code, city, tel and
-- fax are stored as sent; the other texts trimmed.  A delete needs only the first two.  An
-- add or change also adds the provider's state and country to the shared lists.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTrainProType(
  p_regisno text, p_id text, p_name text, p_type text, p_contact text, p_add1 text, p_add2 text,
  p_postcode text, p_city text, p_state text, p_country text, p_tel text, p_fax text,
  p_distance text, p_status text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainprotype');
DECLARE
  org  text := kv_arg_text(p_regisno);
  id   text := kv_arg_len(p_id, 10, 'Provider id');
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  typ  text;
  sts  text;
  dist numeric;
BEGIN
  IF mode = 'DEL' THEN
    DELETE FROM kv_trainingprovider WHERE regisno = org::citext AND providerid = id::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The training provider "%" does not exist.', id USING ERRCODE = 'P0002';
    END IF;
    RETURN;
  END IF;

  typ := upper(kv_arg_text(p_type));
  IF typ NOT IN ('I', 'E') THEN
    RAISE EXCEPTION 'Provider type "%" is not I or E', typ USING ERRCODE = '22023';
  END IF;
  sts := kv_fmt_flag(kv_arg_flag(p_status, 'Status'));
  dist := kv_arg_amount(p_distance, 'Distance', 10, 2);
  IF id = '' OR kv_arg_text(p_name) = '' THEN
    RAISE EXCEPTION 'A provider needs an id and a name' USING ERRCODE = '22023';
  END IF;
  IF mode = 'UPD' THEN
    PERFORM kv_take_turn('sp_kv_insupddeltrainprotype', ARRAY[org, id]);
  END IF;

  IF mode = 'ADD' THEN
    INSERT INTO kv_trainingprovider (regisno, providerid, providername, providertype, contactperson,
        address1, address2, postcode, city, state, country, telno, faxno, distance, status)
    VALUES (org, id, kv_arg_len(p_name, 50, 'Provider name'), typ,
        kv_arg_raw(p_contact, 80, 'Contact person'), kv_arg_raw(p_add1, 50, 'Address'),
        kv_arg_raw(p_add2, 50, 'Address'), kv_arg_raw(p_postcode, 5, 'Post code'),
        kv_arg_raw(p_city, 30, 'City'), kv_arg_len(p_state, 50, 'State'),
        kv_arg_len(p_country, 50, 'Country'), kv_arg_raw(p_tel, 20, 'Telephone'),
        kv_arg_raw(p_fax, 20, 'Fax'), dist, sts);
  ELSE
    UPDATE kv_trainingprovider
       SET providername = kv_arg_len(p_name, 50, 'Provider name'), providertype = typ,
           contactperson = kv_arg_raw(p_contact, 80, 'Contact person'),
           address1 = kv_arg_raw(p_add1, 50, 'Address'), address2 = kv_arg_raw(p_add2, 50, 'Address'),
           postcode = kv_arg_raw(p_postcode, 5, 'Post code'), city = kv_arg_raw(p_city, 30, 'City'),
           state = kv_arg_len(p_state, 50, 'State'), country = kv_arg_len(p_country, 50, 'Country'),
           telno = kv_arg_raw(p_tel, 20, 'Telephone'), faxno = kv_arg_raw(p_fax, 20, 'Fax'),
           distance = dist, status = sts
     WHERE regisno = org::citext AND providerid = id::citext;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The training provider "%" does not exist.', id USING ERRCODE = 'P0002';
    END IF;
  END IF;
  -- A typed state and country join their lists with the save, never without it.
  PERFORM sp_ox_AddState(p_state), sp_ox_AddCountry(p_country);
END $$;
