// The training record table and its procedures: the key, the dates, the write modes, the
// provider by name or by code, and the candidate employees within the user's access.
#include "core/testing/sharedrole.h"
#include "attendance/tests/recordsfixture.h"

namespace {

const QString kWrite = QStringLiteral("sp_kv_insUpdDelTrainingTransaction");

using RecordsDb = RecordsFixture;

// The stored key matches written keys without regard to letter case, a trailing space or the date
// separator. This holds both in the check procedure and in the table's primary key. Only a
// different start date makes a second key for the same employee and course.
TEST_F(RecordsDb, TheKeyIsRefusedByTheCheckAndByTheTable)
{
    // This is the record every later write in this test collides with: employee E1, course C1,
    // starting 01/03/2024.
    AddRecord(QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024"));
    // The check answers a row for the key in any case and with any separator, none for another start.
    EXPECT_EQ(Rows("sp_kv_chkTrainingTransaction", {kOrg, QStringLiteral("e1 "), QStringLiteral("c1"),
                                                    QStringLiteral("1-3-2024")}).size(), 1);
    EXPECT_TRUE(Rows("sp_kv_chkTrainingTransaction", {kOrg, QStringLiteral("E1"), QStringLiteral("C1"),
                                                      QStringLiteral("02/03/2024")}).isEmpty());
    // A workstation that raced past the check is stopped by the primary key.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainingTransaction",
                      Write(QStringLiteral("e1"), QStringLiteral("C1"), QStringLiteral("01/03/2024"),
                            QStringLiteral("05/03/2024"), QStringLiteral("Alpha Training"), QStringLiteral("ADD"))));
    // 23505 is PostgreSQL's unique_violation. The write gives "e1" in lower case and the same
    // start, so it reaches the stored E1/C1/01/03/2024 key.
    EXPECT_EQ(gLastState, "23505");
    // The message names the primary key constraint, which shows that the table refused the row and
    // the procedure did not.
    EXPECT_TRUE(gLastError.contains(QStringLiteral("kv_trainingtransaction_pkey")));
    // The same employee and course starting one day later make a new key, so it is stored beside
    // the first. The end date equal to the start is also accepted here.
    AddRecord(QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("02/03/2024"), QStringLiteral("02/03/2024"));
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(RecordsDb, TheEndMayEqualTheStartButNotLieBeforeIt)
{
    // An end date equal to the start is accepted. This record also gives the direct UPDATE below a
    // row to violate the rule on.
    AddRecord(QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("10/05/2024"), QStringLiteral("10/05/2024"));
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainingTransaction",
                      Write(QStringLiteral("E1"), QStringLiteral("C2"), QStringLiteral("10/05/2024"),
                            QStringLiteral("09/05/2024"), QStringLiteral("Alpha Training"), QStringLiteral("ADD"))));
    // 22023 is PostgreSQL's invalid_parameter_value, raised by the write procedure when the end
    // date 09/05 lies before the start date 10/05.
    EXPECT_EQ(gLastState, "22023");
    // The table holds the rule too.
    EXPECT_EQ(testdb::ownerState(QStringLiteral("UPDATE kv_trainingtransaction SET dateend = datestart - 1")), "23514");
    // The provider given by name ("Alpha Training") is stored as its code P1, with an empty
    // reference no. The refused write and the refused update left this single row unchanged.
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("E1|C1|10/05/2024|10/05/2024|P1|")});
}

TEST_F(RecordsDb, ModesWriteByNameOrByCodeAndAnyOtherModeRaises)
{
    // The cases run in order against one table, so each case sees the rows left by the accepted
    // cases before it. For example, the first DEL removes the row that the UPD case just rewrote,
    // and the second DEL then finds nothing and raises P0002.
    struct Case {
        QString mode, provider, start, ref, state;   // state "" = accepted
        QStringList stored;                          // the table afterwards
    };
    const QString a = QStringLiteral("01/02/2024");
    const QString b = QStringLiteral("05/02/2024");
    const QString ra = QStringLiteral("E1|C1|01/02/2024|10/02/2024|");
    const QString rb = QStringLiteral("E1|C1|05/02/2024|10/02/2024|");
    const QList<Case> cases = {
        {"ADD", kQuoted, a, "R-1", "", {ra + "P2|R-1"}},
        {"add", "P1", b, "R-2", "", {ra + "P2|R-1", rb + "P1|R-2"}},
        // the small "add" takes a code, "ADD" a name: a name or a code in the wrong mode is unknown
        {"add", "Alpha Training", "07/02/2024", "", "P0002", {}},
        {"ADD", "P1", "07/02/2024", "", "P0002", {}},
        {"UPD", "alpha training", a, "R-9", "", {ra + "P1|R-9", rb + "P1|R-2"}},
        // a delete names the record by its key alone: a changed reference no does not matter
        {"DEL", "", a, "changed", "", {rb + "P1|R-2"}},
        {"DEL", "", a, "", "P0002", {}},
        {"UPD", "Alpha Training", a, "", "P0002", {}},
        {"", "Alpha Training", a, "", "22023", {}},
        {"XYZ", "Alpha Training", a, "", "22023", {}},
    };
    // This holds the table as the last accepted case left it. A refused case keeps it as it was,
    // which is why refused cases list no rows of their own.
    QStringList expected;
    for (const Case& c : cases) {
        // A delete passes no end date, since it names the record by employee, course and start
        // alone.
        const bool del = c.mode == "DEL";
        const bool ok = Call("sp_kv_insUpdDelTrainingTransaction",
                             Write(QStringLiteral("E1"), QStringLiteral("C1"), c.start,
                                   del ? QString() : QStringLiteral("10/02/2024"), c.provider, c.mode, c.ref));
        // This label, made of the mode and the provider, identifies the failing case in the
        // assertion messages.
        const std::string what = (c.mode + u' ' + c.provider).toStdString();
        EXPECT_EQ(ok, c.state.isEmpty()) << what << ": " << gLastError.toStdString();
        if (ok)
            expected = c.stored;
        else
            EXPECT_EQ(gLastState, c.state) << what;
        EXPECT_EQ(Stored(), expected) << what;
    }
}

// Each unknown value raises P0002, PostgreSQL's no_data_found. This covers an employee, a course,
// a provider name under "ADD", a provider code under "add", and an empty employee. None of these
// writes stores a row.
TEST_F(RecordsDb, UnknownEmployeeCourseOrProviderIsRefused)
{
    struct Case {
        QString emp, course, provider, mode;
    };
    const QList<Case> cases = {
        {"E9", "C1", "Alpha Training", "ADD"},
        {"E1", "C9", "Alpha Training", "ADD"},
        {"E1", "C1", "Nobody Ltd", "ADD"},
        {"E1", "C1", "P9", "add"},
        {"", "C1", "P1", "add"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Call("sp_kv_insUpdDelTrainingTransaction",
                          Write(c.emp, c.course, QStringLiteral("01/01/2024"), QStringLiteral("01/01/2024"),
                                c.provider, c.mode)));
        EXPECT_EQ(gLastState, "P0002") << c.emp.toStdString() << c.course.toStdString() << c.provider.toStdString();
    }
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(RecordsDb, ListShowsTheRecordsOfOneEmployeeByStartThenCourse)
{
    // This reference contains an apostrophe and must come back intact in the list.
    AddRecord(QStringLiteral("E1"), QStringLiteral("C2"), QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024"),
              QStringLiteral("R'2"));
    AddRecord(QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"));
    AddRecord(QStringLiteral("E1"), QStringLiteral("C2"), QStringLiteral("01/01/2023"), QStringLiteral("01/01/2023"));
    AddRecord(QStringLiteral("E2"), QStringLiteral("C1"), QStringLiteral("01/01/2020"), QStringLiteral("01/01/2020"));
    // The listed course column is the description and the course id joined by nine spaces.
    const QString c1 = QStringLiteral("Safety         C1");
    const QString c2 = QStringLiteral("Leadership         C2");
    // The employee id is matched regardless of case ("e1"). E2's record is left out. The rows come
    // by start date, then by course, so the 2023 record leads and C1 precedes C2 on 01/03/2024.
    EXPECT_EQ(Rows("sp_kv_selTrainingTransaction", {kOrg, QStringLiteral("e1")}),
              (QStringList{"E1|" + c2 + "||01/01/2023|01/01/2023|Alpha Training||",
                           "E1|" + c1 + "||01/03/2024|01/03/2024|Alpha Training||",
                           "E1|" + c2 + "|R'2|01/03/2024|02/03/2024|Alpha Training||"}));
    // While a record names them, the course and the provider are in use.
    EXPECT_EQ(Rows("sp_kv_chkcourse", {kOrg, QStringLiteral("C2"), QString(), QStringLiteral("DEL")}).size(), 1);
    // In "DEL" mode, each check answers a row while a stored record refers to the course or the
    // provider.
    EXPECT_EQ(Rows("sp_kv_chkTrainProvider", {kOrg, QStringLiteral("P1"), QString(), QStringLiteral("DEL")}).size(), 1);
}

TEST_F(RecordsDb, CandidatesAreTheActiveEmployeesTheUserMayWorkOn)
{
    // The list is the logged-in user's; another user's is refused.
    testdb::followLoginState(false);
    // The lambda sets the session user and then asks for that same user's list, so both arguments
    // agree.
    const auto candidates = [](const char* user) {
        testdb::setSessionUser(QString::fromLatin1(user));
        return Rows("sp_kv_rpt_EmployeeTrainingData1",
                    {kOrg, QString::fromLatin1(user), QString(), QStringLiteral("C1"), QStringLiteral("SELEMP")});
    };
    // E4 is left out because its status is 'R' and not 'A'. "hr" has access value ALL, so all
    // three active employees appear.
    EXPECT_EQ(candidates("hr"), (QStringList{"E1         Ann", "E2         Bob", "E3         Cid"}));
    // "CLERK" in upper case still finds the user "clerk". Its access group covers only department
    // D1, so E3 of D2 is left out.
    EXPECT_EQ(candidates("CLERK"), (QStringList{"E1         Ann", "E2         Bob"}));
    // The session user is still CLERK from the line above, so naming a different user is refused
    // with 42501, PostgreSQL's insufficient_privilege.
    EXPECT_FALSE(Call("sp_kv_rpt_EmployeeTrainingData1", {kOrg, QStringLiteral("stranger"), QString(),
                                                          QStringLiteral("C1"), QStringLiteral("SELEMP")}));
    EXPECT_EQ(gLastState, "42501");
    // A mode other than "SELEMP" raises 22023, invalid_parameter_value.
    EXPECT_FALSE(Call("sp_kv_rpt_EmployeeTrainingData1", {kOrg, QStringLiteral("hr"), QString(), QStringLiteral("C1"),
                                                          QStringLiteral("ALL")}));
    EXPECT_EQ(gLastState, "22023");
}

} // namespace
