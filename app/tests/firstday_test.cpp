// What stood in a new user's way on the demo data: text typed into a new record survives a
// search that finds nothing, a failed employee search leaves nobody's details on screen, and
// a status-bar hint stays with the screen that showed it.
#include "app/tests/demofixture.h"
#include "appraisal/frmEmpCompetency.h"
#include "attendance/frmTrainAtten.h"
#include "core/appinfo.h"
#include "core/frmAbout.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "providers/frmTrainProviderType.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

// Checks, on the demo data, what a new user meets: a search that finds nothing keeps the typed
// text and the Add mode, a failed name search clears the employee's details but not the typed
// name, a status-bar hint follows the active MDI screen, and the About box is wide enough for its
// animated title. Each expected "not found" box is announced to the scripted platform with
// expectMessage before the press that shows it. Key presses go through PressEnter, which sends the
// events a user's Enter would.
class FirstDay : public DemoDataTest {};

// Sends a Return press and release to the combo's line edit when it is editable, since that editor
// is what takes the keys, and to the combo itself otherwise.
void PressEnter(QComboBox* cbo)
{
    QWidget* target = cbo->lineEdit() ? static_cast<QWidget*>(cbo->lineEdit()) : cbo;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &up);
}

} // namespace

TEST_F(FirstDay, EnterInANewRecordKeepsWhatWasTypedWhenTheSearchFindsNothing)
{
    frmTrainProviderType f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, QStringLiteral("HQ")));
    f.cmdAdd_Click();
    f.cboID->setEditText(QStringLiteral("NEWP01"));
    f.cboDescription->setEditText(QStringLiteral("Zenith Learning Works"));
    // Searches by description first, then by ID; after each, the typed values and the ADD mode
    // must still be there.
    for (QComboBox* searched : {f.cboDescription, f.cboID}) {
        ui->expectMessage(MsgNotFound);
        PressEnter(searched);
        EXPECT_EQ(f.cboID->currentText(), "NEWP01");
        EXPECT_EQ(f.cboDescription->currentText(), "Zenith Learning Works");
        EXPECT_EQ(f.EditMode, "ADD");
    }
    // The save after the two failed searches stores the typed values, which the query then reads
    // back.
    f.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT providername FROM kv_trainingprovider"
                                        " WHERE regisno = 'HQ' AND providerid = 'NEWP01'")),
              "Zenith Learning Works");

    // Out of Add mode too, the search that finds nothing keeps what was typed.
    f.cmdCancel_Click();
    f.cboID->setEditText(QStringLiteral("NOSUCH"));
    ui->expectMessage(MsgNotFound);
    PressEnter(f.cboID);
    EXPECT_EQ(f.cboID->currentText(), "NOSUCH");
    // Nothing was loaded, so Update stays disabled.
    EXPECT_FALSE(f.cmdUpdate->isEnabled());
}

TEST_F(FirstDay, AFailedNameSearchLeavesNoEmployeeOnScreen)
{
    ASSERT_TRUE(LogInAsAdmin());     // whose access admits the demo's employees
    frmEmpCompetency appraisal;
    ASSERT_TRUE(SelectOrganisation(appraisal.cboOrgan, QStringLiteral("HQ")));
    ASSERT_TRUE(LocateComboItem(appraisal.cboRevYear, QStringLiteral("2026"), 10, QStringLiteral("L")));
    ASSERT_TRUE(LocateComboItem(appraisal.cboRevPeriod, QStringLiteral("H1"), 10, QStringLiteral("R")));
    appraisal.emp->cboEmpID->setEditText(QStringLiteral("E0001"));
    appraisal.emp->searchById();
    // An employee is loaded first, so the failed search below has details to clear.
    ASSERT_EQ(appraisal.emp->admittedId(), "E0001");
    ASSERT_GT(appraisal.grid->maxRows(), 0);

    appraisal.emp->cboEmpName->setEditText(QStringLiteral("Nobody Of That Name"));
    ui->expectMessage(MsgNotFound);
    appraisal.emp->cmdEmpNameSearch->click();
    // The failed search clears the employee, grid, score and Update, but keeps the typed name.
    EXPECT_EQ(appraisal.emp->admittedId(), "");
    EXPECT_EQ(appraisal.grid->maxRows(), 0);
    EXPECT_EQ(appraisal.txtTotScore->text(), "");
    EXPECT_FALSE(appraisal.cmdUpdate->isEnabled());
    EXPECT_EQ(appraisal.emp->cboEmpName->currentText(), "Nobody Of That Name");

    // The same check on the attendance screen: E0001's courses are loaded before the failed name
    // search.
    frmTrainAtten attendance;
    ASSERT_TRUE(SelectOrganisation(attendance.cboOrgan, QStringLiteral("HQ")));
    attendance.cboEmpID->setEditText(QStringLiteral("E0001"));
    attendance.cmdEmpIDSearch_Click();
    ASSERT_GT(attendance.cboCourse->count(), 0);
    attendance.cboEmpName->setEditText(QStringLiteral("Nobody Of That Name"));
    ui->expectMessage(MsgNotFound);
    attendance.cmdEmpNameSearch_Click();
    EXPECT_EQ(attendance.cboEmpID->currentText(), "");
    EXPECT_EQ(attendance.cboCourse->count(), 0);
    EXPECT_EQ(attendance.grdTrainAtten->maxRows(), 0);
    EXPECT_EQ(attendance.cboEmpName->currentText(), "Nobody Of That Name");
}

TEST_F(FirstDay, AStatusBarHintStaysWithTheScreenThatShowedIt)
{
    // A shown main window makes the screens open in MDI subwindows; TearDown deletes it.
    auto* main = new mdiMain;
    main->show();
    QWidget* first = ShowScreen(QStringLiteral("frmTrainProvider"));
    ShowStatusLabel(HintAdding);
    const QString adding = StatusLabelText();
    ASSERT_FALSE(adding.trimmed().isEmpty());
    QWidget* second = ShowScreen(QStringLiteral("frmCourse"));
    EXPECT_EQ(StatusLabelText(), "") << "another screen shows none of the first one's hint";
    ShowStatusLabel(HintSaved);
    const QString saved = StatusLabelText();
    // A screen in the MDI area is the child of its QMdiSubWindow; anything else gives null.
    auto sub = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    ASSERT_TRUE(sub(first) && sub(second));
    // Activating a subwindow brings back the hint its own screen last showed.
    main->mdiArea->setActiveSubWindow(sub(first));
    EXPECT_EQ(StatusLabelText(), adding);
    main->mdiArea->setActiveSubWindow(sub(second));
    EXPECT_EQ(StatusLabelText(), saved);
    // A screen that closes has the last word: the one beneath does not bring its older hint back.
    second->close();
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions, so they are sent here to destroy the
    // closed screen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StatusLabelText(), saved);
    QWidget* third = ShowScreen(QStringLiteral("frmSkillType1"));
    QApplication::processEvents();
    // The third screen showed no hint, so its closing leaves the bar empty.
    third->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StatusLabelText(), "") << "the closed screen had said nothing";
}

TEST_F(FirstDay, TheAboutBoxShowsTheVersionAndHasRoomForItsTitle)
{
    frmAbout about;
    about.show();
    EXPECT_TRUE(about.lblVersion->isVisible());
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version %1.%2").arg(VersionMajor()).arg(VersionMinor()));
    QFont title(QStringLiteral("Arial"));     // the title's font, its letters closed up
    title.setBold(true);
    title.setPointSize(20);
    // At the end spacing the title must fit the box.
    EXPECT_GE(about.width(), QFontMetrics(title).horizontalAdvance(about.titleText()));

    // The whole title is in the box while its letters close up, from the first frame to the
    // last (which is the closed-up title).
    const auto drawnWidth = [&] {
        QFont drawn = title;
        drawn.setLetterSpacing(QFont::AbsoluteSpacing, about.titleSpacing());
        // The title's width at the current spacing, plus 10.
        return 10 + QFontMetrics(drawn).horizontalAdvance(about.titleText());
    };
    EXPECT_TRUE(about.animating());
    int widest = drawnWidth();
    // Samples the width on each settle until the animation stops, so widest is the largest width
    // seen over the frames.
    SettleUntil([&] {
        widest = qMax(widest, drawnWidth());
        return !about.animating();
    });
    EXPECT_LE(widest, about.width());
    EXPECT_FALSE(about.animating());
    // The animation ends on the default TitleAnimation's end spacing.
    EXPECT_EQ(about.titleSpacing(), TitleAnimation{}.endSpacing);
}
