/*
 * Opens its own libpq connection from the TRAINING_TEST_* environment variables and this binary's
 * database name, and runs SQL on it with every argument sent as UTF-8 text. call wraps a function
 * call in BEGIN and ROLLBACK so none of its effects stay; logIn and pid are single queries through
 * run. Each result comes back as an Outcome holding "ok" or the SQLSTATE, and the first column of
 * each row.
 */
#include "core/testing/roleconnection.h"

#include "core/testing/testdb.h"

#include <libpq-fe.h>

namespace testdb {

namespace {
PGconn* pg(void* conn) { return static_cast<PGconn*>(conn); }
} // namespace

RoleConnection::RoleConnection()
{
    const QByteArray host = qgetenv("TRAINING_TEST_HOST"), port = qgetenv("TRAINING_TEST_PORT"),
                     user = qgetenv("TRAINING_TEST_USER"), password = qgetenv("TRAINING_TEST_PASSWORD"),
                     db = databaseName().toUtf8();
    const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
    const char* values[] = {host.constData(), port.constData(), user.constData(), password.constData(),
                            db.constData(), nullptr};
    conn_ = PQconnectdbParams(keys, values, 0);
    if (PQstatus(pg(conn_)) != CONNECTION_OK)
        ADD_FAILURE() << "shared role connection failed: " << PQerrorMessage(pg(conn_));
}

RoleConnection::~RoleConnection() { PQfinish(pg(conn_)); }

RoleConnection::Outcome RoleConnection::run(const QString& sql, const QStringList& args, const std::vector<bool>& null)
{
    std::vector<QByteArray> bytes;
    std::vector<const char*> values;
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    // Positions beyond `null` are not NULL: args {a, b} with null {true} send NULL, then b.
    for (size_t i = 0; i < bytes.size(); ++i)
        values.push_back(i < null.size() && null[i] ? nullptr : bytes[i].constData());
    PGresult* r = PQexecParams(pg(conn_), sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    Outcome out;
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        out.state = QStringLiteral("ok");
        // The PQnfields check keeps a command that returns no columns from reading values; only
        // column 0 of each row is kept.
        for (int i = 0; PQnfields(r) > 0 && i < PQntuples(r); ++i)
            out.rows << QString::fromUtf8(PQgetvalue(r, i, 0));
    } else {
        out.state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        out.message = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    }
    PQclear(r);
    return out;
}

RoleConnection::Outcome RoleConnection::call(const QString& function, const QStringList& args, const QStringList& types)
{
    QStringList marks;
    std::vector<bool> null(size_t(args.size()), false);
    for (int i = 0; i < args.size(); ++i) {
        const QString type = types.value(i, QStringLiteral("text"));
        // An anyelement parameter is cast to text; any type other than text or anyelement is sent
        // as NULL whatever its argument, so types {"int"} with args {"5"} gives $1::int bound to
        // NULL.
        marks << QStringLiteral("$%1::%2").arg(i + 1).arg(type == QLatin1String("anyelement") ? QStringLiteral("text") : type);
        null[size_t(i)] = type != QLatin1String("text") && type != QLatin1String("anyelement");
    }
    // The ROLLBACK runs even when the call fails, ending the transaction either way.
    run(QStringLiteral("BEGIN"));
    const Outcome out = run(QStringLiteral("SELECT * FROM %1(%2)").arg(function, marks.join(u',')), args, null);
    run(QStringLiteral("ROLLBACK"));
    return out;
}

QString RoleConnection::logIn(const QString& user, const QString& password)
{
    const Outcome o = run(QStringLiteral("SELECT (r)[1] FROM sp_ox_chkLogin($1, $2) r"), {user, password});
    // Anything other than exactly one row gives "ERR:" plus the state, which is "ERR:ok" when the
    // query itself succeeded.
    return o.state == QLatin1String("ok") && o.rows.size() == 1 ? o.rows[0] : QStringLiteral("ERR:") + o.state;
}

int RoleConnection::pid() { return run(QStringLiteral("SELECT pg_backend_pid()")).rows.value(0).toInt(); }

} // namespace testdb
