-- The shared reference lists (coded values per type, with their texts per language) and the
-- master settings of each organisation.

-- One reference list in one language: the text with the code in its last 10 characters.
-- A code without a text in the asked language comes in the first language that has one
-- (kv_lang_rank), so the list offers the same codes in every language.
CREATE OR REPLACE FUNCTION sp_ox_selReference(p_type text, p_subtype text, p_lang text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selreference');
  SELECT ARRAY[kv_item_r(reftext, refcode::text, 10)]
    FROM (SELECT DISTINCT ON (refcode) refcode, reftext, sortorder
            FROM ox_reference
           WHERE reftype = kv_arg_text(p_type)::citext
             AND subtype = kv_arg_text(p_subtype)::citext
           ORDER BY refcode, kv_lang_rank(langcode, p_lang), langcode) r
   ORDER BY sortorder, refcode
$$;

-- The text of one code of a reference list (subtype "1") in the asked language, else in the
-- first language that has one; NULL when the list has no such code.
SELECT kv_drop_function('kv_ref_text(text, citext, text)');
CREATE OR REPLACE FUNCTION kv_ref_text(p_type text, p_code text, p_lang text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT reftext FROM ox_reference
   WHERE reftype = p_type::citext AND subtype = '1' AND refcode = p_code::citext
   ORDER BY kv_lang_rank(langcode, p_lang), langcode LIMIT 1
$$;

-- The organisation's row of a setting: code, organisation, description, value, second value.
CREATE OR REPLACE FUNCTION sp_ox_SelMaster(p_code text, p_param text)
RETURNS SETOF text[] LANGUAGE sql STABLE AS $$
SELECT kv_guard('sp_ox_selmaster');
  SELECT ARRAY[mastercode::text, regisno::text, descr, value1, value2]
    FROM ox_mastersetting
   WHERE mastercode = kv_arg_text(p_code)::citext
     AND regisno = kv_arg_text(p_param)::citext
   ORDER BY mastercode, regisno
$$;

-- Seed: the reference lists that the screens read, in English.
INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder) VALUES
  ('TRAINTYPE', '1', 'INT', 'Eng', 'Internal training', 1),
  ('TRAINTYPE', '1', 'EXT', 'Eng', 'External training', 2),
  ('TRAINTYPE', '1', 'OJT', 'Eng', 'On-the-job training', 3),
  ('DIRECTPAYROLL', '1', 'Y', 'Eng', 'Yes', 1),
  ('DIRECTPAYROLL', '1', 'N', 'Eng', 'No', 2),
  ('SCHEMETYPE', '1', 'NONE', 'Eng', 'No scheme', 1),
  ('SCHEMETYPE', '1', 'SBL', 'Eng', 'Levy scheme SBL', 2),
  ('SCHEMETYPE', '1', 'SBLKHAS', 'Eng', 'Levy scheme SBL-Khas', 3),
  ('KVSTATUS', '1', 'O', 'Eng', 'Open', 1),
  ('KVSTATUS', '1', 'C', 'Eng', 'Closed', 2),
  ('KVSTATUS', '1', 'X', 'Eng', 'Cancelled', 3),
  ('MONTH', '1', '1', 'Eng', 'January', 1),
  ('MONTH', '1', '2', 'Eng', 'February', 2),
  ('MONTH', '1', '3', 'Eng', 'March', 3),
  ('MONTH', '1', '4', 'Eng', 'April', 4),
  ('MONTH', '1', '5', 'Eng', 'May', 5),
  ('MONTH', '1', '6', 'Eng', 'June', 6),
  ('MONTH', '1', '7', 'Eng', 'July', 7),
  ('MONTH', '1', '8', 'Eng', 'August', 8),
  ('MONTH', '1', '9', 'Eng', 'September', 9),
  ('MONTH', '1', '10', 'Eng', 'October', 10),
  ('MONTH', '1', '11', 'Eng', 'November', 11),
  ('MONTH', '1', '12', 'Eng', 'December', 12),
  ('BUDGETTYPE', '1', 'F', 'Eng', 'Fixed amount', 1),
  ('BUDGETTYPE', '1', 'P', 'Eng', 'Percentage', 2),
  ('BUDGETBASEDON', '1', 'BASIC', 'Eng', 'Basic salary', 1),
  ('BUDGETBASEDON', '1', 'GROSS', 'Eng', 'Gross salary', 2),
  ('ALLJOBLEVEL', '1', '~~ALL~~', 'Eng', '<All Job Levels>', 1),
  ('ALLCOMPETENCY', '1', '~~ALL~~', 'Eng', '<All Sub Competencies>', 1),
  ('ALLPROVIDER', '1', '~~ALL~~', 'Eng', '<All Providers>', 1),
  ('GRPLEVEL', '1', 'JG', 'Eng', 'Job Grade', 1),
  ('GRPLEVEL', '1', 'JT', 'Eng', 'Job Title', 2),
  ('GRPCOMPETENCY', '1', 'ORG', 'Eng', 'Organisation', 1),
  ('GRPCOMPETENCY', '1', 'DIV', 'Eng', 'Division', 2),
  ('GRPCOMPETENCY', '1', 'DEPT', 'Eng', 'Department', 3),
  ('GRPCOMPETENCY', '1', 'SEC', 'Eng', 'Section', 4),
  ('COMPETENCYDESC', '1', 'ORG', 'Eng', 'Organisation', 1),
  ('COMPETENCYDESC', '1', 'DIV', 'Eng', 'Division', 2),
  ('COMPETENCYDESC', '1', 'DEPT', 'Eng', 'Department', 3),
  ('COMPETENCYDESC', '1', 'SEC', 'Eng', 'Section', 4),
  ('RPTCOMPETENCY', '1', 'M', 'Eng', 'Main Competency', 1),
  ('RPTCOMPETENCY', '1', 'S', 'Eng', 'Sub Competency', 2),
  ('RPTCOMPETENCY', '1', 'ORG', 'Eng', 'Organisation', 3),
  ('RPTCOMPETENCY', '1', 'DIV', 'Eng', 'Division', 4),
  ('RPTCOMPETENCY', '1', 'DEPT', 'Eng', 'Department', 5),
  ('RPTCOMPETENCY', '1', 'SEC', 'Eng', 'Section', 6),
  ('COSTTYPE', '1', 'FEE', 'Eng', 'Course fee', 1),
  ('COSTTYPE', '1', 'TRAVEL', 'Eng', 'Travel', 2),
  ('COSTTYPE', '1', 'MEAL', 'Eng', 'Meals', 3),
  ('COSTTYPE', '1', 'HOTEL', 'Eng', 'Accommodation', 4),
  ('COSTTYPE', '1', 'OTHER', 'Eng', 'Other costs', 5),
  ('SCORE', '1', '1', 'Eng', 'Poor', 1),
  ('SCORE', '1', '2', 'Eng', 'Fair', 2),
  ('SCORE', '1', '3', 'Eng', 'Good', 3),
  ('SCORE', '1', '4', 'Eng', 'Very good', 4),
  ('SCORE', '1', '5', 'Eng', 'Excellent', 5)
ON CONFLICT (reftype, subtype, refcode, langcode) DO UPDATE
  SET reftext = EXCLUDED.reftext, sortorder = EXCLUDED.sortorder;
