-- Demo trainer evaluation items for every organisation.
INSERT INTO kv_trainerevaluateitem (regisno, evaluateid, description)
SELECT o.regisno, v.id, v.d FROM ox_organisation o,
  (VALUES ('KNOW', 'KNOWLEDGE OF THE SUBJECT'),
          ('CLARITY', 'CLARITY OF EXPLANATION'),
          ('PACE', 'PACE OF THE SESSIONS'),
          ('QUESTIONS', 'HANDLING OF QUESTIONS'),
          ('MATERIALS', 'USE OF COURSE MATERIALS'),
          ('TIME', 'PUNCTUALITY AND TIME KEEPING')) v(id, d)
ON CONFLICT DO NOTHING;
