-- Demo answer types with their choices, a questionnaire of three groups and a few single
-- questions for every organisation.
INSERT INTO kv_answertype (regisno, answerid, description)
SELECT o.regisno, v.id, v.d FROM ox_organisation o,
  (VALUES ('RATE5', 'RATING FROM POOR TO EXCELLENT'),
          ('AGREE', 'AGREEMENT'),
          ('YESNO', 'YES OR NO')) v(id, d)
ON CONFLICT DO NOTHING;

INSERT INTO kv_answerchoice (regisno, answerid, choiceno, choicetext, position)
SELECT o.regisno, v.id, v.no, v.t, v.pos FROM ox_organisation o,
  (VALUES ('RATE5', 1, 'Poor', 1), ('RATE5', 2, 'Fair', 2), ('RATE5', 3, 'Good', 3),
          ('RATE5', 4, 'Very good', 4), ('RATE5', 5, 'Excellent', 5),
          ('AGREE', 1, 'Strongly disagree', 1), ('AGREE', 2, 'Disagree', 2), ('AGREE', 3, 'Agree', 3),
          ('AGREE', 4, 'Strongly agree', 4),
          ('YESNO', 1, 'Yes', 1), ('YESNO', 2, 'No', 2)) v(id, no, t, pos)
ON CONFLICT DO NOTHING;

INSERT INTO kv_questiongroup (regisno, groupno, grouptext)
SELECT o.regisno, v.no, v.t FROM ox_organisation o,
  (VALUES (1, 'COURSE CONTENT'), (2, 'TRAINER'), (3, 'VENUE AND ARRANGEMENTS')) v(no, t)
ON CONFLICT DO NOTHING;

INSERT INTO kv_question (regisno, groupno, questionno, position, questiontext, answerid)
SELECT o.regisno, v.grp, v.no, v.pos, v.t, v.ans FROM ox_organisation o,
  (VALUES (1, 1, 1, 'The objectives of the course were clear', 'AGREE'),
          (1, 2, 2, 'The content was relevant to my job', 'AGREE'),
          (1, 4, 3, 'The course materials were useful', 'RATE5'),
          (1, 3, 4, 'What would you add to the course?', NULL),
          (2, 1, 1, 'Knowledge of the subject', 'RATE5'),
          (2, 2, 2, 'Clarity of explanation', 'RATE5'),
          (2, 3, 3, 'Would you attend another course by this trainer?', 'YESNO'),
          (3, 1, 1, 'The training room was comfortable', 'AGREE'),
          (3, 2, 2, 'The joining instructions arrived in time', 'YESNO')) v(grp, no, pos, t, ans)
ON CONFLICT DO NOTHING;

INSERT INTO kv_questiontype (regisno, questionid, description, answerid)
SELECT o.regisno, v.id, v.d, v.ans FROM ox_organisation o,
  (VALUES ('PACE', 'The pace of the course suited me', 'AGREE'),
          ('RECOMMEND', 'Would you recommend the course to a colleague?', 'YESNO'),
          ('OVERALL', 'Overall rating of the course', 'RATE5')) v(id, d, ans)
ON CONFLICT DO NOTHING;
