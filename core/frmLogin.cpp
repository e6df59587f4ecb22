#include "core/frmLogin.h"

#include "core/config.h"
#include "core/dberrors.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/ui/keptentries.h"
#include "core/ui/named.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kUserNotValid = QStringLiteral("204");
const QString kDisabled = QStringLiteral("205");
const QString kExpired = QStringLiteral("203");
const QString kNoPrinter = QStringLiteral("209");
const QString kLoginEnded = QStringLiteral("911");

// Back to the login screen once the login has ended: the user's windows go as their Exit
// leaves them, which keeps what they hold unstored for the same user's next login (nothing
// can be saved any more); the connection stays for the next login.
void returnToLogin()
{
    // Modal screens and boxes still open end first (each leaves its own loop when control
    // returns to it).
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->hide();
    }
    // The login screen comes once the code of the ended login has finished too: back in the
    // outermost event loop with no modal window left.  Until then its statements fail without
    // a word, so none of them reaches the server on a connection without a login.
    if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(50, qApp, returnToLogin);
        return;
    }
    SetSessionSetup({});
    gUserID.clear();
    gUserAccess.clear();
    DropScreens();
    if (mdiMain* main = MainWindow())
        main->leaveForLogin();
    ClearSessionEnd();
    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
}

// The login has ended while the program was working: the user is told why, and the login
// screen comes back once the action under way has given up (its statements fail meanwhile).
void loginEnded(const QString& answer)
{
    ShowMessage(answer == kDisabled || answer == kExpired ? answer : kLoginEnded, QString(), QString(),
                MsgTypeExclamation);
    QTimer::singleShot(0, qApp, returnToLogin);
}
} // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login To System"));

    lblHeader = new QLabel(QStringLiteral("Enter a user id and password that is valid for this system"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setWordWrap(true);
    lblLoginID = new QLabel(QStringLiteral("Login ID"), this);
    lblLoginID->setObjectName(QStringLiteral("lblLoginID"));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    lblPassword = new QLabel(QStringLiteral("Password"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // "*"
    cmdLogin = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Login"), this);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setDefault(true);
    cmdExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdLogin->setIconSize(ButtonPictureSize());
    cmdExit->setIconSize(ButtonPictureSize());

    auto* fields = new QGridLayout;
    fields->addWidget(lblLoginID, 0, 0);
    fields->addWidget(txtUserID, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdLogin);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(lblHeader);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    setTabOrder(txtUserID, txtPassword);
    setTabOrder(txtPassword, cmdLogin);
    setTabOrder(cmdLogin, cmdExit);
    resize(420, 210);
    if (QScreen* desk = screen())      // opens centred on the desktop
        move(desk->availableGeometry().center() - rect().center());

    connect(cmdLogin, &QPushButton::clicked, this, [this] { cmdLogin_Click(); });
    connect(txtUserID, &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    connect(txtPassword, &QLineEdit::returnPressed, this, [this] { cmdLogin_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &frmLogin::cmdExit_Click);

    labels_.caption(1, lblLoginID)
        .caption(2, lblPassword)
        .caption(3, lblHeader)
        .screenCaption(4, this)
        .tooltip(5, cmdLogin)
        .tooltip(6, cmdExit);
    RetrieveLabel();
}

void frmLogin::RetrieveLabel() { labels_.apply(objectName()); }

void frmLogin::refuse(const QString& msgId, const QString& extra)
{
    ShowMessage(msgId, extra, QString(), MsgTypeExclamation);
}

bool frmLogin::cmdLogin_Click()
{
    const QString userId = txtUserID->text();
    const QString password = txtPassword->text();
    if (IsBlank(userId)) {
        refuse(MsgRequiredField, QStringLiteral(" ") + lblLoginID->text());
        txtUserID->setFocus();
        return false;
    }
    if (IsBlank(password)) {
        refuse(MsgRequiredField, QStringLiteral(" ") + lblPassword->text());
        txtPassword->setFocus();
        return false;
    }

    // The server compares the password and answers the outcome: "" when the login
    // succeeded (the connection then has its user), else the message of the refusal.
    Statement check = Proc(QStringLiteral("sp_ox_chkLogin"), {userId, password});
    check.secret = true;
    if (!ExecSQL(check))
        return false;
    FetchRow();
    if (!gFound)
        return false;
    const QString outcome = gData[1];
    if (!outcome.isEmpty()) {
        refuse(outcome == kDisabled || outcome == kExpired ? outcome : kUserNotValid);
        // The password is typed again over the refused one, not after it.
        txtPassword->setFocus();
        txtPassword->selectAll();
        return false;
    }

    // Entries an earlier login left unstored are another user's only to see when that
    // user's login ended with its screens open.
    const bool keptFromLastLogin = KeptEntries::beginLogin(userId);
    gUserID = userId;
    gUserAccess = gData[2];
    const QString token = gData[3];     // takes the login over to a new connection; never shown
    ReadDateSetting();
    if (platform().printerCount() == 0)
        refuse(kNoPrinter);
    // Report work rows that an earlier connection with this process number left behind.
    const auto clearWorkRows = [] { ExecSQL(Proc(QStringLiteral("sp_kv_clearRptTempID"))); };
    clearWorkRows();
    // On a new connection after a lost one, the login moves over to it first; a login that
    // the server no longer takes (its user disabled or expired, or the login gone) ends here.
    SetSessionSetup([token, clearWorkRows] {
        Statement resume = Proc(QStringLiteral("sp_ox_resumeLogin"), {token});
        resume.secret = true;
        if (!ExecSQLQuiet(resume)) {
            if (!IsConnectionLost(gLastState))   // a connection lost again is found by the next statement
                EndSession(SessionState());
            return;
        }
        FetchRow();
        if (!gFound) {
            const QString why = SessionState();
            EndSession(why.isEmpty() ? kUserNotValid : why);
            return;
        }
        clearWorkRows();
    });
    SetSessionEndHandler(loginEnded);
    GetServerDate(103);          // moves the application clock to the server's time

    loggedIn_ = true;
    auto* main = new mdiMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    if (keptFromLastLogin)
        ShowStatusLabel(HintEntriesKeptFromLogin);
    close();
    return true;
}

void frmLogin::cmdExit_Click()
{
    DisconnectDB();
    platform().endProgram(0);
}

// Closing the window before logging in leaves the program, as Exit does.
void frmLogin::closeEvent(QCloseEvent* event)
{
    if (!loggedIn_) {
        event->ignore();
        cmdExit_Click();
        return;
    }
    QWidget::closeEvent(event);
}

void frmLogin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(236, 242, 250));
    g.setColorAt(1, QColor(196, 212, 236));
    p.fillRect(rect(), g);
}
