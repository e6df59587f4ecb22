-- Report work rows (table in schema/001_base.sql).

-- Adds ('ADD'), deletes all ('DEL') or deletes one employee's ('DEL_EMP') work rows of a
-- process number.
CREATE OR REPLACE FUNCTION sp_kv_InsDelRptTempID(p_mode text, p_code text, p_spid text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  m    text    := kv_arg_mode(p_mode, ARRAY['ADD', 'DEL', 'DEL_EMP']);
  spid integer := kv_arg_int(p_spid, 'process number');
  code text    := coalesce(kv_arg_text(p_code), '');
BEGIN
  IF spid IS NULL THEN
    RAISE EXCEPTION 'the process number is required' USING ERRCODE = '22023';
  END IF;
  IF m = 'ADD' THEN
    IF length(code) > 10 THEN
      RAISE EXCEPTION 'the code "%" is longer than 10 characters', code USING ERRCODE = '22023';
    END IF;
    INSERT INTO kv_rpttempid (controlid, reportid) VALUES (code, spid);
  ELSIF m = 'DEL' THEN
    DELETE FROM kv_rpttempid WHERE reportid = spid;
  ELSE
    DELETE FROM kv_rpttempid WHERE reportid = spid AND controlid = code::citext;
  END IF;
END $$;

-- Deletes the rows that an interrupted print of an earlier connection left under this
-- connection's process number (the server reuses process numbers) in every work table.
-- Called at login.
CREATE OR REPLACE FUNCTION sp_kv_clearRptTempID() RETURNS void
LANGUAGE sql AS $$
  DELETE FROM kv_rpttempid WHERE reportid = pg_backend_pid();
  DELETE FROM kv_temptraintrans WHERE reportid = pg_backend_pid();
$$;
