-- Trainers and the trainers assigned to a provider.

-- Whether a provider key of the trainer list means every provider: empty, or the code of
-- the all-providers entry of the reference lists.
CREATE OR REPLACE FUNCTION kv_all_providers(p_key text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT kv_arg_text(p_key) = ''
      OR EXISTS (SELECT 1 FROM ox_reference
                  WHERE reftype = 'ALLPROVIDER' AND refcode = kv_arg_text(p_key)::citext)
$$;

-- Trainer reads.  Kinds:
--   ALL                  list grid: delete mark, id, name
--   INTERNAL / EXTERNAL  key = provider id (or the all-providers code): list grid rows of
--                        the internal (employee linked) / external trainers
--   ID / NAME            key = typed prefix + "%": matching ids / names
--   IDDETAIL / NAMEDETAIL  one trainer: id, name, employee id, provider id
--   EMPDETAIL            key = employee id: department, section, job grade, job title
--   TRAINER              key = provider id: the provider's trainers, id in the first 10 characters
CREATE OR REPLACE FUNCTION sp_kv_selTrainer(p_regisno text, p_key text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seltrainer');
DECLARE
  org  text := kv_arg_text(p_regisno);
  key  text := kv_arg_text(p_key);
  kind text := kv_arg_mode(p_kind, ARRAY['ALL', 'INTERNAL', 'EXTERNAL', 'ID', 'NAME', 'IDDETAIL',
                                         'NAMEDETAIL', 'EMPDETAIL', 'TRAINER']);
BEGIN
  CASE kind
  WHEN 'ALL' THEN
    RETURN QUERY SELECT ARRAY['0', trainerid::text, trainername::text]
      FROM kv_trainer WHERE regisno = org::citext ORDER BY trainerid;
  WHEN 'INTERNAL', 'EXTERNAL' THEN
    RETURN QUERY SELECT ARRAY['0', trainerid::text, trainername::text]
      FROM kv_trainer
     WHERE regisno = org::citext
       AND (kv_all_providers(key) OR providerid = key::citext)
       AND CASE WHEN kind = 'INTERNAL' THEN empid <> '' ELSE empid = '' END
     ORDER BY trainerid;
  WHEN 'ID' THEN
    RETURN QUERY SELECT ARRAY[trainerid::text] FROM kv_trainer
     WHERE regisno = org::citext AND lower(trainerid::text) LIKE lower(kv_typed_prefix(p_key))
     ORDER BY trainerid;
  WHEN 'NAME' THEN
    RETURN QUERY SELECT ARRAY[trainername::text] FROM kv_trainer
     WHERE regisno = org::citext AND lower(trainername::text) LIKE lower(kv_typed_prefix(p_key))
     ORDER BY trainername, trainerid;
  WHEN 'IDDETAIL', 'NAMEDETAIL' THEN
    RETURN QUERY SELECT ARRAY[trainerid::text, trainername::text, empid::text, providerid::text]
      FROM kv_trainer
     WHERE regisno = org::citext
       AND CASE WHEN kind = 'IDDETAIL' THEN trainerid = key::citext ELSE trainername = key::citext END
     ORDER BY trainerid;
  WHEN 'EMPDETAIL' THEN
    PERFORM kv_require_employee_access(org, key);
    RETURN QUERY SELECT * FROM kv_trainer_empdetail(org, key);
  WHEN 'TRAINER' THEN
    RETURN QUERY SELECT ARRAY[kv_item_l(t.trainerid::text, t.trainername::text, 10)]
      FROM kv_trainer t
     WHERE t.regisno = org::citext
       AND (t.providerid = key::citext
            OR EXISTS (SELECT 1 FROM kv_grptrainerprovider g
                        WHERE g.regisno = t.regisno AND g.providerid = key::citext
                          AND g.trainerid = t.trainerid))
     ORDER BY t.trainerid;
  END CASE;
END $$;

-- Trainer check (the one check rule): a returned row refuses the action.
--   ADD: the id exists (its id), or the name belongs to another id ("-999").
--   UPD: the name belongs to another id ("-999").
--   DEL: the trainer is referenced anywhere (its id).
--   EMP: the second argument is an employee id; a row when another trainer of the
--        organisation already is that employee.  The trainer being edited is left out: by
--        its id when given as a fifth argument, else by its name.
CREATE OR REPLACE FUNCTION sp_kv_chkTrainer(p_regisno text, p_id text, p_name text, p_mode text,
                                            p_self text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_chktrainer');
DECLARE
  org  text := kv_arg_text(p_regisno);
  id   text := kv_arg_text(p_id);
  nm   text := kv_arg_text(p_name);
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL', 'EMP']);
BEGIN
  CASE mode
  WHEN 'DEL' THEN
    IF kv_in_use('kv_trainer', ARRAY['regisno', 'trainerid'], ARRAY[org, id]) THEN
      RETURN NEXT ARRAY[id];
    END IF;
  WHEN 'EMP' THEN
    IF id <> '' THEN
      PERFORM kv_require_employee_access(org, id);
      RETURN QUERY SELECT ARRAY[trainerid::text] FROM kv_trainer
       WHERE regisno = org::citext AND empid = id::citext
         AND CASE WHEN p_self IS NULL THEN trainername <> nm::citext
                  ELSE trainerid <> kv_arg_text(p_self)::citext END
       ORDER BY trainerid;
    END IF;
  ELSE
    IF mode = 'ADD' THEN
      RETURN QUERY SELECT ARRAY[trainerid::text] FROM kv_trainer
       WHERE regisno = org::citext AND trainerid = id::citext;
      IF FOUND THEN RETURN; END IF;
    END IF;
    RETURN QUERY SELECT ARRAY['-999'] FROM kv_trainer
     WHERE regisno = org::citext AND trainername = nm::citext AND trainerid <> id::citext
     LIMIT 1;
  END CASE;
END $$;

CREATE OR REPLACE FUNCTION sp_kv_chkTrainer(p_regisno text, p_id text, p_name text, p_mode text)
RETURNS SETOF text[] LANGUAGE sql AS $$
SELECT kv_guard('sp_kv_chktrainer');
  SELECT * FROM sp_kv_chkTrainer(p_regisno, p_id, p_name, p_mode, NULL)
$$;

-- Trainer write: organisation, id, name, employee id (empty: external), provider id, mode.
-- An employee whom the logged-in user's access value does not admit is refused (42501): the
-- trainer screen picks him through the employee search, as it does for EMPDETAIL and the EMP
-- check.  So is a change or delete of a trainer whose stored employee the user may not see
-- (unlinking him is a change of his record too), read from the trainer's row once it is
-- locked, so that a link another workstation stores meanwhile is the one checked.  An Update
-- takes the trainer's turn (db/sql/08_save_turn.sql) before it locks the row.
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddeltrainertype', '{org,trainer}');
CREATE OR REPLACE FUNCTION sp_kv_insUpdDelTrainerType(p_regisno text, p_id text, p_name text,
                                                      p_empid text, p_provider text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddeltrainertype');
DECLARE
  org  text := kv_arg_text(p_regisno);
  id   text := kv_arg_len(p_id, 10, 'Trainer id');
  mode text := kv_arg_mode(p_mode, ARRAY['ADD', 'UPD', 'DEL']);
  nm   text;
  emp  text;
  prov text;
  kept text;   -- the employee stored in the trainer's row
BEGIN
  IF mode = 'UPD' THEN
    PERFORM kv_take_turn('sp_kv_insupddeltrainertype', ARRAY[org, id]);
  END IF;
  IF mode IN ('UPD', 'DEL') THEN
    SELECT t.empid::text INTO kept FROM kv_trainer t
     WHERE t.regisno = org::citext AND t.trainerid = id::citext
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'The trainer "%" does not exist.', id USING ERRCODE = 'P0002';
    END IF;
    PERFORM kv_require_employee_access(org, kept);
  END IF;
  IF mode = 'DEL' THEN
    DELETE FROM kv_trainer WHERE regisno = org::citext AND trainerid = id::citext;
    RETURN;
  END IF;
  nm := kv_arg_len(p_name, 80, 'Trainer name');
  emp := kv_arg_len(p_empid, 10, 'Employee id');
  PERFORM kv_require_employee_access(org, emp);
  prov := kv_arg_len(p_provider, 10, 'Provider id');
  IF id = '' OR nm = '' OR prov = '' THEN
    RAISE EXCEPTION 'A trainer needs an id, a name and a provider' USING ERRCODE = '22023';
  END IF;
  -- A typed employee id or a provider removed meanwhile is named as missing; the foreign
  -- keys still decide when a delete elsewhere races past this.
  IF emp <> '' AND NOT EXISTS (SELECT 1 FROM yv_employee WHERE regisno = org::citext AND empid = emp::citext) THEN
    RAISE EXCEPTION 'The employee "%" does not exist in this organisation.', emp USING ERRCODE = 'P0002';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM kv_trainingprovider WHERE regisno = org::citext AND providerid = prov::citext) THEN
    RAISE EXCEPTION 'The training provider "%" does not exist.', prov USING ERRCODE = 'P0002';
  END IF;
  IF mode = 'ADD' THEN
    INSERT INTO kv_trainer (regisno, trainerid, trainername, empid, providerid)
    VALUES (org, id, nm, emp, prov);
  ELSE
    UPDATE kv_trainer SET trainername = nm, empid = emp, providerid = prov
     WHERE regisno = org::citext AND trainerid = id::citext;
  END IF;
END $$;

-- Trainers of a provider: "A" the organisation's trainers not yet assigned to it, "S" those
-- assigned; items are the name with the trainer id in the last 10 characters.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpTrainerProvider(p_regisno text, p_provider text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrptrainerprovider');
DECLARE
  org  text := kv_arg_text(p_regisno);
  prov text := kv_arg_text(p_provider);
  kind text := kv_arg_mode(p_kind, ARRAY['A', 'S']);
BEGIN
  RETURN QUERY
    SELECT ARRAY[kv_item_r(t.trainername::text, t.trainerid::text, 10)]
      FROM kv_trainer t
     WHERE t.regisno = org::citext AND prov <> ''
       AND EXISTS (SELECT 1 FROM kv_grptrainerprovider g
                    WHERE g.regisno = t.regisno AND g.providerid = prov::citext
                      AND g.trainerid = t.trainerid) = (kind = 'S')
     ORDER BY t.trainername, t.trainerid;
END $$;

-- Trainer links of a provider: "DEL" locks the provider and removes them all, "UPD" writes one.
-- Both take the provider's turn of its links first (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrptrainerpro', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpTrainerPro(p_regisno text, p_provider text,
                                                        p_trainer text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrptrainerpro');
DECLARE
  org  text := kv_arg_text(p_regisno);
  prov text := kv_arg_text(p_provider);
  mode text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrptrainerpro', ARRAY[org, prov]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_trainingprovider', ARRAY['regisno', 'providerid'], ARRAY[org, prov],
                          'The training provider');
    DELETE FROM kv_grptrainerprovider WHERE regisno = org::citext AND providerid = prov::citext;
  ELSE
    INSERT INTO kv_grptrainerprovider (regisno, providerid, trainerid)
    VALUES (org, prov, kv_arg_req(p_trainer, 10, 'Trainer id'));
  END IF;
END $$;

-- Providers of a course: "A" the organisation's providers not linked to it, by name; "S" the
-- linked ones in their saved order.  An empty course has neither.
CREATE OR REPLACE FUNCTION sp_kv_SelGrpTrainCourse(p_regisno text, p_course text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_selgrptraincourse');
DECLARE
  org    text := kv_arg_text(p_regisno);
  course text := kv_arg_text(p_course);
  kind   text := kv_arg_mode(p_kind, ARRAY['A', 'S']);
BEGIN
  IF course = '' THEN RETURN; END IF;
  IF kind = 'S' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(p.providername::text, p.providerid::text, 10)]
      FROM kv_grptraincourse g
      JOIN kv_trainingprovider p ON p.regisno = g.regisno AND p.providerid = g.providerid
     WHERE g.regisno = org::citext AND g.courseid = course::citext
     ORDER BY g.position;
  ELSE
    RETURN QUERY SELECT ARRAY[kv_item_r(p.providername::text, p.providerid::text, 10)]
      FROM kv_trainingprovider p
     WHERE p.regisno = org::citext
       AND NOT EXISTS (SELECT 1 FROM kv_grptraincourse g
                        WHERE g.regisno = p.regisno AND g.courseid = course::citext
                          AND g.providerid = p.providerid)
     ORDER BY p.providername, p.providerid;
  END IF;
END $$;

-- Provider links of a course: "DEL" locks the course and removes them all, "UPD" writes one
-- at its position.  Both take the course's turn of its links first (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insupddelgrptraincourse', '{org,code}');
CREATE OR REPLACE FUNCTION sp_kv_InsUpdDelGrpTrainCourse(p_regisno text, p_course text,
                                                         p_provider text, p_position text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insupddelgrptraincourse');
DECLARE
  org    text := kv_arg_text(p_regisno);
  course text := kv_arg_text(p_course);
  mode   text := kv_arg_mode(p_mode, ARRAY['DEL', 'UPD']);
  pos    integer;
BEGIN
  PERFORM kv_take_turn('sp_kv_insupddelgrptraincourse', ARRAY[org, course]);
  IF mode = 'DEL' THEN
    PERFORM kv_lock_owner('kv_course', ARRAY['regisno', 'courseid'], ARRAY[org, course], 'The course');
    DELETE FROM kv_grptraincourse WHERE regisno = org::citext AND courseid = course::citext;
  ELSE
    pos := kv_arg_int(p_position, 'Position');
    IF pos IS NULL OR pos < 1 THEN
      RAISE EXCEPTION 'Position "%" is not a place from 1', kv_arg_text(p_position)
        USING ERRCODE = '22023';
    END IF;
    INSERT INTO kv_grptraincourse (regisno, courseid, providerid, position)
    VALUES (org, course, kv_arg_req(p_provider, 10, 'Provider id'), pos);
  END IF;
END $$;

-- Department, section, job grade and job title of an employee of the organisation, by name.
CREATE OR REPLACE FUNCTION kv_trainer_empdetail(p_regisno text, p_empid text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY[coalesce(d.deptname, ''), coalesce(s.sectionname, ''), coalesce(g.gradename, ''),
               coalesce(t.titlename, '')]
    FROM yv_employee e
    LEFT JOIN yv_department d ON d.regisno = e.regisno AND d.deptcode = e.deptcode
    LEFT JOIN yv_section s ON s.regisno = e.regisno AND s.sectioncode = e.sectioncode
    LEFT JOIN yv_jobgrade g ON g.regisno = e.regisno AND g.gradecode = e.gradecode
    LEFT JOIN yv_jobtitle t ON t.regisno = e.regisno AND t.titlecode = e.titlecode
   WHERE e.regisno = kv_arg_text(p_regisno)::citext AND e.empid = kv_arg_text(p_empid)::citext
   ORDER BY e.empid
$$;
