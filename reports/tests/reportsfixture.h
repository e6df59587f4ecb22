#pragma once
// The database of the report screen tests: two organisations, RPTA ("Alpha Works") with three
// courses and RPTB ("Beta Trading") with one; course RC1 has two runs, 05/03/2027 - 07/03/2027
// of two batches and 12/04/2027 - 13/04/2027 of one; RC2 has no run.  Employees RE1 to RE4
// of RPTA, the first three participants of batch 1 of the first run (RE3 rejected).
//
// Every PrintReport call is recorded with the work rows stored under the connection's
// process number at that moment (PrintRecorder), and the previews are closed after each test.
#include "core/config.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "report/report.h"
#include "report/testing/previewtext.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// One PrintReport call and the work rows it could read: "table: row" for every row of the
// process number in each watched work table, sorted.
struct RecordedPrint {
    PrintCall call;
    QStringList workRows;
};

class PrintRecorder {
public:
    PrintRecorder()
    {
        watch(QStringLiteral("kv_rpttempid"), QStringLiteral("controlid"));
        SetPrintObserver([this](const PrintCall& call) {
            RecordedPrint p{call, rowsOf(QStringLiteral("reportid = pg_backend_pid()"))};
            prints.push_back(p);
        });
    }
    ~PrintRecorder() { SetPrintObserver({}); }

    // Another work table whose rows of the process number a print may read: the columns shown.
    void watch(const QString& table, const QString& columns) { tables_[table] = columns; }
    // Rows of every watched table under any process number (none may outlive a print).
    QStringList allRows() const { return rowsOf(QStringLiteral("true")); }

    std::vector<RecordedPrint> prints;

private:
    QStringList rowsOf(const QString& where) const
    {
        QStringList rows;
        for (auto it = tables_.cbegin(); it != tables_.cend(); ++it) {
            const QStringList r = QueryRows(QStringLiteral("SELECT concat_ws('|', %1)::text FROM %2 WHERE %3")
                                                .arg(it.value(), it.key(), where));
            for (const QString& row : r)
                rows << it.key() + QStringLiteral(": ") + row;
        }
        rows.sort();
        return rows;
    }
    QMap<QString, QString> tables_;
};

class ReportsFixture : public DbTest {
protected:
    static inline const QString kOrgA = QStringLiteral("RPTA");
    static inline const QString kOrgB = QStringLiteral("RPTB");
    // Process number of rows that another workstation is printing at the same time.
    static inline const QString kOtherSpid = QStringLiteral("7");

    void SetUp() override
    {
        DbTest::SetUp();
        gLanguage = QStringLiteral("Eng");
        gModule = QStringLiteral("TRN");
        gUserID = QStringLiteral("u1");
        gUserAccess = QStringLiteral("ALL");     // u1 sees every employee
        gDateFormat = QStringLiteral("DD/MM/YYYY");
        gDateSep = QStringLiteral("/");
        testdb::psql(QStringLiteral(
            "INSERT INTO ox_organisation (regisno, orgname) VALUES ('RPTA', 'Alpha Works'), ('RPTB', 'Beta Trading')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('RPTA', 'SK', 'Skill'),"
            " ('RPTB', 'SK', 'Skill') ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_course (regisno, courseid, description, skillid, cost, includetn) VALUES"
            " ('RPTA', 'RC1', 'Safe Lifting', 'SK', 100, 1), ('RPTA', 'RC2', 'Budgeting', 'SK', 50, 1),"
            " ('RPTA', 'RC3', 'First Aid', 'SK', 70, 1), ('RPTB', 'RC9', 'Selling', 'SK', 10, 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_certtype (regisno, certid, description) VALUES ('RPTA', 'CT', 'Attendance')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_trainingprovider (regisno, providerid, providername) VALUES ('RPTA', 'P1', 'Acme Training')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_courseschedule (regisno, courseid, datestart, dateend, traintype, providerid,"
            " trainhour, costperson, regisdate, expirydate, minparticipant, maxparticipant, tottrainer,"
            " numbatch, scheme, certid) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', '2027-03-07', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01', 1, 9, 1,"
            " 2, 'SBL', 'CT'),"
            " ('RPTA', 'RC1', '2027-04-12', '2027-04-13', 'INT', 'P1', 8, 100, '2027-01-01', '2027-02-01', 1, 9, 1,"
            " 1, 'SBL', 'CT') ON CONFLICT DO NOTHING;"
            "INSERT INTO yv_employee (regisno, empid, empname, status) VALUES ('RPTA', 'RE1', 'Ann Lee', 'A'),"
            " ('RPTA', 'RE2', 'Bob Tan', 'A'), ('RPTA', 'RE3', 'Cy Ong', 'A'), ('RPTA', 'RE4', 'Di Lim', 'A')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_grpempcourse (regisno, courseid, datestart, batchid, empid, status) VALUES"
            " ('RPTA', 'RC1', '2027-03-05', 1, 'RE1', 'A'), ('RPTA', 'RC1', '2027-03-05', 1, 'RE2', 'AN'),"
            " ('RPTA', 'RC1', '2027-03-05', 1, 'RE3', 'RN') ON CONFLICT DO NOTHING;"));
        InstallReportTemplates();
        main_ = std::make_unique<mdiMain>();
        recorder = std::make_unique<PrintRecorder>();
    }

    void TearDown() override
    {
        recorder.reset();
        CloseReportPreviews();
        main_.reset();
        DbTest::TearDown();
    }

    // Rows another workstation has stored under its own process number.
    static void OtherWorkstationRows(const QStringList& codes)
    {
        for (const QString& code : codes)
            testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('%1', %2)")
                             .arg(code, kOtherSpid));
    }
    // Rows an interrupted print of this connection left behind.
    static void LeftoverRows(const QStringList& codes)
    {
        const QString spid = QString::number(GetSpid());
        for (const QString& code : codes)
            ASSERT_TRUE(ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("ADD"), code, spid})));
    }
    // The work rows of this connection (none may be left after a print).
    static QStringList OwnRows()
    {
        return QueryRows(QStringLiteral("SELECT controlid::text FROM kv_rpttempid WHERE reportid = pg_backend_pid()"));
    }
    // The text of the one open preview, read back from its PDF.
    QString PreviewText()
    {
        return PrintedPreviewText(dir_.filePath(QStringLiteral("preview.pdf")));
    }
    static QStringList Items(const QComboBox* cbo)
    {
        QStringList items;
        for (int i = 0; i < cbo->count(); ++i)
            items << cbo->itemText(i);
        return items;
    }

    std::unique_ptr<PrintRecorder> recorder;

private:
    std::unique_ptr<mdiMain> main_;
    QTemporaryDir dir_;
};
