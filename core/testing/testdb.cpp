#include "core/testing/testdb.h"

#include "core/config.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/scrambler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace testdb {
namespace {

constexpr quint32 kTestConfigKey = 1739204857u;

QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string("test database not available: ") + name
                                 + " is not set; run the tests through scripts/test.sh");
    return v;
}

QTemporaryDir* gFolder = nullptr;

QTemporaryDir* folder()
{
    if (!gFolder) gFolder = [] {
        auto* d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/trtest-XXXXXX"));
        qputenv("ZELK_HOME", d->path().toUtf8());
        qputenv("ZELK_KEYFILE", (d->path() + QStringLiteral("/scrambler.key")).toUtf8());
        qputenv("ODBCINI", (d->path() + QStringLiteral("/odbc.ini")).toUtf8());
        qputenv("ODBCSYSINI", d->path().toUtf8());
        QFile key(d->path() + QStringLiteral("/scrambler.key"));
        key.open(QIODevice::WriteOnly);
        key.write(QByteArray::number(kTestConfigKey) + "\n");
        QFile(d->path() + QStringLiteral("/odbcinst.ini")).open(QIODevice::WriteOnly);
        return d;
    }();
    return gFolder;
}

bool created = false;
bool demoData = false;
int generation = 0;        // databases made by this process so far

int runTool(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGPASSWORD"), env("TRAINING_TEST_PASSWORD"));
    p.setProcessEnvironment(e);
    p.start(program, args);
    p.waitForFinished(120000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    if (output)
        *output = out;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList connArgs(bool admin = false)
{
    return {QStringLiteral("-h"), env("TRAINING_TEST_HOST"), QStringLiteral("-p"), env("TRAINING_TEST_PORT"),
            QStringLiteral("-U"), admin ? QStringLiteral("postgres") : env("TRAINING_TEST_USER")};
}

} // namespace

QString fixedFolder() { return folder()->path(); }

QString databaseName()
{
    QString base = QCoreApplication::applicationName().toLower();
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("t_%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(generation);
}

void renew()
{
    if (!created)
        return;
    DisconnectDB();
    runTool(QStringLiteral("dropdb"), connArgs() + QStringList{QStringLiteral("--force"), databaseName()});
    created = false;
    ++generation;
}

void writeSetup(const QStringList& extraLines)
{
    QFile f(fixedFolder() + QStringLiteral("/setup.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&f);
    out << "[Setup]\n"
        << "AppName=Training\n"
        << "Module=TRN\n"
        << "DataSourceName=TrainingTest\n"
        << "UserId=" << EncryptString(env("TRAINING_TEST_USER"), kTestConfigKey) << "\n"
        << "Password=" << EncryptString(env("TRAINING_TEST_PASSWORD"), kTestConfigKey) << "\n"
        << "Database=" << databaseName() << "\n"
        << "Description=Training test database\n"
        << "Server=" << env("TRAINING_TEST_TCPHOST") << "\n"
        << "Port=" << env("TRAINING_TEST_PORT") << "\n"
        << "[Date]\nSeparator=/\nFormat=DD/MM/YYYY\nMask=##/##/####\n"
        << "[Time]\nFormat=24H\n";
    for (const QString& l : extraLines)
        out << l << "\n";
}

void connect()
{
    prepare();
    if (!IsConnected())
        ConnectDB();
}

void useDemoData(bool on) { demoData = on; }

void prepare()
{
    folder();
    if (!created) {
        QString out;
        const int rc = runTool(QStringLiteral("createdb"),
                               connArgs() + QStringList{QStringLiteral("-T"),
                                                            env(demoData ? "TRAINING_TEST_DEMO_TEMPLATE" : "TRAINING_TEST_TEMPLATE"),
                                                            databaseName()},
                               &out);
        if (rc != 0)
            throw std::runtime_error("createdb failed: " + out.toStdString());
        created = true;
        writeSetup();
    }
}

void psql(const QString& sql)
{
    QString out;
    const int rc = runTool(QStringLiteral("psql"),
                           connArgs(true) + QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                                                    databaseName(), QStringLiteral("-c"), sql},
                           &out);
    if (rc != 0)
        ADD_FAILURE() << "psql failed: " << out.toStdString();
}

void dropDatabase()
{
    if (!created) {
        delete gFolder;
        gFolder = nullptr;
        return;
    }
    DisconnectDB();
    runTool(QStringLiteral("dropdb"), connArgs() + QStringList{QStringLiteral("--force"), databaseName()});
    created = false;
    delete gFolder;
    gFolder = nullptr;
}

namespace {

QProcessEnvironment toolEnvironment(const QString& user)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGHOST"), qEnvironmentVariable("TRAINING_TEST_HOST"));
    e.insert(QStringLiteral("PGPORT"), qEnvironmentVariable("TRAINING_TEST_PORT"));
    e.insert(QStringLiteral("PGUSER"), user);
    e.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TRAINING_TEST_PASSWORD"));
    return e;
}

} // namespace

QVector<int> runConcurrently(const QStringList& scripts, QStringList* outputs)
{
    std::vector<std::unique_ptr<QProcess>> sessions;
    for (const QString& script : scripts) {
        auto& p = sessions.emplace_back(std::make_unique<QProcess>());
        p->setProcessEnvironment(toolEnvironment(env("TRAINING_TEST_USER")));
        p->start(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", databaseName()});
        // Handed over now: without an event loop, written data waits for its process's wait.
        p->waitForStarted();
        p->write(script.toUtf8());
        p->waitForBytesWritten();
        p->closeWriteChannel();
    }
    QVector<int> codes;
    if (outputs)
        outputs->clear();
    for (auto& p : sessions) {
        p->waitForFinished(120000);
        codes << (p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
        if (outputs)
            *outputs << QString::fromUtf8(p->readAllStandardOutput() + p->readAllStandardError());
    }
    return codes;
}

int runTool(const QString& program, const QStringList& args, const QString& user, QString* out,
        const QString& input)
{
    QProcess p;
    p.setProcessEnvironment(toolEnvironment(user));
    p.start(program, args);
    if (!input.isEmpty())
        p.write(input.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(180000);
    *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace testdb

void DbTest::SetUp()
{
    ui = new ScriptedPlatform;
    // CTest runs each test in a process of its own; a whole binary run by hand gives every
    // test a fresh copy of the template all the same.
    static bool earlierTest = false;
    try {
        if (earlierTest)
            testdb::renew();
        earlierTest = true;
        testdb::connect();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    } catch (const ProgramEnded&) {
        FAIL() << "the program ended while connecting to the test database";
    }
}

void DbTest::TearDown()
{
    SetSessionSetup({});
    ui->verify();
    delete ui;
    ui = nullptr;
}

void InstallReportTemplates()
{
    const QString folder = ReportFolder();
    QDir().mkpath(folder);
    const QDir templates(qEnvironmentVariable("TRAINING_SOURCE_DIR") + QStringLiteral("/report/templates"));
    for (const QString& name : templates.entryList({QStringLiteral("*.rpt")})) {
        QFile::remove(folder + name);
        if (!QFile::copy(templates.filePath(name), folder + name))
            ADD_FAILURE() << "cannot install the report template " << name.toStdString();
    }
}

namespace {
QString RunPdfToText(const QString& pdfPath, const QString& option)
{
    QProcess p;
    QStringList args;
    if (!option.isEmpty())
        args << option;
    args << pdfPath << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString PdfText(const QString& pdfPath, bool layout)
{
    return RunPdfToText(pdfPath, layout ? QStringLiteral("-layout") : QString());
}

void SettleWindows(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString PdfTextInDrawingOrder(const QString& pdfPath)
{
    return RunPdfToText(pdfPath, QStringLiteral("-raw"));
}

QString QueryValue(const QString& sql, const QStringList& args)
{
    if (!ExecSQLQuiet(Sql(sql, args))) {
        ADD_FAILURE() << "query failed: " << qPrintable(gLastError) << " in " << qPrintable(sql);
        return QString();
    }
    FetchRow();
    return gData[1];
}

QStringList QueryRows(const QString& sql, const QStringList& args)
{
    QStringList rows;
    if (!ExecSQLQuiet(Sql(sql, args))) {
        ADD_FAILURE() << "query failed: " << qPrintable(gLastError) << " in " << qPrintable(sql);
        return rows;
    }
    while (NextRow())
        rows << gData.columns().join(u'|');
    return rows;
}

QStringList FunctionRows(const QString& proc, const QStringList& args)
{
    if (!ExecSQLQuiet(Proc(proc, args)))
        return {QStringLiteral("ERR:") + gLastState};
    QStringList out;
    for (const QStringList& r : ResultRows())
        out << r.join(u'|');
    return out;
}

QString FunctionWrite(const QString& proc, const QStringList& args)
{
    return ExecSQLQuiet(Proc(proc, args)) ? QStringLiteral("ok") : gLastState + u' ' + gLastError;
}

QStringList ItemCodes(const QStringList& items, int length)
{
    QStringList out;
    for (const QString& i : items)
        out << i.right(length).trimmed();
    return out;
}

QStringList ItemCodes(const QListWidget* list, int length)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return ItemCodes(items, length);
}

void MarkItems(QListWidget* list, const QStringList& codes)
{
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(codes.contains(list->item(i)->text().right(10).trimmed()));
}

QString ShownHint()
{
    return StatusLabelText().trimmed();
}

QString HintText(const QString& code)
{
    return QueryValue(QStringLiteral("SELECT text FROM ox_speclabel WHERE code = ? AND langcode = 'Eng'"), {code});
}
