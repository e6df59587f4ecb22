-- Demo gap analyses: the first employee with a current position has both sides analysed,
-- the second only the current side; the third is left for a new analysis.
WITH emp AS (
  SELECT regisno, empid, row_number() OVER (ORDER BY regisno, empid) AS n
    FROM kv_empposition WHERE iscurrent
)
INSERT INTO kv_gapanalysis (regisno, empid, positionid, kind, comsubid, score, training, performance, remark)
SELECT r.regisno, e.empid, r.positionid, r.kind, c.comsubid, 45 + (10 * row_number() OVER (PARTITION BY e.empid, r.kind ORDER BY c.comsubid))::int % 50,
       c.comsubid = 'COMM', false, r.remark
  FROM emp e
  JOIN (SELECT regisno, empid, positionid, 'CURRENT' AS kind, 'Coaching helps' AS remark FROM kv_empposition WHERE iscurrent
        UNION ALL
        SELECT regisno, empid, positionid, 'TARGET', 'Ready in a year' FROM kv_targetposition WHERE iscurrent) r
    ON r.regisno = e.regisno AND r.empid = e.empid
  JOIN kv_positioncomp c ON c.regisno = r.regisno AND c.positionid = r.positionid
 WHERE e.n = 1 OR (e.n = 2 AND r.kind = 'CURRENT')
ON CONFLICT DO NOTHING;
INSERT INTO kv_gapremark (regisno, empid, positionid, kind, remark)
SELECT DISTINCT regisno, empid, positionid, kind, remark FROM kv_gapanalysis WHERE remark <> ''
ON CONFLICT DO NOTHING;
