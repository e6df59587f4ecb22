-- Sub titles grouped under a main title.

-- The organisation's sub titles as items, the sub id in the last 10 characters, by
-- description.  AVAILABLE: those not under the main title; SELECTED: those under it.  An
-- empty main title has neither.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpDocTitleMainSub(p_regisno text, p_main text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrpdoctitlemainsub');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  main citext := kv_arg_text(p_main);
  kind text := kv_arg_mode(p_kind, ARRAY['AVAILABLE', 'SELECTED']);
BEGIN
  IF main = '' THEN
    RETURN;
  END IF;
  RETURN QUERY SELECT ARRAY[kv_item_r(s.description::text, s.titleid::text, 10)]
    FROM kv_doctitlesub s
   WHERE s.regisno = org
     AND EXISTS (SELECT 1 FROM kv_grpdoctitlemainsub g
                  WHERE g.regisno = org AND g.mainid = main AND g.subid = s.titleid) = (kind = 'SELECTED')
   ORDER BY s.description, s.titleid;
END $$;

-- The grouping of a main title: DEL removes every sub title under it (locking the main
-- title first, db/CHECKS.md), UPD records one.  Both titles must exist.  Each takes the main
-- title's turn (db/sql/08_save_turn.sql) before it locks or writes.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpdoctitlemainsub', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpDocTitleMainSub(p_regisno text, p_main text, p_sub text,
                                                             p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrpdoctitlemainsub');
DECLARE
  org  citext := kv_arg_text(p_regisno);
  main text := kv_arg_req(p_main, 10, 'The main title');
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  sub  text;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrpdoctitlemainsub', ARRAY[org::text, main]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_doctitlemain', ARRAY['regisno', 'titleid'], ARRAY[org::text, main],
                          'The main title');
    DELETE FROM kv_grpdoctitlemainsub WHERE regisno = org AND mainid = main::citext;
    RETURN;
  END IF;
  sub := kv_arg_req(p_sub, 10, 'The sub title');
  -- Stored as the titles spell them.
  SELECT titleid INTO main FROM kv_doctitlemain WHERE regisno = org AND titleid = main::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The main title "%" does not exist.', kv_arg_text(p_main) USING ERRCODE = 'P0002';
  END IF;
  SELECT titleid INTO sub FROM kv_doctitlesub WHERE regisno = org AND titleid = sub::citext;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The sub title "%" does not exist.', kv_arg_text(p_sub) USING ERRCODE = 'P0002';
  END IF;
  INSERT INTO kv_grpdoctitlemainsub (regisno, mainid, subid) VALUES (org, main, sub)
  ON CONFLICT DO NOTHING;
END $$;
