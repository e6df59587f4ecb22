// The server decides who may do what: every client function runs the guard first, which
// admits a call only for a verified login of an enabled, unexpired user, and for most
// functions only when that user holds a task of a screen that makes the call (the rights
// map, kv_function_right).  Tried as a workstation user with psql would: a connection of
// the shared role of its own, through libpq.
#include "core/testing/roleconnection.h"
#include "core/testing/testdb.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <QRegularExpression>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr char kRefusal[] = "You are not allowed to do this";

using testdb::RoleConnection;
using Outcome = RoleConnection::Outcome;

class Guard : public DbTest {
protected:
    void SetUp() override
    {
        // A fresh copy of the demo database: no function a fixture of another test replaced.
        testdb::renew();
        testdb::useDemoData(true);
        DbTest::SetUp();
        testdb::useDemoData(false);
    }

    // Every client function of the catalogue: its name, its parameters' types, what it needs.
    struct Entry {
        QString name;
        QStringList types;
        QString needs;
    };
    static std::vector<Entry> catalogue()
    {
        std::vector<Entry> out;
        for (const QString& row : QueryRows(QStringLiteral(
                 "SELECT p.proname || '|' || coalesce(r.needs, '') || '|'"
                 "       || array_to_string(ARRAY(SELECT format_type(t, NULL) FROM unnest(p.proargtypes) t), ',')"
                 "  FROM pg_proc p LEFT JOIN kv_function_right r ON r.fname = lower(p.proname)"
                 " WHERE p.pronamespace = 'public'::regnamespace AND p.proname ~* '^(sp_|kv_rpt_)'"
                 " ORDER BY 1"))) {
            const QString types = row.section(u'|', 2);
            out.push_back({row.section(u'|', 0, 0), types.isEmpty() ? QStringList() : types.split(u','),
                           row.section(u'|', 1, 1)});
        }
        return out;
    }

    // A user with a "!" password (stored as typed) and the given tasks.
    static void addUser(const QString& id, const QStringList& tasks, const QString& access = QString())
    {
        QueryValue(QStringLiteral("INSERT INTO ox_users (userid, username, password, passwordkey, regisno, accessvalue)"
                                  " VALUES ($1, 'Guard test', '!secret', '0', 'HQ', $2)"),
                   {id, access});
        for (const QString& t : tasks)
            QueryValue(QStringLiteral("INSERT INTO ox_usertask (module, userid, taskcode) VALUES ('TRN', $1, $2)"), {id, t});
    }
    static void dropUser(const QString& id) { QueryValue(QStringLiteral("DELETE FROM ox_users WHERE userid = $1"), {id}); }
};

// The first column of each row a function of the screens answers (its rows are text arrays).
QStringList answers(RoleConnection& c, const QString& function, const QStringList& args = {})
{
    QStringList marks;
    for (int i = 1; i <= args.size(); ++i)
        marks << QStringLiteral("$%1").arg(i);
    return c.run(QStringLiteral("SELECT (r)[1] FROM %1(%2) r").arg(function, marks.join(u',')), args).rows;
}

bool refusedByGuard(const Outcome& o) { return o.state == QLatin1String("42501") && o.message.startsWith(kRefusal); }

// Runs `action` on a thread of its own and answers whether, meanwhile, the server process `pid`
// waited for a lock that the process `holder` holds.  Such a wait lasts until the holder's
// transaction ends or the functions' lock limit passes, so looks a few milliseconds apart see it.
bool waitedOn(const QString& pid, const QString& holder, const std::function<void()>& action)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        action();
        done = true;
    });
    bool waited = false;
    while (!done && !waited) {
        waited = QueryValue(QStringLiteral("SELECT ($2::integer = ANY (pg_blocking_pids($1::integer)))::text"), {pid, holder})
                 == QLatin1String("true");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    t.join();
    return waited;
}

} // namespace

// The map has a row for every sp_/kv_rpt_ function, each one the workstations may call runs
// the guard for its own name before anything else, and only those are executable by the
// shared role.
TEST_F(Guard, EveryClientFunctionIsMappedAndRunsTheGuardFirst)
{
    const QString role = qEnvironmentVariable("TRAINING_TEST_USER");
    EXPECT_EQ(QueryRows(QStringLiteral(
                  "SELECT p.oid::regprocedure::text FROM pg_proc p"
                  " WHERE p.pronamespace = 'public'::regnamespace AND p.proname ~* '^(sp_|kv_rpt_)'"
                  "   AND NOT EXISTS (SELECT 1 FROM kv_function_right r WHERE r.fname = lower(p.proname))")),
              QStringList());
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT r.fname FROM kv_function_right r"
                                       " WHERE NOT EXISTS (SELECT 1 FROM pg_proc p WHERE lower(p.proname) = r.fname"
                                       "                     AND p.pronamespace = 'public'::regnamespace)")),
              QStringList());
    // The body's first step: a plpgsql function's first declaration (after its compiler
    // option), a sql function's first statement.
    EXPECT_EQ(QueryRows(QStringLiteral(
                  "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang"
                  "  JOIN kv_function_right r ON r.fname = lower(p.proname) AND r.needs <> 'helper'"
                  " WHERE p.pronamespace = 'public'::regnamespace"
                  "   AND NOT CASE l.lanname"
                  "        WHEN 'plpgsql' THEN p.prosrc ~ ('^\\s*(#variable_conflict \\w+\\s*)?DECLARE kv_admitted boolean := kv_guard\\('''"
                  "                                        || r.fname || '''\\);')"
                  "        WHEN 'sql' THEN p.prosrc ~ ('^\\s*SELECT kv_guard\\(''' || r.fname || '''\\);')"
                  "        ELSE false END")),
              QStringList());
    EXPECT_EQ(QueryRows(QStringLiteral(
                  "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN kv_function_right r ON r.fname = lower(p.proname)"
                  " WHERE p.pronamespace = 'public'::regnamespace"
                  "   AND has_function_privilege($1::name, p.oid, 'EXECUTE') <> (r.needs <> 'helper')"),
                        {role}),
              QStringList());
}

// Over the whole catalogue, each function called with blank arguments: without a login only
// the open ones get past the guard; a user who holds no task gets past it only with the
// functions that need a login alone; the administrator is never stopped by it.
TEST_F(Guard, TheCatalogueAsNobodyAsAUserWithoutTasksAndAsTheAdministrator)
{
    addUser(QStringLiteral("guard_notask"), {});
    const std::vector<Entry> entries = catalogue();
    ASSERT_GT(entries.size(), 200u);
    RoleConnection nobody, notask, admin;
    ASSERT_EQ(notask.logIn(QStringLiteral("guard_notask"), QStringLiteral("!secret")), "");
    ASSERT_EQ(admin.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    int open = 0, login = 0, task = 0;
    for (const Entry& e : entries) {
        if (e.needs == QLatin1String("helper"))
            continue;
        SCOPED_TRACE(e.name.toStdString());
        const QStringList blank(e.types.size(), QString());
        const Outcome asNobody = nobody.call(e.name, blank, e.types);
        const Outcome withoutTasks = notask.call(e.name, blank, e.types);
        const Outcome asAdmin = admin.call(e.name, blank, e.types);
        EXPECT_EQ(refusedByGuard(asNobody), e.needs != QLatin1String("open")) << asNobody.message.toStdString();
        EXPECT_EQ(refusedByGuard(withoutTasks), e.needs == QLatin1String("task")) << withoutTasks.message.toStdString();
        EXPECT_FALSE(refusedByGuard(asAdmin)) << asAdmin.message.toStdString();
        (e.needs == QLatin1String("open") ? open : e.needs == QLatin1String("login") ? login : task)++;
    }
    EXPECT_GT(task, 180);
    EXPECT_GT(login, 10);
    EXPECT_LT(open, 12);
    dropUser(QStringLiteral("guard_notask"));
}

// Refused for want of a task: by the guard, or by the check of an action after it.
bool refusedForTask(const Outcome& o)
{
    return o.state == QLatin1String("42501") && o.message.contains(QLatin1String("holds no task of a screen that does it"));
}

// The actions of the functions whose actions belong to screens of different tasks (the rights
// map's comments), each with harmless arguments and the tasks that admit it.  Calls of a
// function of the map that are not listed here stand for its row.
struct ActionCase {
    const char* function;
    QStringList args;
    QStringList tasks;
    QStringList types = {};
};
const std::vector<ActionCase>& actionCases()
{
    static const std::vector<ActionCase> cases = {
        {"sp_kv_seltnatransaction", {"HQ", "", "", "2027", "", "YEAR", ""}, {"530", "TS06"}},
        {"sp_kv_seltnatransaction", {"HQ", "", "", "2027", "", "COURSE", ""}, {"530"}},
        {"sp_kv_seltnatransaction", {"HQ", "", "", "2027", "", "YEAR"}, {"530", "TS06"}},
        {"sp_kv_seltnatransaction", {"HQ", "", "", "2027", "", "EXPIRE"}, {"530"}},
        {"sp_kv_seltnatransaction", {"HQ", "", "", "2027", "", "NEEDS"}, {"530"}},
        {"sp_kv_seluserassignfinance", {"", "", "SELORG"}, {"524", "TS06"}},
        {"sp_kv_seluserassignfinance", {"", "", "SELUSER"}, {"524", "TS06"}},
        {"sp_kv_seluserassignfinance", {"clerk", "HQ", "SELDETAIL_S"}, {"524"}},
        {"sp_kv_insUpdDelTargetPosition", {"HQ", "E0004", "P01", "1", "", "01/01/2027", "", "ADD"}, {"274"}},
        {"sp_kv_insUpdDelTargetPosition", {"HQ", "E0004", "P01", "ADD"}, {"275"}},
        {"sp_kv_rptRows", {""}, {"287", "302"}, {"kv_rpt_fundobj"}},
        {"sp_kv_InsUpdDelGrpEmpCourse", {"HQ", "EXCEL01", "08/03/2027", "1", "E0008", "P", "UPD"}, {"289"}},
        {"sp_kv_InsUpdDelGrpEmpCourse", {"HQ", "EXCEL01", "08/03/2027", "1", "E0002", "", "DEL_EMP"}, {"289"}},
        {"sp_kv_Approve", {"HQ", "EXCEL01", "08/03/2027", "1", "E0001", "AN", "PROCESS"}, {"TS07"}},
        {"sp_kv_selTrainTran", {"HQ", "E0001", "EXCEL01", "03/11/2025", "1", "", "REMARK"}, {"290"}},
        {"sp_kv_selTrainTran", {"HQ", "E0001", "EXCEL01", "03/11/2025", "1", "", "EMP_DETAIL"}, {"290"}},
        {"sp_kv_selTrainTran", {"HQ", "", "EXCEL01", "03/11/2025", "1", "03/11/2025", "COURSE_DETAIL"}, {"291"}},
        {"sp_kv_selTrainTran", {"HQ", "", "EXCEL01", "03/11/2025", "1", "", "ATTDATE"}, {"291"}},
        {"sp_kv_selTrainTran", {"HQ", "", "EXCEL01", "03/11/2025", "1", "03/11/2025", "DAY_STORED"}, {"291"}},
        {"sp_kv_selTrainTran", {"HQ", "E0001", "EXCEL01", "03/11/2025", "1", "", "EMP_STORED"}, {"290"}},
        {"sp_kv_selTrainTran", {"HQ", "E0001", "", "", "0", "", "COURSE"}, {"290", "298"}},
        {"sp_kv_selTrainTran", {"HQ", "E0001", "EXCEL01", "03/11/2025", "0", "", "EMP_BATCH"}, {"290", "298"}},
        {"sp_kv_selTrainTran", {"HQ", "", "EXCEL01", "", "0", "", "COURSE_PERIOD"},
         {"287", "289", "291", "292", "296", "298", "302", "TS03"}},
    };
    return cases;
}

// Every function and action of the catalogue as the demo clerk and as a user of each single
// task: refused for want of a task exactly where the rights map (and, for the functions whose
// actions differ, the action's tasks) says, admitted everywhere else (any other outcome,
// errors of the blank arguments included).  Every call is rolled back.
TEST_F(Guard, EveryFunctionAndActionAsTheClerkAndAsAUserOfEachTask)
{
    QHash<QString, QStringList> tasksOf;
    for (const QString& row : QueryRows(QStringLiteral(
             "SELECT fname || '|' || array_to_string(tasks, ',') FROM kv_function_right WHERE needs = 'task'")))
        tasksOf.insert(row.section(u'|', 0, 0), row.section(u'|', 1).split(u','));
    QSet<QString> byAction;
    for (const ActionCase& a : actionCases())
        byAction.insert(QString::fromLatin1(a.function).toLower());
    // Every code the map or an action names is a task of the module, which the administrator holds.
    QSet<QString> used;
    for (const QStringList& t : std::as_const(tasksOf))
        used.unite(QSet<QString>(t.begin(), t.end()));
    const QStringList codes = QueryRows(QStringLiteral("SELECT taskcode FROM ox_tasks WHERE module = 'TRN' ORDER BY 1"));
    for (const QString& c : std::as_const(used)) {
        EXPECT_TRUE(codes.contains(c)) << c.toStdString();
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM ox_usertask WHERE userid = 'admin' AND module = 'TRN'"
                                            " AND taskcode = $1"), {c}), "1") << c.toStdString();
    }

    struct Holder {
        QString user, password;
        QStringList tasks;
    };
    std::vector<Holder> holders{{QStringLiteral("clerk"), QStringLiteral("clerk123"),
                                 QueryRows(QStringLiteral("SELECT taskcode FROM ox_usertask WHERE userid = 'clerk' AND module = 'TRN'"))}};
    for (const QString& c : codes) {
        const QString id = QStringLiteral("gt_") + c.toLower();
        addUser(id, {c});
        holders.push_back({id, QStringLiteral("!secret"), {c}});
    }
    const std::vector<Entry> entries = catalogue();
    auto holds = [](const QStringList& held, const QStringList& wanted) {
        for (const QString& t : held)
            if (wanted.contains(t))
                return true;
        return false;
    };
    int refusals = 0, admissions = 0;
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.user.toStdString());
        RoleConnection c;
        ASSERT_EQ(c.logIn(h.user, h.password), "");
        for (const Entry& e : entries) {
            const QString name = e.name.toLower();
            if (e.needs == QLatin1String("helper") || byAction.contains(name))
                continue;
            const Outcome o = c.call(e.name, QStringList(e.types.size(), QString()), e.types);
            const bool refuse = e.needs == QLatin1String("task") && !holds(h.tasks, tasksOf.value(name));
            EXPECT_EQ(refusedForTask(o), refuse) << e.name.toStdString() << ": " << o.message.toStdString();
            (refuse ? refusals : admissions)++;
        }
        for (const ActionCase& a : actionCases()) {
            const QString name = QString::fromLatin1(a.function);
            const Outcome o = c.call(name, a.args, a.types);
            const bool refuse = !holds(h.tasks, a.tasks);
            EXPECT_EQ(refusedForTask(o), refuse)
                << a.function << "(" << a.args.join(u',').toStdString() << "): " << o.message.toStdString();
        }
    }
    EXPECT_GT(refusals, 1000);
    EXPECT_GT(admissions, 1000);
    for (const Holder& h : holders)
        if (h.user != QLatin1String("clerk"))
            dropUser(h.user);
}

// The writes that a login once made outside its screens' tasks, with the arguments of real
// rows of the demo data: the clerk (courses, categories, certificates, providers, trainers)
// and a user holding only the approval task are refused; a user of the screen's own task does
// each of them.
TEST_F(Guard, WritesOutsideTheTasksOfTheScreensAreRefused)
{
    const QString run = QueryValue(QStringLiteral(
        "SELECT to_char(datestart, 'DD/MM/YYYY') FROM kv_courseschedule WHERE regisno = 'HQ' AND courseid = 'EXCEL01'"
        "   AND numbatch >= 2 AND EXISTS (SELECT 1 FROM kv_grpempcourse p WHERE p.regisno = 'HQ' AND p.courseid = 'EXCEL01'"
        "                                    AND p.datestart = kv_courseschedule.datestart AND p.batchid = 1)"
        " ORDER BY datestart DESC LIMIT 1"));
    ASSERT_FALSE(run.isEmpty());
    const QStringList rating = QueryValue(QStringLiteral(
        "SELECT concat_ws('|', regisno, courseid, to_char(datestart, 'DD/MM/YYYY'), batchid, empid, trainerid, evaluateid,"
        "                 levelcode) FROM kv_trainerresult ORDER BY 1 LIMIT 1")).split(u'|');
    ASSERT_EQ(rating.size(), 8);
    const QStringList line = QueryValue(QStringLiteral(
        "SELECT concat_ws('|', regisno, courseid, to_char(datestart, 'DD/MM/YYYY'), costtype) FROM kv_coursecost"
        " ORDER BY 1 LIMIT 1")).split(u'|');
    ASSERT_EQ(line.size(), 4);
    const QStringList breakdown = QueryValue(QStringLiteral(
        "SELECT concat_ws('|', regisno, courseid) FROM kv_coursecostbreakdown ORDER BY 1 LIMIT 1")).split(u'|');
    ASSERT_EQ(breakdown.size(), 2);
    const QString approved = QueryValue(QStringLiteral(
        "SELECT empid FROM kv_grpempcourse WHERE regisno = 'HQ' AND courseid = 'EXCEL01' AND batchid = 1"
        "   AND to_char(datestart, 'DD/MM/YYYY') = $1 AND status = 'AN' LIMIT 1"), {run});
    ASSERT_FALSE(approved.isEmpty());

    struct Case {
        const char* what;
        const char* function;
        QStringList args;
        QString rightful;   // the task of the screen that does it
    };
    const std::vector<Case> cases = {
        {"move a batch's participants to another batch", "sp_kv_updtransferemployee",
         {"HQ", "EXCEL01", run, "1", run, "", "2"}, "289"},
        {"rate a trainer in a participant's name", "sp_kv_InsUpdDelTrainerResult",
         {rating[0], rating[1], rating[2], rating[3], rating[4], rating[5], rating[6], rating[7], "", "UPD"}, "298"},
        {"change a run's cost line", "sp_kv_insUpdDelCostType", {line[0], line[1], line[2], line[3], "1.00", "UPD"}, "287"},
        {"delete a run's cost line", "sp_kv_insUpdDelCostType", {line[0], line[1], line[2], line[3], "", "DEL"}, "288"},
        {"change a course's cost breakdown", "sp_kv_insUpdDelCostType",
         {breakdown[0], breakdown[1], "1", "2", "3", "4", "5", "6", "7", "UPD"}, "287"},
        {"delete a course's cost breakdown", "sp_kv_insUpdDelCostType",
         {breakdown[0], breakdown[1], "", "", "", "", "", "", "", "DEL"}, "287"},
        {"add a document title", "sp_kv_insUpdDelDocTitleMain", {"HQ", "GUARD1", "Guard title", "", "1", "ADD"}, "524"},
        {"add a participant", "sp_kv_InsUpdDelGrpEmpCourse", {"HQ", "EXCEL01", run, "1", "E0008", "A", "UPD"}, "289"},
        {"remove an approved participant", "sp_kv_InsUpdDelGrpEmpCourse",
         {"HQ", "EXCEL01", run, "1", approved, "", "DEL_EMP"}, "289"},
    };
    addUser(QStringLiteral("guard_approver"), {QStringLiteral("TS07")});
    RoleConnection clerk, approver;
    ASSERT_EQ(clerk.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    ASSERT_EQ(approver.logIn(QStringLiteral("guard_approver"), QStringLiteral("!secret")), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString fn = QString::fromLatin1(c.function);
        EXPECT_TRUE(refusedForTask(clerk.call(fn, c.args)));
        EXPECT_TRUE(refusedForTask(approver.call(fn, c.args)));
        const QString id = QStringLiteral("guard_r") + c.rightful.toLower();
        // It sees every employee: the participants named here are of several departments.
        if (QueryValue(QStringLiteral("SELECT count(*) FROM ox_users WHERE userid = $1"), {id}) == QLatin1String("0"))
            addUser(id, {c.rightful}, QStringLiteral("ALL"));
        RoleConnection rightful;
        ASSERT_EQ(rightful.logIn(id, QStringLiteral("!secret")), "");
        const Outcome done = rightful.call(fn, c.args);
        EXPECT_EQ(done.state, "ok") << done.message.toStdString();
    }
    // The approval task still decides on pending participants.
    const QString pending = QueryValue(QStringLiteral(
        "SELECT empid FROM kv_grpempcourse WHERE regisno = 'HQ' AND courseid = 'EXCEL01' AND batchid = 1"
        "   AND to_char(datestart, 'DD/MM/YYYY') = $1 AND status = 'P' LIMIT 1"), {run});
    ASSERT_FALSE(pending.isEmpty());
    const Outcome decided = approver.call(QStringLiteral("sp_kv_Approve"), {"HQ", "EXCEL01", run, "1", pending, "AN", "PROCESS"});
    EXPECT_EQ(decided.state, "ok") << decided.message.toStdString();
}

// The report engine's reader answers a view only where a template reads it (to the tasks of
// the screens that print it): the views that only report functions read are refused even to
// the administrator, as any other relation.
TEST_F(Guard, TheReportReaderAnswersOnlyTheViewsOfTemplates)
{
    RoleConnection admin;
    ASSERT_EQ(admin.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    for (const char* view : {"kv_rpt_training_hours", "kv_rpt_fundmember", "kv_rpt_fundcost", "kv_employee_level"}) {
        const Outcome o = admin.call(QStringLiteral("sp_kv_rptRows"), {QString()}, {QString::fromLatin1(view)});
        EXPECT_EQ(o.state, "42501") << view;
        EXPECT_TRUE(o.message.contains(QLatin1String("is not a report view or work table"))) << view << ": " << o.message.toStdString();
    }
    EXPECT_EQ(admin.call(QStringLiteral("sp_kv_rptRows"), {QString()}, {QStringLiteral("kv_rpt_fundobj")}).state, "ok");
}

// The calls with which the holder of the shared password once changed data without a login,
// or a clerk (tasks 280 to 285 only) did what only other users' tasks allow: refused.
TEST_F(Guard, WritesOfOtherScreensAreRefusedWithoutALoginAndToTheClerk)
{
    struct Case {
        const char* function;
        QStringList args;
        bool clerkToo;   // refused to the clerk as well
    };
    const QString run = QStringLiteral("10/01/2027");
    const std::vector<Case> cases = {
        {"sp_kv_insdelupdtnaperiod", {"HQ", "2026", "01/01/2026", "31/12/2026", "0", "UPD"}, true},
        {"sp_kv_InsUpdDelGrpEmpCourse", {"HQ", "EXCEL01", run, "1", "E0008", "A", "UPD"}, true},
        {"sp_kv_Approve", {"HQ", "EXCEL01", run, "1", "E0001", "AN", "PROCESS"}, true},
        {"sp_kv_insUpdDelTrainingTransaction", {"HQ", "E0001", "LEAD01", "", "", "", "", "", "", "DEL"}, true},
        {"sp_kv_InsUpdDelCompetency", {"HQ", "E0001", "", "", "", "", "UPD"}, true},
        {"sp_kv_insUpdDelEmpPosition", {"HQ", "E0009", "", "", "", "ADD"}, true},
        {"sp_kv_insdeltnatransaction", {"HQ", "EXCEL01", "CC100", "2027", "E0009", "ADD"}, true},
        {"sp_kv_seltnatransaction", {"HQ", "E0009", "", "2027", "EMPID"}, true},
        {"sp_kv_selTrainingTransaction", {"HQ", "E0009", "ALL"}, true},
        {"sp_kv_insUpdDelPosition", {"HQ", "P99", "Guard position", "1", "", "ADD"}, true},
        {"sp_kv_insUpdDelCourseType2", {"HQ", "GUARD1", "Guard course", "MGMT", "10", "", "0", "ADD"}, false},
        {"sp_kv_insUpdDelTrainProType", {"HQ", "GUARDP"}, false},
        {"sp_kv_insupddeldoctitlemain", {"HQ", "GD", "Guard", "", "1", "ADD"}, true},
        {"sp_ox_selusers", {"", "ALL"}, true},
        {"sp_qrz_selEmployee", {"HQ", "ID", "E", ""}, false},
    };
    RoleConnection nobody, clerk;
    ASSERT_EQ(clerk.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const int arity = QueryValue(QStringLiteral("SELECT max(pronargs) FROM pg_proc WHERE lower(proname) = lower($1)"),
                                     {QString::fromLatin1(c.function)})
                              .toInt();
        QStringList args = c.args;
        while (args.size() < arity)
            args << QString();
        while (args.size() > arity)
            args.removeLast();
        EXPECT_TRUE(refusedByGuard(nobody.call(QString::fromLatin1(c.function), args)));
        EXPECT_EQ(refusedByGuard(clerk.call(QString::fromLatin1(c.function), args)), c.clerkToo);
    }
}

// A user who holds every task still works only on the employees its screens offer: those its
// access group shows (appraisal, positions, gap analysis, training records) and those of its
// own cost centres (training needs, budgets, the training data by cost centre).  "E" stands
// for the employee or cost centre of each call.
TEST_F(Guard, TaskHoldersReachOnlyTheEmployeesTheirScreensOffer)
{
    QStringList every;
    for (const QString& t : QueryRows(QStringLiteral("SELECT taskcode FROM ox_tasks WHERE module = 'TRN'")))
        every << t;
    addUser(QStringLiteral("guard_sales"), every, QStringLiteral("HQSALES"));   // sales and marketing
    QueryValue(QStringLiteral("INSERT INTO kv_userassignfinance (userid, regisno, costcode) VALUES ('guard_sales', 'HQ', 'CC200')"));
    RoleConnection sales;
    ASSERT_EQ(sales.logIn(QStringLiteral("guard_sales"), QStringLiteral("!secret")), "");

    struct Case {
        const char* function;
        QStringList args;
        QString outside, inside;   // what "E" becomes
    };
    const QString hr = QStringLiteral("E0001"), sale = QStringLiteral("E0004");
    const std::vector<Case> cases = {
        {"sp_kv_selTrainingTransaction", {"HQ", "E"}, hr, sale},
        {"sp_kv_insUpdDelTrainingTransaction", {"HQ", "E", "LEAD01", "01/02/2027", "03/02/2027", "", "", "ADD", ""}, hr, sale},
        {"sp_kv_selCompetency", {"HQ", "2026", "1", "E", "Eng", ""}, hr, sale},
        {"sp_kv_InsUpdDelCompetency", {"HQ", "2026", "1", "E", "", "", "", "", "", "", "", "UPD"}, hr, sale},
        {"sp_kv_selDevObjective", {"HQ", "2026", "1", "E", "", ""}, hr, sale},
        {"sp_kv_InsUpdDelObjective", {"HQ", "2026", "1", "E", "", "", "", "", "", "", "UPD"}, hr, sale},
        {"sp_kv_selEmpCompetencySub", {"HQ", "E", "2026", "A"}, hr, sale},
        {"sp_kv_insDelEmpCompetencySub", {"HQ", "E", "2026", "", "ADD"}, hr, sale},
        {"sp_kv_selEmpObjective", {"HQ", "E", "2026"}, hr, sale},
        {"sp_kv_insDelEmpObjective", {"HQ", "E", "2026", "", "", "", "", "", "ADD"}, hr, sale},
        {"sp_kv_selEmpPosition", {"HQ", "E", "", "EMPDETAIL"}, hr, sale},
        {"sp_kv_insUpdDelEmpPosition", {"HQ", "E", "P01", "1", "", "01/01/2027", "", "ADD"}, hr, sale},
        {"sp_kv_selTargetPosition", {"HQ", "E", "", "EMPDETAIL"}, hr, sale},
        {"sp_kv_insUpdDelTargetPosition", {"HQ", "E", "P01", "ADD"}, hr, sale},
        {"sp_kv_selGapAnalysis", {"HQ", "E", "", "", "", "EMPDETAIL"}, hr, sale},
        {"sp_kv_InsDelGapAnalysis", {"HQ", "E", "P01", "", "", "", "", "", "ADD", "CURRENT"}, hr, sale},
        {"sp_kv_seltnatransaction", {"HQ", "E", "EXCEL01", "2027", "guard_sales", "EMPID", ""}, "CC100", "CC200"},
        {"sp_kv_seltnatransaction2", {"HQ", "E", "EXCEL01", "2027", "guard_sales", "empid"}, "CC100", "CC200"},
        {"sp_kv_selbudgetamount", {"HQ", "E", "2027"}, "CC100", "CC200"},
        {"kv_rpt_employeetrainingdata_cc", {"HQ", "E", "2026", QString::number(sales.pid()), " ", "RPT"}, "CC100", "CC200"},
    };
    auto refusedHere = [](const Outcome& o) {
        return o.state == QLatin1String("42501")
               && (o.message.contains(QLatin1String("access group")) || o.message.contains(QLatin1String("not one of yours")));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const int arity = QueryValue(QStringLiteral("SELECT count(*) FROM pg_proc WHERE lower(proname) = lower($1) AND pronargs = $2"),
                                     {QString::fromLatin1(c.function), QString::number(c.args.size())})
                              .toInt();
        EXPECT_EQ(arity, 1) << "no function of " << c.args.size() << " arguments";
        if (arity != 1)
            continue;
        QStringList outside = c.args, inside = c.args;
        outside.replaceInStrings(QRegularExpression(QStringLiteral("^E$")), c.outside);
        inside.replaceInStrings(QRegularExpression(QStringLiteral("^E$")), c.inside);
        const Outcome out = sales.call(QString::fromLatin1(c.function), outside);
        EXPECT_TRUE(refusedHere(out)) << qPrintable(out.state + u' ' + out.message);
        const Outcome in = sales.call(QString::fromLatin1(c.function), inside);
        EXPECT_FALSE(refusedHere(in)) << qPrintable(in.state + u' ' + in.message);
    }
}

// A user disabled or expired while logged in is refused from the next call on; a user whose
// tasks are taken away loses the screens' functions at once.
TEST_F(Guard, AUsersOpenSessionFollowsTheUser)
{
    addUser(QStringLiteral("guard_later"), {QStringLiteral("282")});
    RoleConnection c;
    ASSERT_EQ(c.logIn(QStringLiteral("guard_later"), QStringLiteral("!secret")), "");
    const QStringList courseRead{QStringLiteral("HQ"), QStringLiteral("<ALL>"), QStringLiteral("ALL")};
    EXPECT_EQ(c.call(QStringLiteral("sp_kv_selCourse"), courseRead).state, "ok");
    const QStringList organisations{QStringLiteral("ALL"), QString(), QString()};
    const QStringList courseCheck{QStringLiteral("HQ"), QStringLiteral("NEW1"), QStringLiteral("New"), QStringLiteral("ADD")};
    EXPECT_EQ(c.call(QStringLiteral("sp_kv_chkcourse"), courseCheck).state, "ok");

    QueryValue(QStringLiteral("DELETE FROM ox_usertask WHERE userid = 'guard_later'"));
    EXPECT_TRUE(refusedByGuard(c.call(QStringLiteral("sp_kv_chkcourse"), courseCheck)));
    EXPECT_TRUE(refusedByGuard(c.call(QStringLiteral("sp_kv_selCourse"), courseRead)));
    EXPECT_EQ(c.call(QStringLiteral("sp_ox_selOrganisation"), organisations).state, "ok");   // a login alone reads it

    QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '1' WHERE userid = 'guard_later'"));
    Outcome o = c.call(QStringLiteral("sp_ox_selOrganisation"), organisations);
    EXPECT_TRUE(refusedByGuard(o));
    EXPECT_TRUE(o.message.contains(QLatin1String("disabled"))) << o.message.toStdString();

    QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '0', expirydate = current_date - 1 WHERE userid = 'guard_later'"));
    o = c.call(QStringLiteral("sp_ox_selOrganisation"), organisations);
    EXPECT_TRUE(refusedByGuard(o));
    EXPECT_TRUE(o.message.contains(QLatin1String("expired"))) << o.message.toStdString();
    dropUser(QStringLiteral("guard_later"));
}

// The sequence that counts a typed user id's attempts: the user's own, or the slot of an id
// that is no user (kv_login_count), as SQL of the id $1.
const QString kCountOf = QStringLiteral(
    "coalesce((SELECT format('kv_login_user_%s', l.seqno) FROM kv_login_user l WHERE l.userid = $1::citext),"
    "         format('kv_login_slot_%s', lpad(kv_login_slot_of($1)::text, 3, '0')))::regclass");

// The count of a typed user id's attempts that reached a comparison of the password in its
// present window or hold (kv_login_count), read as the owner.
QString comparisons(const QString& id)
{
    return QueryValue(QStringLiteral("SELECT coalesce(pg_sequence_last_value(%1), 0) & 255").arg(kCountOf), {id});
}

// Moves a typed user id's window and hold ten minutes back, as if they had passed.
void letTheHoldPass(const QString& id)
{
    QueryValue(QStringLiteral("SELECT setval(%1, ((2^40)::bigint + floor(extract(epoch FROM kv_login_clock()))::bigint - 600) << 8 | 5)")
                   .arg(kCountOf),
               {id});
}

// Attempts of one user id slow its guessing at the server: after five that reached the password
// the id is held and the right password is refused like a wrong one, in one statement and
// across connections alike; known and unknown ids are treated the same; the hold ends by
// itself; a right password gives its count back, so a rightful user is never held.
TEST_F(Guard, GuessingIsSlowedPerUserId)
{
    addUser(QStringLiteral("guard_guess"), {QStringLiteral("282")});
    {
        // A rightful user logs in many times in a row.
        RoleConnection c;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(c.logIn(QStringLiteral("guard_guess"), QStringLiteral("!secret")), "");
        EXPECT_EQ(comparisons(QStringLiteral("guard_guess")), "0");
    }
    {
        // One statement: five wrong guesses, then the right password, in one go.
        RoleConnection c;
        const Outcome o = c.run(QStringLiteral(
            "SELECT string_agg((SELECT (r)[1] FROM sp_ox_chkLogin('guard_guess', g) r), ',' ORDER BY n)"
            "  FROM unnest(ARRAY['!a', '!b', '!c', '!d', '!e', '!secret']) WITH ORDINALITY AS t(g, n)"));
        ASSERT_EQ(o.state, "ok") << o.message.toStdString();
        EXPECT_EQ(o.rows.value(0), "204,204,204,204,204,204");
    }
    EXPECT_EQ(comparisons(QStringLiteral("guard_guess")), "5");
    // Another connection: still held, the right password refused.
    RoleConnection other;
    EXPECT_EQ(other.logIn(QStringLiteral("guard_guess"), QStringLiteral("!secret")), "204");
    // When the hold has passed, the right password logs in and the count starts again.
    letTheHoldPass(QStringLiteral("guard_guess"));
    EXPECT_EQ(other.logIn(QStringLiteral("guard_guess"), QStringLiteral("!secret")), "");
    EXPECT_EQ(comparisons(QStringLiteral("guard_guess")), "0");

    // Several connections, one wrong guess each: the count is the id's, and an unknown id is
    // counted and held like a known one.
    for (const QString& id : {QStringLiteral("guard_guess"), QStringLiteral("guard_nobody")}) {
        for (int i = 0; i < 5; ++i) {
            RoleConnection c;
            EXPECT_EQ(c.logIn(id, QStringLiteral("!wrong")), "204");
        }
        EXPECT_EQ(comparisons(id), "5");
    }
    RoleConnection last;
    EXPECT_EQ(last.logIn(QStringLiteral("guard_guess"), QStringLiteral("!secret")), "204");
    dropUser(QStringLiteral("guard_guess"));
}

// Nothing the caller does takes an attempt back or tells a right password from a wrong one: a
// statement time-out or a cancel in the wait before the comparison ends the call before
// anything is looked at, and a count once made stays through a time-out, a cancel and a
// rolled-back transaction.  Guesses from several connections at once, each in a transaction
// it rolls back, under time-outs around the wait and cancelled from another connection: no
// more than five reach the password, and then the right one is refused.  How many of the
// racing guesses beat their time-outs depends on the machine; what is checked does not.
TEST_F(Guard, NoCallerUndoesTheLoginLimit)
{
    const QString target = QStringLiteral("guard_target");
    addUser(target, {QStringLiteral("282")});
    {
        // Cancelled in the wait: the same answer for the right and a wrong password, nothing counted.
        RoleConnection c;
        c.run(QStringLiteral("SET statement_timeout = '100ms'"));
        EXPECT_EQ(c.logIn(target, QStringLiteral("!secret")), "ERR:57014");
        EXPECT_EQ(c.logIn(target, QStringLiteral("!wrong")), "ERR:57014");
        EXPECT_EQ(c.logIn(QStringLiteral("guard_nobody"), QStringLiteral("!wrong")), "ERR:57014");
        EXPECT_EQ(comparisons(target), "0");
    }
    constexpr int kConnections = 4, kGuesses = 6;
    const char* timeouts[] = {"5ms", "240ms", "255ms", "270ms", "300ms", "0"};
    std::vector<std::thread> workers;
    std::vector<QStringList> seen(kConnections);
    for (int w = 0; w < kConnections; ++w) {
        workers.emplace_back([w, &seen, &timeouts, &target] {
            RoleConnection c;
            for (int g = 0; g < kGuesses; ++g) {
                c.run(QStringLiteral("SET statement_timeout = '%1'").arg(QLatin1String(timeouts[(w + g) % kGuesses])));
                c.run(QStringLiteral("BEGIN"));
                seen[size_t(w)] << c.logIn(target, QStringLiteral("!guess%1_%2").arg(w).arg(g));
                c.run(QStringLiteral("ROLLBACK"));
            }
        });
    }
    // Meanwhile one more connection has its guesses cancelled from another one around the end
    // of the wait.
    {
        RoleConnection victim, canceller;
        const QString pid = QString::number(victim.pid());
        for (int g = 0; g < kGuesses; ++g) {
            std::thread cancel([&canceller, &pid, g] {
                std::this_thread::sleep_for(std::chrono::milliseconds(245 + 5 * g));
                canceller.run(QStringLiteral("SELECT pg_cancel_backend($1::integer)"), {pid});
            });
            victim.run(QStringLiteral("BEGIN"));
            victim.logIn(target, QStringLiteral("!cancelled%1").arg(g));
            victim.run(QStringLiteral("ROLLBACK"));
            cancel.join();
        }
    }
    for (std::thread& t : workers)
        t.join();
    int answered = 0;
    for (int w = 0; w < kConnections; ++w)
        for (int g = 0; g < kGuesses; ++g) {
            const QString timeout = QLatin1String(timeouts[(w + g) % kGuesses]);
            const QString a = seen[size_t(w)].value(g);
            SCOPED_TRACE(timeout.toStdString());
            if (timeout == QLatin1String("0"))
                EXPECT_EQ(a, "204");        // no time-out: answered, as a wrong password
            else if (timeout == QLatin1String("5ms"))
                EXPECT_EQ(a, "ERR:57014");  // ended in the wait, whatever the machine's speed
            else
                EXPECT_TRUE(a == QLatin1String("204") || a == QLatin1String("ERR:57014")) << a.toStdString();
            answered += a == QLatin1String("204");
        }
    // No more than five reached the password, and no rollback took back a guess that was
    // answered: each was counted, or found the id already held.
    const int counted = comparisons(target).toInt();
    EXPECT_LE(counted, 5);
    EXPECT_GE(counted, std::min(answered, 5));
    // Plain guesses until the id is held: each refused, the count never past five.
    RoleConnection guesser;
    for (int g = 0; comparisons(target) != QLatin1String("5"); ++g) {
        ASSERT_LT(g, 5) << "five guesses did not hold the id";
        EXPECT_EQ(guesser.logIn(target, QStringLiteral("!plain%1").arg(g)), "204");
        EXPECT_LE(comparisons(target).toInt(), 5);
    }
    RoleConnection rightful;
    EXPECT_EQ(rightful.logIn(target, QStringLiteral("!secret")), "204");
    EXPECT_EQ(comparisons(target), "5");
    letTheHoldPass(target);
    EXPECT_EQ(rightful.logIn(target, QStringLiteral("!secret")), "");
    dropUser(target);
}

// A hold falls only on the id guessed.  256 ids that are no user, one for each slot of the
// shared counts (found by the shared role in one statement), guessed five times each on many
// connections at once: every user still logs in, and a user added later too.  Five guesses at
// a user's id hold that user alone.  A user deleted and made again starts with no hold; one
// renamed keeps its count.
TEST_F(Guard, GuessesHoldOnlyTheIdGuessed)
{
    RoleConnection finder;
    const QStringList ids = finder.run(QStringLiteral(
        "SELECT DISTINCT ON (hashtext(lower(x)) & 255) x FROM (SELECT 'nobody' || g AS x FROM generate_series(1, 5000) g) t"
        " ORDER BY hashtext(lower(x)) & 255, x")).rows;
    ASSERT_EQ(ids.size(), 256);
    constexpr int kConnections = 32;
    std::vector<std::thread> workers;
    std::vector<QStringList> seen(kConnections);
    for (int w = 0; w < kConnections; ++w)
        workers.emplace_back([w, &ids, &seen] {
            RoleConnection c;
            for (int i = w; i < ids.size(); i += kConnections) {
                const Outcome o = c.run(QStringLiteral(
                    "SELECT string_agg((SELECT (r)[1] FROM sp_ox_chkLogin($1, g) r), ',')"
                    "  FROM unnest(ARRAY['!a', '!b', '!c', '!d', '!e']) g"), {ids[i]});
                seen[size_t(w)] << (o.state == QLatin1String("ok") ? o.rows.value(0) : o.state);
            }
        });
    for (std::thread& t : workers)
        t.join();
    for (const QStringList& answers : seen)
        for (const QString& a : answers)
            EXPECT_EQ(a, "204,204,204,204,204");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM generate_series(0, 255) i"
                                        " WHERE pg_sequence_last_value(format('kv_login_slot_%s', lpad(i::text, 3, '0'))::regclass) & 255 = 5")),
              "256");   // every slot is held
    addUser(QStringLiteral("guard_new"), {QStringLiteral("282")});
    RoleConnection c;
    EXPECT_EQ(c.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    EXPECT_EQ(c.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    EXPECT_EQ(c.logIn(QStringLiteral("guard_new"), QStringLiteral("!secret")), "");

    // Five guesses at a user hold that user, and nobody else.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.logIn(QStringLiteral("GUARD_NEW"), QStringLiteral("!wrong%1").arg(i)), "204");
    EXPECT_EQ(c.logIn(QStringLiteral("guard_new"), QStringLiteral("!secret")), "204");
    EXPECT_EQ(c.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    // Renamed, it keeps its count; its old id made again as a new user is not held.
    QueryValue(QStringLiteral("UPDATE ox_users SET userid = 'guard_renamed' WHERE userid = 'guard_new'"));
    EXPECT_EQ(comparisons(QStringLiteral("guard_renamed")), "5");
    addUser(QStringLiteral("guard_new"), {QStringLiteral("282")});
    EXPECT_EQ(c.logIn(QStringLiteral("guard_new"), QStringLiteral("!secret")), "");
    // Deleted and made again: its count starts afresh (a freed count is given to the next user).
    dropUser(QStringLiteral("guard_renamed"));
    addUser(QStringLiteral("guard_renamed"), {QStringLiteral("282")});
    EXPECT_EQ(comparisons(QStringLiteral("guard_renamed")), "0");
    EXPECT_EQ(c.logIn(QStringLiteral("guard_renamed"), QStringLiteral("!secret")), "");
    // Every user has a count of its own.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM ox_users u"
                                        " WHERE NOT EXISTS (SELECT 1 FROM kv_login_user l WHERE l.userid = u.userid)")),
              "0");
    dropUser(QStringLiteral("guard_new"));
    dropUser(QStringLiteral("guard_renamed"));
}

// The login limits keep counting on any date the server can have: past 2038-01-19 (2^31
// seconds after 1970), in the year 9999 and at the end of the server's dates.  The clock
// of the limits is replaced in this test's copy of the database.
TEST_F(Guard, TheLoginLimitsHoldOnAnyDate)
{
    addUser(QStringLiteral("guard_later"), {QStringLiteral("282")});
    auto setClock = [](const QString& at) {
        testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION kv_login_clock() RETURNS timestamptz LANGUAGE sql VOLATILE"
                                    " AS $$ SELECT '%1'::timestamptz $$").arg(at));
    };
    struct Moment {
        const char* at;
        const char* dayBefore;
        const char* tenMinutesOn;
    };
    for (const Moment& m : {Moment{"2038-01-19 03:14:08+00", "2038-01-18 03:14:08+00", "2038-01-19 03:24:08+00"},
                            Moment{"2106-02-07 06:28:16+00", "2106-02-06 06:28:16+00", "2106-02-07 06:38:16+00"},
                            Moment{"9999-12-31 23:00:00+00", "9999-12-30 23:00:00+00", "9999-12-31 23:10:00+00"},
                            Moment{"294276-12-31 23:00:00+00", "294276-12-30 23:00:00+00", "294276-12-31 23:10:00+00"}}) {
        SCOPED_TRACE(m.at);
        setClock(QLatin1String(m.at));
        RoleConnection c;
        EXPECT_EQ(c.logIn(QStringLiteral("guard_later"), QStringLiteral("!secret")), "");
        for (const QString& id : {QStringLiteral("guard_later"), QStringLiteral("guard_nobody")}) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(c.logIn(id, QStringLiteral("!wrong")), "204");
            EXPECT_EQ(comparisons(id), "5");
            // The hold began at the clock's time.
            EXPECT_EQ(QueryValue(QStringLiteral("SELECT ((pg_sequence_last_value(%1) >> 8) - (2^40)::bigint"
                                                "        = floor(extract(epoch FROM kv_login_clock())))::text").arg(kCountOf),
                                 {id}),
                      "true");
        }
        EXPECT_EQ(c.logIn(QStringLiteral("guard_later"), QStringLiteral("!secret")), "204");
        // A clock set back during the hold does not end it: it runs on from the new time.
        setClock(QLatin1String(m.dayBefore));
        EXPECT_EQ(c.logIn(QStringLiteral("guard_later"), QStringLiteral("!secret")), "204");
        EXPECT_EQ(c.logIn(QStringLiteral("guard_nobody"), QStringLiteral("!wrong")), "204");
        EXPECT_EQ(comparisons(QStringLiteral("guard_nobody")), "5");
        setClock(QLatin1String(m.tenMinutesOn));   // the hold has passed
        EXPECT_EQ(c.logIn(QStringLiteral("guard_later"), QStringLiteral("!secret")), "");
        EXPECT_EQ(comparisons(QStringLiteral("guard_later")), "0");
    }
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION kv_login_clock() RETURNS timestamptz LANGUAGE sql VOLATILE"
                                " AS $$ SELECT clock_timestamp() $$"));
    dropUser(QStringLiteral("guard_later"));
}

// No lock that a caller takes or keeps stops another user: the shared role takes no advisory
// lock; a login waits on nothing another transaction holds; a save waits on another
// connection's lock at most a few seconds and then fails with 55P03 (the "903" message),
// whatever lock_timeout the caller set.
TEST_F(Guard, NoLockOfACallerStopsAnotherUser)
{
    RoleConnection holder, admin;
    for (const char* call : {"pg_advisory_lock(hashtext('kv_login:admin'))", "pg_try_advisory_lock(1)",
                             "pg_advisory_xact_lock(1)", "pg_try_advisory_xact_lock_shared(1)",
                             "pg_advisory_lock_shared(1, 2)"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(holder.run(QStringLiteral("SELECT %1").arg(QLatin1String(call))).state, "42501");
    }
    // A clerk's login, and then a save's lock, inside a transaction left open.
    const QString holderPid = QString::number(holder.pid());
    holder.run(QStringLiteral("BEGIN"));
    ASSERT_EQ(holder.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    QString answer = QStringLiteral("none");
    EXPECT_FALSE(waitedOn(QString::number(admin.pid()), holderPid,
                          [&] { answer = admin.logIn(QStringLiteral("admin"), QStringLiteral("admin123")); }));
    EXPECT_EQ(answer, "");
    holder.run(QStringLiteral("COMMIT"));
    holder.run(QStringLiteral("BEGIN"));
    const QStringList save{QStringLiteral("HQ"), QStringLiteral("PROF"), QStringLiteral("Professional"),
                           QStringLiteral("1"), QStringLiteral("UPD")};
    const QString update = QStringLiteral("SELECT sp_kv_insUpdDelCertType($1, $2, $3, $4, $5)");
    ASSERT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_certtype WHERE regisno = 'HQ' AND certid = 'PROF'")), "1");
    ASSERT_EQ(holder.run(update, save).state, "ok");
    admin.run(QStringLiteral("SET lock_timeout = 0"));
    QElapsedTimer timer;
    timer.start();
    const Outcome waited = admin.run(update, save);
    EXPECT_EQ(waited.state, "55P03") << waited.message.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
    holder.run(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(admin.run(update, save).state, "ok");
    // Another login inside an open transaction, logins of others go on.
    holder.run(QStringLiteral("BEGIN"));
    ASSERT_EQ(holder.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    RoleConnection clerk;
    answer = QStringLiteral("none");
    EXPECT_FALSE(waitedOn(QString::number(clerk.pid()), holderPid,
                          [&] { answer = clerk.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")); }));
    EXPECT_EQ(answer, "");
    holder.run(QStringLiteral("ROLLBACK"));
}

// A login held open in a transaction, with no idle time-out, stops nobody: the rows its
// sweep deleted stay locked until it ends, and another workstation's print, login and
// password change go on without waiting on them (each would otherwise fail with 55P03 after
// its five seconds); the login held open ends with the password change all the same.
TEST_F(Guard, ALoginHeldOpenStopsNoPrintNorPasswordChange)
{
    addUser(QStringLiteral("guard_open"), {QStringLiteral("282")});
    RoleConnection holder;
    ASSERT_EQ(holder.logIn(QStringLiteral("guard_open"), QStringLiteral("!secret")), "");
    QString gonePid;
    {
        // A workstation prints and is gone, leaving its work rows.
        RoleConnection gone;
        ASSERT_EQ(gone.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
        gonePid = QString::number(gone.pid());
        ASSERT_EQ(gone.run(QStringLiteral("SELECT sp_kv_InsDelRptTempID('ADD', 'E0001', $1)"), {gonePid}).state, "ok");
    }
    ASSERT_TRUE(testdb::waitUntilEnded(gonePid));
    holder.run(QStringLiteral("BEGIN"));
    holder.run(QStringLiteral("SET idle_in_transaction_session_timeout = 0"));
    ASSERT_EQ(holder.logIn(QStringLiteral("guard_open"), QStringLiteral("!secret")), "");
    ASSERT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = $1::integer"), {gonePid}), "1");

    RoleConnection printer, changer;
    ASSERT_EQ(printer.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    const QString printerPid = QString::number(printer.pid());
    Outcome o = printer.run(QStringLiteral("SELECT sp_kv_InsDelRptTempID('ADD', 'E0001', $1)"), {printerPid});
    EXPECT_EQ(o.state, "ok") << o.message.toStdString();
    ASSERT_EQ(changer.logIn(QStringLiteral("guard_open"), QStringLiteral("!secret")), "");
    o = changer.run(QStringLiteral("SELECT sp_ox_updPassword('guard_open', '!secret', '!newer', '0')"));
    EXPECT_EQ(o.state, "ok") << o.message.toStdString();
    EXPECT_EQ(answers(changer, QStringLiteral("sp_ox_chkSession")), QStringList{""});
    // Nor does a change of the held user's cost-centre rights, which locks the user's row.
    o = printer.run(QStringLiteral("SELECT sp_kv_insdeluserassignfinance('guard_open', 'HQ', '', 'DEL')"));
    EXPECT_EQ(o.state, "ok") << o.message.toStdString();

    holder.run(QStringLiteral("COMMIT"));
    // The login made before the change has ended, though the change could not delete its row.
    EXPECT_EQ(answers(holder, QStringLiteral("sp_ox_chkSession")), QStringList{"204"});
    EXPECT_TRUE(refusedByGuard(holder.call(QStringLiteral("sp_ox_selOrganisation"), {"ALL", "", ""})));
    EXPECT_EQ(answers(changer, QStringLiteral("sp_ox_chkSession")), QStringList{""});
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = $1::integer"), {gonePid}), "0");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = $1::integer"), {printerPid}), "1");
    dropUser(QStringLiteral("guard_open"));
}

// The caller's settings decide nothing: a login expired yesterday stays refused and one that
// expires today stays admitted, whatever time zone or date style the session sets and however
// long it keeps a transaction open.
TEST_F(Guard, ExpiryGoesByTheServersDate)
{
    addUser(QStringLiteral("guard_lapsed"), {QStringLiteral("282")});
    addUser(QStringLiteral("guard_today"), {QStringLiteral("282")});
    QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() - 1 WHERE userid = 'guard_lapsed'"));
    QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() WHERE userid = 'guard_today'"));
    const QStringList courseRead{QStringLiteral("HQ"), QStringLiteral("<ALL>"), QStringLiteral("ALL")};
    for (const char* zone : {"UTC+167", "UTC-167", "Pacific/Kiritimati", "Etc/GMT+12"}) {
        SCOPED_TRACE(zone);
        RoleConnection lapsed, today;
        for (RoleConnection* c : {&lapsed, &today}) {
            c->run(QStringLiteral("SET TimeZone = '%1'").arg(QLatin1String(zone)));
            c->run(QStringLiteral("SET DateStyle = 'SQL, MDY'"));
        }
        EXPECT_EQ(lapsed.logIn(QStringLiteral("guard_lapsed"), QStringLiteral("!secret")), "203");
        EXPECT_EQ(today.logIn(QStringLiteral("guard_today"), QStringLiteral("!secret")), "");
        EXPECT_EQ(answers(today, QStringLiteral("sp_ox_chkSession")), QStringList{""});
        EXPECT_EQ(today.call(QStringLiteral("sp_kv_selCourse"), courseRead).state, "ok");
        EXPECT_EQ(answers(today, QStringLiteral("sp_ox_chkExpiryDateUsers"), {QStringLiteral("guard_today")}),
                  QStringList{"0"});
        // A login that expires while logged in is refused at once, in any zone.
        QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() - 1 WHERE userid = 'guard_today'"));
        EXPECT_TRUE(refusedByGuard(today.call(QStringLiteral("sp_kv_selCourse"), courseRead)));
        EXPECT_EQ(answers(today, QStringLiteral("sp_ox_chkSession")), QStringList{"203"});
        QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() WHERE userid = 'guard_today'"));
    }
    // Nor does a transaction that keeps the snapshot of before a user was disabled.
    RoleConnection kept;
    ASSERT_EQ(kept.logIn(QStringLiteral("guard_today"), QStringLiteral("!secret")), "");
    kept.run(QStringLiteral("SET default_transaction_isolation = 'repeatable read'"));
    EXPECT_TRUE(refusedByGuard(kept.call(QStringLiteral("sp_kv_selCourse"), courseRead)));
    kept.run(QStringLiteral("RESET default_transaction_isolation"));
    EXPECT_EQ(kept.call(QStringLiteral("sp_kv_selCourse"), courseRead).state, "ok");
    dropUser(QStringLiteral("guard_lapsed"));
    dropUser(QStringLiteral("guard_today"));
}

// A login's token takes it over to a new connection only while the login stands: not after the
// user's password changed (the connection that changed it keeps its login), not after the user
// was disabled and enabled again, and not once the window after its connection ended has
// passed.  Ended logins go without waiting for a login.
TEST_F(Guard, TokensEndWithTheLogin)
{
    addUser(QStringLiteral("guard_tok"), {QStringLiteral("282")});
    const QStringList courseRead{QStringLiteral("HQ"), QStringLiteral("<ALL>"), QStringLiteral("ALL")};
    auto tokenOf = [](RoleConnection& c) {
        const Outcome o = c.run(QStringLiteral("SELECT (r)[3] FROM sp_ox_chkLogin('guard_tok', '!secret') r"));
        return o.rows.value(0);
    };
    auto resume = [](const QString& token) {
        RoleConnection fresh;
        return fresh.run(QStringLiteral("SELECT (r)[1] FROM sp_ox_resumeLogin($1) r"), {token}).rows;
    };
    {
        // Within the window the token resumes, also once its connection has ended.
        QString token;
        {
            RoleConnection c;
            token = tokenOf(c);
        }
        EXPECT_EQ(resume(token), QStringList{"guard_tok"});
    }
    {
        // A password change on another connection: that one keeps its login, the other token ends.
        RoleConnection first, changer;
        const QString token = tokenOf(first);
        ASSERT_FALSE(tokenOf(changer).isEmpty());
        ASSERT_EQ(changer.run(QStringLiteral("SELECT sp_ox_updPassword('guard_tok', '!secret', '!newer', '0')")).state, "ok");
        EXPECT_EQ(changer.call(QStringLiteral("sp_kv_selCourse"), courseRead).state, "ok");
        EXPECT_TRUE(refusedByGuard(first.call(QStringLiteral("sp_kv_selCourse"), courseRead)));
        EXPECT_EQ(resume(token), QStringList());
        QueryValue(QStringLiteral("UPDATE ox_users SET password = '!secret' WHERE userid = 'guard_tok'"));
    }
    {
        // Disabled: refused, and told why; enabled again: the earlier login does not come back.
        RoleConnection c;
        const QString token = tokenOf(c);
        QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '1' WHERE userid = 'guard_tok'"));
        EXPECT_EQ(answers(c, QStringLiteral("sp_ox_chkSession")), QStringList{"205"});
        QueryValue(QStringLiteral("UPDATE ox_users SET disabled = '0' WHERE userid = 'guard_tok'"));
        EXPECT_TRUE(refusedByGuard(c.call(QStringLiteral("sp_kv_selCourse"), courseRead)));
        EXPECT_EQ(resume(token), QStringList());
        // The same for a login that expired and was given a later date.
        const QString again = tokenOf(c);
        QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() - 1 WHERE userid = 'guard_tok'"));
        QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() + 30 WHERE userid = 'guard_tok'"));
        EXPECT_EQ(resume(again), QStringList());
    }
    {
        // The window: connections that ended and were last seen open eleven minutes ago.
        auto rowsOf = [](const QString& token) {
            return QueryValue(QStringLiteral("SELECT count(*) FROM kv_session"
                                             " WHERE tokenhash = encode(sha256(convert_to($1, 'UTF8')), 'hex')"),
                              {token});
        };
        QString late, other, latePid, otherPid;
        {
            RoleConnection a, b;
            late = tokenOf(a);
            other = tokenOf(b);
            latePid = QString::number(a.pid());
            otherPid = QString::number(b.pid());
        }
        ASSERT_TRUE(testdb::waitUntilEnded(latePid));
        ASSERT_TRUE(testdb::waitUntilEnded(otherPid));
        RoleConnection keep;
        const QString fresh = tokenOf(keep);
        for (const QString& t : {late, other})
            QueryValue(QStringLiteral("UPDATE kv_session SET seenat = clock_timestamp() - interval '11 minutes'"
                                      " WHERE tokenhash = encode(sha256(convert_to($1, 'UTF8')), 'hex')"),
                       {t});
        EXPECT_EQ(resume(late), QStringList());
        EXPECT_EQ(rowsOf(late), "0");
        EXPECT_EQ(rowsOf(other), "1");
        // Any take-over (or login) clears every ended login past its window.
        EXPECT_EQ(resume(fresh), QStringList{"guard_tok"});
        EXPECT_EQ(rowsOf(other), "0");
        EXPECT_EQ(resume(other), QStringList());
    }
    dropUser(QStringLiteral("guard_tok"));
}

// What a login learns of others: the expiry answer names only the logged-in user (any other
// id, known or not, answers as an unknown one), and the outcome of a save's transaction
// (committed, aborted or in progress) is told only to the user whose save it was.
TEST_F(Guard, ALoginLearnsNothingOfOthers)
{
    RoleConnection admin, clerk;
    ASSERT_EQ(admin.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    ASSERT_EQ(clerk.logIn(QStringLiteral("clerk"), QStringLiteral("clerk123")), "");
    QueryValue(QStringLiteral("UPDATE ox_users SET expirydate = kv_today() - 3 WHERE userid = 'lapsed'"));
    for (const char* id : {"admin", "lapsed", "nobody"})
        EXPECT_EQ(answers(clerk, QStringLiteral("sp_ox_chkExpiryDateUsers"), {QLatin1String(id)}), QStringList{"1"}) << id;
    EXPECT_EQ(answers(clerk, QStringLiteral("sp_ox_chkExpiryDateUsers"), {QStringLiteral("CLERK")}), QStringList{"0"});

    admin.run(QStringLiteral("BEGIN"));
    const QString xid = admin.run(QStringLiteral("SELECT (r)[1] FROM sp_ox_xactStatus('') r")).rows.value(0);
    ASSERT_FALSE(xid.isEmpty());
    admin.run(QStringLiteral("COMMIT"));
    const QString ownerXid = QueryValue(QStringLiteral("SELECT pg_current_xact_id()::text"));
    auto status = [](RoleConnection& c, const QString& x) {
        return c.run(QStringLiteral("SELECT (r)[1] FROM sp_ox_xactStatus($1) r"), {x}).rows.value(0);
    };
    EXPECT_EQ(status(admin, xid), "committed");
    EXPECT_EQ(status(clerk, xid), "");
    EXPECT_EQ(status(admin, ownerXid), "");
    admin.run(QStringLiteral("BEGIN"));
    const QString aborted = admin.run(QStringLiteral("SELECT (r)[1] FROM sp_ox_xactStatus('') r")).rows.value(0);
    admin.run(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(status(admin, aborted), "aborted");

    // A transaction in progress on another connection: told only to its own user, and only
    // with the id that user was answered.
    RoleConnection admin2;
    ASSERT_EQ(admin2.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    admin.run(QStringLiteral("BEGIN"));
    const QString open = admin.run(QStringLiteral("SELECT (r)[1] FROM sp_ox_xactStatus('') r")).rows.value(0);
    const QString bare = open.section(u'.', 0, 0);
    ASSERT_EQ(bare, admin.run(QStringLiteral("SELECT pg_current_xact_id()::text")).rows.value(0));
    for (const QString& asked : {bare, open, bare + QStringLiteral(".00"), bare + QStringLiteral(".") + QString(32, u'0')})
        EXPECT_EQ(status(clerk, asked), "") << asked.toStdString();
    for (const QString& asked : {bare, bare + QStringLiteral(".") + QString(32, u'0')})
        EXPECT_EQ(status(admin2, asked), "") << asked.toStdString();
    EXPECT_EQ(status(admin2, open), "in progress");
    admin.run(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(status(admin2, open), "aborted");
    EXPECT_EQ(status(clerk, open), "");

    // A login's saves leave no row behind that it could pile up.
    for (int i = 0; i < 50; ++i) {
        admin.run(QStringLiteral("BEGIN"));
        admin.run(QStringLiteral("SELECT sp_ox_xactStatus('')"));
        admin.run(QStringLiteral("COMMIT"));
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_xact_owner")), "0");
}

// Report work rows are the connection's own: another connection's are neither read nor
// deleted, none can be written without a login, and those of ended connections go at the
// next login.
TEST_F(Guard, ReportWorkRowsAreTheConnectionsOwn)
{
    RoleConnection mine, theirs;
    ASSERT_EQ(mine.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    ASSERT_EQ(theirs.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    const QString theirPid = QString::number(theirs.pid());
    ASSERT_EQ(theirs.run(QStringLiteral("SELECT sp_kv_InsDelRptTempID('ADD', 'E0001', $1)"), {theirPid}).state, "ok");

    EXPECT_EQ(mine.run(QStringLiteral("SELECT * FROM sp_kv_selRptTempEmployee('HQ', $1)"), {theirPid}).state, "42501");
    EXPECT_EQ(mine.run(QStringLiteral("SELECT sp_kv_InsDelRptTempID('DEL', '', $1)"), {theirPid}).state, "42501");
    EXPECT_EQ(mine.run(QStringLiteral("SELECT * FROM kv_rpt_gapanalysis('HQ', $1, 'CURRENT')"), {theirPid}).state, "42501");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = $1::integer"), {theirPid}), "1");

    RoleConnection nobody;
    const QString nobodyPid = QString::number(nobody.pid());
    EXPECT_TRUE(refusedByGuard(nobody.call(QStringLiteral("sp_kv_InsDelRptTempID"), {"ADD", "E0001", nobodyPid})));

    // Rows of a connection that has ended (and any left under a reused process number) go at
    // the next login.
    QueryValue(QStringLiteral("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('E0001', 0)"));
    ASSERT_EQ(mine.logIn(QStringLiteral("admin"), QStringLiteral("admin123")), "");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = 0")), "0");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_rpttempid WHERE reportid = $1::integer"), {theirPid}), "1");
}

// The shared role's rights outside the functions: no large object, no setting of its own
// kept over a load, and a function the owner adds later executable by nobody.
TEST_F(Guard, TheRoleCannotStoreLargeObjectsAndNewFunctionsAreClosed)
{
    RoleConnection c;
    EXPECT_EQ(c.run(QStringLiteral("SELECT lo_create(0)")).state, "42501");
    EXPECT_EQ(c.run(QStringLiteral("SELECT lo_from_bytea(0, 'x')")).state, "42501");
    QueryValue(QStringLiteral("CREATE FUNCTION guard_later_made() RETURNS int LANGUAGE sql AS 'SELECT 1'"));
    EXPECT_EQ(c.run(QStringLiteral("SELECT guard_later_made()")).state, "42501");
    QueryValue(QStringLiteral("DROP FUNCTION guard_later_made()"));
}
