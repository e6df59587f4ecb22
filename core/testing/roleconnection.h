#pragma once
// A connection of the workstations' shared role of its own, as psql with the workstations'
// setup.ini would make it (libpq, outside the query layer): for tests of what that role may
// do, and for several workstations' calls made at the same moment from one test.
#include <QString>
#include <QStringList>

#include <vector>

namespace testdb {

class RoleConnection {
public:
    struct Outcome {
        QString state;      // "ok" or the SQLSTATE
        QString message;
        QStringList rows;   // each row's first column
    };

    // Connects to this binary's database; a failure fails the test.
    RoleConnection();
    ~RoleConnection();
    RoleConnection(const RoleConnection&) = delete;
    RoleConnection& operator=(const RoleConnection&) = delete;

    // Runs `sql` with its $n arguments bound as text (those marked in `null` as NULL).
    Outcome run(const QString& sql, const QStringList& args = {}, const std::vector<bool>& null = {});
    // A function called with the given text arguments, its effects undone afterwards.  With
    // `types`, each argument is cast to its parameter's type and those not text go as NULL.
    Outcome call(const QString& function, const QStringList& args, const QStringList& types = {});
    // The login's outcome ("" when it succeeded).
    QString logIn(const QString& user, const QString& password);
    int pid();

private:
    void* conn_ = nullptr;
};

} // namespace testdb
