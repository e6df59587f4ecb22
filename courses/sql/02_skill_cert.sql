-- Course categories (kv_skilltype) and certificate types (kv_certtype): two small master
-- lists of one shape, served by the shared kv_master_* routines below.

-- Select of a simple master list (id, description, status) of one organisation.
--   ALL           '0' (the delete tick starts unticked), id, description, status text
--   ID / NAME     column 1 the id / description, for a typed prefix (key ends with the typed "%")
--   IDDETAIL      id, description, status ('1' active) of the record with that id
--   NAMEDETAIL    the same, found by description
--   DESC_ID, IDDESC  an item: the description with the id in the last 10 characters
CREATE OR REPLACE FUNCTION kv_master_sel(p_table regclass, p_idcol text,
                                         p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE
  org  text := kv_arg_text(p_org);
  kind text := upper(kv_arg_text(p_kind));
  q    text;
BEGIN
  q := CASE kind
    WHEN 'ALL' THEN
      'SELECT ARRAY[''0'', %1$I::text, description::text,
                    CASE status WHEN ''1'' THEN ''Active'' ELSE ''Inactive'' END]
         FROM %2$s WHERE regisno = $1::citext ORDER BY %1$I'
    WHEN 'ID' THEN
      'SELECT ARRAY[%1$I::text] FROM %2$s
        WHERE regisno = $1::citext AND %1$I LIKE kv_typed_prefix($2)::citext ORDER BY %1$I'
    WHEN 'NAME' THEN
      'SELECT ARRAY[description::text] FROM %2$s
        WHERE regisno = $1::citext AND description LIKE kv_typed_prefix($2)::citext
        ORDER BY description'
    WHEN 'IDDETAIL' THEN
      'SELECT ARRAY[%1$I::text, description::text, status] FROM %2$s
        WHERE regisno = $1::citext AND %1$I = kv_arg_text($2)::citext'
    WHEN 'NAMEDETAIL' THEN
      'SELECT ARRAY[%1$I::text, description::text, status] FROM %2$s
        WHERE regisno = $1::citext AND description = kv_arg_text($2)::citext'
    WHEN 'DESC_ID' THEN
      'SELECT ARRAY[kv_item_r(description::text, %1$I::text, 10)] FROM %2$s
        WHERE regisno = $1::citext ORDER BY description, %1$I'
    WHEN 'IDDESC' THEN
      'SELECT ARRAY[kv_item_r(description::text, %1$I::text, 10)] FROM %2$s
        WHERE regisno = $1::citext ORDER BY description, %1$I'
    END;
  IF q IS NULL THEN
    RAISE EXCEPTION 'kind "%" is not known to the % select', kv_arg_text(p_kind), p_table
      USING ERRCODE = '22023';
  END IF;
  RETURN QUERY EXECUTE format(q, p_idcol, p_table) USING org, coalesce(p_key, '');
END $$;

-- The check of db/CHECKS.md for a simple master list: a row refuses the action.
--   ADD: the id exists -> the id (202); else the description belongs to another id -> '-999' (216)
--   UPD: the description belongs to another id -> '-999' (216)
--   DEL: any reference to the record -> the id (210)
CREATE OR REPLACE FUNCTION kv_master_chk(p_table regclass, p_idcol text,
                                         p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE
  org  text := kv_arg_text(p_org);
  id   text := kv_arg_text(p_id);
  dsc  text := kv_arg_text(p_desc);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  hit  text;
BEGIN
  IF mode = 'ADD' THEN
    EXECUTE format('SELECT %1$I::text FROM %2$s WHERE regisno = $1::citext AND %1$I = $2::citext',
                   p_idcol, p_table) INTO hit USING org, id;
    IF hit IS NOT NULL THEN RETURN NEXT ARRAY[hit]; RETURN; END IF;
  END IF;
  IF mode IN ('ADD', 'UPD') THEN
    EXECUTE format('SELECT ''-999'' FROM %2$s WHERE regisno = $1::citext
                       AND description = $3::citext AND %1$I <> $2::citext',
                   p_idcol, p_table) INTO hit USING org, id, dsc;
    IF hit IS NOT NULL THEN RETURN NEXT ARRAY[hit]; END IF;
    RETURN;
  END IF;
  IF kv_in_use(p_table, ARRAY['regisno', p_idcol], ARRAY[org, id]) THEN
    RETURN NEXT ARRAY[id];
  END IF;
END $$;

-- The write of a simple master list: ADD inserts, UPD changes description and status, DEL
-- deletes.  Ids have at most 10 characters and descriptions at most 50, as on every simple
-- master list; a blank or longer one is refused (22023).  A record that is not there for
-- UPD or DEL raises (no_data_found).  An UPD takes the record's turn of `p_owner`, the list's
-- write function (db/sql/08_save_turn.sql), whose key is the organisation and the id.
SELECT kv_drop_function('kv_master_write(regclass, text, text, text, text, text, text)');
CREATE OR REPLACE FUNCTION kv_master_write(p_table regclass, p_idcol text, p_org text, p_id text,
                                           p_desc text, p_status text, p_mode text, p_owner text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  org  text := kv_arg_text(p_org);
  id   text := kv_arg_text(p_id);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  st   text := CASE WHEN mode = 'DEL' THEN '0'
                    WHEN kv_arg_flag(p_status, 'status') THEN '1' ELSE '0' END;
  dsc  text;
  n    integer;
BEGIN
  IF mode IN ('ADD', 'UPD') THEN
    id := kv_arg_req(p_id, 10, 'The id');
    dsc := kv_arg_req(p_desc, 50, 'The description');
  END IF;
  IF mode = 'UPD' THEN
    PERFORM kv_take_turn(p_owner, ARRAY[org, id]);
  END IF;
  IF mode = 'ADD' THEN
    EXECUTE format('INSERT INTO %s (regisno, %I, description, status) VALUES ($1, $2, $3, $4)',
                   p_table, p_idcol) USING org, id, dsc, st;
    RETURN;
  ELSIF mode = 'UPD' THEN
    EXECUTE format('UPDATE %s SET description = $3, status = $4
                     WHERE regisno = $1::citext AND %I = $2::citext', p_table, p_idcol)
      USING org, id, dsc, st;
  ELSE
    EXECUTE format('DELETE FROM %s WHERE regisno = $1::citext AND %I = $2::citext', p_table, p_idcol)
      USING org, id;
  END IF;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION 'The record "%" no longer exists.', id USING ERRCODE = 'P0002';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_selSkillType(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selskilltype');
  SELECT * FROM kv_master_sel('kv_skilltype', 'skillid', p_org, p_key, p_kind) $$;
CREATE OR REPLACE FUNCTION sp_kv_chkSkillType(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkskilltype');
  SELECT * FROM kv_master_chk('kv_skilltype', 'skillid', p_org, p_id, p_desc, p_mode) $$;
-- The Update of a category or a certificate type takes the record's turn.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelskilltype', '{org,code}'),
                                               ('sp_kv_insupddelcerttype', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelSkillType(p_org text, p_id text, p_desc text,
                                                    p_status text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddelskilltype');
  SELECT kv_master_write('kv_skilltype', 'skillid', p_org, p_id, p_desc, p_status, p_mode,
                         'sp_kv_insupddelskilltype') $$;

CREATE OR REPLACE FUNCTION sp_kv_selCertType(p_org text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_selcerttype');
  SELECT * FROM kv_master_sel('kv_certtype', 'certid', p_org, p_key, p_kind) $$;
CREATE OR REPLACE FUNCTION sp_kv_chkCertType(p_org text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkcerttype');
  SELECT * FROM kv_master_chk('kv_certtype', 'certid', p_org, p_id, p_desc, p_mode) $$;
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelCertType(p_org text, p_id text, p_desc text,
                                                   p_status text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddelcerttype');
  SELECT kv_master_write('kv_certtype', 'certid', p_org, p_id, p_desc, p_status, p_mode,
                         'sp_kv_insupddelcerttype') $$;
