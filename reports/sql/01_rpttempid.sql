-- Report work rows (table in schema/001_base.sql).

-- Adds ('ADD'), deletes all ('DEL') or deletes one employee's ('DEL_EMP') work rows of a
-- process number, which must be the caller's own (kv_own_spid).
CREATE OR REPLACE FUNCTION sp_kv_InsDelRptTempID(p_mode text, p_code text, p_spid text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelrpttempid');
DECLARE
  m    text    := kv_arg_mode(p_mode, ARRAY['ADD', 'DEL', 'DEL_EMP']);
  spid integer := kv_own_spid(p_spid);
  code text    := coalesce(kv_arg_text(p_code), '');
BEGIN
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
SELECT kv_guard('sp_kv_clearrpttempid');
  DELETE FROM kv_rpttempid WHERE reportid = pg_backend_pid();
  DELETE FROM kv_temptraintrans WHERE reportid = pg_backend_pid();
  DELETE FROM kv_tempempcomp WHERE reportid = pg_backend_pid();
  DELETE FROM kv_tempempobj WHERE reportid = pg_backend_pid();
$$;

-- The start of a write to a report's own work table (the table, the mode ADD or DEL, the
-- process number, the caller's own as kv_own_spid checks): DEL removes every row of the
-- process number and answers NULL, ADD answers the number.
CREATE OR REPLACE FUNCTION kv_work_rows_begin(p_table regclass, p_mode text, p_spid text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  m    text    := kv_arg_mode(p_mode, ARRAY['ADD', 'DEL']);
  spid integer := kv_own_spid(p_spid);
BEGIN
  IF m = 'DEL' THEN
    EXECUTE format('DELETE FROM %s WHERE reportid = $1', p_table) USING spid;
    RETURN NULL;
  END IF;
  RETURN spid;
END $$;
