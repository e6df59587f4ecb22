/*
 * Builds the screen that sets which users are exempt for an organisation and year. Choosing an
 * organisation clears everything and lists its years. Choosing a year lists every user, reads the
 * stored exemptions through picture_ into the hidden lstSUser, and ticks each user found there.
 * Save is enabled only after both reads succeed. cmdUpdate_Click deletes the year's exemptions and
 * adds the ticked users back under picture_'s key in one transaction, then reloads the year.
 */
#include "needs/frmUnlockUser.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One procedure reads (SEL), deletes (DEL) and adds (ADD) exemptions, and picture_ is begun with
// it.
const QString kExempt = QStringLiteral("sp_kv_insdelselunlockuser");
}

frmUnlockUser::frmUnlockUser(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUnlockUser"));
    setWindowTitle(QStringLiteral("Unlock User"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblYear = NamedLabel(this, "lblYear", "Year");
    cboYear = NamedCombo(this, "cboYear");
    lstUser = new QListWidget(this);
    lstUser->setObjectName(QStringLiteral("lstUser"));
    lstSUser = new QListWidget(this);
    lstSUser->setObjectName(QStringLiteral("lstSUser"));
    lstSUser->hide();
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(cboOrgan, 0, 1);
    keys->addWidget(lblYear, 1, 0);
    keys->addWidget(cboYear, 1, 1);
    keys->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(lstUser, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));

    OnChoose(cboOrgan, this, &frmUnlockUser::cboOrgan_Click);
    OnChoose(cboYear, this, &frmUnlockUser::cboYear_Click);
    // A click anywhere on an item, its box or its name, ticks it once.
    TickOnClick(lstUser);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmUnlockUser::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    resize(420, 440);
    CenterForm(this);
    // The organisation list comes from the finance-assignment procedure's SELORG answer. A failed
    // query leaves the combo empty.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seluserassignfinance"), {QString(), QString(), QStringLiteral("SELORG")})))
        FillCombo(cboOrgan, true);
}

QString frmUnlockUser::organisation() const { return OrganisationCode(cboOrgan); }

void frmUnlockUser::cboOrgan_Click()
{
    lstUser->clear();
    lstSUser->clear();
    // The year's picture is dropped along with the lists, so nothing stays loaded from the
    // previous organisation until a year is chosen.
    picture_.clear();
    cmdUpdate->setEnabled(false);
    // Years come from the training-needs procedure's "Year" answer. Cost centre and course are
    // empty because neither is chosen on this screen.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltnatransaction"),
                     {organisation(), QString(), QString(), QStringLiteral("0"), gUserID, QStringLiteral("Year")})))
        FillCombo(cboYear, true);
}

// A linear search of the hidden list with exact matching. The caller cuts the code from the item
// text the same way the save does, so both compare alike.
bool frmUnlockUser::IsInExemptList(const QString& userId) const
{
    for (int i = 0; i < lstSUser->count(); ++i)
        if (lstSUser->item(i)->text() == userId)
            return true;
    return false;
}

void frmUnlockUser::cboYear_Click()
{
    lstUser->clear();
    lstSUser->clear();
    cmdUpdate->setEnabled(false);
    // The users and their ticks or nothing: an unticked user whose exemption could not be read
    // is not one without it.
    picture_.begin(kExempt, {organisation(), cboYear->currentText().trimmed()});
    // SELUSER takes no organisation or year, so the same users are listed for every choice.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_seluserassignfinance"), {QString(), QString(), QStringLiteral("SELUSER")}))) {
        picture_.clear();
        return;
    }
    FillList(lstUser);
    // The exemptions are read through picture_ so that it records what is stored. On failure the
    // users are cleared too, and Save stays off.
    if (!picture_.read(Proc(kExempt, {picture_.key()[0], picture_.key()[1], QString(), QStringLiteral("SEL")}))) {
        lstUser->clear();
        return;
    }
    FillList(lstSUser);
    for (int i = 0; i < lstUser->count(); ++i) {
        QListWidgetItem* item = lstUser->item(i);
        // Each item gets a check box and cannot be selected, so a click only changes its tick.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
        // An item is ticked when its code, cut by CodeRight with width 10, is in the exempt list.
        item->setCheckState(IsInExemptList(CodeRight(item->text(), 10)) ? Qt::Checked : Qt::Unchecked);
    }
    cmdUpdate->setEnabled(true);
}

void frmUnlockUser::cmdUpdate_Click()
{
    // The shown choices are used only to refuse a save when either is blank. The writes use the
    // loaded key.
    if (organisation().isEmpty() || cboYear->currentText().trimmed().isEmpty())
        return;
    ShowStatusLabel(HintSaving);
    // The year's whole set of exemptions is replaced at once, or not at all, and only while it
    // is stored as it was loaded; it is written under the organisation and year that were loaded.
    const QStringList key = picture_.key();
    const auto save = [&] {
        Transaction tx;
        if (!picture_.stillStored())
            return false;
        // DEL with an empty user clears the year's exemptions, and each ticked user is then added
        // back. Any failed call returns before the commit.
        if (!ExecSQL(Proc(kExempt, {key[0], key[1], QString(), QStringLiteral("DEL")})))
            return false;
        for (int i = 0; i < lstUser->count(); ++i) {
            if (lstUser->item(i)->checkState() != Qt::Checked)
                continue;
            if (!ExecSQL(Proc(kExempt, {key[0], key[1], CodeRight(lstUser->item(i)->text(), 10),
                                        QStringLiteral("ADD")})))
                return false;
        }
        return tx.commit();
    };
    // The watch starts before the save. Only when it is met after a failed save is the year
    // reloaded, so other failures keep the user's ticks.
    const ChangedElsewhereWatch changed;
    if (!save()) {
        if (changed.met())
            cboYear_Click();   // "914": the year's exemptions read again show what is stored
        return;
    }
    // What is stored now is what the next save compares with.
    cboYear_Click();
    ShowStatusLabel(HintSaved);
}
