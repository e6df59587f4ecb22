/*
 * Builds the screen that assigns cost centres to a user within an organisation. Choosing either a
 * user or an organisation runs LoadLists. LoadLists reads the available cost centres, then reads
 * the selected ones through picture_, and enables Save only when both succeed. The arrow buttons
 * move items between the two lists on screen only. cmdUpdate_Click deletes the user's set and adds
 * back every selected item under picture_'s key in one transaction, then reloads.
 */
#include "needs/frmUserAssignFinance.h"

#include "core/fillers.h"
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

// kSelect answers both the combos and the two lists, chosen by its last argument. kWrite deletes
// and adds, and picture_ is begun with it.
const QString kSelect = QStringLiteral("sp_kv_seluserassignfinance");
const QString kWrite = QStringLiteral("sp_kv_insdeluserassignfinance");

// Makes a narrow, fixed-width arrow button for the column between the two lists.
QPushButton* mover(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(44);
    return b;
}

// Both lists allow extended selection so several items move at once, and each keeps itself sorted,
// so moved items land in order.
QListWidget* list(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSortingEnabled(true);
    return l;
}

} // namespace

frmUserAssignFinance::frmUserAssignFinance(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserAssignFinance"));
    setWindowTitle(QStringLiteral("Assign User --> Finance Code"));
    lblOrganisationName = NamedLabel(this, "lblOrganisationName", "Organisation Name");
    cboOrganisation = NamedCombo(this, "cboOrganisation");
    lblUserID = NamedLabel(this, "lblUserID", "User");
    cboUserID = NamedCombo(this, "cboUserID");
    lblAGrpID = NamedLabel(this, "lblAGrpID", "Available Cost Center");
    lstAGrp = list(this, "lstAGrp");
    lblSGrpID = NamedLabel(this, "lblSGrpID", "Selected Cost Center");
    lstSGrp = list(this, "lstSGrp");
    cmdGrpAdd1 = mover(this, "cmdGrpAdd1", ">");
    cmdGrpAddAll = mover(this, "cmdGrpAddAll", ">>");
    cmdGrpRemove1 = mover(this, "cmdGrpRemove1", "<");
    cmdGrpRemoveAll = mover(this, "cmdGrpRemoveAll", "<<");
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrganisationName, 0, 0);
    keys->addWidget(cboOrganisation, 0, 1);
    keys->addWidget(lblUserID, 1, 0);
    keys->addWidget(cboUserID, 1, 1);
    keys->setColumnStretch(1, 1);
    auto* movers = new QVBoxLayout;
    movers->addStretch(1);
    for (QPushButton* b : {cmdGrpAdd1, cmdGrpAddAll, cmdGrpRemove1, cmdGrpRemoveAll})
        movers->addWidget(b);
    movers->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(lblAGrpID, 0, 0);
    lists->addWidget(lblSGrpID, 0, 2);
    lists->addWidget(lstAGrp, 1, 0);
    lists->addLayout(movers, 1, 1);
    lists->addWidget(lstSGrp, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addLayout(lists, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));

    // Either choice reloads both lists for the user and organisation now shown.
    OnChoose(cboOrganisation, this, &frmUserAssignFinance::LoadLists);
    OnChoose(cboUserID, this, &frmUserAssignFinance::LoadLists);
    // Moving items changes only the lists on screen. Nothing is stored until Update.
    connect(cmdGrpAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstAGrp, lstSGrp); });
    connect(cmdGrpAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstAGrp, lstSGrp); });
    connect(cmdGrpRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstAGrp, lstSGrp); });
    connect(cmdGrpRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstAGrp, lstSGrp); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmUserAssignFinance::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    resize(520, 420);
    CenterForm(this);
    // Organisations and users each come from their own kSelect answer. A failed query leaves that
    // combo empty.
    if (ExecSQL(Proc(kSelect, {QString(), QString(), QStringLiteral("SELORG")})))
        FillCombo(cboOrganisation, true);
    if (ExecSQL(Proc(kSelect, {QString(), QString(), QStringLiteral("SELUSER")})))
        FillCombo(cboUserID, true);
}

// The user id is cut from the left of the combo text (CodeLeft, width 10), while the organisation
// code comes through OrganisationCode.
QString frmUserAssignFinance::userId() const { return CodeLeft(cboUserID->currentText(), 10); }
QString frmUserAssignFinance::organisation() const { return OrganisationCode(cboOrganisation); }

void frmUserAssignFinance::LoadLists()
{
    lstAGrp->clear();
    lstSGrp->clear();
    picture_.clear();
    cmdUpdate->setEnabled(false);
    // Without a user, nothing is loaded and Save stays off. A blank organisation is not checked
    // here.
    if (IsBlank(cboUserID->currentText()))
        return;
    // Both lists or none: what a failed read left is not the user's set.
    picture_.begin(kWrite, {userId(), organisation()});
    const QStringList key = picture_.key();
    // A failed read of the available list leaves both lists empty and nothing loaded.
    if (!ExecSQL(Proc(kSelect, {key[0], key[1], QStringLiteral("SELDETAIL_A")}))) {
        picture_.clear();
        return;
    }
    FillList(lstAGrp);
    // The selected set is read through picture_, so a later stillStored compares with it. On
    // failure the available list is cleared too.
    if (!picture_.read(Proc(kSelect, {key[0], key[1], QStringLiteral("SELDETAIL_S")}))) {
        lstAGrp->clear();
        return;
    }
    FillList(lstSGrp);
    cmdUpdate->setEnabled(true);
}

void frmUserAssignFinance::cmdUpdate_Click()
{
    // The shown choices are used only to refuse a save when either is blank. The writes use the
    // loaded key.
    if (userId().isEmpty() || organisation().isEmpty())
        return;
    // The user's whole set in the organisation is replaced at once, or not at all, and only
    // while it is stored as it was loaded; it is written under the key that was loaded.
    const QStringList key = picture_.key();
    const auto save = [&] {
        Transaction tx;
        if (!picture_.stillStored())
            return false;
        // DEL with an empty cost centre removes the user's whole set in the organisation. Every
        // item of the selected list is then added back by its full text.
        if (!ExecSQL(Proc(kWrite, {key[0], key[1], QString(), QStringLiteral("DEL")})))
            return false;
        for (int i = 0; i < lstSGrp->count(); ++i)
            if (!ExecSQL(Proc(kWrite, {key[0], key[1], lstSGrp->item(i)->text(), QStringLiteral("ADD")})))
                return false;
        return tx.commit();
    };
    // The watch starts before the save. Only when it is met after a failed save are the lists
    // reloaded, so other failures keep the user's moves on screen.
    const ChangedElsewhereWatch changed;
    if (!save()) {
        if (changed.met())
            LoadLists();   // "914": the user's set read again shows what is stored
        return;
    }
    // What is stored now is what the next save compares with.
    LoadLists();
    ShowStatusLabel(HintSaved);
}
