/*
 * Changes the logged-in user's password in two steps when Update is pressed. ValidateData checks
 * the three entries locally and then asks sp_ox_chkPassword about the current one; only when that
 * passes does SaveData store the new one through sp_ox_updPassword. Both steps read their outcome
 * from the shared query state: gFound after FetchRow, and gLastState after a quiet failure. Cancel
 * empties the entries, as the constructor does on load, and each refusal shows a message and
 * focuses the entry concerned.
 */
#include "core/frmChangePassword.h"

#include "core/dberrors.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/named.h"
#include "core/ui/textentry.h"
#include "core/userpassword.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kTooShort = QStringLiteral("263");
const QString kConfirmDiffers = QStringLiteral("260");
const QString kCurrentWrong = QStringLiteral("261");

QLineEdit* passwordBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // "*"
    LimitTyping(box, 10);
    return box;
}

QLabel* panelCaption(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setMinimumWidth(130);
    return label;
}
} // namespace

frmChangePassword::frmChangePassword(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel2 = new QFrame(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);

    lblCurrent = panelCaption(SSPanel1, QStringLiteral("lblCurrent"), QStringLiteral("Current Password"));
    txtCurrent = passwordBox(SSPanel1, QStringLiteral("txtCurrent"));
    lblNew = panelCaption(SSPanel1, QStringLiteral("lblNew"), QStringLiteral("New Password"));
    txtNew = passwordBox(SSPanel1, QStringLiteral("txtNew"));
    lblConfirm = panelCaption(SSPanel1, QStringLiteral("lblConfirm"), QStringLiteral("Confirm Password"));
    txtConfirm = passwordBox(SSPanel1, QStringLiteral("txtConfirm"));

    auto* fields = new QGridLayout(SSPanel1);
    fields->addWidget(lblCurrent, 0, 0);
    fields->addWidget(txtCurrent, 0, 1);
    fields->addWidget(lblNew, 1, 0);
    fields->addWidget(txtNew, 1, 1);
    fields->addWidget(lblConfirm, 2, 0);
    fields->addWidget(txtConfirm, 2, 1);

    cmdUpdate = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), SSPanel2);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton), QString(), SSPanel2);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setProperty("keepsFocus", true);   // it empties the entries, the focus stays
    cmdExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), SSPanel2);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdUpdate, cmdCancel, cmdExit})
        b->setIconSize(ButtonPictureSize());
    auto* buttons = new QHBoxLayout(SSPanel2);
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(SSPanel2);
    setTabOrder(txtCurrent, txtNew);
    setTabOrder(txtNew, txtConfirm);
    resize(360, 190);

    connect(cmdUpdate, &QPushButton::clicked, this, &frmChangePassword::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangePassword::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Ties the numbered texts to the screen title, the three captions and the three button
    // tooltips. RetrieveLabel applies them by the screen's object name, so this must be set up
    // before RetrieveLabel runs below.
    labels_.screenCaption(1, this)
        .caption(2, lblCurrent)
        .caption(3, lblNew)
        .caption(4, lblConfirm)
        .tooltip(5, cmdUpdate)
        .tooltip(6, cmdCancel)
        .tooltip(7, cmdExit);

    // Load
    CenterForm(this);
    RetrieveLabel();
    // The entries start empty through the same routine the Cancel button runs.
    cmdCancel_Click();
}

void frmChangePassword::RetrieveLabel() { labels_.apply(objectName()); }

void frmChangePassword::cmdCancel_Click()
{
    txtCurrent->clear();
    txtNew->clear();
    txtConfirm->clear();
}

void frmChangePassword::cmdUpdate_Click()
{
    // The saving hint is shown before validation, so it also appears when a check refuses.
    ShowStatusLabel(HintSaving);
    if (!ValidateData())
        return;
    if (!SaveData())
        return;      // nothing saved: the entries stay as typed
    cmdCancel_Click();
}

// Always answers false, so a check can show its message, move the focus and fail in a single
// return statement.
bool frmChangePassword::refuse(const QString& msgId, const QString& extra, QLineEdit* focus)
{
    ShowMessage(msgId, extra, QString(), MsgTypeExclamation);
    focus->setFocus();
    return false;
}

bool frmChangePassword::ValidateData()
{
    const QString blank = QStringLiteral(" ");
    // The required-field checks run in screen order, so with several blank entries only the first
    // is reported. The message's extra text is a space followed by that entry's caption.
    if (IsBlank(txtCurrent->text()))
        return refuse(MsgRequiredField, blank + lblCurrent->text(), txtCurrent);
    if (IsBlank(txtNew->text()))
        return refuse(MsgRequiredField, blank + lblNew->text(), txtNew);
    if (IsBlank(txtConfirm->text()))
        return refuse(MsgRequiredField, blank + lblConfirm->text(), txtConfirm);
    if (!RefuseUnstorableText(this))
        return false;   // a pasted password is never cut to what the user did not mean
    // The length is counted in characters as typed: "a" is refused and "ab" passes.
    if (txtNew->text().size() < 2)
        return refuse(kTooShort, blank + lblNew->text(), txtNew);
    // An exact, case-sensitive comparison, so "Abc" and "abc" differ.
    if (txtConfirm->text() != txtNew->text())
        return refuse(kConfirmDiffers, QString(), txtConfirm);

    // The server compares the current password (a row when it is wrong).  When the check
    // itself failed, the query layer has already said why; the password is not called wrong then.
    Statement check = Proc(QStringLiteral("sp_ox_chkPassword"), {gUserID, txtCurrent->text()});
    check.secret = true;
    if (!ExecSQL(check)) {
        txtCurrent->setFocus();
        return false;
    }
    FetchRow();
    if (gFound)
        return refuse(kCurrentWrong, QString(), txtCurrent);
    return true;
}

bool frmChangePassword::SaveData()
{
    const QString password = txtNew->text();
    ScrambledPassword stored{password, 0};      // a "!" password is stored as typed
    // Any other password is scrambled with the time of day from AppNow passed in, and the returned
    // text and key are what gets stored.
    if (!password.startsWith(u'!')) {
        const std::optional<ScrambledPassword> scrambled = ScrambleNewPassword(password, AppNow().time());
        if (!scrambled)
            return refuse(kCurrentWrong, QString(), txtNew);
        stored = *scrambled;
    }
    // The server checks the current password again as it stores the new one.
    Statement st = Proc(QStringLiteral("sp_ox_updPassword"),
                        {gUserID, txtCurrent->text(), stored.text, QString::number(stored.key)});
    st.secret = true;
    // The quiet call leaves reporting to this method, so a refusal of the current password can be
    // shown as such instead of as a general failure.
    if (!ExecSQLQuiet(st)) {
        // A failure with state 28P01 is taken as the server rejecting the current password; any
        // other failure is shown by ShowFailure.
        if (gLastState == QLatin1String("28P01"))
            return refuse(kCurrentWrong, QString(), txtCurrent);
        ShowFailure();
        return false;
    }
    // The saved hint appears only after the server has accepted the change.
    ShowStatusLabel(HintSaved);
    return true;
}
