#include "core/mdiMain.h"

#include "core/config.h"
#include "core/frmAbout.h"
#include "core/frmChangePassword.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/ui/keyrules.h"
#include "core/ui/screenfit.h"
#include "core/ui/textentry.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace {

QPointer<mdiMain> theMainWindow;

// The property in which a child window (or the frame) keeps its status-bar hint.
constexpr const char* kHintProperty = "statusHint";

// The screens of this library that the menu opens.
void registerCoreScreens()
{
    if (!IsScreenRegistered(QStringLiteral("frmAbout")))
        RegisterScreen(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    if (!IsScreenRegistered(QStringLiteral("frmChangePassword")))
        RegisterScreen(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
}

QLabel* makePanel(QWidget* parent, const QString& name, const QString& text)
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

mdiMain::mdiMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiMain"));
    theMainWindow = this;
    registerCoreScreens();
    // A failure the query layer shows (a refusal, a lost connection) ends the hint of the save
    // or delete under way, and an earlier action's "Saved.".
    SetFailureShownHandler(EndRefusedActionHints);
    InstallKeyboardRules();
    InstallOneLineFields();

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    // Ctrl+F4 closes the active screen, as Ctrl+W (the child window's own key) does.
    auto* closeScreen = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeScreen->setObjectName(QStringLiteral("keyCloseScreen"));
    connect(closeScreen, &QShortcut::activated, mdiArea, &QMdiArea::closeActiveSubWindow);
    // A hint belongs to the screen that showed it: another screen made current shows its own.
    // A screen that closes has the last word: what it said last (its save, what became of its
    // entries as it closed, or nothing) stays and becomes the hint of the screen now current,
    // whose older hint is not shown again.
    hintOwner_ = this;
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        QObject* owner = mdiArea->currentSubWindow();
        if (!owner)
            owner = this;
        if (owner == hintOwner_)
            return;
        const bool closed = hintOwnerClosed();
        hintOwner_ = owner;
        if (closed)
            owner->setProperty(kHintProperty, sbrPanels[0]->text());
        else
            sbrPanels[0]->setText(owner->property(kHintProperty).toString());
    });

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    FlatToolbar(Toolbar1);

    QStatusBar* sbrMain = statusBar();
    sbrMain->setObjectName(QStringLiteral("sbrMain"));
    sbrPanels[0] = makePanel(sbrMain, QStringLiteral("sbrMainPanel1"), QString());
    sbrPanels[1] = makePanel(sbrMain, QStringLiteral("sbrMainPanel2"), QStringLiteral("CAPS"));
    sbrPanels[2] = makePanel(sbrMain, QStringLiteral("sbrMainPanel3"), QStringLiteral("NUM"));
    sbrPanels[3] = makePanel(sbrMain, QStringLiteral("sbrMainPanel4"), QString());
    sbrPanels[4] = makePanel(sbrMain, QStringLiteral("sbrMainPanel5"), QString());
    sbrMain->addWidget(sbrPanels[0], 1);
    for (int i = 1; i < 5; ++i)
        sbrMain->addPermanentWidget(sbrPanels[i]);

    buildMenu();

    timStatus = new QTimer(this);
    timStatus->setObjectName(QStringLiteral("timStatus"));
    timStatus->setInterval(1000);
    connect(timStatus, &QTimer::timeout, this, &mdiMain::timStatus_Timer);
    timSeen = new QTimer(this);
    timSeen->setObjectName(QStringLiteral("timSeen"));
    timSeen->setInterval(2 * 60 * 1000);
    connect(timSeen, &QTimer::timeout, this, [] { KeepLoginSeen(); });

    // Load.  The picture is optional: without it the frame keeps its plain background.
    const QPixmap back(FixedFolder() + QStringLiteral("/back.bmp"));
    if (!back.isNull())
        mdiArea->setBackground(QBrush(back));
    setWindowTitle(gAppName);
    panelSizing_ = 1;
    // The panels are right from the start, not only from the first tick a second later.
    showClockAndLocks();
    timStatus->start();
    timSeen->start();

    Statement tasks = Proc(QStringLiteral("sp_ox_selEmpTask"), {gModule, gUserID});
    tasks.keepBlanks = true;     // task codes are compared exactly as stored
    ExecSQL(tasks);
    RetrieveTask();

    // The window fills the available screen, down to the smallest display the start-up check
    // accepts, and every screen shown while it is open fits inside it.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    InstallScreenFit(this);
}

mdiMain::~mdiMain()
{
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void mdiMain::buildMenu()
{
    const auto tree = MenuTree();
    QMenu* parents[6] = {};
    for (int i = 0; i < int(tree.size()); ++i) {
        const MenuEntry& e = tree[size_t(i)];
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        QAction* action = nullptr;
        if (e.isSubmenu()) {
            QMenu* menu = e.level == 1 ? menuBar()->addMenu(caption) : parents[e.level - 1]->addMenu(caption);
            menu->setObjectName(name);
            parents[e.level] = menu;
            action = menu->menuAction();
        } else {
            action = e.level == 1 ? menuBar()->addAction(caption) : parents[e.level - 1]->addAction(caption);
            connect(action, &QAction::triggered, this, [this, name] { chooseItem(name); });
        }
        action->setObjectName(name);
        actions_.insert(name, action);
    }
    applySwitches();
}

// An item whose switch is off is shown greyed; a greyed submenu cannot be opened.
void mdiMain::applySwitches()
{
    const auto tree = MenuTree();
    for (int i = 0; i < int(tree.size()); ++i)
        actions_.value(QString::fromLatin1(tree[size_t(i)].name))
            ->setEnabled(rights_.taskOn(i) && rights_.fixedOn(i));
}

void mdiMain::RetrieveTask()
{
    BusyScope busy;
    gFound = false;
    gData.clear(gNumCols);
    while (NextRow())
        rights_.grant(gData[1]);
    applySwitches();
}

QAction* mdiMain::menuAction(const QString& itemName) const { return actions_.value(itemName); }

bool mdiMain::canChoose(const QString& itemName) const
{
    int index = MenuIndex(itemName);
    if (index < 0)
        return false;
    for (; index >= 0; index = MenuParent(index))
        if (!actions_.value(QString::fromLatin1(MenuTree()[size_t(index)].name))->isEnabled())
            return false;
    return true;
}

void mdiMain::chooseItem(const QString& itemName)
{
    const int index = MenuIndex(itemName);
    if (index < 0)
        return;
    const MenuEntry& e = MenuTree()[size_t(index)];
    if (MenuExitName == QLatin1String(e.name)) {
        DisconnectDB();
        platform().endProgram(0);
    }
    if (!*e.screen)
        return;
    try {
        ShowScreen(QString::fromLatin1(e.screen), e.window);
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        // An error while showing a screen leaves the menu as it was.
    }
}

void mdiMain::timStatus_Timer()
{
    if (panelSizing_ == 1) {
        const double width = statusBar()->width();
        const double reserved = 3700.0 / 1440.0 * logicalDpiX();   // 3700 twips
        sbrPanels[0]->setFixedWidth(qMax(0, int(width - reserved)));
        panelSizing_ = 2;
    }
    showClockAndLocks();
}

void mdiMain::showClockAndLocks()
{
    // The lock panels read as on (enabled) or off (greyed), as the keyboard's lights do.
    const KeyLocks locks = platform().keyLocks();
    sbrPanels[1]->setEnabled(locks.capsLock);
    sbrPanels[2]->setEnabled(locks.numLock);
    const QDateTime now = AppNow();
    const QLocale locale;
    sbrPanels[3]->setText(QStringLiteral("  ") + locale.toString(now.date(), QStringLiteral("dd-MMM-yyyy"))
                          + QStringLiteral("  "));
    sbrPanels[4]->setText(QStringLiteral("  ") + locale.toString(now.time(), QStringLiteral("hh:mm AP"))
                          + QStringLiteral("  "));
}

void mdiMain::closeEvent(QCloseEvent* event)
{
    mdiArea->closeAllSubWindows();
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (sub->isVisible()) {     // a screen refused to close
            event->ignore();
            return;
        }
    timStatus->stop();
    timSeen->stop();
    DisconnectDB();
    event->accept();
}

void mdiMain::leaveForLogin()
{
    timStatus->stop();
    timSeen->stop();
    if (theMainWindow == this)
        theMainWindow = nullptr;
    hide();
    deleteLater();
}

mdiMain* MainWindow() { return theMainWindow.data(); }

QMdiArea* MainMdiArea() { return theMainWindow ? theMainWindow->mdiArea : nullptr; }

namespace {
// The text of the hint of an action under way, while the status bar shows it.
QString progressHint;
// The text of the last "Saved." shown, and the user's action that showed it.
QString savedHint;
quint64 savedHintAction = 0;

// The user's actions so far: one ends each time the program waits for the user again (the
// event loop is about to wait).
quint64& userActions()
{
    static quint64 count = 0;
    static bool counting = false;
    if (!counting) {
        if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { ++count; });
            counting = true;
        }
    }
    return count;
}
} // namespace

void ShowStatusLabel(const QString& labelID, const QString& name)
{
    // The action says that it saves: a lost connection that its reads meet, this one's on, is
    // told as a save cut short.
    if (labelID == HintSaving || labelID == HintDeleting)
        NoteSaveUnderWay();
    ExecSQL(Proc(QStringLiteral("sp_ox_selSpecifiedLabel"), {labelID, gLanguage, QStringLiteral("Global")}));
    FetchRow();
    // A long name is cut where the hint would no longer fit the status bar.
    const QString named = name.size() > 12 ? name.left(11) + QChar(0x2026) : name;
    const QString text = gFound ? QStringLiteral("   ") + QString(gData[1]).replace(QLatin1String("%1"), named) : QString();
    progressHint = labelID == HintSaving || labelID == HintDeleting ? text : QString();
    savedHint = labelID == HintSaved ? text : QString();
    savedHintAction = userActions();
    if (mdiMain* w = MainWindow())
        w->showHint(text);
}

void EndProgressHint()
{
    if (progressHint.isEmpty())
        return;
    const QString shown = std::exchange(progressHint, QString());
    mdiMain* w = MainWindow();
    if (w && StatusLabelText() == shown)
        w->showHint(QString());
}

namespace {
// A "Saved." that an earlier action of the user showed goes: it no longer tells of the last one.
void endSavedOfEarlierAction()
{
    if (savedHint.isEmpty() || savedHintAction == userActions())
        return;
    const QString shown = std::exchange(savedHint, QString());
    mdiMain* w = MainWindow();
    if (w && StatusLabelText() == shown)
        w->showHint(QString());
}
} // namespace

void EndEarlierSavedHint()
{
    if (!LoadWatch::openingUnderWay())
        endSavedOfEarlierAction();
}

void EndRefusedActionHints()
{
    EndProgressHint();
    endSavedOfEarlierAction();
}

void mdiMain::showHint(const QString& text)
{
    QObject* owner = mdiArea->currentSubWindow();
    if (!owner)
        owner = this;
    hintOwner_ = owner;
    owner->setProperty(kHintProperty, text);
    sbrPanels[0]->setText(text);
}

bool mdiMain::hintOwnerClosed() const
{
    if (!hintOwner_)
        return true;
    auto* sub = qobject_cast<QMdiSubWindow*>(hintOwner_.data());
    if (!sub)
        return false;   // the frame
    // Its screen closed (hidden, about to go) or the child window itself did; a minimised
    // window is still open.
    return !mdiArea->subWindowList().contains(sub) || !sub->isVisible()
        || (!sub->isMinimized() && (!sub->widget() || sub->widget()->isHidden()));
}

QString StatusLabelText()
{
    mdiMain* w = MainWindow();
    return w ? w->sbrPanels[0]->text() : QString();
}
