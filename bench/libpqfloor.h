#pragma once
// The floors the benchmarks compare the query layer with: libpq in this process on a
// connection of its own to the benchmark's database, over the same transport as the query
// layer's data source (TCP to the test cluster's host and port).
#include "bench/benchutil.h"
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
                                    " DO UPDATE SET password = '!bench', passwordkey = '0'")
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

    // The writes of a save sent in pipeline mode in one transaction: the `first` calls (each
    // a function name and its arguments), one call of `fn` per row, the `last` calls, COMMIT,
    // each with its parameters bound; results are read after every 500 calls, so neither
    // side's socket fills.  Answers the seconds, or a negative number when a call failed.
    double pipelinedSave(const QString& fn, const QVector<QStringList>& rows, const QVector<QStringList>& first = {},
                         const QVector<QStringList>& last = {})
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
        auto drain = [&]() {
            ok = ok && PQpipelineSync(conn_) == 1;
            for (int done = 0; done < pending;) {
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
                ++done;
                PQclear(res);
            }
            PGresult* sync = PQgetResult(conn_);   // the pipeline's sync point
            PQclear(sync);
            pending = 0;
        };
        auto call = [](const QString& name, qsizetype n) { return PqCall("", name, n); };
        send(QStringLiteral("BEGIN"), {});
        for (const QStringList& f : first)
            send(call(f.first(), f.size() - 1), f.mid(1));
        const QString sql = call(fn, rows.isEmpty() ? 0 : rows.first().size());
        for (const QStringList& r : rows) {
            send(sql, r);
            if (pending >= 500)
                drain();
        }
        for (const QStringList& f : last)
            send(call(f.first(), f.size() - 1), f.mid(1));
        send(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), {});
        drain();
        PQexitPipelineMode(conn_);
        const double s = secondsSince(t0);
        return ok ? s : -1;
    }

private:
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

// One line of a save benchmark: the save as the screen makes it, the same writes row by row
// (as the saves sent them before) and their libpq pipeline floor, medians of one run.
inline void printSave(const char* what, double save, double rowByRow, double floor, double target)
{
    std::printf("  %-32s %7.3f s   (target %.3f s)\n", what, save, target);
    std::printf("  %-32s %7.3f s\n", "  the same writes row by row", rowByRow);
    std::printf("  %-32s %7.3f s   ratio save / floor %.2f (goal: at most 3)\n", "  libpq pipeline floor", floor,
                save / floor);
}

} // namespace bench
