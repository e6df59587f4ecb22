-- Gap analysis report: its employee list.

-- Mode 'A': the organisation's active employees that have a current position.
CREATE OR REPLACE FUNCTION sp_kv_selGapAnalysisD(p_org text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['A']);
  RETURN QUERY SELECT * FROM kv_rpt_employee_items(p_org, true);
END $$;
