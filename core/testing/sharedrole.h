#pragma once
// The client connects as the workstations' shared role, which may only execute functions.
// QueryValue and QueryRows (core/testing/testdb.h) therefore run on an owner's connection of
// the harness, for fixtures and assertions on tables.
//
// The server's logged-in user of the client's connection follows the test's login state:
// before a statement, when gUserID or gUserAccess changed (or a fixture wrote through the
// owner's connection), the owner's connection makes gUserID (or "tester" while it is blank)
// the connection's user, adding that user with gUserAccess when the table lacks it, giving it every task, and keeping
// the access of a user it added equal to gUserAccess.  testdb::connect() turns this on; a test
// of the login itself turns it off and logs in as the program does.
#include <QString>
#include <QStringList>

namespace testdb {

void followLoginState(bool on);
// The user the harness binds holds every task of the module, as the administrator does
// (granted at the bind); a test of the menu rights keeps the tasks as its fixture stored
// them instead.  Reset to every task at the start of each test.
void tasksAsStored(bool on);
// With TRAINING_TEST_TASKS_OF=<user> in the environment the bound user holds only the tasks
// that user has in the demo data (a screen's tests run so show that user can do all the
// screen does), except while an EveryTaskForFixtures lives: a fixture that makes its rows
// through the program's functions does so with every task.
class EveryTaskForFixtures {
public:
    EveryTaskForFixtures();
    ~EveryTaskForFixtures();
    EveryTaskForFixtures(const EveryTaskForFixtures&) = delete;
    EveryTaskForFixtures& operator=(const EveryTaskForFixtures&) = delete;
};
// Makes `userId` the client connection's logged-in user at once, or ends the connection's
// login when `userId` is empty.
void setSessionUser(const QString& userId);
// The user the server takes as logged in on the client's connection ("" for none).
QString sessionUser();
// Makes a probe table of a query-layer test (SQL run by the owner) and lets the client's role
// read and write it, as it may no table of the program.
void makeProbeTable(const QString& createSql, const QString& table);
// Runs SQL on the owner's connection: "ok", or the SQLSTATE of its failure (for tests of a
// table's own constraints).
QString ownerState(const QString& sql, const QStringList& args = {});
// Makes the employee search list every employee of the organisation, whatever the logged-in
// user's access: as if the access groups had changed since the list was read, so that the
// access check refuses an employee the search found.
void searchListsEveryEmployee();

} // namespace testdb
