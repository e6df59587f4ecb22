-- Demo score levels for the local run, in their order.
INSERT INTO kv_scorelevel (regisno, levelid, description, training, perfmgt, place) VALUES
  ('HQ', 'L1', 'Basic awareness', true, false, 1),
  ('HQ', 'L2', 'Working knowledge', true, true, 2),
  ('HQ', 'L3', 'Expert', false, true, 3)
ON CONFLICT DO NOTHING;
