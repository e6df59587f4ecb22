// What the workstations' shared role can do on its own, typed at psql as well as through the
// program: execute the system's functions and nothing else, act only as the user whose
// password the server checked, and never read a stored password.
#include "core/dberrors.h"
#include "core/querylayer.h"
#include "core/scrambler.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

#include <QRandomGenerator>

#include <functional>

namespace {

// The SQLSTATE of a statement run on the client's connection, or "ok".
QString StateOf(const Statement& st)
{
    return ExecSQLQuiet(st) ? QStringLiteral("ok") : gLastState;
}

QString SqlState(const QString& sql) { return StateOf(Sql(sql)); }

// The demo users log in with their demo passwords (db/demo/02_users.sql).
class SharedRole : public DbTest {
protected:
    void SetUp() override
    {
        testdb::useDemoData(true);
        DbTest::SetUp();
        testdb::useDemoData(false);
        testdb::followLoginState(false);
    }

    // The login's outcome ("" when it succeeded).
    QString logIn(const QString& user, const QString& password)
    {
        Statement st = Proc(QStringLiteral("sp_ox_chkLogin"), {user, password});
        st.secret = true;
        if (!ExecSQLQuiet(st) || ResultRowCount() != 1)
            return QStringLiteral("ERR:") + gLastState;
        return ResultRows()[0].value(0);
    }
};

} // namespace

// The client's role holds no right on any table, view or sequence; it executes exactly the
// functions the program calls, and those run as their owner with a fixed search path, but
// for the calls of many rows, which run with the caller's rights.
TEST_F(SharedRole, HoldsNoRightOnARelationAndExecutesOnlyTheProgramsFunctions)
{
    const QString role = qEnvironmentVariable("TRAINING_TEST_USER");
    EXPECT_EQ(QueryRows(QStringLiteral(
                  "SELECT c.relname FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace"
                  "   AND c.relkind IN ('r', 'v', 'm', 'p', 'S')"
                  "   AND (has_table_privilege($1::name, c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')"
                  "        OR (c.relkind = 'S' AND has_sequence_privilege($1::name, c.oid, 'USAGE, SELECT, UPDATE')))"),
                        {role}),
              QStringList());
    EXPECT_EQ(QueryRows(QStringLiteral(
                  "SELECT p.oid::regprocedure::text FROM pg_proc p"
                  " WHERE p.pronamespace = 'public'::regnamespace"
                  "   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass"
                  "                     AND d.objid = p.oid AND d.deptype = 'e')"
                  "   AND has_function_privilege($1::name, p.oid, 'EXECUTE')"
                  "       <> ((p.proname ~* '^(sp_|kv_rpt_)' AND p.prosecdef"
                  "            AND 'search_path=public, pg_temp' = ANY (p.proconfig))"
                  "           OR (p.proname IN ('kv_call_rows', 'kv_check_rows', 'kv_rows_statement', 'kv_rows_companion')"
                  "               AND NOT p.prosecdef))"),
                        {role}),
              QStringList());
    // Enough of the program's functions to tell that the rule above met them.
    EXPECT_GT(QueryValue(QStringLiteral("SELECT count(*) FROM pg_proc WHERE has_function_privilege($1::name, oid, 'EXECUTE')"
                                        " AND pronamespace = 'public'::regnamespace"),
                         {role}).toInt(),
              200);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT has_database_privilege($1::name, current_database(), 'CREATE, TEMPORARY')"),
                         {role}),
              "0");
}

// Every table refuses the four statements on the client's connection, every view the read
// (a write to a view fails whatever the rights).
TEST_F(SharedRole, EveryTableRefusesReadsAndWrites)
{
    const QStringList relations = QueryRows(QStringLiteral(
        "SELECT c.relname || '|' || c.relkind::text || '|' || (SELECT a.attname FROM pg_attribute a"
        "   WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
        "     AND a.attidentity = '' AND a.attgenerated = '' ORDER BY a.attnum LIMIT 1)"
        "  FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p', 'v')"
        " ORDER BY 1"));
    ASSERT_GT(relations.size(), 50);
    for (const QString& r : relations) {
        const QString name = r.section(u'|', 0, 0), column = r.section(u'|', 2, 2);
        const bool view = r.section(u'|', 1, 1) == QLatin1String("v");
        EXPECT_EQ(SqlState(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(name)), "42501") << name.toStdString();
        for (const QString& sql : {QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name),
                                   QStringLiteral("UPDATE %1 SET %2 = %2").arg(name, column),
                                   QStringLiteral("DELETE FROM %1").arg(name)}) {
            const QString state = SqlState(sql);
            if (view)
                EXPECT_NE(state, "ok") << sql.toStdString();
            else
                EXPECT_EQ(state, "42501") << sql.toStdString();
        }
    }
}

// The calls with which a clerk could once act as anyone: each is refused or harmless now.
TEST_F(SharedRole, AClerkSessionCannotActAsAnotherUser)
{
    ASSERT_EQ(logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    const QString adminPassword = QueryValue(QStringLiteral("SELECT md5(password || passwordkey) FROM ox_users WHERE userid = 'admin'"));
    const QString allEmployees = QueryValue(QStringLiteral("SELECT count(*) FROM yv_employee WHERE regisno = 'HQ'"));
    const QString clerkEmployees = QueryValue(QStringLiteral(
        "SELECT count(*) FROM yv_employee e WHERE e.regisno = 'HQ' AND e.deptcode IN"
        " (SELECT deptcode FROM yv_accessgroup WHERE accesscode = 'HQSALES' AND regisno = 'HQ')"));
    ASSERT_NE(allEmployees, clerkEmployees);
    const QString exemptions = QueryValue(QStringLiteral("SELECT count(*) FROM kv_unlockuser"));
    const QString anEmployee = QueryValue(QStringLiteral(
        "SELECT min(empid::text) FROM yv_employee WHERE regisno = 'HQ' AND deptcode NOT IN ('SALES', 'MKT')"));

    struct Case {
        const char* what;
        Statement call;
        QString expected;     // SQLSTATE, or "ok"
    };
    const Case cases[] = {
        {"naming admin in the old session call", Proc("sp_ox_insAudit", {"admin"}), "42501"},
        {"another user's password", Proc("sp_ox_updPassword", {"admin", "clerk123", "xy", "1234"}), "42501"},
        {"own password without the current one", Proc("sp_ox_updPassword", {"clerk", "guess", "xy", "1234"}), "28P01"},
        {"exempting oneself from the needs lock", Proc("sp_kv_insdelselunlockuser", {"HQ", "2026", "clerk", "ADD"}), "42501"},
        {"removing the exemptions", Proc("sp_kv_insdelselunlockuser", {"HQ", "2026", "", "DEL"}), "42501"},
        {"granting oneself cost centres", Proc("sp_kv_insdeluserassignfinance", {"clerk", "HQ", "CC01", "ADD"}), "42501"},
        {"another user's employee list", Proc("sp_kv_rpt_EmployeeTrainingData1", {"HQ", "admin", "", "", "SELEMP"}), "42501"},
        {"another user's cost centres", Proc("sp_kv_rpt_EmployeeTrainingData_CostCentre_Year", {"HQ", "", "", "", "admin", "FIN"}), "42501"},
        {"the session's user read directly", Sql("SELECT kv_session_user()"), "42501"},
        {"a helper that deletes from any table", Sql("SELECT kv_work_rows_begin('ox_users', 'DEL', '1')"), "42501"},
        {"a user table through the report rows", Sql("SELECT * FROM sp_kv_rptRows(NULL::ox_users)"), "42501"},
        {"a temporary audit table", Sql("CREATE TEMP TABLE audit (userid text)"), "42501"},
        {"giving oneself tasks", Sql("INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'clerk', 'TS06')"), "42501"},
        {"reviving a disabled user", Sql("UPDATE ox_users SET disabled = '0'"), "42501"},
        {"opening a closed year", Sql("UPDATE wn_tnaperiod SET lock = '0'"), "42501"},
        {"own task list", Proc("sp_ox_selEmpTask", {"TRN", "clerk"}), "ok"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StateOf(c.call), c.expected) << c.what;
        EXPECT_EQ(testdb::sessionUser(), "clerk") << c.what;
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT md5(password || passwordkey) FROM ox_users WHERE userid = 'admin'")),
              adminPassword);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_unlockuser")), exemptions);

    // The user list is for the user screens' tasks, which the clerk does not hold.
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_selusers"), {"", "ALL"}), QStringList{"ERR:42501"});

    // The employee search lists what the clerk's access admits, whatever access it names.
    for (const QString& access : {QStringLiteral("HQSALES"), QStringLiteral("ALL")})
        EXPECT_EQ(QString::number(FunctionRows(QStringLiteral("sp_qrz_selEmployee"), {"HQ", "EmpID", "", access}).size()),
                  clerkEmployees)
            << access.toStdString();
    // The employee check answers for the clerk, also when it names admin.
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_chkUserEmpGroup"), {"HQ", "admin", anEmployee}).size(), 1);
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_chkUserEmpGroup"), {"HQ", "clerk", anEmployee}).size(), 1);

    // Admin holds the tasks of both screens: the same calls succeed.
    ASSERT_EQ(logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    EXPECT_EQ(StateOf(Proc("sp_kv_insdelselunlockuser", {"HQ", "2027", "lapsed", "ADD"})), "ok");
    EXPECT_EQ(StateOf(Proc("sp_ox_chkUserEmpGroup", {"HQ", "admin", anEmployee})), "ok");
    EXPECT_EQ(ResultRowCount(), 0);
    // The user list holds no password and no key.
    const QStringList users = FunctionRows(QStringLiteral("sp_ox_selusers"), {"", "ALL"});
    ASSERT_GE(users.size(), 4);
    for (const QString& u : users)
        EXPECT_EQ(u.section(u'|', 2, 3), "|") << u.toStdString();
}

// Each refused login leaves the connection without a user; the demo users' stored
// passwords still log in.
TEST_F(SharedRole, OnlyAVerifiedLoginStartsASession)
{
    struct Case {
        QString user, password, outcome;
    };
    const Case cases[] = {
        {"clerk", "clerk124", "204"}, {"clerk", "", "204"},      {"nobody", "clerk123", "204"},
        {"retired", "retired1", "205"}, {"lapsed", "lapsed12", "203"}, {"retired", "wrong", "204"},
        {"admin", "admin123", ""},     {"CLERK ", "clerk123", ""},
    };
    for (const Case& c : cases) {
        testdb::setSessionUser(QString());
        Statement st = Proc(QStringLiteral("sp_ox_chkLogin"), {c.user, c.password});
        st.secret = true;
        ASSERT_TRUE(ExecSQLQuiet(st)) << gLastError.toStdString();
        ASSERT_EQ(ResultRowCount(), 1);
        const QStringList row = ResultRows()[0];
        EXPECT_EQ(row.value(0), c.outcome) << c.user.toStdString() << "/" << c.password.toStdString();
        // A refusal answers nothing else; no answer ever holds the stored password.
        EXPECT_EQ(row.value(1).isEmpty(), !c.outcome.isEmpty());
        EXPECT_EQ(row.value(2).size() >= 32, c.outcome.isEmpty());
        EXPECT_EQ(testdb::sessionUser(), c.outcome.isEmpty() ? c.user.trimmed().toLower() : QString());
    }
    // The password and the token never reach the diagnostics.
    Statement st = Proc(QStringLiteral("sp_ox_chkLogin"), {"admin", "admin123"});
    st.secret = true;
    EXPECT_FALSE(st.describe().contains(QStringLiteral("admin123")));
}

// The server's unscrambling agrees with the client's scrambler for every key shape: a typed
// password logs in against its scrambled form, one character off does not.
TEST_F(SharedRole, ServerComparesWithTheScramblersStoredForm)
{
    QRandomGenerator random(4711);
    int tried = 0;
    while (tried < 60) {
        QString password;
        const int length = 1 + int(random.bounded(10));
        for (int i = 0; i < length; ++i)
            password += QChar(char16_t(32 + random.bounded(224)));
        const quint32 key = tried < 4 ? quint32(tried) * 1000000000u + 1u : random.generate();
        const QString stored = EncryptString(password, key);
        if (stored.contains(QChar(0)) || password.startsWith(u'!') || password.count(u' ') == password.size())
            continue;
        ++tried;
        QueryValue(QStringLiteral("INSERT INTO ox_users (userid, password, passwordkey) VALUES ('probe', ?, ?)"
                                  " ON CONFLICT (userid) DO UPDATE SET password = EXCLUDED.password,"
                                  " passwordkey = EXCLUDED.passwordkey"),
                   {stored, QString::number(key)});
        EXPECT_EQ(logIn(QStringLiteral("probe"), password), "") << key;
        QString wrong = password;
        wrong[0] = QChar(char16_t(wrong[0].unicode() == 33 ? 34 : 33));
        EXPECT_EQ(logIn(QStringLiteral("probe"), wrong), "204") << key;
    }
}

// A process number that a later connection reuses carries no login over, and a login moves to
// a new connection only with its token.
TEST_F(SharedRole, ALoginBelongsToItsConnection)
{
    ASSERT_EQ(logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    QueryValue(QStringLiteral("UPDATE kv_session SET backendstart = backendstart - interval '1 hour'"));
    EXPECT_EQ(testdb::sessionUser(), "");
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_resumeLogin"), {"not-a-token"}), QStringList());
    EXPECT_EQ(testdb::sessionUser(), "");

    Statement st = Proc(QStringLiteral("sp_ox_chkLogin"), {"clerk", "clerk123"});
    st.secret = true;
    ASSERT_TRUE(ExecSQLQuiet(st));
    const QString token = ResultRows()[0].value(2);
    QueryValue(QStringLiteral("UPDATE kv_session SET pid = -pid"));   // as if the connection had gone
    EXPECT_EQ(testdb::sessionUser(), "");
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_resumeLogin"), {token}), QStringList{"clerk"});
    EXPECT_EQ(testdb::sessionUser(), "clerk");
    // A disabled user's token no longer resumes.
    QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '1' WHERE userid = 'clerk'"));
    QueryValue(QStringLiteral("UPDATE kv_session SET pid = -pid"));
    EXPECT_EQ(FunctionRows(QStringLiteral("sp_ox_resumeLogin"), {token}), QStringList());
}

namespace {

// A user who holds every task but attendance by course and sees one department of HQ (its
// sales staff): E0004 works there, E0001 (human resources) does not.
const QString kInside = QStringLiteral("E0004");
const QString kOutside = QStringLiteral("E0001");

class OneDepartment : public SharedRole {
protected:
    void SetUp() override
    {
        SharedRole::SetUp();
        QueryValue(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('ONEDEPT', 'HQ', 'SALES')"));
        QueryValue(QStringLiteral("INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue, disabled)"
                                  " VALUES ('onedept', 'One Department', ?, '4711', 'ONEDEPT', '0')"),
                   {EncryptString(QStringLiteral("onedept1"), 4711)});
        QueryValue(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode)"
                                  " SELECT 'TRN', 'onedept', taskcode FROM ox_tasks WHERE module = 'TRN' AND taskcode <> '291'"));
        ASSERT_EQ(logIn(QStringLiteral("onedept"), QStringLiteral("onedept1")), "");
    }
    QString spid() const { return QString::number(GetSpid()); }
    // This connection's chosen codes of a print (the rows every report screen writes).
    void choose(const QStringList& codes)
    {
        ASSERT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"DEL", "", spid()})), "ok");
        for (const QString& c : codes)
            ASSERT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"ADD", c, spid()})), "ok");
    }
    // The employee ids among the rows of a statement ("ERR:..." when it failed).
    QString employeesIn(const Statement& st)
    {
        if (!ExecSQLQuiet(st))
            return QStringLiteral("ERR:") + gLastState;
        QStringList found;
        for (const QStringList& r : ResultRows())
            for (const QString& v : r)
                for (const QString& e : {kInside, kOutside})
                    if (v.startsWith(e) && !found.contains(e))
                        found << e;
        found.sort();
        return found.join(u' ');
    }
};

} // namespace

// Every call that names an employee refuses one whom the user's access value does not admit,
// as the screens' employee choice does, reads and writes alike; the one it admits gets past
// the check (what happens next is the function's business).
TEST_F(OneDepartment, ACallNamingAnEmployeeRefusesOneOutsideTheUsersAccess)
{
    const QString run = QStringLiteral("10/12/2026");
    using Call = std::function<Statement(const QString&)>;
    struct Case {
        const char* what;
        Call call;
    };
    const Case cases[] = {
        {"competency structures", [](const QString& e) { return Proc("sp_kv_selEmpCompetencySub", {"HQ", e, "2026", "ALL"}); }},
        {"competency structures write", [](const QString& e) { return Proc("sp_kv_insDelEmpCompetencySub", {"HQ", e, "2026", "", "DEL"}); }},
        {"competency appraisal", [](const QString& e) { return Proc("sp_kv_selCompetency", {"HQ", "2026", "H1", e, "Eng", "DETAIL"}); }},
        {"competency appraisal write", [](const QString& e) { return Proc("sp_kv_InsUpdDelCompetency", {"HQ", "2026", "H1", e, "", "", "", "", "", "", "", "DEL"}); }},
        {"printed competency appraisal", [](const QString& e) { return ProcColumns("kv_rpt_comp", {"HQ", "2026", "H1", e, "Eng", "", ""}); }},
        {"key result areas", [](const QString& e) { return Proc("sp_kv_selEmpObjective", {"HQ", e, "2026"}); }},
        {"key result areas write", [](const QString& e) { return Proc("sp_kv_insDelEmpObjective", {"HQ", e, "2026", "", "", "", "", "0", "DEL"}); }},
        {"objective appraisal", [](const QString& e) { return Proc("sp_kv_selDevObjective", {"HQ", "2026", "H1", e, "0", "DETAIL"}); }},
        {"objective appraisal write", [](const QString& e) { return Proc("sp_kv_InsUpdDelObjective", {"HQ", "2026", "H1", e, "0", "", "", "", "", "", "DEL"}); }},
        {"printed objective appraisal", [](const QString& e) { return ProcColumns("kv_rpt_obj", {"HQ", "2026", "H1", e, "Eng", "", ""}); }},
        {"appraisal work rows", [this](const QString& e) { return Proc("sp_kv_InsDelTempEmpComp", {"ADD", spid(), "HQ", "2026", "H1", e, "Eng"}); }},
        {"objective work rows", [this](const QString& e) { return Proc("sp_kv_InsDelTempEmpObj", {"ADD", spid(), "HQ", "2026", "H1", e, "Eng"}); }},
        {"grading of an employee", [](const QString& e) { return Proc("sp_kv_selAvaiGrading", {e, "COMM", "DEPT", "HQ"}); }},
        {"grading, any organisation", [](const QString& e) { return Proc("sp_kv_selAvaiGrading", {e, "COMM", "DEPT", ""}); }},
        {"gap analysis", [](const QString& e) { return Proc("sp_kv_selGapAnalysis", {"HQ", e, "CLERK", "", "", "CURRENT_COMP"}); }},
        {"gap analysis write", [](const QString& e) { return Proc("sp_kv_InsDelGapAnalysis", {"HQ", e, "CLERK", "", "", "", "", "", "DEL", "CURRENT"}); }},
        {"current position", [](const QString& e) { return Proc("sp_kv_selEmpPosition", {"HQ", e, "", "EMPDETAIL"}); }},
        {"current position check", [](const QString& e) { return Proc("sp_kv_chkEmpPosition", {"HQ", e, "CLERK", "", "", "ADD"}); }},
        {"current position write", [](const QString& e) { return Proc("sp_kv_insUpdDelEmpPosition", {"HQ", e, "CLERK", "0", "", "", "", "DEL"}); }},
        {"target position", [](const QString& e) { return Proc("sp_kv_selTargetPosition", {"HQ", e, "", "EMPDETAIL"}); }},
        {"target position check", [](const QString& e) { return Proc("sp_kv_chkTargetPosition", {"HQ", e, "CLERK", "", "", "ADD"}); }},
        {"target position write", [](const QString& e) { return Proc("sp_kv_insUpdDelTargetPosition", {"HQ", e, "CLERK", "DEL"}); }},
        {"training records", [](const QString& e) { return Proc("sp_kv_selTrainingTransaction", {"HQ", e}); }},
        {"training record check", [](const QString& e) { return Proc("sp_kv_chkTrainingTransaction", {"HQ", e, "EXCEL01", "01/01/2026"}); }},
        {"training record check of many", [](const QString& e) {
             return Sql("SELECT * FROM sp_kv_chkTrainingTransaction_rows(ARRAY[['HQ', ?, 'EXCEL01', '01/01/2026']])", {e}); }},
        {"training record write", [](const QString& e) { return Proc("sp_kv_insUpdDelTrainingTransaction", {"HQ", e, "EXCEL01", "01/01/2026", "", "", "", "DEL", ""}); }},
        {"printed training records", [](const QString& e) { return ProcColumns("kv_rpt_trainingneeds2", {"HQ", e}); }},
        {"training data work rows", [this](const QString& e) { return Proc("sp_kv_rpt_EmployeeTrainingData", {"HQ", e, spid(), "ADD"}); }},
        {"courses attended", [](const QString& e) { return Proc("sp_kv_selTrainTran", {"HQ", e, "", "", "0", "", "COURSE"}); }},
        {"attendance of the days", [run](const QString& e) { return Proc("sp_kv_selTrainTran", {"HQ", e, "EXCEL01", run, "1", "", "EMP_DETAIL"}); }},
        {"attendance remark", [run](const QString& e) { return Proc("sp_kv_selTrainTran", {"HQ", e, "EXCEL01", run, "1", "", "REMARK"}); }},
        {"attendance write", [run](const QString& e) { return Proc("sp_kv_InsUpdDelTrainAtt", {"HQ", e, "EXCEL01", run, "1", "", "", "", "", "", "DEL"}); }},
        {"trainer ratings", [run](const QString& e) { return Proc("sp_kv_selTrainerResult", {"HQ", "EXCEL01", run, "1", e, "TR001", "Eng", "ID"}); }},
        {"trainer ratings write", [run](const QString& e) { return Proc("sp_kv_InsUpdDelTrainerResult", {"HQ", "EXCEL01", run, "1", e, "TR001", "", "", "", "DEL"}); }},
        {"training evaluation", [run](const QString& e) { return Proc("sp_kv_SelEmpTrainEvaluation", {"HQ", e, "EXCEL01", run, "1", "1", "0", "QUESTION"}); }},
        {"training evaluation write", [run](const QString& e) { return Proc("sp_kv_insUpdDelEmpTrainEvaluation", {"HQ", e, "EXCEL01", run, "1", "1", "", "", "", "DEL"}); }},
        {"internal trainer's details", [](const QString& e) { return Proc("sp_kv_selTrainer", {"HQ", e, "EMPDETAIL"}); }},
        {"internal trainer check", [](const QString& e) { return Proc("sp_kv_chkTrainer", {"HQ", e, "Someone", "EMP"}); }},
        {"internal trainer write", [](const QString& e) { return Proc("sp_kv_insUpdDelTrainerType", {"HQ", "TR999", "Someone", e, "INHOUSE", "ADD"}); }},
    };
    for (const Case& c : cases) {
        EXPECT_NE(StateOf(c.call(kInside)), "42501") << c.what << ": " << gLastError.toStdString();
        EXPECT_EQ(StateOf(c.call(kOutside)), "42501") << c.what;
    }

    // A report that reads the employees its work rows choose refuses one outside.
    struct Chosen {
        const char* what;
        Statement call;
    };
    const Chosen reports[] = {
        {"training hours", ProcColumns("kv_rpt_emptraindetail", {"HQ", spid(), "RPT"})},
        {"gap analysis", ProcColumns("kv_rpt_gapanalysis", {"HQ", spid(), "CURRENT"})},
        {"training data", ProcColumns("kv_rpt_employeetrainingdata", {"HQ", " ", spid(), "RPT"})},
    };
    for (const Chosen& r : reports) {
        choose({kInside});
        EXPECT_EQ(StateOf(r.call), "ok") << r.what << ": " << gLastError.toStdString();
        choose({kInside, kOutside});
        EXPECT_EQ(StateOf(r.call), "42501") << r.what;
    }

    // The attendance-by-course screen writes a batch's participants, whoever they are: its
    // task admits the one outside.
    QueryValue(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', 'onedept', '291')"));
    EXPECT_EQ(StateOf(Proc("sp_kv_InsUpdDelTrainAtt", {"HQ", kOutside, "EXCEL01", run, "1", "", "", "", "", "", "DEL"})), "ok")
        << gLastError.toStdString();
}

// Lists of employees leave out those whom the user's access value does not admit, and so do
// the report views read through the report rows; the administrator (access ALL) sees both.
TEST_F(OneDepartment, ListsAndReportViewsLeaveOutEmployeesOutsideTheUsersAccess)
{
    struct Case {
        const char* what;
        Statement call;
        QString onedept, admin;   // the employees of the two listed
    };
    const QString both = kOutside + u' ' + kInside;   // sorted
    auto cases = [&] {
        return std::vector<Case>{
            {"employee search", Proc("sp_qrz_selEmployee", {"HQ", "EmpID", "E", ""}), both, both},
            {"development transaction employees", Proc("sp_jy_SelRptDevTrans", {"SEL_AVAILABLEEMP", "HQ"}), both, both},
            {"training hours employees", Proc("sp_kv_SelRptEmpTrainDetail", {"HQ", spid(), "A"}), both, both},
            {"gap analysis employees", Proc("sp_kv_selGapAnalysisD", {"HQ", "A"}), kOutside, kOutside},
            {"training data employees", Proc("sp_kv_rpt_EmployeeTrainingData1", {"HQ", testdb::sessionUser(), "", "", "SELEMP"}), both, both},
            {"every employee's training records", ProcColumns("kv_rpt_trainingneeds2", {"HQ", ""}), both, both},
        };
    };
    for (const Case& c : cases()) {
        choose({kInside, kOutside});
        const QString expected = QString(c.onedept).remove(kOutside).trimmed();
        EXPECT_EQ(employeesIn(c.call), expected) << c.what;
    }
    ASSERT_EQ(logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    for (const Case& c : cases()) {
        choose({kInside, kOutside});
        EXPECT_EQ(employeesIn(c.call), c.admin) << c.what;
    }
    // The report views that name employees and that no template reads answer nobody, the
    // administrator included (the report reader's rule); those a template reads answer only the
    // employees this connection's work rows choose.
    for (const char* view : {"kv_rpt_training_hours", "kv_rpt_fundmember"})
        EXPECT_EQ(employeesIn(Sql(QStringLiteral("SELECT empid FROM sp_kv_rptRows(NULL::%1)").arg(QLatin1String(view)))),
                  "ERR:42501")
            << view;
}

// The demo clerk reads no other department's appraisal scores through the report work rows.
TEST_F(SharedRole, TheClerkCopiesNoOtherDepartmentsAppraisalIntoWorkRows)
{
    ASSERT_EQ(logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    const QString spid = QString::number(GetSpid());
    ASSERT_EQ(QueryValue(QStringLiteral("SELECT count(*) > 0 FROM kv_empcompetency WHERE regisno = 'HQ' AND empid = ?"),
                         {kOutside}),
              "1");
    EXPECT_EQ(StateOf(Proc("sp_kv_InsDelTempEmpComp", {"ADD", spid, "HQ", "2026", "H1", kOutside, "Eng"})), "42501");
    EXPECT_EQ(StateOf(Proc("sp_kv_InsDelTempEmpObj", {"ADD", spid, "HQ", "2026", "H1", kOutside, "Eng"})), "42501");
    EXPECT_EQ(StateOf(Sql("SELECT * FROM sp_kv_rptRows(NULL::kv_tempempcomp)")), "ok");
    EXPECT_EQ(ResultRowCount(), 0);
}

// The demo clerk can neither unlink the employee of another department's internal trainer nor
// delete the trainer: the server refuses both with the no-access refusal ("265" on the
// screens), and the trainer stays linked.
TEST_F(SharedRole, TheClerkKeepsHandsOffTheTrainerOfAnotherDepartmentsEmployee)
{
    ASSERT_EQ(logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    const QString stored = QStringLiteral("SELECT empid || '|' || providerid FROM kv_trainer WHERE regisno = 'HQ' AND trainerid = 'TR001'");
    ASSERT_EQ(QueryValue(stored), kOutside + QStringLiteral("|INHOUSE"));
    for (const char* mode : {"UPD", "DEL"}) {
        EXPECT_EQ(StateOf(Proc("sp_kv_insUpdDelTrainerType", {"HQ", "TR001", "Aminah binti Hassan", "", "SKILLS", mode})),
                  "42501")
            << mode;
        EXPECT_EQ(MeaningOfFailure(gLastState, gLastError).msgId, QStringLiteral("265")) << gLastError.toStdString();
    }
    EXPECT_EQ(QueryValue(stored), kOutside + QStringLiteral("|INHOUSE"));
}

// A connection keeps at most the limit of report work rows (lowered here from 500,000): a
// write beyond it is refused with a message, and the rows of an ended connection go with the
// next print of any workstation.
TEST_F(SharedRole, WorkRowsAreBoundedAndGoWithTheirConnection)
{
    // A user of the reports' tasks (the clerk holds none of them).
    ASSERT_EQ(logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    const QString spid = QString::number(GetSpid());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT maxrows FROM kv_work_rows_limit")), "500000");
    QueryValue(QStringLiteral("UPDATE kv_work_rows_limit SET maxrows = 5"));
    ASSERT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"DEL", "", spid})), "ok");
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"ADD", QStringLiteral("C%1").arg(i), spid})), "ok");
    EXPECT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"ADD", "C6", spid})), "54000");
    EXPECT_TRUE(gLastError.contains(QStringLiteral("more than 5 report rows"))) << gLastError.toStdString();
    EXPECT_EQ(MeaningOfFailure(QStringLiteral("54000"), gLastError, {}).kind, FailureKind::ServerText);
    // A copy of many rows at once is refused whole.
    EXPECT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"DEL", "", spid})), "ok");
    EXPECT_EQ(StateOf(Proc("sp_kv_InsDelTempTrainTrns", {"ADD", "HQ", "01/01/2000", "31/12/2030", "EXCEL01", "0", "99", spid})),
              "54000");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_temptraintrans WHERE reportid = ?::int"), {spid}), "0");
    QueryValue(QStringLiteral("UPDATE kv_work_rows_limit SET maxrows = 500000"));

    // Another workstation prints and goes away without deleting its rows.
    QStringList outputs;
    ASSERT_EQ(testdb::runConcurrently({QStringLiteral(
                                           "SELECT sp_kv_InsDelRptTempID('ADD', 'E0004', pg_backend_pid()::text);\n"
                                           "SELECT sp_kv_InsDelRptTempID('ADD', 'E0005', pg_backend_pid()::text);\n"
                                           "SELECT 'pid=' || pg_backend_pid();\n")},
                                      &outputs),
              QVector<int>{0});
    const QString gone = outputs.value(0).section(QStringLiteral("pid="), 1).section(u'\n', 0, 0).trimmed();
    ASSERT_FALSE(gone.isEmpty()) << outputs.value(0).toStdString();
    ASSERT_TRUE(testdb::waitUntilEnded(gone));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = ?::int"), {gone}), "2");
    // This workstation's next print removes them.
    ASSERT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"DEL", "", spid})), "ok");
    ASSERT_EQ(StateOf(Proc("sp_kv_InsDelRptTempID", {"ADD", "C1", spid})), "ok");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = ?::int"), {gone}), "0");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = ?::int"), {spid}), "1");
}
