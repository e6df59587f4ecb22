/*
 * A dialog for one course's objectives, on two tabs. On the entry tab a grid and its fields add,
 * change and delete single objectives. On the ordering tab a list is rearranged and saved as a
 * whole. GridDetail runs the entry tab with the fields, buttons and the select, check and write
 * procedures configured below. The ordering tab reads through order_ and writes every position in
 * one transaction. The organisation and course id are read from the opening frmCourseType on each
 * call, and each tab switch rereads the tab now shown.
 */
#include "courses/frmObjective.h"

#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "courses/frmCourseType.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kWrite = QStringLiteral("sp_kv_insUpdDelObjectiveType");

} // namespace

// With no parent given, the course screen becomes the dialog's parent.
frmObjective::frmObjective(frmCourseType* course, QWidget* parent)
    : QDialog(parent ? parent : course), course_(course)
{
    setObjectName(QStringLiteral("frmObjective"));
    setWindowTitle(QStringLiteral("Course objective"));

    tabObjective = new QTabWidget(this);
    tabObjective->setObjectName(QStringLiteral("tabObjective"));

    // Created without a parent; addTab below reparents it to the tab widget, as with the ordering
    // page.
    auto* entry = new QWidget;
    grdObjective = new Grid(entry);
    grdObjective->setObjectName(QStringLiteral("grdObjective"));
    // Column 1 holds the objective, 2 the remark, 3 the sort number, and 4 the hidden key that
    // GridDetail uses as keyColumn.
    grdObjective->setMaxCols(4);
    grdObjective->setColumnHidden(4, true);   // the objective's key
    grdObjective->setLocked(true);
    grdObjective->setColumnWidth(1, 260);
    grdObjective->setColumnWidth(2, 200);
    grdObjective->setColumnWidth(3, 50);
    grdObjective->setText(1, 0, QStringLiteral("objective"));
    grdObjective->setText(2, 0, QStringLiteral("remark"));
    pnlObj = new QFrame(entry);
    pnlObj->setObjectName(QStringLiteral("pnlObj"));
    lblObjective = new QLabel(QStringLiteral("objective"), pnlObj);
    lblObjective->setObjectName(QStringLiteral("lblObjective"));
    lblRemark = new QLabel(QStringLiteral("remark"), pnlObj);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    txtObjective = new QLineEdit(pnlObj);
    txtObjective->setObjectName(QStringLiteral("txtObjective"));
    txtRemark = new QLineEdit(pnlObj);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    txtSort = new QLineEdit(pnlObj);
    txtSort->setObjectName(QStringLiteral("txtSort"));
    // The sort number is held but never shown; GridDetail resets it to "0", and it is the write's
    // fifth argument.
    txtSort->setVisible(false);
    auto* form = new QFormLayout(pnlObj);
    form->addRow(lblObjective, txtObjective);
    form->addRow(lblRemark, txtRemark);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->addWidget(grdObjective, 1);
    entryLayout->addWidget(pnlObj);

    auto* order = new QWidget;
    lstObjective = new QListWidget(order);
    lstObjective->setObjectName(QStringLiteral("lstObjective"));
    // Multi-selection lets several objectives move up one step together with cmdUp.
    lstObjective->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdUp = PictureButton(order, QStringLiteral("cmdUp"), ButtonPicture::Up);
    cmdDown = PictureButton(order, QStringLiteral("cmdDown"), ButtonPicture::Down);
    auto* movers = new QVBoxLayout;
    movers->addWidget(cmdUp);
    movers->addWidget(cmdDown);
    movers->addStretch(1);
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(lstObjective, 1);
    orderLayout->addLayout(movers);
    // Disabled until tab_Click makes the ordering tab current.
    lstObjective->setEnabled(false);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);

    tabObjective->addTab(entry, QStringLiteral("objective "));
    tabObjective->addTab(order, QStringLiteral("sort sequence"));

    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabObjective, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdDelete, cmdCancel, cmdExit}));

    connect(cmdUp, &QPushButton::clicked, this, &frmObjective::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmObjective::cmdDown_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmObjective::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmObjective::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmObjective::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabObjective, &QTabWidget::currentChanged, this, &frmObjective::tab_Click);

    // Builds a setter that renames tab i, used for label slots 2 and 3.
    auto tab = [this](int i) { return [this, i](const QString& t) { tabObjective->setTabText(i, t); }; };
    labels_.screenCaption(1, this).custom(2, tab(0)).custom(3, tab(1))
           .custom(4, [this](const QString& t) { lblObjective->setText(t); grdObjective->setText(1, 0, t); })
           .custom(5, [this](const QString& t) { lblRemark->setText(t); grdObjective->setText(2, 0, t); })
           .gridHeader(6, grdObjective, 3)
           .tooltip(7, cmdUp).tooltip(8, cmdDown).tooltip(9, cmdUpdate).tooltip(10, cmdDelete)
           .tooltip(11, cmdCancel).tooltip(12, cmdExit);
    // A new objective is always being entered, until a row is picked.  A row is named by its
    // key, so a reordering elsewhere cannot turn a change or delete onto another objective.
    rows_ = new GridDetail(this, {
        .grid = grdObjective,
        .editMode = &EditMode,
        .buttons = {.update = cmdUpdate, .remove = cmdDelete, .cancel = cmdCancel},
        .fields = {{.box = txtObjective, .caption = lblObjective, .column = 1, .required = true, .maxLength = 100},
                   {.box = txtRemark, .column = 2, .maxLength = 255},
                   {.box = txtSort, .column = 3, .resetText = QStringLiteral("0")}},
        .keyColumn = 4,
        .alwaysAdding = true,
        .hints = true,
        .validateDelete = true,
        .reloadOnCancel = true,
        .checkFocus = txtObjective,
        .select = [this] { return Proc(QStringLiteral("sp_kv_selObjective"), {org(), courseId(), QStringLiteral("IDDETAIL")}); },
        .check = [this](const QString& mode) {
            // GridDetail supplies the mode; the typed objective text is what gets checked.
            return Proc(QStringLiteral("sp_kv_chkObjective"), {org(), courseId(), txtObjective->text(), mode});
        },
        .write = [this](const QString& mode) {
            // The same procedure serves insert, change and delete through mode, and SaveOrder's
            // USORT writes too. This is why FillOrder guards the order under kWrite's turn.
            return Proc(kWrite, {org(), courseId().trimmed(), txtObjective->text(), txtRemark->text(),
                                 txtSort->text().trimmed(), mode, rows_->pickedKey()});
        },
        .turnKey = [this] { return QStringList{org(), courseId()}; },
    });
    resize(620, 440);
    CenterForm(this);
    RetrieveLabel();
    Initialize();
}

void frmObjective::reject()
{
    // Handed to GridDetail before closing, so that input not yet stored in the entry fields is
    // kept.
    rows_->keepUnstored();
    QDialog::reject();
}

void frmObjective::RetrieveLabel()
{
    BusyScope busy;
    labels_.apply(QStringLiteral("frmObjective"));
}

// Read on each call rather than cached, so every query uses what the course screen holds at that
// moment.
QString frmObjective::org() const { return course_->organisationCode(); }
QString frmObjective::courseId() const { return course_->recordId(); }

void frmObjective::Initialize()
{
    // Rows are reloaded first, then the entry fields are reset over the fresh grid.
    FillData();
    rows_->reset();
}

void frmObjective::FillData()
{
    rows_->reload();
}

void frmObjective::tab_Click(int index)
{
    // Index 0 is the entry tab and 1 the ordering tab. Each switch rereads the tab shown, so a
    // change made on one tab appears on the other.
    const bool entry = index == 0;
    grdObjective->setEnabled(entry);
    pnlObj->setEnabled(entry);
    lstObjective->setEnabled(!entry);
    cmdUp->setEnabled(!entry);
    cmdDown->setEnabled(!entry);
    if (entry)
        FillData();
    else
        FillOrder();
}

void frmObjective::FillOrder()
{
    // The order is saved under the turn of every change of the course's objectives (the write
    // function's, on the organisation and the course): the list it read is compared before it
    // is written.
    order_.begin(kWrite, {org(), courseId()});
    // On a failed read the list is emptied rather than left holding the previous order.
    if (order_.read(Proc(QStringLiteral("sp_kv_selObjective"), {org(), courseId(), QStringLiteral("ID")})))
        FillList(lstObjective);
    else
        lstObjective->clear();
}

void frmObjective::cmdUp_Click()
{
    // Walks down from index 1, swapping each selected item's text with the one above and moving
    // the selection with it. Example: A,B,C with B and C selected becomes B,C,A, and B and C stay
    // selected. Item 0 is never moved up.
    for (int i = 1; i < lstObjective->count(); ++i) {
        QListWidgetItem* lower = lstObjective->item(i);
        if (!lower->isSelected())
            continue;
        QListWidgetItem* upper = lstObjective->item(i - 1);
        const QString text = upper->text();
        upper->setText(lower->text());
        lower->setText(text);
        upper->setSelected(true);
        lower->setSelected(false);
    }
}

void frmObjective::cmdDown_Click()
{
    // Moves only the first selected item down one place and stops. Going on would meet the same
    // item again at i+1 and carry it to the bottom. Example: A,B,C with A selected becomes B,A,C.
    for (int i = 0; i + 1 < lstObjective->count(); ++i) {
        QListWidgetItem* upper = lstObjective->item(i);
        if (!upper->isSelected())
            continue;
        QListWidgetItem* lower = lstObjective->item(i + 1);
        const QString text = lower->text();
        lower->setText(upper->text());
        upper->setText(text);
        lower->setSelected(true);
        upper->setSelected(false);
        return;
    }
}

bool frmObjective::SaveOrder()
{
    {
        // The order is stored whole or not at all, and only over the objectives as they were read.
        Transaction tx;
        if (!order_.stillStored())
            return false;
        for (int i = 0; i < lstObjective->count(); ++i) {
            // Text is cut to 100 characters, the entry field's maxLength, then trimmed. The list
            // position plus one becomes its sort number, so the third item is written with sort 3.
            const QString objective = lstObjective->item(i)->text().left(100).trimmed();
            // Uses the key captured by FillOrder, not the course screen's current values. On any
            // failed write the whole order is rolled back and one failure is shown.
            if (!ExecSQLQuiet(Proc(kWrite, {order_.key().value(0), order_.key().value(1).trimmed(), objective,
                                            QString(), QString::number(i + 1), QStringLiteral("USORT")}))) {
                tx.rollback();
                ShowFailure();
                return false;
            }
        }
        // A failed commit returns false without showing the saved hint.
        if (!tx.commit())
            return false;
    }
    ShowStatusLabel(HintSaved);
    // What is stored now, an objective another workstation added meanwhile included.
    FillOrder();
    return true;
}

void frmObjective::cmdUpdate_Click()
{
    // On the ordering tab Update saves the whole order; on the entry tab GridDetail saves the
    // objective in the fields.
    if (tabObjective->currentIndex() == 1) {
        ShowStatusLabel(HintSaving);
        // Saved, or refused as changed on another workstation ("914"): the order is read again
        // and shows what is stored, which the next save compares with.
        const ChangedElsewhereWatch changed;
        // The watch is created before SaveOrder so it sees a changed-elsewhere refusal during it.
        // Other failures leave the list as the user arranged it.
        if (!SaveOrder() && changed.met())
            FillOrder();
        return;
    }
    rows_->update();
}

void frmObjective::cmdDelete_Click()
{
    if (tabObjective->currentIndex() == 1) {
        // On the ordering tab the confirmed delete saves the order and deletes nothing; the
        // objective in the fields stays as it was, so a later Update cannot delete it.
        if (ConfirmDelete())
            cmdUpdate_Click();
        return;
    }
    // On the entry tab GridDetail deletes the objective picked in the grid.
    rows_->remove();
}

void frmObjective::cmdCancel_Click()
{
    // Cancel goes to GridDetail, configured with reloadOnCancel set.
    rows_->cancel();
}
