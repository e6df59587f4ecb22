-- The rights map: what each client function needs (kv_guard, db/sql/01_guard.sql; the kinds
-- are explained at kv_function_right, db/sql/schema/003_rights.sql).  This file is the one
-- place it is kept.  A function's tasks are the menu's task codes of the screens that call it
-- (through their edit and detail screens and report templates); a report function, a report
-- view and the filler of a report's work rows need the tasks of the screens that print that
-- report (the general filler sp_kv_insdelrpttempid the union of them); a companion for many
-- rows (..._rows) needs what its function needs.  Only what the core calls for every screen
-- needs a login alone: the organisations, reference and master lists, date helpers, the
-- employee search and its access checks, the user's own tasks, the password change, the
-- report engine's reader (sp_kv_rptRows: its work tables answer only the rows the
-- connection's own task-checked fillers wrote, its views the tasks below) and the clean-up of
-- the connection's own work rows at login.
--
-- A screen without a task code of its own (fixed off without a code, or opened by nothing)
-- takes the codes of the screens under whose records it writes or whose data it prints:
--   run cost lines and the course cost breakdown (frmCostType, frmCost, frmCourseCost): the
--     run screens, 287 and 288: a run carries its cost per person, which these lines break
--     down; the catalogue's task (282) sets no prices.  frmCourseCost's delete of a course
--     is the course's write and needs 282.
--   course materials and their list (frmMaterial, frmMaterialType): the course's, 282; the
--     materials of a run (frmGrpMaterialCourse): the course's and the run's, 282 and 287.
--   trainer evaluation items (frmTrainerItem, frmTrainerItemType): the evaluation questions'
--     task, 295; the ratings of trainers (frmTrainerEvaluationTran): the training evaluation
--     entry, 298, which records the participants' answers of the same run; it reads the items.
--   the trainer evaluation report (frmRptTrainerEvaluate): the training evaluation report and
--     entry, 296 and 298; the fund application forms (frmRptHRDF, frmRptHrdfApp): the run's
--     screen and the run schedule report, 287 and 302.
--   the trainer-to-provider assignment (frmGrpTrainTrainer): providers and trainers, 283, 285.
--   transfers of a batch's participants (frmtransfering): batch scheduling and the
--     assignment of participants, 288 and 289.
--   the manual assignment screens and conflict list (frmGrpEmpCourse, frmGrpEmpCourseLevel,
--     frmGrpEmpCourseMsg): the assignment screen's, 289.
--   the training transaction listing (frmRptTrainTran, frmRptTrainingTrans): the participants'
--     assignment and the registration report, 289 and TS03.
--   the development transaction report (frmRptDevTrans): competency appraisal (261) for the
--     competency rows, objective appraisal (265) for the objective rows.
--   document titles (frmDocTitle1, frmSubDocTitle1, frmGrpDocTitleMainSub, opened by no menu
--     item and no screen): the module's own administration, the user cost centres screen
--     (524), so that only an administrator keeps them.
-- A function whose actions belong to screens of different tasks checks the task of the
-- action after the guard (kv_require_any_task, below): sp_kv_seltnatransaction (kinds other
-- than YEAR: 530), sp_kv_seluserassignfinance (SELDETAIL_A/S: 524),
-- sp_kv_insUpdDelTargetPosition (eight values: 274; four values, the gap analysis save: 275),
-- sp_kv_selTrainTran (an employee's days and remark: 290; a batch's days and participants:
-- 291; an employee's courses, runs and batches: 290, 298; a course's runs: the screens that
-- pick a run by its period), sp_kv_rptRows (a view: its report's tasks).
-- Every sp_... and kv_rpt_... function of the catalogue has a row (core/tests/guard_test.cpp
-- checks this, that each calls the guard first, and calls each as the demo clerk and as a
-- user of one task); the loader grants the workstations' role exactly the rows that are not
-- helpers (db/rights.sql).
DELETE FROM kv_function_right;
INSERT INTO kv_function_right (fname, needs, tasks) VALUES
  ('kv_rpt_chosen', 'helper', '{}'),
  ('kv_rpt_comp', 'task', '{261}'),
  ('kv_rpt_competencymain', 'task', '{246}'),
  ('kv_rpt_competencysub', 'task', '{247}'),
  ('kv_rpt_course', 'task', '{301,TS01}'),
  ('kv_rpt_coursecost', 'task', '{287,288}'),
  ('kv_rpt_coursedetail', 'task', '{302}'),
  ('kv_rpt_coursedetail2', 'task', '{302}'),
  ('kv_rpt_coursematerial', 'task', '{282}'),
  ('kv_rpt_employee_items', 'helper', '{}'),
  ('kv_rpt_employeetrainingdata', 'task', '{TS04,TS05}'),
  ('kv_rpt_employeetrainingdata_cc', 'task', '{TS04,TS05}'),
  ('kv_rpt_emptraindetail', 'task', '{293,300}'),
  ('kv_rpt_gapanalysis', 'task', '{293,300}'),
  ('kv_rpt_grpcomp', 'task', '{264}'),
  ('kv_rpt_hrdapprove', 'task', '{TS03,TS10}'),
  ('kv_rpt_joblevel', 'task', '{250}'),
  ('kv_rpt_levelcompgrade', 'task', '{252}'),
  ('kv_rpt_obj', 'task', '{265}'),
  ('kv_rpt_participant_statuses', 'helper', '{}'),
  ('kv_rpt_prolus2', 'task', '{287,302}'),
  ('kv_rpt_prolus3', 'task', '{287,302}'),
  ('kv_rpt_revperiod', 'task', '{249}'),
  ('kv_rpt_sbl6', 'task', '{287,302}'),
  ('kv_rpt_sbl7', 'task', '{287,302}'),
  ('kv_rpt_status_heading', 'helper', '{}'),
  ('kv_rpt_trainer', 'task', '{285}'),
  ('kv_rpt_trainerevaluateitem', 'task', '{295}'),
  ('kv_rpt_trainerresult', 'task', '{296,298}'),
  ('kv_rpt_trainevaluation', 'task', '{296}'),
  ('kv_rpt_trainingatt', 'task', '{292}'),
  ('kv_rpt_trainingcourse', 'task', '{TS03,TS10}'),
  ('kv_rpt_trainingneeds', 'task', '{TS02}'),
  ('kv_rpt_trainingneeds2', 'task', '{527,528}'),
  ('kv_rpt_trainingplan', 'task', '{301,TS01}'),
  ('kv_rpt_trainingprovider', 'task', '{283}'),
  ('sp_datediff', 'login', '{}'),
  ('sp_jy_selrptdevtrans', 'task', '{261,265}'),
  ('sp_kv_approve', 'task', '{TS07}'),
  ('sp_kv_chkanswertype', 'task', '{294}'),
  ('sp_kv_chkcerttype', 'task', '{281}'),
  ('sp_kv_chkcompetency', 'task', '{246}'),
  ('sp_kv_chkcompetencysub', 'task', '{247}'),
  ('sp_kv_chkcompscore', 'task', '{279}'),
  ('sp_kv_chkcost', 'task', '{287,288}'),
  ('sp_kv_chkcourse', 'task', '{282}'),
  ('sp_kv_chkdoctitlemain', 'task', '{524}'),
  ('sp_kv_chkdoctitlesub', 'task', '{524}'),
  ('sp_kv_chkempposition', 'task', '{273}'),
  ('sp_kv_chkgrpempcourse', 'task', '{289}'),
  ('sp_kv_chkjoblevel', 'task', '{250}'),
  ('sp_kv_chklevelcompgrade', 'task', '{252}'),
  ('sp_kv_chkmaterial', 'task', '{282}'),
  ('sp_kv_chkobjective', 'task', '{282}'),
  ('sp_kv_chkpolicytype', 'task', '{253}'),
  ('sp_kv_chkposition', 'task', '{267}'),
  ('sp_kv_chkprofileeduexp', 'task', '{526}'),
  ('sp_kv_chkquestiontype', 'task', '{295}'),
  ('sp_kv_chkrevision', 'task', '{249}'),
  ('sp_kv_chkschedule', 'task', '{287,288}'),
  ('sp_kv_chkscorelevel', 'task', '{254}'),
  ('sp_kv_chkskilltype', 'task', '{280}'),
  ('sp_kv_chktargetposition', 'task', '{274}'),
  ('sp_kv_chktrainer', 'task', '{285}'),
  ('sp_kv_chktraineritem', 'task', '{295}'),
  ('sp_kv_chktrainingpolicy', 'task', '{258}'),
  ('sp_kv_chktrainingtransaction', 'task', '{527,528,TS08,TS09}'),
  ('sp_kv_chktrainingtransaction_rows', 'task', '{527,528,TS08,TS09}'),
  ('sp_kv_chktrainprovider', 'task', '{283}'),
  ('sp_kv_clearrpttempid', 'login', '{}'),
  ('sp_kv_insdelbudget', 'task', '{530}'),
  ('sp_kv_insdelempcompetencysub', 'task', '{255}'),
  ('sp_kv_insdelempobjective', 'task', '{256}'),
  ('sp_kv_insdelgapanalysis', 'task', '{275}'),
  ('sp_kv_insdelrpttempid', 'task', '{261,264,265,289,292,293,296,300,302,TS02,TS03,TS04,TS05,TS10}'),
  ('sp_kv_insdelselunlockuser', 'task', '{TS06}'),
  ('sp_kv_insdeltempempcomp', 'task', '{261}'),
  ('sp_kv_insdeltempempobj', 'task', '{265}'),
  ('sp_kv_insdeltemptraintrns', 'task', '{289,TS03}'),
  ('sp_kv_insdeltnatransaction', 'task', '{530}'),
  ('sp_kv_insdeltnatransaction_rows', 'task', '{530}'),
  ('sp_kv_insdelupdtnaperiod', 'task', '{525}'),
  ('sp_kv_insdeluserassignfinance', 'task', '{524}'),
  ('sp_kv_insupddelanswertype', 'task', '{294}'),
  ('sp_kv_insupddelcerttype', 'task', '{281}'),
  ('sp_kv_insupddelcompetency', 'task', '{261}'),
  ('sp_kv_insupddelcompetencytype', 'task', '{246}'),
  ('sp_kv_insupddelcompgradetype', 'task', '{252}'),
  ('sp_kv_insupddelcompscore', 'task', '{279}'),
  ('sp_kv_insupddelcompsubtype', 'task', '{247}'),
  ('sp_kv_insupddelcosttype', 'task', '{287,288}'),
  ('sp_kv_insupddelcoursetype', 'task', '{282}'),
  ('sp_kv_insupddelcoursetype2', 'task', '{282}'),
  ('sp_kv_insupddeldetailschedule', 'task', '{287,288}'),
  ('sp_kv_insupddeldoctitlemain', 'task', '{524}'),
  ('sp_kv_insupddeldoctitlesub', 'task', '{524}'),
  ('sp_kv_insupddelempposition', 'task', '{273}'),
  ('sp_kv_insupddelemptrainevaluation', 'task', '{298}'),
  ('sp_kv_insupddelevaluationtype', 'task', '{295}'),
  ('sp_kv_insupddelgrpcompetency', 'task', '{248}'),
  ('sp_kv_insupddelgrpcompmainsub', 'task', '{260}'),
  ('sp_kv_insupddelgrpcoursecomp', 'task', '{259}'),
  ('sp_kv_insupddelgrpdoctitlemainsub', 'task', '{524}'),
  ('sp_kv_insupddelgrpempcourse', 'task', '{289}'),
  ('sp_kv_insupddelgrpempcourse_rows', 'task', '{289}'),
  ('sp_kv_insupddelgrplevel', 'task', '{251}'),
  ('sp_kv_insupddelgrplevelcourse', 'task', '{257,299}'),
  ('sp_kv_insupddelgrpmatcourse', 'task', '{282,287}'),
  ('sp_kv_insupddelgrppositioncomp', 'task', '{271,272}'),
  ('sp_kv_insupddelgrptraincourse', 'task', '{286}'),
  ('sp_kv_insupddelgrptrainerpro', 'task', '{283,285}'),
  ('sp_kv_insupddelleveltype', 'task', '{250}'),
  ('sp_kv_insupddelmaterialtype', 'task', '{282}'),
  ('sp_kv_insupddelobjective', 'task', '{265}'),
  ('sp_kv_insupddelobjectivetype', 'task', '{282}'),
  ('sp_kv_insupddelpolicytype', 'task', '{253}'),
  ('sp_kv_insupddelposition', 'task', '{267}'),
  ('sp_kv_insupddelprofileedu', 'task', '{526}'),
  ('sp_kv_insupddelprofileexp', 'task', '{526}'),
  ('sp_kv_insupddelquestiontype', 'task', '{295}'),
  ('sp_kv_insupddelrevisiontype', 'task', '{249}'),
  ('sp_kv_insupddelscheduletype', 'task', '{287}'),
  ('sp_kv_insupddelsetscorelevel', 'task', '{254}'),
  ('sp_kv_insupddelskilltype', 'task', '{280}'),
  ('sp_kv_insupddeltargetposition', 'task', '{274,275}'),
  ('sp_kv_insupddeltrainatt', 'task', '{290,291}'),
  ('sp_kv_insupddeltrainerresult', 'task', '{298}'),
  ('sp_kv_insupddeltrainerschedule', 'task', '{287,288}'),
  ('sp_kv_insupddeltrainertype', 'task', '{285}'),
  ('sp_kv_insupddeltrainingpolicy', 'task', '{258}'),
  ('sp_kv_insupddeltrainingtransaction', 'task', '{527,528,TS08,TS09}'),
  ('sp_kv_insupddeltrainingtransaction_rows', 'task', '{527,528,TS08,TS09}'),
  ('sp_kv_insupddeltrainprotype', 'task', '{283}'),
  ('sp_kv_rpt_employeetrainingdata', 'task', '{TS04,TS05}'),
  ('sp_kv_rpt_employeetrainingdata1', 'task', '{TS08,TS09}'),
  ('sp_kv_rpt_employeetrainingdata_costcentre_year', 'task', '{TS04,TS05}'),
  ('sp_kv_rptrows', 'login', '{}'),
  ('sp_kv_rpttrainevaluation', 'task', '{296}'),
  ('sp_kv_sel_coursescheduledetail', 'task', '{529}'),
  ('sp_kv_selanswertype', 'task', '{294,295}'),
  ('sp_kv_selautoassignemployee', 'task', '{289}'),
  ('sp_kv_selautoempcourse', 'task', '{289}'),
  ('sp_kv_selavaigrading', 'task', '{252,261}'),
  ('sp_kv_selbudgetamount', 'task', '{530}'),
  ('sp_kv_selcerttype', 'task', '{281,287}'),
  ('sp_kv_selcompetency', 'task', '{261}'),
  ('sp_kv_selcompframe', 'task', '{246,247,248,260}'),
  ('sp_kv_selcompgrading', 'task', '{252}'),
  ('sp_kv_selcompscore', 'task', '{279}'),
  ('sp_kv_selcompstructure', 'task', '{246,247,252,259}'),
  ('sp_kv_selcost', 'task', '{287,288}'),
  ('sp_kv_selcourse', 'task', '{257,282,286,287,288,289,291,292,296,298,302,527,528,529,530,TS03,TS07,TS08,TS09,TS10}'),
  ('sp_kv_selcoursefield', 'task', '{282,527,528,529,530}'),
  ('sp_kv_seldetailschedule', 'task', '{287,288,289,292,296,298,302,529,TS03,TS07}'),
  ('sp_kv_seldevobjective', 'task', '{265}'),
  ('sp_kv_seldoctitlemain', 'task', '{524}'),
  ('sp_kv_seldoctitlesub', 'task', '{524}'),
  ('sp_kv_selempcompetencysub', 'task', '{255}'),
  ('sp_kv_selempobjective', 'task', '{256}'),
  ('sp_kv_selempposition', 'task', '{273}'),
  ('sp_kv_selemptrainevaluation', 'task', '{298}'),
  ('sp_kv_selgapanalysis', 'task', '{275}'),
  ('sp_kv_selgapanalysisd', 'task', '{293,300}'),
  ('sp_kv_selgrpcompetency', 'task', '{248}'),
  ('sp_kv_selgrpcompmainsub', 'task', '{260}'),
  ('sp_kv_selgrpcoursecomp', 'task', '{259}'),
  ('sp_kv_selgrpdoctitlemainsub', 'task', '{524}'),
  ('sp_kv_selgrpempcourse', 'task', '{289}'),
  ('sp_kv_selgrplevel', 'task', '{251}'),
  ('sp_kv_selgrplevelcourse', 'task', '{257,299}'),
  ('sp_kv_selgrpmaterialcourse', 'task', '{282,287}'),
  ('sp_kv_selgrppositioncomp', 'task', '{271,272}'),
  ('sp_kv_selgrptraincourse', 'task', '{286,287}'),
  ('sp_kv_selgrptrainerprovider', 'task', '{283,285}'),
  ('sp_kv_seljoblevel', 'task', '{250,251,252,253,258,299}'),
  ('sp_kv_selmaterial', 'task', '{282}'),
  ('sp_kv_selobjective', 'task', '{282}'),
  ('sp_kv_selpolicy', 'task', '{253,258}'),
  ('sp_kv_selposition', 'task', '{267,271,272}'),
  ('sp_kv_selprofileeduexp', 'task', '{526}'),
  ('sp_kv_selquestiontype', 'task', '{295,296,298}'),
  ('sp_kv_selrevision', 'task', '{249,261,265}'),
  ('sp_kv_selrptcompetency', 'task', '{264}'),
  ('sp_kv_selrptemptrainatt', 'task', '{292}'),
  ('sp_kv_selrptemptraindetail', 'task', '{293,300}'),
  ('sp_kv_selrpttempemployee', 'task', '{289}'),
  ('sp_kv_selrptunit', 'task', '{TS02}'),
  ('sp_kv_selschedule', 'task', '{282,287,288,289,292,296,298,302,TS03}'),
  ('sp_kv_selscorelevel', 'task', '{254,261,265}'),
  ('sp_kv_selskilltype', 'task', '{280,282,529,530}'),
  ('sp_kv_seltargetposition', 'task', '{274,275}'),
  ('sp_kv_seltnaperiod', 'task', '{525,530,TS02,TS03,TS04,TS05,TS10}'),
  ('sp_kv_seltnatransaction', 'task', '{530,TS06}'),
  ('sp_kv_seltnatransaction2', 'task', '{530}'),
  ('sp_kv_seltrainer', 'task', '{285,526}'),
  ('sp_kv_seltraineritem', 'task', '{295,298}'),
  ('sp_kv_seltrainerresult', 'task', '{298}'),
  ('sp_kv_seltrainerschedule', 'task', '{298}'),
  ('sp_kv_seltrainingcalendar', 'task', '{529}'),
  ('sp_kv_seltrainingcalendar2', 'task', '{529}'),
  ('sp_kv_seltrainingcalendardetail', 'task', '{529}'),
  ('sp_kv_seltrainingmatrix', 'task', '{530}'),
  ('sp_kv_seltrainingpolicy', 'task', '{258}'),
  ('sp_kv_seltrainingtransaction', 'task', '{527,528}'),
  ('sp_kv_seltrainprovider', 'task', '{283,285,526,527,528,TS08,TS09}'),
  ('sp_kv_seltraintran', 'task', '{287,289,290,291,292,296,298,302,TS03}'),
  ('sp_kv_seluserassignfinance', 'task', '{524,TS06}'),
  ('sp_kv_updcoursecontent', 'task', '{282}'),
  ('sp_kv_updtransferemployee', 'task', '{288,289}'),
  ('sp_ox_addcountry', 'task', '{283}'),
  ('sp_ox_addstate', 'task', '{283}'),
  ('sp_ox_chkexpirydateusers', 'login', '{}'),
  ('sp_ox_chklogin', 'open', '{}'),
  ('sp_ox_chkpassword', 'login', '{}'),
  ('sp_ox_chkuserempgroup', 'login', '{}'),
  ('sp_ox_getserverdate', 'open', '{}'),
  ('sp_ox_insaudit', 'login', '{}'),
  ('sp_ox_isdate', 'login', '{}'),
  ('sp_ox_resumelogin', 'open', '{}'),
  ('sp_ox_selcountry', 'task', '{283}'),
  ('sp_ox_selemptask', 'login', '{}'),
  ('sp_ox_selmaster', 'login', '{}'),
  ('sp_ox_selmessage', 'open', '{}'),
  ('sp_ox_selorganisation', 'login', '{}'),
  ('sp_ox_selreference', 'login', '{}'),
  ('sp_ox_selspecifiedlabel', 'open', '{}'),
  ('sp_ox_selstate', 'task', '{283}'),
  ('sp_ox_selsyslabel', 'open', '{}'),
  ('sp_ox_selsyslanguague', 'open', '{}'),
  ('sp_ox_selusers', 'task', '{524,TS06}'),
  ('sp_ox_updpassword', 'login', '{}'),
  ('sp_qrz_selemployee', 'login', '{}'),
  ('sp_wn_chkuseraccessibility', 'login', '{}'),
  ('sp_ox_chksession', 'open', '{}'),
  ('sp_ox_xactstatus', 'login', '{}'),
  ('sp_kv_saveturn', 'login', '{}'),
  ('sp_kv_saveturnread', 'login', '{}'),
  ('sp_ox_seensession', 'login', '{}'),
  ('kv_rpt_fundrun', 'task', '{287,302}');

-- The check of one action of a function whose actions belong to screens of different tasks,
-- run after the guard: refuses (42501, the guard's words) unless the logged-in user holds one
-- of `p_tasks`.  The owner of the functions passes, as with the guard.  Answers true, so a
-- plpgsql function can run it as a declaration:
--   IF kind <> 'YEAR' THEN PERFORM kv_require_any_task('{530}'); END IF;
CREATE OR REPLACE FUNCTION kv_require_any_task(p_tasks text[]) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF kv_caller_is_owner() OR kv_session_holds_task(p_tasks) THEN
    RETURN true;
  END IF;
  RAISE EXCEPTION 'You are not allowed to do this: user % holds no task of a screen that does it',
    coalesce(kv_session_user(), '(none)') USING ERRCODE = '42501';
END $$;

-- The report views that a template reads through the report engine's reader (sp_kv_rptRows),
-- with the tasks of the screens that print them; any other view is no report source.
--   kv_rpt_fundobj  the course objectives on the fund form's pages (frmRptHrdfApp, frmRptHRDF),
--                   as the form's data function kv_rpt_fundrun
CREATE OR REPLACE FUNCTION kv_report_view_tasks(p_view text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT v.tasks FROM (VALUES ('kv_rpt_fundobj', '{287,302}'::text[])) v(name, tasks)
   WHERE v.name = p_view
$$;
