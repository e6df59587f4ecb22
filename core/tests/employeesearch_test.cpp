// The employee search within the user's access scope, and the employee-access checks.
#include "core/employeesearch.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/tests/userfixture.h"
#include "core/ui/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Two organisations share the id E001 and the department code D1, so the tests can check that the
// organisation limits results. E100's name holds a literal '%'. "limited" may work only on ORG1's
// D1, and "boss" has no access group.
class EmployeeSearch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QueryValue(QStringLiteral("INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG1', 'First'), ('ORG2', 'Second') ON CONFLICT DO NOTHING"));
        QueryValue(QStringLiteral("INSERT INTO yv_department (regisno, deptcode, deptname) VALUES "
                                  "('ORG1', 'D1', 'Sales'), ('ORG1', 'D2', 'Plant'), ('ORG2', 'D1', 'Sales') ON CONFLICT DO NOTHING"));
        QueryValue(QStringLiteral(
            "INSERT INTO yv_employee (regisno, empid, empname, deptcode) VALUES "
            "('ORG1', 'E001', 'Adam Smith', 'D1'), ('ORG1', 'E002', 'Adam Jones', 'D2'), "
            "('ORG1', 'E010', 'Betty Adams', 'D1'), ('ORG1', 'E100', 'Carl 50% Lee', 'D2'), "
            "('ORG2', 'E001', 'Other Org', 'D1') ON CONFLICT DO NOTHING"));
        QueryValue(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('GRP1', 'ORG1', 'D1') ON CONFLICT DO NOTHING"));
        fixture::addUser(fixture::User{QStringLiteral("limited"), QStringLiteral("pw"), QStringLiteral("5"),
                                       QStringLiteral("0"), {}, QStringLiteral("GRP1")});
        fixture::addUser(fixture::User{QStringLiteral("boss"), QStringLiteral("pw")});
        // Counts activations of the id list, to check that a search chooses its first row exactly
        // once.
        QObject::connect(&ids, &QComboBox::activated, [this](int) { ++chosen; });
    }

    // Returns the item texts in list order.
    QStringList items(const QComboBox& c)
    {
        QStringList l;
        for (int i = 0; i < c.count(); ++i)
            l << c.itemText(i);
        return l;
    }

    QComboBox ids, names;
    int chosen = 0;
};

} // namespace

TEST_F(EmployeeSearch, FindsByIdOrNameWithinTheAccessScope)
{
    struct Case {
        const char* what;
        QString org, mode, text, access;
        QStringList ids;
        QStringList names;
    };
    // Modes as the cases use them: EmpID is an id prefix, EmpName1 a name prefix ordered by name,
    // EmpName2 a name that contains the text, and EmpID2 an id that contains it. Text is trimmed
    // and matched without regard to case. For example, "10" contained in an id matches E010 and
    // E100, and "adams" in a name matches only Betty Adams.
    const Case cases[] = {
        {"id prefix", "ORG1", "EmpID", "E00", "ALL", {"E001", "E002"}, {"Adam Smith", "Adam Jones"}},
        {"id prefix with blanks, other case", "ORG1", "EmpID", "  e00  ", "ALL", {"E001", "E002"}, {"Adam Smith", "Adam Jones"}},
        {"name prefix, by name", "ORG1", "EmpName1", "adam", "ALL", {"E002", "E001"}, {"Adam Jones", "Adam Smith"}},
        {"name prefix within a group", "ORG1", "EmpName1", "adam", "GRP1", {"E001"}, {"Adam Smith"}},
        {"id prefix within a group", "ORG1", "EmpID", "E", "GRP1", {"E001", "E010"}, {"Adam Smith", "Betty Adams"}},
        {"name containing", "ORG1", "EmpName2", "adams", "ALL", {"E010"}, {"Betty Adams"}},
        {"id containing", "ORG1", "EmpID2", "10", "ALL", {"E010", "E100"}, {"Betty Adams", "Carl 50% Lee"}},
        {"a typed % is literal", "ORG1", "EmpName1", "%", "ALL", {}, {}},
        {"a typed % inside the text", "ORG1", "EmpName1", "Carl 50%", "ALL", {"E100"}, {"Carl 50% Lee"}},
        {"other organisation", "ORG2", "EmpID", "E001", "ALL", {"E001"}, {"Other Org"}},
        {"unknown access value", "ORG1", "EmpID", "E", "NOGROUP", {}, {}},
        {"text with a double quote", "ORG1", "EmpName1", "a\"b", "ALL", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stale item in each list shows that the search empties both lists before filling them.
        ids.addItem("stale");
        names.addItem("stale");
        chosen = 0;
        gUserAccess = c.access;
        SearchEmployee(c.org, &ids, &names, c.mode, c.text);
        EXPECT_EQ(items(ids), c.ids);
        EXPECT_EQ(items(names), c.names);
        EXPECT_EQ(gFound, !c.ids.isEmpty());
        // A hit leaves row 0 current with exactly one activation; a miss leaves no current row and
        // no activation.
        EXPECT_EQ(ids.currentIndex(), c.ids.isEmpty() ? -1 : 0);
        EXPECT_EQ(chosen, c.ids.isEmpty() ? 0 : 1);
    }
    // Without the message flag, no case showed a message, not even the empty results.
    EXPECT_TRUE(ui->shown.isEmpty());
}

TEST_F(EmployeeSearch, TheMessageFlagReportsNothingFound)
{
    gUserAccess = QStringLiteral("ALL");
    ui->expectMessage("201");
    // With the trailing flag set, a miss shows 201; the following hit adds no message, so only one
    // is shown.
    SearchEmployee("ORG1", &ids, &names, "EmpID", "ZZZ", 1);
    ui->verify();
    SearchEmployee("ORG1", &ids, &names, "EmpID", "E001", 1);
    EXPECT_EQ(ui->shown.size(), 1);
}

TEST_F(EmployeeSearch, AnotherModeOpensTheQueryScreen)
{
    gUserAccess = QStringLiteral("ALL");
    // The modal handler stands in for the user: it types "smith", searches, expects the one row
    // for Adam Smith and confirms with OK.
    ui->expectModal([](QDialog* d) {
        auto* query = qobject_cast<frmSrcEmp*>(d);
        EXPECT_NE(query, nullptr);
        query->txtEmpName->setText("smith");
        query->cmdSearch->click();
        EXPECT_EQ(query->grdEmployee->dataRowCount(), 1);
        query->cmdOK->click();
        return d->result();
    });
    SearchEmployee("ORG1", &ids, &names, "Query", "");
    EXPECT_EQ(items(ids), QStringList{"E001"});
    EXPECT_EQ(items(names), QStringList{"Adam Smith"});
    // The row picked in the query screen fills both lists and is chosen once.
    EXPECT_EQ(chosen, 1);
}

TEST_F(EmployeeSearch, AccessChecksAnswerARowWhenTheUserMayNotWorkOnTheEmployee)
{
    struct Case {
        QString user, org, emp;
        bool refused;
    };
    // A returned row means refused. " e010 " is trimmed and matched without case. ORG2 is refused
    // for "limited" because GRP1 covers only ORG1. E999 is refused even for "boss" because no such
    // employee exists.
    const Case cases[] = {
        {"limited", "ORG1", "E001", false}, {"limited", "ORG1", " e010 ", false},
        {"limited", "ORG1", "E002", true},  {"limited", "ORG2", "E001", true},
        {"boss", "ORG1", "E002", false},    {"boss", "ORG1", "E999", true},
        {"nobody", "ORG1", "E001", true},
    };
    testdb::followLoginState(false);
    // Both procedures must give the same answer for every case.
    for (const char* check : {"sp_ox_chkUserEmpGroup", "sp_wn_chkUserAccessibility"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(check) + " " + c.user.toStdString() + " " + c.emp.toStdString());
            // The check answers for the logged-in user; "nobody" has no row and so no login,
            // and the server refuses the call itself.
            if (c.user == QLatin1String("nobody")) {
                testdb::setSessionUser(QString());
                EXPECT_FALSE(ExecSQLQuiet(Proc(check, {c.org, c.user, c.emp})));
                // 42501 is PostgreSQL's insufficient_privilege state, raised because the session
                // has no user.
                EXPECT_EQ(gLastState, "42501");
                continue;
            }
            testdb::setSessionUser(c.user);
            ASSERT_TRUE(ExecSQL(Proc(check, {c.org, c.user, c.emp})));
            // Fetching sets gFound, which reports whether the check returned a row.
            FetchRow();
            EXPECT_EQ(gFound, c.refused);
        }
}

// The search reads the caller's access once; it admits exactly the employees the access rule
// admits one by one, for every kind of access value.
TEST_F(EmployeeSearch, AdmitsWhatTheAccessRuleAdmitsForEveryAccessValue)
{
    // GRPSTAR uses '*' as its department, GRP2 lists D1 and a lower-case 'd2', and GRPO2 covers
    // only ORG2.
    QueryValue(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES "
                              "('GRPSTAR', 'ORG1', '*'), ('GRP2', 'ORG1', 'D1'), ('GRP2', 'ORG1', 'd2'), "
                              "('GRPO2', 'ORG2', 'D1') ON CONFLICT DO NOTHING"));
    const QStringList accesses = {"ALL", "all", "GRP1", "grp1", "GRPSTAR", "GRP2", "GRPO2", "NOGROUP", ""};
    // The search uses the access of the logged-in user: one user per access value.
    const auto search = [](const QString& org, const QString& access) {
        // An empty access value maps to the user "acc_none", so every access value has its own
        // user name.
        gUserID = QStringLiteral("acc_") + (access.isEmpty() ? QStringLiteral("none") : access);
        gUserAccess = access;
        QStringList ids;
        // Each row is '|'-separated and its first field is the id. The ids are sorted and
        // comma-joined so they compare with the ordered string_agg below.
        for (const QString& row : FunctionRows(QStringLiteral("sp_qrz_selEmployee"), {org, "EmpID", "E", access}))
            ids << row.section(u'|', 0, 0);
        ids.sort();
        return ids.join(u',');
    };
    for (const QString& org : {QStringLiteral("ORG1"), QStringLiteral("ORG2")}) {
        for (const QString& access : accesses) {
            SCOPED_TRACE((org + u' ' + access).toStdString());
            const QString found = search(org, access);
            // The expected set is built by applying kv_access_admits to each employee row.
            // coalesce turns "no rows" into "", so it equals an empty join.
            const QString admitted = QueryValue(QStringLiteral(
                "SELECT coalesce(string_agg(empid::text, ',' ORDER BY empid::text), '') FROM yv_employee "
                "WHERE regisno = '%1' AND empid::text LIKE 'E%' AND kv_access_admits('%2', regisno, deptcode)")
                                                    .arg(org, access));
            EXPECT_EQ(found, admitted);
        }
    }
    // GRP2 admits all four ORG1 employees: E001 and E010 through D1, and E002 and E100 through
    // 'd2', so the department code matches D2 regardless of case.
    EXPECT_EQ(search(QStringLiteral("ORG1"), QStringLiteral("GRP2")), "E001,E002,E010,E100");
}
