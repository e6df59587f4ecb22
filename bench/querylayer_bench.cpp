// Query-layer benchmark: round trip of a trivial function call, and 100,000 rows of five text
// columns read through ExecSQL + the row loop, beside the raw ODBC API and psql as the floor.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/querylayer_bench
#include "bench/benchutil.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QCoreApplication>
#include <QProcess>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

const char* kRows = "SELECT g::text, 'name ' || g, 'department', lpad(g::text, 10, '0'), 'x' "
                    "FROM generate_series(1, 100000) g";

double viaQueryLayer() { return bench::timedRowLoop(Sql(QString::fromLatin1(kRows)), 500000); }

double viaRawOdbc()
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(OdbcConnectionHandle()), &st);
    const auto t0 = Clock::now();
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kRows)), SQL_NTS);
    static SQLWCHAR buf[25000];
    long cells = 0;
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLUSMALLINT c = 1; c <= 5; ++c) {
            SQLLEN ind = 0;
            SQLGetData(st, c, SQL_C_WCHAR, buf, sizeof(buf), &ind);
            ++cells;
        }
    }
    const double s = secondsSince(t0);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    if (cells != 500000)
        std::fprintf(stderr, "unexpected raw cell count %ld\n", cells);
    return s;
}

double viaPsql()
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TRAINING_TEST_PASSWORD"));
    p.setProcessEnvironment(e);
    const auto t0 = Clock::now();
    p.start(QStringLiteral("psql"), {"-X", "-q", "-At", "-h", qEnvironmentVariable("TRAINING_TEST_HOST"), "-p",
                                    qEnvironmentVariable("TRAINING_TEST_PORT"), "-U",
                                    qEnvironmentVariable("TRAINING_TEST_USER"), "-d", testdb::databaseName(),
                                    "-o", "/dev/null", "-c", QString::fromLatin1(kRows)});
    p.waitForFinished(120000);
    return secondsSince(t0);
}

template <typename F>
double best(F f, int runs = 3)
{
    double b = 1e9;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, f());
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScriptedPlatform ui;
    testdb::connect();

    constexpr int calls = 2000;
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) {
        ExecSQL(Proc(QStringLiteral("sp_ox_selMessage"), {QStringLiteral("201"), QStringLiteral("Eng")}));
        FetchRow();
    }
    const double perCall = secondsSince(t0) / calls;

    const double layer = best(viaQueryLayer);
    const double raw = best(viaRawOdbc);
    const double psql = best(viaPsql);

    std::printf("trivial function call round trip: %8.1f us\n", perCall * 1e6);
    std::printf("100,000 rows x 5 columns:\n");
    std::printf("  ExecSQL + row loop     %7.3f s\n", layer);
    std::printf("  raw ODBC fetch         %7.3f s   (query layer / raw ODBC = %.2f)\n", raw, layer / raw);
    std::printf("  psql                   %7.3f s   (query layer / psql     = %.2f)\n", psql, layer / psql);
    testdb::dropDatabase();
    return 0;
}
