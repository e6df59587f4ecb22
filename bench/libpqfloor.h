#pragma once
// The floors the benchmarks compare the query layer with: libpq in this process on a
// connection of its own to the benchmark's database, over the same transport as the query
// layer's data source (TCP to the test cluster's host and port).
#include "bench/benchutil.h"
#include "core/callrows.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QStringList>
#include <QVector>

#include <libpq-fe.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The arguments of a call as libpq takes them: UTF-8 texts and their pointers.
struct PqValues {
    explicit PqValues(const QStringList& args)
    {
        for (const QString& a : args)
            bytes.push_back(a.toUtf8());
        for (const QByteArray& b : bytes)
            pointers.push_back(b.constData());
    }
    int count() const { return int(pointers.size()); }
    const char* const* values() const { return pointers.data(); }
    std::vector<QByteArray> bytes;
    std::vector<const char*> pointers;
};

// "SELECT <what> FROM fn($1, ..., $n)".
inline QString PqCall(const char* what, const QString& fn, qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 1; i <= n; ++i)
        marks << QStringLiteral("$%1").arg(i);
    return QStringLiteral("SELECT %1 FROM ").arg(QLatin1String(what)) + fn + u'(' + marks.join(u',') + u')';
}

class Libpq {
public:
    Libpq()
    {
        const QByteArray info = QStringLiteral("host='%1' port='%2' user='%3' password='%4' dbname='%5'")
                                    .arg(qEnvironmentVariable("TRAINING_TEST_TCPHOST",
                                                              qEnvironmentVariable("TRAINING_TEST_HOST")),
                                         qEnvironmentVariable("TRAINING_TEST_PORT"),
                                         qEnvironmentVariable("TRAINING_TEST_USER"),
                                         qEnvironmentVariable("TRAINING_TEST_PASSWORD"), testdb::databaseName())
                                    .toUtf8();
        conn_ = PQconnectdb(info.constData());
        if (PQstatus(conn_) != CONNECTION_OK)
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(conn_));
        logIn();
    }
    ~Libpq() { PQfinish(conn_); }
    Libpq(const Libpq&) = delete;
    Libpq& operator=(const Libpq&) = delete;

    PGconn* conn() const { return conn_; }

    // Logs the connection in as the benchmark's user (gUserID, or "tester" while it is
    // blank), as the login screen does: the writes then act for that user as the screen's do.
    void logIn()
    {
        const QString user = gUserID.isEmpty() ? QStringLiteral("tester") : gUserID;
        testdb::psql(QStringLiteral("INSERT INTO ox_users (userid, username, password, passwordkey, accessvalue)"
                                    " VALUES ('%1', '%1', '!bench', '0', 'ALL') ON CONFLICT (userid)"
                                    " DO UPDATE SET password = '!bench', passwordkey = '0';"
                                    "INSERT INTO ox_usertask (module, userid, taskcode) SELECT 'TRN', '%1', taskcode"
                                    " FROM ox_tasks WHERE module = 'TRN' ON CONFLICT DO NOTHING")
                         .arg(user));
        exec(QStringLiteral("SELECT sp_ox_chkLogin('%1', '!bench')").arg(user));
    }

    // Runs a statement (set-up such as the session's login); says on stderr when it failed.
    void exec(const QString& sql)
    {
        PGresult* res = PQexec(conn_, sql.toUtf8().constData());
        if (PQresultStatus(res) != PGRES_COMMAND_OK && PQresultStatus(res) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(conn_));
        PQclear(res);
    }

    // One call of a function answering text[] rows through the extended protocol (parse, bind,
    // execute in one round trip, as the driver sends it), its rows built into Qt strings as
    // the query layer builds them.  Answers the seconds per call over `calls` calls.
    double callSeconds(const QString& fn, const QStringList& args, int calls)
    {
        const QByteArray sql = PqCall("*", fn, args.size()).toUtf8();
        const PqValues values(args);
        const auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) {
            PGresult* res = PQexecParams(conn_, sql.constData(), values.count(), nullptr, values.values(), nullptr,
                                         nullptr, 0);
            std::vector<QStringList> rows;
            for (int r = 0; r < PQntuples(res); ++r)
                rows.push_back(ParsePgArrayUtf8(PQgetvalue(res, r, 0), PQgetlength(res, r, 0), true));
            PQclear(res);
        }
        return secondsSince(t0) / calls;
    }

    // One statement of a pipeline: its SQL text with $n markers and its parameters.
    struct Sent {
        QString sql;
        QStringList args;
    };

    // Statements sent in pipeline mode in one transaction (BEGIN, the statements, COMMIT), each
    // with its parameters bound; results are read after every 500 statements, so neither
    // side's socket fills.  Answers the seconds, or a negative number when one failed.
    double pipelined(const QVector<Sent>& statements)
    {
        const auto t0 = Clock::now();
        bool ok = PQenterPipelineMode(conn_) == 1;
        int pending = 0;
        auto send = [&](const QString& sql, const QStringList& args) {
            const PqValues values(args);
            ok = ok && PQsendQueryParams(conn_, sql.toUtf8().constData(), values.count(), nullptr, values.values(),
                                         nullptr, nullptr, 0) == 1;
            ++pending;
        };
        // Reads every result up to the sync point (each statement's results end with a null
        // result of their own, so counting results would stop one short of it).
        auto drain = [&]() {
            pending = 0;
            if (PQpipelineSync(conn_) != 1) {
                ok = false;
                return;
            }
            for (;;) {
                PGresult* res = PQgetResult(conn_);
                if (!res) {
                    if (PQstatus(conn_) != CONNECTION_OK)
                        break;
                    continue;   // the end of one statement's results
                }
                const ExecStatusType st = PQresultStatus(res);
                if (st == PGRES_FATAL_ERROR || st == PGRES_PIPELINE_ABORTED) {
                    if (ok)
                        std::fprintf(stderr, "libpq pipeline: %s\n", PQresultErrorMessage(res));
                    ok = false;
                }
                PQclear(res);
                if (st == PGRES_PIPELINE_SYNC)
                    break;
            }
        };
        send(QStringLiteral("BEGIN"), {});
        for (const Sent& s : statements) {
            send(s.sql, s.args);
            if (pending >= 500)
                drain();
        }
        send(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), {});
        drain();
        PQexitPipelineMode(conn_);
        const double s = secondsSince(t0);
        return ok ? s : -1;
    }

    // The writes of a save as calls one by one in one pipelined transaction: the `first`
    // calls (each a function name and its arguments), one call of `fn` per row, the `last`
    // calls.
    double pipelinedSave(const QString& fn, const QVector<QStringList>& rows, const QVector<QStringList>& first = {},
                         const QVector<QStringList>& last = {})
    {
        QVector<Sent> statements;
        for (const QStringList& f : first)
            statements.append(callOf(f));
        const QString sql = PqCall("", fn, rows.isEmpty() ? 0 : rows.first().size());
        for (const QStringList& r : rows)
            statements.append({sql, r});
        for (const QStringList& f : last)
            statements.append(callOf(f));
        return pipelined(statements);
    }

    // The same writes in the cheapest way libpq can send them: the `first` calls, the rows'
    // calls as the one statement the save sends (kv_call_rows), the `last` calls, in one
    // pipelined transaction.
    double statementSave(const QString& fn, const QVector<QStringList>& rows, const QVector<QStringList>& first = {},
                         const QVector<QStringList>& last = {})
    {
        QVector<Sent> statements;
        for (const QStringList& f : first)
            statements.append(callOf(f));
        statements.append(rowsCall("kv_call_rows", fn, rows));
        for (const QStringList& f : last)
            statements.append(callOf(f));
        return pipelined(statements);
    }

    // "SELECT * FROM what($1, $2)" with the function name and the rows as ExecRows sends them.
    static Sent rowsCall(const char* what, const QString& fn, const QVector<QStringList>& rows)
    {
        return {PqCall("*", QLatin1String(what), 2), {fn, ArgumentTable(rows)}};
    }

private:
    static Sent callOf(const QStringList& call) { return {PqCall("", call.first(), call.size() - 1), call.mid(1)}; }

    PGconn* conn_ = nullptr;
};

// The same writes sent the way the saves sent them before: one ExecSQL per call through the
// query layer, in one Transaction.  Answers the seconds, or a negative number on a failure.
inline double rowByRowSave(const QString& fn, const QVector<QStringList>& rows, const QVector<QStringList>& first = {},
                           const QVector<QStringList>& last = {})
{
    const auto t0 = Clock::now();
    Transaction tx;
    for (const QStringList& f : first)
        if (!ExecSQL(Proc(f.first(), f.mid(1))))
            return -1;
    for (const QStringList& r : rows)
        if (!ExecSQL(Proc(fn, r)))
            return -1;
    for (const QStringList& f : last)
        if (!ExecSQL(Proc(f.first(), f.mid(1))))
            return -1;
    if (!tx.commit())
        return -1;
    return secondsSince(t0);
}

// The lines of a save benchmark, medians of one run: the save as the screen makes it, the same
// writes row by row through the query layer (as the saves sent them before), the same calls
// one by one in a libpq pipeline, and the floor: the statement the save sends (one call of
// many rows) sent by libpq in a pipeline, with the ratio of the save to it.
inline void printSave(const char* what, double save, double rowByRow, double pipeline, double floor, double target)
{
    std::printf("  %-32s %7.3f s   (target %.3f s)\n", what, save, target);
    std::printf("  %-32s %7.3f s\n", "  the same writes row by row", rowByRow);
    std::printf("  %-32s %7.3f s\n", "  libpq pipeline of those calls", pipeline);
    std::printf("  %-32s %7.3f s   ratio save / floor %.2f (goal: at most 3)\n", "  floor: libpq, one statement",
                floor, save / floor);
}

} // namespace bench
