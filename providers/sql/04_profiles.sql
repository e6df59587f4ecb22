-- Trainer profiles: education background and working experience.  A row has no id of its
-- own; it is named by all of its values.

-- A several-line text argument: trimmed of blanks and line breaks at both ends, as the
-- client reads values back.
CREATE OR REPLACE FUNCTION kv_arg_block(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT btrim(coalesce(p, ''), E' \t\r\n') $$;

-- The profile of an internal trainer is his employee's education and experience: a caller
-- whom the access value does not let see the employee stored in the trainer's row reads and
-- writes none of it, refused (42501) as a change of the trainer itself is.  A write reads that
-- employee under a share lock of the trainer's row, so that a link another workstation stores
-- meanwhile is the one checked (a change of the trainer waits for the write, and the write
-- for it); a trainer that does not exist passes, for the function to say what is wrong.
CREATE OR REPLACE FUNCTION kv_require_trainer_access(p_regisno text, p_trainer text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT kv_require_employee_access(p_regisno,
           (SELECT t.empid::text FROM kv_trainer t
             WHERE t.regisno = kv_arg_text(p_regisno)::citext AND t.trainerid = kv_arg_text(p_trainer)::citext))
$$;

CREATE OR REPLACE FUNCTION kv_require_trainer_access_locked(p_regisno text, p_trainer text) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
  kept text;   -- the employee stored in the trainer's row
BEGIN
  SELECT t.empid::text INTO kept FROM kv_trainer t
   WHERE t.regisno = kv_arg_text(p_regisno)::citext AND t.trainerid = kv_arg_text(p_trainer)::citext
     FOR SHARE;
  RETURN kv_require_employee_access(p_regisno, kept);
END $$;

-- Rows of a trainer: "EDU" trainer id, school, qualification, major, start, end;
-- "EXP" trainer id, start, end, position, responsibilities.
CREATE OR REPLACE FUNCTION sp_kv_selProfileEduExp(p_regisno text, p_trainer text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selprofileeduexp');
DECLARE
  org  text := kv_arg_text(p_regisno);
  tr   text := kv_arg_text(p_trainer);
  kind text := kv_arg_mode(p_kind, ARRAY['EDU', 'EXP']);
BEGIN
  PERFORM kv_require_trainer_access(org, tr);
  IF kind = 'EDU' THEN
    RETURN QUERY SELECT ARRAY[trainerid::text, schoolname::text, qualification::text, major::text,
                              kv_fmt_date(periodstart), kv_fmt_date(periodend)]
      FROM kv_trainereducation WHERE regisno = org::citext AND trainerid = tr::citext
     ORDER BY periodstart, periodend, schoolname, qualification, major;
  ELSE
    RETURN QUERY SELECT ARRAY[trainerid::text, kv_fmt_date(periodstart), kv_fmt_date(periodend),
                              position::text, responsibilities::text]
      FROM kv_trainerexperience WHERE regisno = org::citext AND trainerid = tr::citext
     ORDER BY periodstart, periodend, position, responsibilities;
  END IF;
END $$;

-- A row when a profile row with exactly these values exists.
CREATE OR REPLACE FUNCTION sp_kv_chkProfileEduExp(p_regisno text, p_trainer text,
    p_school text, p_qual text, p_major text, p_edustart text, p_eduend text,
    p_expstart text, p_expend text, p_position text, p_resp text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chkprofileeduexp');
DECLARE
  org  text := kv_arg_text(p_regisno);
  tr   text := kv_arg_text(p_trainer);
  kind text := kv_arg_mode(p_kind, ARRAY['EDU', 'EXP']);
BEGIN
  PERFORM kv_require_trainer_access(org, tr);
  IF kind = 'EDU' THEN
    RETURN QUERY SELECT ARRAY[trainerid::text] FROM kv_trainereducation
     WHERE regisno = org::citext AND trainerid = tr::citext
       AND schoolname = kv_arg_text(p_school)::citext AND qualification = kv_arg_text(p_qual)::citext
       AND major = kv_arg_text(p_major)::citext
       AND periodstart = kv_arg_date(p_edustart, 'Period start')
       AND periodend = kv_arg_date(p_eduend, 'Period end')
     ORDER BY trainerid;
  ELSE
    RETURN QUERY SELECT ARRAY[trainerid::text] FROM kv_trainerexperience
     WHERE regisno = org::citext AND trainerid = tr::citext
       AND periodstart = kv_arg_date(p_expstart, 'Period start')
       AND periodend = kv_arg_date(p_expend, 'Period end')
       AND position = kv_arg_text(p_position)::citext
       AND responsibilities = kv_arg_block(p_resp)::citext
     ORDER BY trainerid;
  END IF;
END $$;

-- Checks the period of a profile row.
CREATE OR REPLACE FUNCTION kv_profile_period(p_start text, p_end text) RETURNS daterange
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s date := kv_arg_date(p_start, 'Period start');
  e date := kv_arg_date(p_end, 'Period end');
BEGIN
  IF s IS NULL OR e IS NULL THEN
    RAISE EXCEPTION 'A period needs a start and an end date' USING ERRCODE = '22023';
  END IF;
  IF e < s THEN
    RAISE EXCEPTION 'The period ends before it starts' USING ERRCODE = '22023';
  END IF;
  RETURN daterange(s, e, '[]');
END $$;

-- The writes of a trainer's education and working experience take the trainer's turn of
-- those rows (db/sql/08_save_turn.sql) before they lock the trainer's row.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelprofileedu', '{org,trainer}'),
                                               ('sp_kv_insupddelprofileexp', '{org,trainer}');

-- Education write: organisation, trainer, the new (or, for "DEL", the picked) school,
-- qualification, major, start, end; the picked row's five values for "UPD"; the mode.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelProfileEdu(p_regisno text, p_trainer text,
    p_school text, p_qual text, p_major text, p_start text, p_end text,
    p_oldschool text, p_oldqual text, p_oldmajor text, p_oldstart text, p_oldend text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelprofileedu');
DECLARE
  org  text := kv_arg_text(p_regisno);
  tr   text := kv_arg_text(p_trainer);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  newp daterange := kv_profile_period(p_start, p_end);
  oldp daterange;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelprofileedu', ARRAY[org, tr]);
  PERFORM kv_require_trainer_access_locked(org, tr);
  IF mode = 'ADD' THEN
    INSERT INTO kv_trainereducation (regisno, trainerid, schoolname, qualification, major,
                                     periodstart, periodend)
    VALUES (org, tr, kv_arg_req(p_school, 100, 'School name'), kv_arg_req(p_qual, 50, 'Qualification'),
            kv_arg_req(p_major, 50, 'Major'), lower(newp), upper(newp) - 1);
    RETURN;
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_trainereducation
     WHERE regisno = org::citext AND trainerid = tr::citext
       AND schoolname = kv_arg_text(p_school)::citext AND qualification = kv_arg_text(p_qual)::citext
       AND major = kv_arg_text(p_major)::citext
       AND periodstart = lower(newp) AND periodend = upper(newp) - 1;
  ELSE
    oldp := kv_profile_period(p_oldstart, p_oldend);
    UPDATE kv_trainereducation
       SET schoolname = kv_arg_req(p_school, 100, 'School name'),
           qualification = kv_arg_req(p_qual, 50, 'Qualification'),
           major = kv_arg_req(p_major, 50, 'Major'),
           periodstart = lower(newp), periodend = upper(newp) - 1
     WHERE regisno = org::citext AND trainerid = tr::citext
       AND schoolname = kv_arg_text(p_oldschool)::citext
       AND qualification = kv_arg_text(p_oldqual)::citext
       AND major = kv_arg_text(p_oldmajor)::citext
       AND periodstart = lower(oldp) AND periodend = upper(oldp) - 1;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The education row does not exist any more.' USING ERRCODE = 'P0002';
  END IF;
END $$;

-- Working-experience write: organisation, trainer, the new (or picked) start, end, position,
-- responsibilities; the picked row's four values for "UPD"; the mode.
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelProfileExp(p_regisno text, p_trainer text,
    p_start text, p_end text, p_position text, p_resp text,
    p_oldstart text, p_oldend text, p_oldposition text, p_oldresp text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelprofileexp');
DECLARE
  org  text := kv_arg_text(p_regisno);
  tr   text := kv_arg_text(p_trainer);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  newp daterange := kv_profile_period(p_start, p_end);
  oldp daterange;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelprofileexp', ARRAY[org, tr]);
  PERFORM kv_require_trainer_access_locked(org, tr);
  IF mode = 'ADD' THEN
    INSERT INTO kv_trainerexperience (regisno, trainerid, periodstart, periodend, position,
                                      responsibilities)
    VALUES (org, tr, lower(newp), upper(newp) - 1, kv_arg_req(p_position, 50, 'Position'),
            kv_arg_req(kv_arg_block(p_resp), 500, 'Responsibilities'));
    RETURN;
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_trainerexperience
     WHERE regisno = org::citext AND trainerid = tr::citext
       AND periodstart = lower(newp) AND periodend = upper(newp) - 1
       AND position = kv_arg_text(p_position)::citext
       AND responsibilities = kv_arg_block(p_resp)::citext;
  ELSE
    oldp := kv_profile_period(p_oldstart, p_oldend);
    UPDATE kv_trainerexperience
       SET periodstart = lower(newp), periodend = upper(newp) - 1,
           position = kv_arg_req(p_position, 50, 'Position'),
           responsibilities = kv_arg_req(kv_arg_block(p_resp), 500, 'Responsibilities')
     WHERE regisno = org::citext AND trainerid = tr::citext
       AND periodstart = lower(oldp) AND periodend = upper(oldp) - 1
       AND position = kv_arg_text(p_oldposition)::citext
       AND responsibilities = kv_arg_block(p_oldresp)::citext;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The working-experience row does not exist any more.' USING ERRCODE = 'P0002';
  END IF;
END $$;
