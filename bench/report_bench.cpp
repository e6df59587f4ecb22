// Report engine throughput: 10,000 trainers read, laid out and written to PDF.
//   eval "$(TRAINING_DEV_PORT=PORT scripts/devdb.sh)"; build/bench/report_bench [rows]
// Prints the time of each stage and the pages per second of layout + PDF.
#include "core/config.h"
#include "core/testing/testdb.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // The offscreen platform is set only when the caller has not chosen one, and it has to be set
    // before the QApplication below is built, since Qt picks its platform plugin at construction;
    // this lets the report fonts and the PDF writer run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument sets the number of trainers, for example "2000" gives 2,000; text that is
    // not a number makes toInt answer 0, and generate_series(1, 0) then inserts no trainers.
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    testdb::connect();

    QDir().mkpath(ReportFolder());
    const QString source = qEnvironmentVariable("TRAINING_SOURCE_DIR") + QStringLiteral("/report/templates/trainer.rpt");
    // QFile::copy does not overwrite an existing file, so the template left by an earlier run is
    // removed first; otherwise the copy would fail and the run would stop.
    QFile::remove(ReportFolder() + QStringLiteral("trainer.rpt"));
    if (!QFile::copy(source, ReportFolder() + QStringLiteral("trainer.rpt"))) {
        std::fprintf(stderr, "cannot copy %s (set TRAINING_SOURCE_DIR)\n", qPrintable(source));
        return 1;
    }
    // Trainer g goes to provider BP(g % 20 + 1), so the trainers are spread evenly over the 20
    // providers: g = 1 gives BP2 and g = 20 gives BP1.
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Benchmark Organisation') ON CONFLICT DO NOTHING;"
        "DELETE FROM kv_trainer WHERE regisno = 'BENCH'; DELETE FROM kv_trainingprovider WHERE regisno = 'BENCH';"
        "INSERT INTO kv_trainingprovider (regisno, providerid, providername, providertype)"
        "  SELECT 'BENCH', 'BP' || g, 'Benchmark provider ' || g, 'E' FROM generate_series(1, 20) g;"
        "INSERT INTO kv_trainer (regisno, trainerid, trainername, empid, providerid)"
        "  SELECT 'BENCH', 'B' || lpad(g::text, 7, '0'), 'Benchmark trainer with a fairly ordinary name ' || g, '',"
        "         'BP' || (g % 20 + 1) FROM generate_series(1, %1) g;").arg(rows));

    ReportRequest request;
    request.templatePath = ReportFolder() + QStringLiteral("trainer.rpt");
    // The selection formula limits the report to the BENCH rows inserted above.
    request.selection = QStringLiteral("{kv_trainer.regisno} = 'BENCH'");
    request.formulas = {QStringLiteral("Title='All Trainer Listing'")};
    request.title = QStringLiteral("Trainer Listing");

    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    const auto run = RunReport(request);
    // restart() answers the milliseconds since the last start and starts counting again, so read,
    // layout and PDF are each timed alone.
    const qint64 readMs = t.restart();
    const PageDocument doc = LayoutReport(*run, run->tpl.pageLayout());
    const qint64 layoutMs = t.restart();
    WritePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), request.title);
    const qint64 pdfMs = t.elapsed();
    const double pages = doc.pages.size();
    std::printf("rows %lld  pages %lld  pdf %lld bytes\n", qlonglong(run->rows.size()), qlonglong(doc.pages.size()),
                qlonglong(QFile(dir.filePath(QStringLiteral("bench.pdf"))).size()));
    std::printf("read %lld ms  layout %lld ms  pdf %lld ms\n", readMs, layoutMs, pdfMs);
    // qMax with 1 keeps the divisor above zero when the stages together take under a millisecond.
    std::printf("layout + pdf: %.1f pages/s   end to end: %.1f pages/s\n", pages * 1000.0 / qMax<qint64>(1, layoutMs + pdfMs),
                pages * 1000.0 / qMax<qint64>(1, readMs + layoutMs + pdfMs));
    testdb::psql(QStringLiteral("DELETE FROM kv_trainer WHERE regisno = 'BENCH'; DELETE FROM kv_trainingprovider WHERE regisno = 'BENCH'"));
    testdb::dropDatabase();
    return 0;
}
