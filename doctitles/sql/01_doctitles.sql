-- Main and sub document titles: the selects, the checks and the writes.  Both are simple
-- master lists (db/CHECKS.md, kv_master_* in courses/sql/02_skill_cert.sql); a main title
-- also has a type, which its load answers and its write takes before the status.

-- Kinds:
--   ALL                    '0' (the delete tick), id, description, status text
--   ID / NAME              key = typed prefix + "%": matching ids / descriptions
--   IDDETAIL / NAMEDETAIL  id, description, type, status ('1' active)
CREATE OR REPLACE FUNCTION sp_kv_selDocTitleMain(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seldoctitlemain');
DECLARE
  kind text := upper(kv_arg_text(p_kind));
BEGIN
  IF kind NOT IN ('IDDETAIL', 'NAMEDETAIL') THEN
    RETURN QUERY SELECT * FROM kv_master_sel('kv_doctitlemain', 'titleid', p_regisno, p_key, p_kind);
    RETURN;
  END IF;
  RETURN QUERY SELECT ARRAY[titleid::text, description::text, type::text, status]
    FROM kv_doctitlemain
   WHERE regisno = kv_arg_text(p_regisno)::citext
     AND CASE WHEN kind = 'IDDETAIL' THEN titleid = kv_arg_text(p_key)::citext
              ELSE description = kv_arg_text(p_key)::citext END
   ORDER BY titleid;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_chkDocTitleMain(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkdoctitlemain');
  SELECT * FROM kv_master_chk('kv_doctitlemain', 'titleid', p_regisno, p_id, p_desc, p_mode) $$;

-- The Update of a main or sub title takes the record's turn (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeldoctitlemain', '{org,code}'),
                                               ('sp_kv_insupddeldoctitlesub', '{org,code}');

-- ADD inserts, UPD changes description, type and status, DEL deletes (the keys refuse a
-- grouped title).  The type is a code of at most 10 characters, empty when not given.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelDocTitleMain(p_regisno text, p_id text, p_desc text,
                                                       p_type text, p_status text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeldoctitlemain');
DECLARE
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  typ  text := CASE WHEN mode = 'DEL' THEN '' ELSE kv_arg_len(p_type, 10, 'The type') END;
BEGIN
  PERFORM kv_master_write('kv_doctitlemain', 'titleid', p_regisno, p_id, p_desc, p_status, mode,
                          'sp_kv_insupddeldoctitlemain');
  IF mode <> 'DEL' THEN
    UPDATE kv_doctitlemain SET type = typ
     WHERE regisno = kv_arg_text(p_regisno)::citext AND titleid = kv_arg_text(p_id)::citext;
  END IF;
END $$;

-- Kinds as the main title's; the loads answer id, description, status.
CREATE OR REPLACE FUNCTION sp_kv_selDocTitleSub(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_kv_seldoctitlesub');
  SELECT * FROM kv_master_sel('kv_doctitlesub', 'titleid', p_regisno, p_key, p_kind) $$;

CREATE OR REPLACE FUNCTION sp_kv_chkDocTitleSub(p_regisno text, p_id text, p_desc text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chkdoctitlesub');
  SELECT * FROM kv_master_chk('kv_doctitlesub', 'titleid', p_regisno, p_id, p_desc, p_mode) $$;

CREATE OR REPLACE FUNCTION sp_kv_insUpdDelDocTitleSub(p_regisno text, p_id text, p_desc text,
                                                      p_status text, p_mode text)
RETURNS void LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_insupddeldoctitlesub');
  SELECT kv_master_write('kv_doctitlesub', 'titleid', p_regisno, p_id, p_desc, p_status, p_mode,
                         'sp_kv_insupddeldoctitlesub') $$;
