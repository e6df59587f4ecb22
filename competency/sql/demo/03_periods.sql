-- Demo revision periods of the year before the appraisals' year, for the period list.
INSERT INTO kv_revperiod (regisno, revyear, revid, description, startdate, enddate, expdate)
SELECT o.regisno, 2025, v.id, v.d, v.s, v.e, v.x FROM ox_organisation o,
  (VALUES ('H1', 'First half 2025', DATE '2025-01-01', DATE '2025-06-30', DATE '2025-08-31'),
          ('H2', 'Second half 2025', DATE '2025-07-01', DATE '2025-12-31', DATE '2026-02-28')) v(id, d, s, e, x)
ON CONFLICT DO NOTHING;
