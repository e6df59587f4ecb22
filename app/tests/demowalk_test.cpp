// Every registered screen and every report template, opened on the demo data by the demo
// administrator.  A screen fails when a message box appears or Qt warns while it opens, or a
// list screen shows no rows; a list screen's edit screen is opened on its first row too.  A
// template fails when it cannot run or prints no page.  Every failure is reported by name and
// the walk goes on.
//
// With GALLERY_DIR set, the walk also saves <screen>.png for each screen (<screen>-edit.png
// for the edit screen of a list), <template>.pdf for each template, the failures, one per
// line, in failures.txt, and the name it is at in progress.txt; GALLERY_RESUME_AFTER names
// the screen after which it starts (scripts/gallery.sh goes on past a crash that way).
// The request of a template on the demo data is the "demo" object of its
// report/tests/fulllength/<name>.json (parameters, formulas, selection), when it has one; a
// "screen" there (with its "key") names the appraisal screen whose print of that key gives
// the parameters, so the figures are the ones the screen works out.
#include "app/screens.h"
#include "appraisal/appraisalscreen.h"
#include "app/tests/demofixture.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/testing/testdb.h"
#include "core/ui/grid.h"
#include "core/ui/masterlist.h"
#include "core/menu.h"
#include "core/ui/pickers.h"
#include "core/testing/sharedrole.h"
#include "core/texts.h"
#include "report/report.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QStringList gWarnings;
QtMessageHandler gPreviousHandler = nullptr;

void RecordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The offscreen platform of the tests says what it cannot do (raise a window, pass size
    // hints on): that is the platform's, not the screen's.
    const bool platformLimit = text.startsWith(QLatin1String("This plugin does not support"));
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !platformLimit)
        gWarnings << text;
    if (gPreviousHandler)
        gPreviousHandler(type, context, text);
}

QStringList Strings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& s : v.toArray())
        out << s.toString();
    return out;
}

// The parameters an appraisal screen sends when it prints the appraisal of a key
// (organisation, year, period, employee) that it loaded; empty when it printed nothing.
QStringList AppraisalPrintParameters(const QString& screenName, const QStringList& key)
{
    auto* screen = dynamic_cast<AppraisalScreen*>(ShowScreen(screenName));
    if (!screen || key.size() != 4)
        return {};
    QStringList sent;
    if (SelectOrganisation(screen->cboOrgan, key[0]) && LocateComboItem(screen->cboRevYear, key[1], 10, QStringLiteral("L"))
        && LocateComboItem(screen->cboRevPeriod, key[2], 10, QStringLiteral("R"))) {
        screen->emp->cboEmpID->setEditText(key[3]);
        screen->emp->searchById();
        SetPrintObserver([&sent](const PrintCall& call) { sent = call.parameters; });
        screen->cmdPrint_Click();
        SetPrintObserver({});
    }
    CloseReportPreviews();
    screen->close();
    return sent;
}

class DemoWalk : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        gallery_ = qEnvironmentVariable("GALLERY_DIR");
        gWarnings.clear();
        gPreviousHandler = qInstallMessageHandler(RecordWarning);
    }
    void TearDown() override
    {
        qInstallMessageHandler(gPreviousHandler);
        DemoDataTest::TearDown();
    }

    // Records a failure of `name`: in the test's result and in the gallery's list.
    void fail(const QString& name, const QString& why)
    {
        ADD_FAILURE() << qPrintable(name) << ": " << qPrintable(why);
        if (gallery_.isEmpty())
            return;
        QFile f(gallery_ + QStringLiteral("/failures.txt"));
        f.open(QIODevice::Append);
        QTextStream(&f) << name << ": " << why << "\n";
    }

    // The boxes and warnings that came since `boxesBefore`, as failures of `name`.
    void failOnNoise(const QString& name, qsizetype boxesBefore)
    {
        for (qsizetype i = boxesBefore; i < ui->shown.size(); ++i)
            fail(name, QStringLiteral("message box \"%1\"").arg(ui->shown[i].text));
        for (const QString& w : std::as_const(gWarnings))
            fail(name, QStringLiteral("Qt warning \"%1\"").arg(w));
        gWarnings.clear();
    }

    void progress(const QString& name)
    {
        if (gallery_.isEmpty())
            return;
        QFile f(gallery_ + QStringLiteral("/progress.txt"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(name.toUtf8());
        f.flush();
    }

    void shot(QWidget* w, const QString& name)
    {
        if (!gallery_.isEmpty())
            w->grab().save(gallery_ + u'/' + name + QStringLiteral(".png"));
    }

    // The first cell of each grid of the window that holds a date with a first field above 12.
    void failOnDayFirstDates(const QString& name, QWidget* window)
    {
        static const QRegularExpression date(QStringLiteral("\\b([0-9]{2})/[0-9]{2}/[0-9]{4}\\b"));
        auto dayFirst = [](const QString& text) {
            for (const auto& m : date.globalMatch(text))
                if (m.captured(1).toInt() > 12)
                    return true;
            return false;
        };
        for (const Grid* g : window->findChildren<Grid*>()) {
            bool found = false;
            for (int row = 1; row <= g->maxRows() && !found; ++row)
                for (int col = 1; col <= g->maxCols() && !found; ++col)
                    if ((found = dayFirst(g->text(col, row))))
                        fail(name, QStringLiteral("%1 row %2 column %3 shows \"%4\" day first")
                                       .arg(g->objectName()).arg(row).arg(col).arg(g->text(col, row)));
        }
    }

    void walkScreens(bool monthFirst);

    QString gallery_;
};

} // namespace

void DemoWalk::walkScreens(bool monthFirst)
{
    ASSERT_TRUE(LogInAsAdmin()) << "the demo administrator could not log in";
    if (monthFirst)
        gDateFormat = QStringLiteral("MM/DD/YYYY");
    QWidget* main = MainWindow();
    settle();
    gWarnings.clear();

    QStringList screens = RegisteredScreens();
    if (const QString after = qEnvironmentVariable("GALLERY_RESUME_AFTER"); !after.isEmpty())
        screens = screens.mid(screens.indexOf(after.toLower()) + 1);
    ASSERT_FALSE(screens.isEmpty());
    for (const QString& name : screens) {
        SCOPED_TRACE(name.toStdString());
        progress(name);
        qsizetype boxes = ui->shown.size();
        QWidget* screen = ShowScreen(name);
        settle();
        if (!screen) {
            fail(name, QStringLiteral("did not open"));
            continue;
        }
        // A screen in a window of its own is pictured alone, a child screen in the main window.
        shot(screen->isWindow() ? screen : main, name);
        failOnNoise(name, boxes);
        if (monthFirst)
            failOnDayFirstDates(name, screen);
        if (auto* list = qobject_cast<MasterList*>(screen)) {
            if (list->grid->maxRows() < 1) {
                fail(name, QStringLiteral("the list shows no rows"));
            } else {
                boxes = ui->shown.size();
                bool opened = false;
                const QString editName = name + QStringLiteral("-edit");
                ui->expectModal([&](QDialog* edit) {
                    opened = true;
                    edit->show();     // as running it modally does
                    settle();
                    shot(edit, editName);
                    if (monthFirst)
                        failOnDayFirstDates(editName, edit);
                    edit->hide();
                    return int(QDialog::Rejected);
                });
                list->openRow(1);
                settle();
                if (!opened)
                    fail(editName, QStringLiteral("did not open on the first row"));
                failOnNoise(editName, boxes);
            }
        }
        boxes = ui->shown.size();
        screen->close();
        settle();
        failOnNoise(name + QStringLiteral(" (closing)"), boxes);
    }
    progress(QString());
}

TEST_F(DemoWalk, EveryScreenOpensOnTheDemoDataWithoutABoxOrAWarning)
{
    walkScreens(false);
}

// Under a month-first layout every grid shows its dates month first: a date whose first
// field is above 12 is one shown day first.
TEST_F(DemoWalk, DatesShowMonthFirstOnEveryScreenUnderAMonthFirstLayout)
{
    walkScreens(true);
}

// The demo clerk, with the tasks the demo data gives it, opens every item its menu lets it
// choose (and a list's edit screen on its first row) without a refusal or any other box: the
// server lets through what the clerk's screens read.  What they write and print is run by
// their own tests with the clerk's tasks (the ClerkRights tests).
TEST_F(DemoWalk, TheClerkOpensEveryItemOfItsMenuWithoutARefusal)
{
    testdb::tasksAsStored(true);
    frmLogin login;
    login.txtUserID->setText(QStringLiteral("clerk"));
    login.txtPassword->setText(QStringLiteral("clerk123"));
    ASSERT_TRUE(login.cmdLogin_Click() && MainWindow()) << "the demo clerk could not log in";
    auto* main = qobject_cast<mdiMain*>(MainWindow());
    ASSERT_NE(main, nullptr);
    settle();
    QStringList opened;
    for (const MenuEntry& e : MenuTree()) {
        const QString item = QString::fromLatin1(e.name);
        if (e.isSubmenu() || item == MenuExitName || !main->canChoose(item))
            continue;
        SCOPED_TRACE(item.toStdString());
        qsizetype boxes = ui->shown.size();
        main->chooseItem(item);
        settle();
        QWidget* screen = FindScreen(QString::fromLatin1(e.screen));
        if (auto* list = qobject_cast<MasterList*>(screen); list && list->grid->maxRows() > 0) {
            // The first demo trainer is an employee of a department outside the clerk's access
            // group: the edit screen may not show that employee, and says so ("265").
            const bool outsideGroup = item == QStringLiteral("mnuTrainer");
            if (outsideGroup)
                ui->expectMessage(MsgNoEmployeeAccess);
            ui->expectModal([](QDialog* d) { d->show(); settle(); d->hide(); return int(QDialog::Rejected); });
            list->openRow(1);
            settle();
            boxes += outsideGroup ? 1 : 0;
        }
        failOnNoise(item, boxes);
        opened << item;
        if (screen)
            screen->close();
        settle();
    }
    EXPECT_EQ(opened, (QStringList{"mnuSkillType", "mnuCertificateType", "mnuCourse", "mnuTrainProvider", "mnuTrainer",
                                   "mnuPassword", "mnuAbout"}));
}

// The demo shows every feature with content: a typed evaluation answer holds words.
TEST_F(DemoWalk, TypedEvaluationAnswersHoldWords)
{
    EXPECT_NE(QueryValue(QStringLiteral("SELECT count(*) FROM kv_emptrainevaluation WHERE answerno = 0")), "0");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_emptrainevaluation"
                                        " WHERE answerno = 0 AND trim(coalesce(answertext, '')) = ''")),
              "0");
}

TEST_F(DemoWalk, EveryTemplatePrintsAtLeastOnePageOnTheDemoData)
{
    ReadDateSetting();
    InstallReportTemplates();
    const QString source = qEnvironmentVariable("TRAINING_SOURCE_DIR");
    const QStringList templates = QDir(source + QStringLiteral("/report/templates")).entryList({QStringLiteral("*.rpt")});
    ASSERT_FALSE(templates.isEmpty());
    QTemporaryDir out;
    const QString dir = gallery_.isEmpty() ? out.path() : gallery_;
    for (const QString& name : templates) {
        SCOPED_TRACE(name.toStdString());
        const QString base = QFileInfo(name).completeBaseName();
        QFile file(source + QStringLiteral("/report/tests/fulllength/") + base + QStringLiteral(".json"));
        file.open(QIODevice::ReadOnly);
        const QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("demo")).toObject();
        ReportRequest request;
        request.templatePath = ReportFolder() + name;
        request.parameters = Strings(demo.value(QStringLiteral("parameters")));
        if (const QString screen = demo.value(QStringLiteral("screen")).toString(); !screen.isEmpty()) {
            gUserID = demo.value(QStringLiteral("user")).toString();
            request.parameters = AppraisalPrintParameters(screen, Strings(demo.value(QStringLiteral("key"))));
            settle();
            if (request.parameters.isEmpty())
                fail(name, QStringLiteral("%1 printed nothing").arg(screen));
        }
        request.formulas = Strings(demo.value(QStringLiteral("formulas")));
        request.selection = demo.value(QStringLiteral("selection")).toString();
        // A report of the logged-in user's own data runs as the user the demo names.
        gUserID = demo.value(QStringLiteral("user")).toString();
        // A report reads only its own connection's work rows: the demo's rows (process
        // number 0) become this connection's.
        static const QRegularExpression workRows(QStringLiteral("^\\{(\\w+)\\.reportid\\} = 0$"));
        // A data function reads only its caller's chosen codes: the demo's choices (process
        // number 0, the parameter "0") are copied to this connection's number.
        if (request.parameters.contains(QStringLiteral("0"))) {
            const QString spid = QString::number(GetSpid());
            QueryValue(QStringLiteral("DELETE FROM kv_rpttempid WHERE reportid = %1; "
                                      "INSERT INTO kv_rpttempid (controlid, reportid) "
                                      "SELECT controlid, %1 FROM kv_rpttempid WHERE reportid = 0")
                           .arg(spid));
            request.parameters.replaceInStrings(QRegularExpression(QStringLiteral("^0$")), spid);
        }
        if (const QRegularExpressionMatch m = workRows.match(request.selection); m.hasMatch()) {
            QueryValue(QStringLiteral("UPDATE %1 SET reportid = pg_backend_pid() WHERE reportid = 0").arg(m.captured(1)));
            request.selection = QStringLiteral("{%1.reportid} = %2").arg(m.captured(1)).arg(GetSpid());
        }
        try {
            const std::shared_ptr<ReportRun> run = RunReport(request);
            if (run->rows.isEmpty())
                fail(name, QStringLiteral("no rows on the demo data"));
            const PageDocument doc = LayoutReport(*run, run->tpl.pageLayout());
            if (doc.pages.isEmpty())
                fail(name, QStringLiteral("no page"));
            WritePdf(doc, dir + u'/' + base + QStringLiteral(".pdf"), name);
        } catch (const ReportError& e) {
            fail(name, e.description);
        }
        failOnNoise(name, 0);
    }
}
