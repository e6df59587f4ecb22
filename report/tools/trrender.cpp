// Renders a report to PDF, connected to the database exactly as the client is: through
// setup.ini in the fixed folder (ZELK_HOME overrides it) and its scrambled login.  No
// password is ever taken on the command line.
//
//   trrender [options] TEMPLATE OUTPUT.pdf
//     TEMPLATE               a file name of the fixed folder's report folder (trainer.rpt),
//                            or a path holding a "/"
//     -p, --param VALUE      next positional parameter of the report's data function
//     -f, --formula TEXT     a formula text, e.g. -f "Title = 'All Trainer Listing'"
//     -s, --selection TEXT   the selection formula, e.g. -s "{kv_trainer.regisno} = 'ORG1'"
//     -t, --title TEXT       the document title
//     -u, --user ID          the system user to log in as; the password is read from the
//                            first line of standard input (the server admits a report's
//                            data only to a login that holds a task of its screen)
// Exit status: 0 written, 1 the report failed (the reason on stderr), 2 bad usage.
#include "core/config.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <cstdio>
#include <cstdlib>

namespace {

// Boxes go to stderr; the program never waits for a user.
class ConsolePlatform : public Platform {
public:
    int showBox(const BoxRequest& box) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
        return box.buttons == BoxButtons::YesNo ? AnswerNo : AnswerOk;
    }
    int runModal(QDialog*) override { return QDialog::Rejected; }
    void exitProgram(int code) override { std::exit(code == 0 ? 1 : code); }
    int printerCount() override { return 0; }
    DisplayInfo display() override { return {1280, 1024, 32}; }
    bool changeDisplayMode(int, int, int) override { return false; }
    QDateTime systemNow() override { return QDateTime::currentDateTime(); }
    void setBusy(bool) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ConsolePlatform console;
    setPlatform(&console);

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Renders a report template to PDF."));
    cli.addHelpOption();
    const QCommandLineOption param({QStringLiteral("p"), QStringLiteral("param")},
                                   QStringLiteral("Next parameter of the data function."), QStringLiteral("value"));
    const QCommandLineOption formula({QStringLiteral("f"), QStringLiteral("formula")},
                                     QStringLiteral("A formula text: name = value."), QStringLiteral("text"));
    const QCommandLineOption selection({QStringLiteral("s"), QStringLiteral("selection")},
                                       QStringLiteral("The selection formula."), QStringLiteral("text"));
    const QCommandLineOption title({QStringLiteral("t"), QStringLiteral("title")},
                                   QStringLiteral("The document title."), QStringLiteral("text"));
    const QCommandLineOption user({QStringLiteral("u"), QStringLiteral("user")},
                                  QStringLiteral("The system user to log in as (password on standard input)."),
                                  QStringLiteral("id"));
    cli.addOptions({param, formula, selection, title, user});
    cli.addPositionalArgument(QStringLiteral("template"), QStringLiteral("Report template file."));
    cli.addPositionalArgument(QStringLiteral("output"), QStringLiteral("PDF file to write."));
    cli.process(app);
    if (cli.positionalArguments().size() != 2) {
        std::fprintf(stderr, "%s", qPrintable(cli.helpText()));
        return 2;
    }

    ReportRequest request;
    const QString file = cli.positionalArguments()[0];
    request.templatePath = file.contains(u'/') ? file : ReportFolder() + file;
    request.parameters = cli.values(param);
    request.formulas = cli.values(formula);
    request.selection = cli.value(selection);
    request.title = cli.value(title);

    // As the client does: title, module and date settings from setup.ini, then the connection.
    RequireSetupFile();
    gAppName = ReadSetup(QStringLiteral("Setup"), QStringLiteral("AppName"), false);
    gModule = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Module"), true);
    ConnectDB();
    ReadDateSetting();
    GetServerDate(103);   // the application clock follows the server's
    if (cli.isSet(user)) {
        char line[512] = {};
        const QString password = QString::fromUtf8(std::fgets(line, sizeof line, stdin) ? line : "").trimmed();
        Statement login = Proc(QStringLiteral("sp_ox_chkLogin"), {cli.value(user), password});
        login.secret = true;
        if (!ExecSQLQuiet(login) || ResultRowCount() != 1 || !ResultRows()[0].value(0).isEmpty()) {
            std::fprintf(stderr, "the login of %s was refused\n", qPrintable(cli.value(user)));
            DisconnectDB();
            return 1;
        }
        gUserID = cli.value(user);
    }

    try {
        const auto run = RunReport(request);
        const PageDocument doc = LayoutReport(*run, run->tpl.pageLayout());
        WritePdf(doc, cli.positionalArguments()[1], request.title);
        std::printf("%lld rows, %lld pages written to %s\n", qlonglong(run->rows.size()),
                    qlonglong(doc.pages.size()), qPrintable(cli.positionalArguments()[1]));
    } catch (const ReportError& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.description), qPrintable(request.templatePath));
        DisconnectDB();
        return 1;
    }
    DisconnectDB();
    return 0;
}
