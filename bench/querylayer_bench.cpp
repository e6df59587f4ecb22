// Query-layer benchmark: round trip of a trivial function call, and 100,000 rows of five text
// columns read through ExecSQL + the row loop, as plain columns and as the text[] rows the
// screens' functions answer, beside the raw ODBC API and an in-process libpq loop that builds
// the same rows of Qt strings (the floor).  Medians of several runs in one process; each run
// frees the previous run's rows, as a screen that reads again does.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/querylayer_bench
#include "bench/benchutil.h"
#include "bench/libpqfloor.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using bench::Clock;
using bench::secondsSince;

const char* kRows = "SELECT g::text, 'name ' || g, 'department', lpad(g::text, 10, '0'), 'x' "
                    "FROM generate_series(1, 100000) g";
const char* kArrayRows = "SELECT * FROM sp_bench_array_rows()";

// libpq on its own connection, building a QStringList per row as the query layer does.
class LibpqFloor : public bench::Libpq {
public:
    // Plain columns, or one text[] column spread into its elements (array rows).
    double read(const char* sql, bool arrays, long expectedCells)
    {
        std::vector<QStringList> rows;
        const auto t0 = Clock::now();
        PGresult* res = PQexec(conn(), sql);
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
};

// The rows' calls of one write function sent through the raw ODBC API as one statement with
// an array of parameter sets (column-wise bound UTF-8 texts), every result set read.  The
// driver sends the sets as it chooses; answers the seconds.
double odbcParameterArrays(const char* sql, const QVector<QStringList>& rows)
{
    constexpr SQLLEN kWidth = 64;
    const SQLULEN n = SQLULEN(rows.size());
    const int cols = int(rows.first().size());
    std::vector<std::vector<char>> data(size_t(cols), std::vector<char>(size_t(n * kWidth)));
    std::vector<std::vector<SQLLEN>> lengths(size_t(cols), std::vector<SQLLEN>(n, 0));
    for (SQLULEN r = 0; r < n; ++r)
        for (int c = 0; c < cols; ++c) {
            const QByteArray v = rows[int(r)][c].toUtf8().left(kWidth - 1);
            std::memcpy(&data[size_t(c)][r * kWidth], v.constData(), size_t(v.size()));
            lengths[size_t(c)][r] = v.size();
        }
    std::vector<SQLUSMALLINT> status(n);
    SQLULEN processed = 0;
    const auto t0 = Clock::now();
    Transaction tx;
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(OdbcConnectionHandle()), &st);
    SQLSetStmtAttr(st, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(st, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(n), 0);
    SQLSetStmtAttr(st, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0);
    SQLSetStmtAttr(st, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0);
    for (int c = 0; c < cols; ++c)
        SQLBindParameter(st, SQLUSMALLINT(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, kWidth - 1, 0,
                         data[size_t(c)].data(), kWidth, lengths[size_t(c)].data());
    SQLRETURN rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    bool ok = SQL_SUCCEEDED(rc);
    while (ok && SQLMoreResults(st) == SQL_SUCCESS) {
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    ok = ok && processed == n && tx.commit();
    const double secs = secondsSince(t0);
    if (!ok)
        std::fprintf(stderr, "ODBC parameter arrays: rc %d, %lu of %lu sets processed\n", int(rc),
                     static_cast<unsigned long>(processed), static_cast<unsigned long>(n));
    return secs;
}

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

    // The trivial call, alternately through the query layer and libpq, medians of 7 runs.
    constexpr int calls = 2000;
    const QString trivial = QStringLiteral("sp_ox_selMessage");
    const QStringList trivialArgs{QStringLiteral("201"), QStringLiteral("Eng")};
    LibpqFloor pq;
    std::vector<double> layerCalls, libpqCalls;
    for (int run = 0; run < 7; ++run) {
        const auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) {
            ExecSQL(Proc(trivial, trivialArgs));
            FetchRow();
        }
        layerCalls.push_back(secondsSince(t0) / calls);
        libpqCalls.push_back(pq.callSeconds(trivial, trivialArgs, calls));
    }
    std::sort(layerCalls.begin(), layerCalls.end());
    std::sort(libpqCalls.begin(), libpqCalls.end());
    const double perCall = layerCalls[3], perCallLibpq = libpqCalls[3];

    const double layer = bench::median([] { return bench::timedRowLoop(Sql(QString::fromLatin1(kRows)), 500000); });
    const double layerArrays = bench::median([] {
        return bench::timedRowLoop(Proc(QStringLiteral("sp_bench_array_rows")), 500000);
    });
    const double rawWide = bench::median([] { return bench::rawOdbcFetch(kRows, 5, 500000, false); });
    const double rawArrays = bench::median([] { return bench::rawOdbcFetch(kRows, 5, 500000, true); });
    const double libpq = bench::median([&] { return pq.read(kRows, false, 500000); });
    const double libpqArrays = bench::median([&] { return pq.read(kArrayRows, true, 500000); });

    // 3,000 calls of a small write function, one transaction each way: one ExecSQL per call,
    // ODBC parameter arrays, one statement of the calls (ExecRows) and the libpq pipeline.
    // Made by the owner; named as a client function, so the client's role may call it.
    testdb::psql(QStringLiteral(
        "CREATE TABLE bench_put_rows (n integer, v text, w text);"
        "CREATE FUNCTION sp_bench_put(p_n text, p_v text, p_w text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
        " IF p_v = '' THEN RAISE EXCEPTION 'no value' USING ERRCODE = '22023'; END IF;"
        " INSERT INTO bench_put_rows VALUES (p_n::integer, p_v, p_w); END $$"));
    QVector<QStringList> putRows;
    for (int i = 0; i < 3000; ++i)
        putRows.append({QString::number(i), QStringLiteral("value %1").arg(i), QStringLiteral("x")});
    const QString put = QStringLiteral("sp_bench_put");
    std::vector<double> putLoop, putArrays, putRowsCall, putPipeline;
    for (int run = 0; run < 7; ++run) {
        putLoop.push_back(bench::rowByRowSave(put, putRows));
        putArrays.push_back(odbcParameterArrays("SELECT FROM sp_bench_put(?, ?, ?)", putRows));
        const auto t = Clock::now();
        {
            Transaction tx;
            ExecRows(put, putRows);
            tx.commit();
        }
        putRowsCall.push_back(secondsSince(t));
        putPipeline.push_back(pq.pipelinedSave(put, putRows));
    }
    const QString stored = QueryValue(QStringLiteral("SELECT count(*) FROM bench_put_rows"));
    if (stored != QString::number(7 * 4 * 3000))
        std::fprintf(stderr, "unexpected stored rows %s\n", qPrintable(stored));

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

    std::printf("trivial function call round trip (medians of 7 x %d calls): query layer %.1f us,"
                " libpq extended protocol %.1f us, ratio %.2f (goal: at most 1.3)\n",
                calls, perCall * 1e6, perCallLibpq * 1e6, perCall / perCallLibpq);
    std::printf("employee search of 10,000 employees at the server (goal under 20 ms): "
                "every department %.1f ms, 5 of 50 departments %.1f ms\n", searchAll * 1e3, searchGroup * 1e3);
    std::printf("3,000 calls of a small write function in one transaction, medians of 7 runs:\n");
    std::printf("  query layer, one ExecSQL per call %7.3f s\n", bench::middle(putLoop));
    std::printf("  ODBC parameter arrays             %7.3f s\n", bench::middle(putArrays));
    std::printf("  one statement of the calls        %7.3f s   (ExecRows, the saves' way)\n", bench::middle(putRowsCall));
    std::printf("  libpq pipeline                    %7.3f s\n", bench::middle(putPipeline));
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
