-- The turn of the participant writes: a run's organisation, course and start date, which the
-- participant screens' saves take (needs/participants.h).  A listing next to the writes,
-- loaded before this file, stands as it is.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrpempcourse', '{org,code,run}')
ON CONFLICT (fname) DO NOTHING;
