// Query-layer benchmark: round trip of a trivial function call, and 100,000 rows of five text
// columns read through ExecSQL + the row loop, as plain columns and as the text[] rows the
// screens' functions answer, beside the raw ODBC API and an in-process libpq loop that builds
// the same rows of Qt strings (the floor).  Medians of several runs in one process; each run
// frees the previous run's rows, as a screen that reads again does.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/querylayer_bench
#include "bench/benchutil.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

namespace {

using bench::Clock;
using bench::secondsSince;

const char* kRows = "SELECT g::text, 'name ' || g, 'department', lpad(g::text, 10, '0'), 'x' "
                    "FROM generate_series(1, 100000) g";
const char* kArrayRows = "SELECT * FROM sp_bench_array_rows()";

// libpq on its own connection, building a QStringList per row as the query layer does.
class LibpqFloor {
public:
    LibpqFloor()
    {
        const QByteArray info = QStringLiteral("host='%1' port='%2' user='%3' password='%4' dbname='%5'")
                                    .arg(qEnvironmentVariable("TRAINING_TEST_HOST"),
                                         qEnvironmentVariable("TRAINING_TEST_PORT"),
                                         qEnvironmentVariable("TRAINING_TEST_USER"),
                                         qEnvironmentVariable("TRAINING_TEST_PASSWORD"), testdb::databaseName())
                                    .toUtf8();
        conn_ = PQconnectdb(info.constData());
        if (PQstatus(conn_) != CONNECTION_OK)
            std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(conn_));
    }
    ~LibpqFloor() { PQfinish(conn_); }

    // Plain columns, or one text[] column spread into its elements (array rows).
    double read(const char* sql, bool arrays, long expectedCells)
    {
        std::vector<QStringList> rows;
        const auto t0 = Clock::now();
        PGresult* res = PQexec(conn_, sql);
        const int n = PQntuples(res), cols = PQnfields(res);
        rows.reserve(size_t(n));
        long cells = 0;
        for (int r = 0; r < n; ++r) {
            QStringList row;
            if (arrays) {
                const char* v = PQgetvalue(res, r, 0);
                row = ParsePgArrayUtf8(v, PQgetlength(res, r, 0), true);
            } else {
                row.reserve(cols);
                for (int c = 0; c < cols; ++c)
                    row.append(QString::fromUtf8(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
            }
            cells += row.size();
            rows.push_back(std::move(row));
        }
        PQclear(res);
        rows.clear();
        const double s = secondsSince(t0);
        if (cells != expectedCells)
            std::fprintf(stderr, "unexpected libpq cell count %ld\n", cells);
        return s;
    }

private:
    PGconn* conn_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScriptedPlatform ui;
    testdb::connect();
    // Made by the owner; named as a client function, so the client's role may call it.
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION sp_bench_array_rows() RETURNS SETOF text[] LANGUAGE sql STABLE AS $$ "
        "SELECT ARRAY[g::text, 'name ' || g, 'department', lpad(g::text, 10, '0'), 'x'] "
        "FROM generate_series(1, 100000) g $$"));

    constexpr int calls = 2000;
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) {
        ExecSQL(Proc(QStringLiteral("sp_ox_selMessage"), {QStringLiteral("201"), QStringLiteral("Eng")}));
        FetchRow();
    }
    const double perCall = secondsSince(t0) / calls;

    LibpqFloor pq;
    const double layer = bench::median([] { return bench::timedRowLoop(Sql(QString::fromLatin1(kRows)), 500000); });
    const double layerArrays = bench::median([] {
        return bench::timedRowLoop(Proc(QStringLiteral("sp_bench_array_rows")), 500000);
    });
    const double rawWide = bench::median([] { return bench::rawOdbcFetch(kRows, 5, 500000, false); });
    const double rawArrays = bench::median([] { return bench::rawOdbcFetch(kRows, 5, 500000, true); });
    const double libpq = bench::median([&] { return pq.read(kRows, false, 500000); });
    const double libpqArrays = bench::median([&] { return pq.read(kArrayRows, true, 500000); });

    // The employee search at the server: 10,000 employees in 50 departments, every name
    // matching, for an access value of every department and one of 5 departments.
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench');"
        "INSERT INTO yv_department (regisno, deptcode, deptname) "
        "  SELECT 'BENCH', 'D' || d, 'Dept ' || d FROM generate_series(1, 50) d;"
        "INSERT INTO yv_employee (regisno, empid, empname, deptcode) "
        "  SELECT 'BENCH', 'E' || lpad(g::text, 5, '0'), 'Employee ' || g, 'D' || (g % 50 + 1) "
        "  FROM generate_series(1, 10000) g;"
        "INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) "
        "  SELECT 'BENCHGRP', 'BENCH', 'D' || d FROM generate_series(1, 5) d;"
        "ANALYZE yv_employee; ANALYZE yv_accessgroup"));
    auto search = [](const char* access) {
        return bench::median([access] {
            const auto t = Clock::now();
            ExecSQL(Sql(QStringLiteral("SELECT count(*) FROM sp_qrz_selEmployee('BENCH', 'EmpName1', 'emp', ?)"),
                        {QString::fromLatin1(access)}));
            return secondsSince(t);
        }, 21);
    };
    const double searchAll = search("ALL");
    const double searchGroup = search("BENCHGRP");

    std::printf("trivial function call round trip: %8.1f us\n", perCall * 1e6);
    std::printf("employee search of 10,000 employees at the server (goal under 20 ms): "
                "every department %.1f ms, 5 of 50 departments %.1f ms\n", searchAll * 1e3, searchGroup * 1e3);
    std::printf("100,000 rows x 5 text columns, medians of 7 runs:\n");
    std::printf("  query layer, plain columns       %7.3f s\n", layer);
    std::printf("  query layer, text[] rows         %7.3f s\n", layerArrays);
    std::printf("  raw ODBC, wide SQLGetData        %7.3f s\n", rawWide);
    std::printf("  raw ODBC, UTF-8 row arrays       %7.3f s\n", rawArrays);
    std::printf("  libpq building the same rows     %7.3f s   (text[] rows %.3f s)\n", libpq, libpqArrays);
    std::printf("  ratio query layer / libpq: plain %.2f, text[] %.2f (goal: at most 1.5)\n", layer / libpq,
                layerArrays / libpqArrays);
    std::printf("  ratio query layer / raw row arrays: plain %.2f\n", layer / rawArrays);
    testdb::dropDatabase();
    return 0;
}
