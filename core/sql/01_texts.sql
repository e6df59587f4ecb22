-- Database texts (tables in schema/001_base.sql): languages, numbered screen labels, messages
-- and status-bar hints.

-- Languages: the name with the code in the last 10 characters.
CREATE OR REPLACE FUNCTION sp_ox_selSysLanguague() RETURNS SETOF text[]
LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selsyslanguague');
  SELECT ARRAY[kv_item_r(langname, langcode::text, 10)]
    FROM ox_syslanguage ORDER BY sortorder, langcode
$$;

-- A message, a hint and a label come in the asked language; one that has no text in that
-- language comes in the first language that has it (by the languages' order), so that a
-- refusal or a question is never silently lost for want of a translation.  An id without
-- any text gives no row.
CREATE OR REPLACE FUNCTION kv_lang_rank(p_langcode citext, p_asked text) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_langcode = kv_arg_text(p_asked)::citext THEN -2147483649
              ELSE coalesce((SELECT sortorder::bigint FROM ox_syslanguage WHERE langcode = p_langcode),
                            2147483648) END
$$;

CREATE OR REPLACE FUNCTION sp_ox_selMessage(p_msgid text, p_lang text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selmessage');
  SELECT ARRAY[msgtext] FROM ox_message
   WHERE msgid = kv_arg_text(p_msgid)::citext
   ORDER BY kv_lang_rank(langcode, p_lang), langcode
   LIMIT 1
$$;

CREATE OR REPLACE FUNCTION sp_ox_selSpecifiedLabel(p_code text, p_lang text, p_scope text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selspecifiedlabel');
  SELECT ARRAY[text] FROM ox_speclabel
   WHERE code = kv_arg_text(p_code)::citext AND scope = kv_arg_text(p_scope)::citext
   ORDER BY kv_lang_rank(langcode, p_lang), langcode
   LIMIT 1
$$;

-- A screen's labels: number, text; a number without a text in the asked language comes in
-- the first language that has one (kv_lang_rank above).
CREATE OR REPLACE FUNCTION sp_ox_selSysLabel(p_module text, p_form text, p_lang text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selsyslabel');
  SELECT ARRAY[labelno::text, labeltext]
    FROM (SELECT DISTINCT ON (labelno) labelno, labeltext
            FROM ox_syslabel
           WHERE module = kv_arg_text(p_module)::citext
             AND formname = kv_arg_text(p_form)::citext
           ORDER BY labelno, kv_lang_rank(langcode, p_lang), langcode) l
   ORDER BY labelno
$$;

-- Seed: the languages and the shared messages and hints in English.
INSERT INTO ox_syslanguage (langcode, langname, sortorder) VALUES
  ('Eng', 'English', 1),
  ('BM', 'Bahasa Melayu', 2)
ON CONFLICT (langcode) DO UPDATE SET langname = EXCLUDED.langname, sortorder = EXCLUDED.sortorder;

INSERT INTO ox_message (msgid, langcode, msgtext) VALUES
  ('103', 'Eng', 'Are you sure you want to delete this record?'),
  ('200', 'Eng', 'This field is required:'),
  ('201', 'Eng', 'Record not found.'),
  ('202', 'Eng', 'This record already exists.'),
  ('206', 'Eng', 'Please enter a number:'),
  ('208', 'Eng', 'The date is not valid:'),
  ('210', 'Eng', 'This record is in use and cannot be deleted:'),
  ('211', 'Eng', 'The text is too long:'),
  ('216', 'Eng', 'This description is already used by another record.'),
  ('265', 'Eng', 'You have no access to this employee.'),
  ('349', 'Eng', 'The score cannot be above 100.'),
  ('350', 'Eng', 'The employee has no current position.'),
  ('505', 'Eng', 'The end date lies before the start date:'),
  ('506', 'Eng', 'The expiry date lies before the end date.'),
  ('510', 'Eng', 'The number has more digits before or after its point than this field takes:')
ON CONFLICT (msgid, langcode) DO UPDATE SET msgtext = EXCLUDED.msgtext;

INSERT INTO ox_speclabel (code, langcode, scope, text) VALUES
  ('008', 'Eng', 'Global', 'Adding a new record...'),
  ('009', 'Eng', 'Global', 'Deleting the marked records...'),
  ('010', 'Eng', 'Global', 'Delete cancelled.'),
  ('011', 'Eng', 'Global', 'Saving...'),
  ('012', 'Eng', 'Global', 'Saved.'),
  ('142', 'Eng', 'Global', 'The entries typed over "%1" are kept, not stored: shown again with it.'),
  ('143', 'Eng', 'Global', 'The new record typed is not stored: it is kept and shown again when Add is pressed.'),
  ('144', 'Eng', 'Global', 'The entries typed before are shown again; they are not stored until Update.'),
  ('145', 'Eng', 'Global', 'The new entry typed is not stored: it is kept and shown again with this record.'),
  ('146', 'Eng', 'Global', 'Kept from before your login ended, not stored: shown with their record or on Add.'),
  ('147', 'Eng', 'Global', 'The entries kept for "%1" are dropped: the record has changed since.'),
  ('148', 'Eng', 'Global', 'The new entries kept from before are dropped: they were begun over other values.')
ON CONFLICT (code, langcode, scope) DO UPDATE SET text = EXCLUDED.text;

INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES
  ('TRN', 'FRMLANGUAGUE', 'Eng', 1, 'Continue with the chosen language'),
  ('TRN', 'FRMLANGUAGUE', 'Eng', 2, 'Leave the program'),
  ('TRN', 'FRMLANGUAGUE', 'Eng', 3, 'Please choose a language'),
  ('TRN', 'FRMLANGUAGUE', 'Eng', 4, 'Choose Language')
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;
