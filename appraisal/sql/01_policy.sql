-- Development policy reads.  Modes:
--   JOBLEVEL  the organisation's job levels as items (the description, the level id in the
--             last 10 characters); the group-by code, group id and level id are not used
CREATE OR REPLACE FUNCTION sp_kv_selPolicy(p_regisno text, p_groupby text, p_groupid text,
                                           p_level text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['JOBLEVEL']);
  RETURN QUERY SELECT * FROM sp_kv_selJobLevel(p_regisno, '', 'IDDESC');
END $$;
