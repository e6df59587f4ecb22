-- Data of the grading listing (levelcompgrade.rpt).

-- A text in printable pieces: each line of it, a line longer than p_len cut after its last
-- blank within p_len characters (or at p_len when it has none).  Nothing is dropped: the
-- pieces joined back, with the line breaks, are the text.  An empty text is one empty piece.
CREATE OR REPLACE FUNCTION kv_text_pieces(p_text text, p_len integer)
RETURNS TABLE (pieceno integer, piece text) LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  line text;
  cut  integer;
  n    integer := 0;
BEGIN
  FOREACH line IN ARRAY regexp_split_to_array(replace(coalesce(p_text, ''), E'\r\n', E'\n'), E'\n') LOOP
    LOOP
      n := n + 1;
      pieceno := n;
      IF length(line) <= p_len THEN
        piece := line;
        RETURN NEXT;
        EXIT;
      END IF;
      cut := p_len - position(' ' IN reverse(left(line, p_len))) + 1;
      IF cut > p_len THEN cut := p_len; END IF;
      piece := left(line, cut);
      RETURN NEXT;
      line := substr(line, cut + 1);
    END LOOP;
  END LOOP;
END $$;

-- The gradings of an organisation, level type and unit (variant "1"), or the one grading of
-- the job level and sub competency given too (variant "2"), with their names (an
-- organisation-level grading has no unit: its unit code and name are blank) and the level
-- type's name in the given language (its code where the list has no text for it); the
-- description comes in pieces, one row each, so a page break can fall inside it.
SELECT kv_drop_function('kv_rpt_levelcompgrade(text, text, text, text, text, text)');
CREATE OR REPLACE FUNCTION kv_rpt_levelcompgrade(p_org text, p_type text, p_unit text, p_variant text,
                                                 p_level text, p_sub text, p_lang text)
RETURNS TABLE (regisno text, orgname text, leveltype text, typename text, unitcode text, unitname text,
               levelid text, leveldesc text, comsubid text, subdesc text, pieceno integer, piece text)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_levelcompgrade');
DECLARE
  org     text := kv_arg_text(p_org);
  typ     text := kv_comp_level(upper(kv_arg_text(p_type)));
  unit    text := CASE WHEN typ = 'ORG' THEN '~~' ELSE kv_arg_text(p_unit) END;
  variant text := kv_arg_mode(p_variant, ARRAY['1', '2']);
BEGIN
  RETURN QUERY
    SELECT g.regisno::text, coalesce(o.orgname, '')::text, g.leveltype,
           coalesce(kv_ref_text('COMPETENCYDESC', g.leveltype, p_lang), g.leveltype),
           CASE WHEN g.leveltype = 'ORG' THEN '' ELSE g.unitcode::text END,   -- the whole organisation has no unit
           CASE g.leveltype
             WHEN 'ORG' THEN ''
             WHEN 'DIV' THEN (SELECT d.divname::text FROM yv_division d
                               WHERE d.regisno = g.regisno AND d.divcode = g.unitcode)
             WHEN 'DEPT' THEN (SELECT d.deptname::text FROM yv_department d
                                WHERE d.regisno = g.regisno AND d.deptcode = g.unitcode)
             ELSE (SELECT s.sectionname::text FROM yv_section s
                    WHERE s.regisno = g.regisno AND s.sectioncode = g.unitcode)
           END,
           g.levelid::text, j.description::text, g.comsubid::text, s.description::text, p.pieceno, p.piece
      FROM kv_levelcompgrade g
      JOIN kv_joblevel j ON j.regisno = g.regisno AND j.levelid = g.levelid
      JOIN kv_competencysub s ON s.regisno = g.regisno AND s.comsubid = g.comsubid
      LEFT JOIN ox_organisation o ON o.regisno = g.regisno
      CROSS JOIN LATERAL kv_text_pieces(g.description, 900) p
     WHERE g.regisno = org::citext AND g.leveltype = typ AND g.unitcode = unit::citext
       AND (variant = '1' OR (g.levelid = kv_arg_text(p_level)::citext
                              AND g.comsubid = kv_arg_text(p_sub)::citext))
     ORDER BY j.description, g.levelid, s.description, g.comsubid, p.pieceno;
END $$;
