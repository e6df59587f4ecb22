// Pictures of the screens a training coordinator uses most, as the X server shows them (title
// bars and frames of the window manager included), on the demo data as the demo administrator:
// <screen>-<width>x<height>.png in SHOTS_DIR.  scripts/shots.sh runs it under Xvfb at 800 x 600
// and at 1280 x 1024; it is a tool for looking, not a test of the suite.  It fails when a screen
// does not open or a message box appears.
#include "app/tests/demofixture.h"
#include "core/ui/assignscreen.h"
#include "core/ui/grid.h"
#include "core/ui/masterlist.h"
#include "report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>

namespace {

class Shots : public DemoDataTest {
protected:
    // The whole display as it is now.
    void snap(const QString& name)
    {
        SettleWindows(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QString size = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
        const QString file = qEnvironmentVariable("SHOTS_DIR", QStringLiteral(".")) + u'/' + name + u'-' + size + QStringLiteral(".png");
        EXPECT_TRUE(screen->grabWindow(0).save(file)) << qPrintable(file);
    }
};

} // namespace

TEST_F(Shots, TheCoordinatorsScreens)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under scripts/wm.sh";
    InstallReportTemplates();
    SetReportHost([] { return MainMdiArea(); });
    ASSERT_TRUE(LogInAsAdmin());
    SettleWindows(500);

    // SHOTS_SCREENS (names separated by commas) takes the pictures of those screens instead.
    const QStringList chosen = qEnvironmentVariable("SHOTS_SCREENS").split(u',', Qt::SkipEmptyParts);
    const QStringList screens = !chosen.isEmpty() ? chosen : QStringList{
        QStringLiteral("frmCourse"),              // the course catalogue, and a course
        QStringLiteral("frmSchedule"),            // the course runs, and a run
        QStringLiteral("frmScheduleBatchDetail"), // a run's batches
        QStringLiteral("frmTNATransaction"),      // training needs by cost centre
        QStringLiteral("frmAutoAssignEmployee"),  // participants of a run
        QStringLiteral("frmApprove"),             // approval by HRD
        QStringLiteral("frmTrainAtten"),          // attendance by employee
        QStringLiteral("frmEmployeeTrainingData"),// training records by individual
        QStringLiteral("frmRptEmpTrainEvaluation"),// evaluation entry
        QStringLiteral("frmCalendar"),            // the month calendar
        QStringLiteral("frmRptCourse"),           // a report's criteria, then its preview
    };
    for (const QString& name : screens) {
        SCOPED_TRACE(name.toStdString());
        QWidget* screen = ShowScreen(name);
        ASSERT_TRUE(screen);
        snap(name);
        // A screen asked for by name also with its first key found (Enter in its first empty
        // search box) and the first row of its grid picked.
        if (!chosen.isEmpty()) {
            if (auto* assign = qobject_cast<AssignScreen*>(screen)) {
                assign->Search(true);
            } else {
                for (QComboBox* c : screen->findChildren<QComboBox*>()) {
                    if (c->isEditable() && c->isVisibleTo(screen) && c->currentText().isEmpty()) {
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                        QApplication::sendEvent(c->lineEdit(), &enter);
                        break;
                    }
                }
            }
            for (Grid* g : screen->findChildren<Grid*>()) {
                if (g->isVisibleTo(screen) && g->maxRows() > 0)
                    emit g->clicked(1, 1);
            }
            snap(name + QStringLiteral("-loaded"));
        }
        if (auto* list = qobject_cast<MasterList*>(screen); list && list->grid->maxRows() > 0) {
            ui->expectModal([&](QDialog* edit) {
                edit->show();     // as running it modally does
                snap(name + QStringLiteral("-edit"));
                edit->hide();
                return int(QDialog::Rejected);
            });
            list->openRow(1);
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            sub->showMaximized();
            snap(name + QStringLiteral("-maximised"));
        }
        if (name == QLatin1String("frmRptCourse")) {
            screen->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            snap(QStringLiteral("preview"));
            for (QMdiSubWindow* sub : MainMdiArea()->subWindowList())
                if (sub->widget() != screen)
                    sub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        screen->close();
        // The program's event loop deletes the closed screen's frame (no event loop runs here).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettleWindows(200);
    }
}

// The keyboard at work: TN Period with a row reached by Down (the record under the fields is
// the highlighted one), and a course's content with a line typed and Tab pressed (the focus
// on Update, the text without a tab).
TEST_F(Shots, TheKeyboardAtWork)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under scripts/wm.sh";
    ASSERT_TRUE(LogInAsAdmin());
    SettleWindows(500);
    const auto press = [](int key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    };

    QWidget* period = ShowScreen(QStringLiteral("frmTNAPeriod"));
    ASSERT_TRUE(period);
    auto* grid = period->findChild<Grid*>(QStringLiteral("grdCert"));
    ASSERT_TRUE(grid && grid->maxRows() >= 2);
    grid->clickCell(1, 1);
    grid->view()->setFocus();
    SettleWindows(200);
    press(Qt::Key_Down);
    snap(QStringLiteral("frmTNAPeriod-down"));
    period->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* list = qobject_cast<MasterList*>(ShowScreen(QStringLiteral("frmCourse")));
    ASSERT_TRUE(list && list->grid->maxRows() > 0);
    ui->expectModal([&](QDialog* edit) {
        edit->show();
        SettleWindows(200);
        ui->expectModal([&](QDialog* content) {
            content->show();
            SettleWindows(300);
            auto* text = content->findChild<QTextEdit*>(QStringLiteral("txtCContent"));
            text->setFocus();
            text->moveCursor(QTextCursor::End);
            text->insertPlainText(QStringLiteral("\nA line typed at the keyboard"));
            press(Qt::Key_Tab);
            snap(QStringLiteral("frmCourseContent-tab"));
            content->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
            return int(QDialog::Rejected);
        });
        edit->findChild<QPushButton*>(QStringLiteral("cmdCContent"))->click();
        snap(QStringLiteral("frmCourseContent-exit"));
        edit->hide();
        return int(QDialog::Rejected);
    });
    list->openRow(1);
    list->close();
}
