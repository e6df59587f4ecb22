-- Gap analysis report: its employee list and data.

-- Mode 'A': the organisation's active employees that have a current position, among those the
-- logged-in user may see.
CREATE OR REPLACE FUNCTION sp_kv_selGapAnalysisD(p_org text, p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgapanalysisd');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['A']);
  RETURN QUERY SELECT * FROM kv_rpt_employee_items(p_org, true);
END $$;

-- Data of kv_gapanalysis.rpt (organisation, process number, kind CURRENT or TARGET): for each
-- chosen employee, every structure its current (or target) position requires with the
-- required score, the employee's analysed score and the gap between them (empty while not
-- analysed), the training and performance marks and the remark of that side.  A chosen
-- employee without such a position, or whose position requires no structure, has one row
-- whose note says so.
DROP FUNCTION IF EXISTS kv_rpt_gapanalysis(text, text, text);
CREATE OR REPLACE FUNCTION kv_rpt_gapanalysis(p_org text, p_spid text, p_kind text)
RETURNS TABLE (empid text, empname text, positionid text, positiondesc text, remark text,
               comsubid text, subdesc text, required integer, score integer, gap integer,
               training text, performance text, note text)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_gapanalysis');
DECLARE
  org  citext := kv_arg_text(p_org)::citext;
  v_kind text := kv_arg_mode(p_kind, ARRAY['CURRENT', 'TARGET']);
BEGIN
  RETURN QUERY
    WITH pos AS (
      SELECT e.regisno, e.empid, e.empname,
             CASE v_kind WHEN 'CURRENT'
               THEN (SELECT p.positionid FROM kv_empposition p WHERE p.regisno = e.regisno
                        AND p.empid = e.empid AND p.iscurrent)
               ELSE (SELECT t.positionid FROM kv_targetposition t WHERE t.regisno = e.regisno
                        AND t.empid = e.empid ORDER BY t.iscurrent DESC, t.startdate DESC LIMIT 1)
             END AS positionid
        FROM yv_employee e
        JOIN kv_chosen_employees(p_org, p_spid) k ON k = e.empid
       WHERE e.regisno = org)
    SELECT pos.empid::text, pos.empname, pos.positionid::text, ps.description::text,
           coalesce(r.remark, ''), c.comsubid::text, s.description::text, c.score::integer,
           g.score::integer, (g.score - c.score)::integer,
           CASE WHEN g.training THEN 'Yes' ELSE '' END, CASE WHEN g.performance THEN 'Yes' ELSE '' END,
           CASE WHEN ps.positionid IS NULL AND v_kind = 'CURRENT' THEN 'Not analysed: the employee has no current position.'
                WHEN ps.positionid IS NULL THEN 'Not analysed: the employee has no target position.'
                WHEN c.comsubid IS NULL THEN 'Not analysed: the position requires no competency.'
           END
      FROM pos
      LEFT JOIN kv_position ps ON ps.regisno = pos.regisno AND ps.positionid = pos.positionid
      LEFT JOIN (kv_positioncomp c JOIN kv_competencysub s ON s.regisno = c.regisno AND s.comsubid = c.comsubid)
             ON c.regisno = ps.regisno AND c.positionid = ps.positionid
      LEFT JOIN kv_gapanalysis g ON g.regisno = pos.regisno AND g.empid = pos.empid
                                AND g.positionid = pos.positionid AND g.kind = v_kind AND g.comsubid = c.comsubid
      LEFT JOIN kv_gapremark r ON r.regisno = pos.regisno AND r.empid = pos.empid
                              AND r.positionid = pos.positionid AND r.kind = v_kind
     ORDER BY pos.empid, s.description, c.comsubid;
END $$;
