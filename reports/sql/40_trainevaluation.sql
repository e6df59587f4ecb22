-- Training evaluation forms: the data of kv_trainevaluation.rpt.

-- Arguments: organisation, question group text, course, run start (day/month/year), batch
-- number, mode RPT, process number.  One row per question of the group (in its order) for each
-- chosen employee who takes part in the batch (the screen's list offers only participants that
-- were not rejected; a chosen one is printed whatever its status): the employee, the group's
-- text, the question's number in the form, its text, the choices of its answer type in their
-- order, and the employee's stored answer (the choice's text when it is one of the question's
-- choices, else the text as stored; '' when none).  A group text that names no group, or a blank course, run or batch, gives no row.
CREATE OR REPLACE FUNCTION kv_rpt_trainevaluation(p_org text, p_group text, p_course text, p_start text,
                                                  p_batch text, p_mode text, p_spid text)
RETURNS TABLE (empid text, empname text, grouptext text, questionno integer, questiontext text,
               choices text, answer text)
LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('kv_rpt_trainevaluation');
DECLARE
  org    citext := kv_arg_text(p_org);
  course citext := kv_arg_text(p_course);
  st     date := kv_run_start(p_start);
  batch  integer := kv_arg_int(p_batch, 'The batch number');
BEGIN
  PERFORM kv_arg_mode(p_mode, ARRAY['RPT']);
  RETURN QUERY
    SELECT e.empid::text, e.empname, g.grouptext::text,
           (row_number() OVER (PARTITION BY e.empid ORDER BY q.position, q.questionno))::integer,
           q.questiontext,
           coalesce((SELECT string_agg(c.choicetext, ' / ' ORDER BY c.position) FROM kv_answerchoice c
                      WHERE c.regisno = q.regisno AND c.answerid = q.answerid), ''),
           coalesce(ch.choicetext, a.answertext, '')
      FROM kv_questiongroup g
      JOIN kv_question q ON q.regisno = g.regisno AND q.groupno = g.groupno
      JOIN kv_grpempcourse p ON p.regisno = g.regisno AND p.courseid = course AND p.datestart = st
                            AND p.batchid = batch
      JOIN kv_rpt_chosen(p_spid) k ON k = p.empid
      JOIN yv_employee e ON e.regisno = p.regisno AND e.empid = p.empid
      LEFT JOIN kv_emptrainevaluation a
        ON a.regisno = p.regisno AND a.courseid = p.courseid AND a.datestart = p.datestart
       AND a.batchid = p.batchid AND a.empid = p.empid AND a.groupno = q.groupno AND a.questionno = q.questionno
      LEFT JOIN kv_answerchoice ch
        ON ch.regisno = q.regisno AND ch.answerid = q.answerid AND ch.choiceno = a.answerno
       AND kv_item_r(ch.choicetext, ch.choiceno::text) = a.answertext
     WHERE g.regisno = org AND g.grouptext = kv_arg_text(p_group)::citext
     ORDER BY e.empid, q.position, q.questionno;
END $$;
