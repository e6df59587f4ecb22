// Every registered screen opened while the connection is lost (the client sat idle and the
// server restarted): the box tells the loss of the opening and says to open it again once
// connected, the user connects again, and the screen is not left open as an empty shell;
// chosen again, it loads whole, as it does on a good connection.  A screen is opened through
// its menu item where the demo administrator can choose it, else as the screen that opens it
// does (ShowScreen).
//
// With GALLERY_DIR set, each screen chosen again is saved as lost-<screen>.png.
#include "app/tests/walkfixture.h"

#include "core/menu.h"
#include "core/querylayer.h"
#include "core/ui/keptentries.h"
#include "core/ui/masterlist.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {

// What a loaded screen shows of its load: its captions, its grids' headers and rows, its
// lists' items.
QStringList Loaded(const QWidget* screen)
{
    QStringList out{screen->windowTitle()};
    for (const Grid* g : screen->findChildren<Grid*>()) {
        QStringList headers;
        for (int c = 1; c <= g->maxCols(); ++c)
            headers << g->text(c, 0);
        out << QStringLiteral("%1: %2 rows under %3").arg(g->objectName()).arg(g->maxRows()).arg(headers.join(u'|'));
    }
    for (const QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (!walk::inGrid(c))
            out << QStringLiteral("%1: %2 items").arg(c->objectName()).arg(c->count());
    }
    for (const QLabel* l : screen->findChildren<QLabel*>())
        out << l->text();
    for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        out << b->text();
    for (const QGroupBox* f : screen->findChildren<QGroupBox*>())
        out << f->title();
    return out;
}

// The loss box of an opening names what did not finish: the opening, not a save.
bool SaysTheOpeningWasCutShort(const QString& box)
{
    return box.contains(QStringLiteral("has been lost while opening")) && box.contains(QStringLiteral("not been opened"))
        && box.contains(QStringLiteral("once connected again, please do it again")) && !box.contains(QStringLiteral("save again"));
}

// Answers as WalkPlatform does once the box has been up a moment, its own event loop running
// meanwhile, as a real box's does.
class BoxLoopPlatform : public walk::WalkPlatform {
public:
    int showBox(const BoxRequest& box) override
    {
        QEventLoop up;
        QTimer::singleShot(20, &up, &QEventLoop::quit);
        up.exec();
        return WalkPlatform::showBox(box);
    }
};

class LostOpenWalk : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        KeptEntries::dropAll();
    }
    void TearDown() override
    {
        KeptEntries::dropAll();
        DemoDataTest::TearDown();
    }

    // The server ends the connection, as a restart does while the client is idle.
    static void cutConnection() { testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid())); }

    // Opens a screen as the user does: its menu item where it can be chosen.
    void open(const QString& name)
    {
        auto* main = qobject_cast<mdiMain*>(MainWindow());
        ASSERT_NE(main, nullptr);
        for (const MenuEntry& e : MenuTree()) {
            const QString item = QString::fromLatin1(e.name);
            if (QString::fromLatin1(e.screen).compare(name, Qt::CaseInsensitive) == 0 && main->canChoose(item)) {
                testdb::RunAsUserAction([&] { main->chooseItem(item); });
                settle();
                return;
            }
        }
        testdb::RunAsUserAction([&] { ShowScreen(name); });
        settle();
    }
};

} // namespace

TEST_F(LostOpenWalk, AScreenOpenedOnALostConnectionIsNotLeftOpenAndLoadsWholeWhenChosenAgain)
{
    ASSERT_TRUE(LogInAsAdmin());
    BoxLoopPlatform yes;
    const QString gallery = qEnvironmentVariable("GALLERY_DIR");
    QMdiArea* area = MainMdiArea();
    ASSERT_NE(area, nullptr);
    // The window the user was in when choosing: it stays the active one, its typing kept.
    auto* own = new QLineEdit;
    own->setObjectName(QStringLiteral("userOwnWindow"));
    QMdiSubWindow* ownSub = area->addSubWindow(own);
    ownSub->show();
    settle();

    QStringList noStatementOnLoad;
    QStringList lostOpened;
    for (const QString& name : RegisteredScreens()) {
        SCOPED_TRACE(name.toStdString());
        area->setActiveSubWindow(ownSub);
        own->setText(QStringLiteral("typed before ") + name);

        // On a good connection first: what a whole load shows.
        open(name);
        QPointer<QWidget> screen = FindScreen(name);
        ASSERT_TRUE(screen) << "did not open on a good connection";
        const QStringList whole = Loaded(screen);
        screen->close();
        settle();
        area->setActiveSubWindow(ownSub);
        yes.shown.clear();

        cutConnection();
        open(name);
        const bool lossTold = !yes.shown.isEmpty() && yes.shown.first().text.contains(QStringLiteral("has been lost"));
        if (!lossTold) {
            // Its load sends no statement: the next action meets the loss instead.
            EXPECT_TRUE(yes.shown.isEmpty()) << qPrintable(yes.shown.first().text);
            noStatementOnLoad << name;
            if (QWidget* s = FindScreen(name))
                s->close();
            testdb::RunAsUserAction([] { ExecSQL(Sql(QStringLiteral("SELECT 1"))); });
            settle();
            continue;
        }
        lostOpened << name;
        EXPECT_TRUE(SaysTheOpeningWasCutShort(yes.shown.first().text)) << qPrintable(yes.shown.first().text);
        // One box: nothing else of the load speaks of what it did not find.
        EXPECT_EQ(yes.shown.size(), 1) << qPrintable(yes.shown.last().text);
        EXPECT_EQ(FindScreen(name), nullptr) << "left open after the loss";
        for (QMdiSubWindow* sub : area->subWindowList())
            EXPECT_TRUE(sub == ownSub || !sub->isVisible()) << qPrintable(sub->windowTitle()) << " shows";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && w->objectName().compare(name, Qt::CaseInsensitive) == 0)
                << "shows as a window of its own";
        EXPECT_EQ(area->activeSubWindow(), ownSub);
        EXPECT_EQ(own->text(), QStringLiteral("typed before ") + name);

        // Connected again, chosen again: it loads whole.
        yes.shown.clear();
        open(name);
        screen = FindScreen(name);
        ASSERT_TRUE(screen) << "did not open when chosen again";
        EXPECT_TRUE(yes.shown.isEmpty()) << qPrintable(yes.shown.first().text);
        EXPECT_EQ(Loaded(screen), whole);
        // (as on a good connection, and with captions: some columns are captioned blank)
        for (const Grid* g : screen->findChildren<Grid*>()) {
            bool captioned = g->maxCols() == 0;
            for (int c = 1; c <= g->maxCols(); ++c)
                captioned = captioned || !g->text(c, 0).trimmed().isEmpty();
            EXPECT_TRUE(captioned) << qPrintable(g->objectName()) << " has blank captions";
        }
        if (const auto* organ = screen->findChild<QComboBox*>(QStringLiteral("cboOrgan"))) {
            EXPECT_GT(organ->count(), 0);
        }
        if (!gallery.isEmpty())
            (screen->isWindow() ? screen.data() : MainWindow())->grab().save(gallery + QStringLiteral("/lost-") + name
                                                                              + QStringLiteral(".png"));
        screen->close();
        settle();
    }
    // The screens of the report (Certificate Type, Training Provider, Gap Analysis) met the loss.
    for (const char* name : {"frmcertificatetype1", "frmtrainprovider", "frmgapanalysis"})
        EXPECT_TRUE(lostOpened.contains(QString::fromLatin1(name))) << name;
    std::cout << "loads without a statement: " << noStatementOnLoad.join(u' ').toStdString() << "\n";
    delete ownSub;
}

// A list's edit screen opened while the connection is lost (by Add, or on a row): the box
// tells that the opening was cut short, and no edit screen with nothing loaded waits for the user; done again, once
// connected, it opens as loaded as on a good connection.
TEST_F(LostOpenWalk, AListsEditScreenOpenedOnALostConnectionIsNotShownAndOpensLoadedWhenDoneAgain)
{
    ASSERT_TRUE(LogInAsAdmin());
    BoxLoopPlatform yes;
    QStringList lists;
    for (const QString& name : RegisteredScreens()) {
        open(name);
        QPointer<QWidget> screen = FindScreen(name);
        auto* list = qobject_cast<MasterList*>(screen.data());
        if (!list || list->grid->maxRows() == 0) {
            if (screen)
                screen->close();
            settle();
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        lists << name;
        for (const bool add : {true, false}) {
            SCOPED_TRACE(add ? "Add" : "a row opened");
            const auto edit = [&](std::function<int(QDialog*)> shown) {
                yes.shown.clear();
                yes.modal = std::move(shown);
                testdb::RunAsUserAction([&] { add ? list->cmdAdd_Click() : list->openRow(1); });
                settle();
                yes.modal = {};
            };
            QStringList whole;
            edit([&](QDialog* d) { whole = Loaded(d); return int(QDialog::Rejected); });
            ASSERT_FALSE(whole.isEmpty()) << "no edit screen on a good connection";

            cutConnection();
            bool waited = false;
            edit([&](QDialog*) { waited = true; return int(QDialog::Rejected); });
            ASSERT_FALSE(yes.shown.isEmpty());
            EXPECT_TRUE(SaysTheOpeningWasCutShort(yes.shown.first().text)) << qPrintable(yes.shown.first().text);
            EXPECT_EQ(yes.shown.size(), 1) << qPrintable(yes.shown.last().text);
            EXPECT_FALSE(waited) << "an edit screen waited for the user after the loss";
            ASSERT_TRUE(screen) << "the list went with the loss";

            QStringList again;
            edit([&](QDialog* d) { again = Loaded(d); return int(QDialog::Rejected); });
            EXPECT_TRUE(yes.shown.isEmpty()) << qPrintable(yes.shown.first().text);
            EXPECT_EQ(again, whole);
        }
        screen->close();
        settle();
    }
    for (const char* name : {"frmcertificatetype1", "frmtrainprovider", "frmcourse"})
        EXPECT_TRUE(lists.contains(QString::fromLatin1(name))) << name;
}

// The user ends the program at the loss box: the screen is gone with it, nothing else is asked.
TEST_F(LostOpenWalk, EndingTheProgramAtTheLossBoxLeavesNoScreen)
{
    ASSERT_TRUE(LogInAsAdmin());
    auto* main = qobject_cast<mdiMain*>(MainWindow());
    ASSERT_NE(main, nullptr);
    cutConnection();
    ui->expectBox(QStringLiteral("has been lost"), AnswerNo);
    EXPECT_THROW(main->chooseItem(QStringLiteral("mnuCertificateType")), ProgramEnded);
    EXPECT_EQ(FindScreen(QStringLiteral("frmCertificateType1")), nullptr);
    EXPECT_FALSE(IsConnected());
}
