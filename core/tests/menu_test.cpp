// The menu tree, the task rights and the main window that carries them; the About box.
#include "core/appinfo.h"
#include "core/config.h"
#include "core/frmAbout.h"
#include "core/mdiMain.h"
#include "core/menu.h"
#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/testing/sharedrole.h"
#include "core/tests/userfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTimer>

namespace {

// 66 codes. The menu's own task codes together with SilentTaskCodes() must equal exactly this
// list, and 63 of them sit on menu entries.
const QStringList kEveryTaskCode = {
    "246", "247", "248", "249", "250", "251", "252", "253", "254", "255", "256", "257", "258", "259",
    "260", "261", "264", "265", "267", "271", "272", "273", "274", "275", "276", "277", "278", "279",
    "280", "281", "282", "283", "285", "286", "287", "288", "289", "290", "291", "292", "293", "294",
    "295", "296", "298", "299", "300", "301", "302", "524", "525", "526", "527", "528", "529", "530",
    "TS01", "TS02", "TS03", "TS04", "TS05", "TS06", "TS07", "TS08", "TS09", "TS10"};

// The leaves a user can choose with no task granted at all.
const QStringList kAlwaysChoosable = {"mnuPassword", "mnuAbout", "mnuExit"};

// The 32 leaves choosable with every code granted, including the three always choosable; the other
// 45 of the 77 leaves stay unchoosable.
const QStringList kChoosableWithEveryCode = {
    "mnuSkillType", "mnuCertificateType", "mnuCourse", "mnuCourseComp", "mnuJobLevel", "mnulGrpLevel",
    "mnuLevelCourse", "mnuTrainingPolicy", "mnuTrainProvider", "mnuGrpTrain", "mnuTrainer",
    "mnuTrainerProfile", "mnuAnswerType", "mnuQuestionType", "mnuTrainSecurity", "mnuUnlockUser",
    "mnuTNSPeriod", "mnuCompFrame", "mnuCompStructure", "mnuCompMinScore", "mnuGrpCompMainSub",
    "mnuGrpComp", "mnuPosition", "mnuGrpPositionComp", "mnuPositionCompScore", "mnuEmpPosition",
    "mnuGapAnalysis", "mnuRptCompetency", "mnuRptGapAnalysis", "mnuPassword", "mnuAbout", "mnuExit"};

// Comparing as sets makes the checks ignore order and repeated names.
QSet<QString> asSet(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

class MainWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testdb::tasksAsStored(true);   // the menu follows the tasks the fixtures give
        gModule = QStringLiteral("TRN");
        gAppName = QStringLiteral("Training Test");
    }
    void TearDown() override
    {
        // Deletes any main window a test left open so the next test starts without one.
        delete MainWindow();
        DbTest::TearDown();
    }
};

} // namespace

TEST(MenuTree, HoldsTheDefinedItemsSwitchesAndCodes)
{
    const auto tree = MenuTree();
    int submenus = 0, leaves = 0, taskOff = 0, fixedOff = 0, both = 0, topItems = 0;
    QSet<QString> names, codes;
    for (const MenuEntry& e : tree) {
        e.isSubmenu() ? ++submenus : ++leaves;
        taskOff += (e.switches & TaskOff) ? 1 : 0;
        fixedOff += (e.switches & FixedOff) ? 1 : 0;
        both += (e.switches & TaskOff) && (e.switches & FixedOff) ? 1 : 0;
        topItems += e.level == 1 ? 1 : 0;
        names.insert(QString::fromLatin1(e.name));
        // An empty task string means the entry has no code. A code found twice fails with that
        // code printed.
        if (*e.task) {
            EXPECT_FALSE(codes.contains(QString::fromLatin1(e.task))) << e.task;
            codes.insert(QString::fromLatin1(e.task));
        }
        // Every leaf but Exit shows a screen; submenus show none.
        EXPECT_EQ(e.isSubmenu() || MenuExitName == QLatin1String(e.name), !*e.screen) << e.name;
    }
    // The counts agree: 25 submenus plus 77 leaves make 102 entries, and 70 + 23 − 17 = 76 entries
    // carry at least one switch.
    EXPECT_EQ(tree.size(), 102u);
    EXPECT_EQ(submenus, 25);
    EXPECT_EQ(leaves, 77);
    EXPECT_EQ(taskOff, 70);
    EXPECT_EQ(fixedOff, 23);
    EXPECT_EQ(both, 17);
    EXPECT_EQ(topItems, 6);
    // 102 distinct names for 102 entries, so every name is unique, which lookups by name such as
    // MenuIndex rely on.
    EXPECT_EQ(names.size(), 102);
    EXPECT_EQ(codes.size(), 63);
    EXPECT_EQ(codes + asSet(SilentTaskCodes()), asSet(kEveryTaskCode));
    EXPECT_EQ(QString::fromLatin1(tree[0].name), "mnuQUOR");
    // In Qt menu text "&&" shows a literal ampersand. The doubled blank and the trailing blank of
    // "&Training " are part of the expected captions.
    EXPECT_EQ(QString::fromLatin1(tree[size_t(MenuIndex("mnuCourse"))].caption), "Setup Course &&  ID");
    EXPECT_EQ(QString::fromLatin1(tree[size_t(MenuIndex("mnuTranTrain"))].caption), "&Training ");
    EXPECT_EQ(tree[size_t(MenuIndex("mnuBatchSchedule"))].window, ScreenWindow::TopLevel);
    EXPECT_EQ(tree[size_t(MenuIndex("mnuTrainingbyCCDept"))].window, ScreenWindow::TopLevel);
}

TEST(MenuTree, TaskSetsDecideWhichLeavesCanBeChosen)
{
    struct Case {
        const char* what;
        QStringList codes;
        QStringList choosable;
    };
    const Case cases[] = {
        {"no tasks", {}, kAlwaysChoosable},
        {"every code", kEveryTaskCode, kChoosableWithEveryCode},
        {"one course code", {"282"}, QStringList{"mnuCourse"} + kAlwaysChoosable},
        {"codes differing in case or blanks", {"ts06", "246 ", " 247", "282\t"}, kAlwaysChoosable},
        {"codes under switched-off submenus", {"530", "287", "TS01", "301"}, kAlwaysChoosable},
        {"codes that switch nothing", {"276", "277", "278", "999"}, kAlwaysChoosable},
        {"a code given twice", {"TS06", "TS06"}, QStringList{"mnuUnlockUser"} + kAlwaysChoosable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRights rights;
        for (const QString& code : c.codes)
            rights.grant(code);
        EXPECT_EQ(asSet(rights.choosableLeaves()), asSet(c.choosable));
    }
    MenuRights rights;
    EXPECT_FALSE(rights.grant("ts01"));
    EXPECT_FALSE(rights.taskOn(MenuIndex("mnuRptTrainingPlan")));
    // TS01 turns on the task of mnuRptTrainingPlan, yet the leaf stays unchoosable. A granted task
    // alone is not enough when its entry is held back otherwise.
    EXPECT_TRUE(rights.grant("TS01"));
    EXPECT_TRUE(rights.taskOn(MenuIndex("mnuRptTrainingPlan")));
    EXPECT_FALSE(rights.canChoose(MenuIndex("mnuRptTrainingPlan")));
}

TEST_F(MainWindowTest, TheUsersTaskRowsSwitchOnTheirItemsExactly)
{
    // The odd codes are added to ox_tasks so grantTasks can store them; ON CONFLICT DO NOTHING
    // keeps the insert harmless if they already exist.
    for (const QString& odd : {QStringLiteral("246 "), QStringLiteral("ts06")})
        QueryValue(QStringLiteral("INSERT INTO ox_tasks (module, taskcode) VALUES ('TRN', ?) ON CONFLICT DO NOTHING"), {odd});
    fixture::addUser(fixture::User{QStringLiteral("menuuser"), QStringLiteral("pw")});
    fixture::grantTasks(QStringLiteral("menuuser"), {"282", "283", "TS01", "246 ", "ts06"});
    // The id differs in case from the stored "menuuser", yet the granted rows still apply, as
    // mnuCourse being choosable shows.
    gUserID = QStringLiteral("MenuUser");

    mdiMain main;
    QStringList choosable;
    for (const MenuEntry& e : MenuTree())
        if (!e.isSubmenu() && main.canChoose(QString::fromLatin1(e.name)))
            choosable << QString::fromLatin1(e.name);
    // Of the five codes only 282 and 283 yield choosable leaves. TS01's leaf is held back, and
    // "246 " and "ts06" match no menu code exactly.
    EXPECT_EQ(asSet(choosable), asSet(QStringList{"mnuCourse", "mnuTrainProvider"} + kAlwaysChoosable));
    // The action itself is enabled, but canChoose reports false for it.
    EXPECT_TRUE(main.menuAction("mnuRptTrainingPlan")->isEnabled());   // its submenu stays off
    EXPECT_FALSE(main.canChoose("mnuRptTrainingPlan"));
    EXPECT_EQ(main.menuAction("mnuCourse")->text(), "Setup Course &&  ID");
}

TEST_F(MainWindowTest, AUserWithoutTasksStillGetsTheWindow)
{
    gUserID = QStringLiteral("nobody");
    mdiMain main;
    for (const QString& name : kAlwaysChoosable)
        EXPECT_TRUE(main.canChoose(name)) << qPrintable(name);
    EXPECT_FALSE(main.canChoose("mnuCourse"));
}

TEST_F(MainWindowTest, AnItemShowsItsScreensOneInstanceAndPlaceholdersUntilBuilt)
{
    gUserID = QStringLiteral("nobody");
    auto* main = new mdiMain;
    main->chooseItem("mnuCourse");
    // Choosing the item a second time must reuse the open screen: exactly one subwindow holds it.
    main->chooseItem("mnuCourse");
    QWidget* course = FindScreen("frmCourse");
    ASSERT_NE(course, nullptr);
    int frames = 0;
    for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
        frames += sub->widget() == course ? 1 : 0;
    EXPECT_EQ(frames, 1);

    // A screen not built yet is a placeholder titled with its name.
    QWidget* gap = ShowScreen("frmGapAnalysisNotBuilt");
    EXPECT_EQ(gap->windowTitle(), "frmGapAnalysisNotBuilt");
    EXPECT_NE(gap->findChild<QLabel*>("lblPlaceholder"), nullptr);

    // A screen registered later opens through its factory; a closed one loads afresh.
    int made = 0;
    RegisterScreen("frmRegisteredLater", [&made] {
        ++made;
        auto* w = new QWidget;
        w->setWindowTitle("Real screen");
        return w;
    });
    QWidget* first = ShowScreen("frmRegisteredLater");
    EXPECT_EQ(first->windowTitle(), "Real screen");
    first->close();
    // Delivers the deferred delete from close(), so the screen is really gone before FindScreen is
    // asked. The second show then calls the factory again, making made equal 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindScreen("frmRegisteredLater"), nullptr);
    ShowScreen("frmRegisteredLater");
    EXPECT_EQ(made, 2);

    // The separate-window screens open outside the frame.
    main->chooseItem("mnuBatchSchedule");   // not choosable from the menu, but shown the same way
    QWidget* batch = FindScreen("frmScheduleBatchDetail");
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isWindow());
    // The separate window is deleted before the main window.
    delete batch;
    delete main;
}

TEST_F(MainWindowTest, StatusLabelShowsTheHintOrNothing)
{
    gUserID = QStringLiteral("nobody");
    mdiMain main;
    ShowStatusLabel(HintSaving);
    // The hint text starts with three blanks.
    EXPECT_EQ(StatusLabelText(), "   Saving...");
    ShowStatusLabel(QString());
    EXPECT_EQ(StatusLabelText(), "");
    ShowStatusLabel(HintSaved);
    ShowStatusLabel("999");
    // An unknown code after a valid hint clears the label instead of leaving the previous hint
    // showing.
    EXPECT_EQ(StatusLabelText(), "");
}

TEST_F(MainWindowTest, ClockPanelsAndTheFirstTickSizing)
{
    gUserID = QStringLiteral("nobody");
    ui->now = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 31));
    SetAppClock(ui->now);
    // Caps Lock off and Num Lock on; the first panels must show these before any tick.
    ui->locks = {false, true};
    mdiMain main;
    // Before the first tick: the locks as they are (not lit by default), the date and the time.
    EXPECT_FALSE(main.sbrPanels[1]->isEnabled());
    EXPECT_TRUE(main.sbrPanels[2]->isEnabled());
    EXPECT_EQ(main.sbrPanels[3]->text(), "  05-Mar-2026  ");
    // 14:07:31 shows as the 12-hour "02:07 PM" and the date as day-month name-year, each padded by
    // two blanks.
    EXPECT_EQ(main.sbrPanels[4]->text(), "  02:07 PM  ");
    main.resize(1000, 600);
    main.show();
    main.timStatus_Timer();
    EXPECT_EQ(main.sbrPanels[3]->text(), "  05-Mar-2026  ");
    EXPECT_EQ(main.sbrPanels[4]->text(), "  02:07 PM  ");
    const int width = main.sbrPanels[0]->width();
    // Panel 0 takes the bar's width less 3700 twips (1440 per inch) in pixels. At 96 dpi that is
    // 3700 / 1440 × 96 ≈ 246.7, rounded to 247, so a 1000 px bar would leave 753.
    EXPECT_EQ(width, main.statusBar()->width() - qRound(3700.0 / 1440.0 * main.logicalDpiX()));
    main.resize(1200, 600);
    main.timStatus_Timer();
    // The width is unchanged after a resize and a second tick, so the sizing happens only at the
    // first tick.
    EXPECT_EQ(main.sbrPanels[0]->width(), width);
    EXPECT_EQ(main.sbrPanels[1]->text(), "CAPS");
    EXPECT_EQ(main.sbrPanels[2]->text(), "NUM");
    // The lock panels follow the keyboard at each tick.
    const std::pair<bool, bool> states[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [caps, num] : states) {
        ui->locks = {caps, num};
        main.timStatus_Timer();
        EXPECT_EQ(main.sbrPanels[1]->isEnabled(), caps);
        EXPECT_EQ(main.sbrPanels[2]->isEnabled(), num);
    }
    EXPECT_TRUE(main.timStatus->isActive());
    EXPECT_EQ(main.timStatus->interval(), 1000);
}

TEST_F(MainWindowTest, ExitReleasesTheConnectionAndEndsTheProgram)
{
    gUserID = QStringLiteral("nobody");
    mdiMain main;
    ShowScreen("frmSomeOpenScreen");
    // Exit throws ProgramEnded even with a screen open, and the connection is released.
    EXPECT_THROW(main.chooseItem("mnuExit"), ProgramEnded);
    EXPECT_FALSE(IsConnected());
}

TEST_F(MainWindowTest, AboutBoxAnimatesItsTitleAndReportsAMissingTool)
{
    frmAbout about;
    // The title is the application name, two blanks, then major.minor.
    EXPECT_EQ(about.titleText(), "Training Test  " + QString::number(VersionMajor()) + "."
                                     + QString::number(VersionMinor()));
    about.show();
    EXPECT_TRUE(about.animating());
    about.close();      // closing stops the animation at once
    EXPECT_FALSE(about.animating());

    ui->expectBox("System Information Is Unavailable At This Time");
    about.Command1->click();
    ui->verify();

    // A tool named in setup.ini starts without a box.
    QFile ini(SetupFilePath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    // Adds a SysInfoPath under [Setup] pointing at a program that exits at once.
    text.replace("[Setup]\n", "[Setup]\nSysInfoPath=/bin/true\n");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    about.Command1->click();
    // Still the single box from the first click: the configured tool started without a new one.
    // writeSetup() then restores the setup file for later tests.
    EXPECT_TRUE(ui->shown.size() == 1);
    testdb::writeSetup();
}

TEST(TitleAnimation, ClosesUpFromWideSpacingAndStopsAtTheEnd)
{
    TitleAnimation a;
    QList<int> spacings;
    // The cap of 1000 steps makes an animation that never ends fail the assertion below instead of
    // hanging.
    while (!a.ended && spacings.size() < 1000) {
        a.advance();
        spacings << a.spacing;
    }
    ASSERT_TRUE(a.ended);
    EXPECT_EQ(spacings.first(), 127);
    const QList<int> tail = spacings.mid(spacings.size() - 5);
    // The spacing starts wide at 127 and closes up past zero, ending on −3, −4, −3, −2, −2.
    EXPECT_EQ(tail, (QList<int>{-3, -4, -3, -2, -2}));
}

TEST_F(MainWindowTest, ScreensThatCentreThemselvesOpenCentredInTheFrame)
{
    gUserID = QStringLiteral("nobody");
    mdiMain main;
    main.resize(1000, 700);
    main.show();
    for (const char* item : {"mnuPassword", "mnuAbout"}) {
        SCOPED_TRACE(item);
        main.chooseItem(QString::fromLatin1(item));
        QMdiSubWindow* sub = main.mdiArea->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const QRect client(QPoint(0, 0), main.mdiArea->viewport()->size());
        // Each screen's centre must lie within one pixel of the centre of the area's viewport.
        EXPECT_NEAR(sub->geometry().center().x(), client.center().x(), 1);
        EXPECT_NEAR(sub->geometry().center().y(), client.center().y(), 1);
        sub->close();
    }
}
