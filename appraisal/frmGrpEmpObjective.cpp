/*
 * Builds and runs the screen that assigns key result areas to one employee for one year: an
 * organisation choice, an employee and year, a grid of items, an item panel that covers the
 * employee fields while open, and the save buttons. Admitting an employee reads that year's set
 * into the grid through picture_, which keeps the key and the rows read. After that the grid is
 * edited only in memory, through the item panel, the delete marks and the description dialog.
 * Update validates and writes the whole grid back inside one transaction, and Delete sends a
 * single DEL1 call. Cancel, a stored save or delete, and any new organisation all reset the screen
 * through Initialize.
 */
#include "appraisal/frmGrpEmpObjective.h"

#include "appraisal/frmKRADesc.h"
#include "appraisal/scoremath.h"
#include "appraisal/employeefields.h"
#include "core/callrows.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid columns count from 1, and row 0 is the header: Mark 1, Kra 2, Objective 3, Button 4,
// Description 5, Number 6. A row read from the database fills them in this order, so Description
// and Number are its fifth and sixth values; both columns are hidden.
enum Col { Mark = 1, Kra, Objective, Button, Description, Number };
// One procedure serves every write, and its last argument picks DEL, ADD or DEL1; picture_ is
// begun with the same name.
const QString kWrite = QStringLiteral("sp_kv_insDelEmpObjective");
// The most characters of a key result area and of an objective.
constexpr int kItemLength = 255;

// A named push button with a fixed text caption; the label table sets only its tooltip.
QPushButton* textButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = NamedControl<QPushButton>(parent, name);
    b->setText(QString::fromLatin1(caption));
    return b;
}

} // namespace

frmGrpEmpObjective::frmGrpEmpObjective(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGrpEmpObjective"));
    setWindowTitle(QStringLiteral("Assign Key Result Area to Employee"));

    panOrgan = NamedControl<QWidget>(this, "panOrgan");
    lblOrgan = NamedLabel(panOrgan, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(panOrgan, "cboOrgan");
    auto* orgRow = new QHBoxLayout(panOrgan);
    orgRow->setContentsMargins(0, 0, 0, 0);
    orgRow->addWidget(lblOrgan);
    orgRow->addWidget(cboOrgan, 1);

    panEmp = NamedControl<QWidget>(this, "panEmp");
    // On reset the employee control clears the whole screen. When an employee is admitted it reads
    // the year's set, and the four buttons are enabled only if that read succeeded.
    emp = new EmployeeChoice(panEmp, cboOrgan, {.reset = [this] { Initialize(); },
                                                .admitted = [this] { setFourButtons(RetrieveEmpObjective()); }});
    lblYear = NamedLabel(panEmp, "lblYear", "Year");
    cboYear = NamedCombo(panEmp, "cboYear");
    auto* empGrid = new QGridLayout(panEmp);
    empGrid->setContentsMargins(0, 0, 0, 0);
    empGrid->addWidget(emp->lblEmpID, 0, 0);
    empGrid->addWidget(emp->cboEmpID, 0, 1);
    empGrid->addWidget(emp->cmdEmpIDSearch, 0, 2);
    empGrid->addWidget(lblYear, 0, 3);
    empGrid->addWidget(cboYear, 0, 4);
    empGrid->addWidget(emp->lblEmpName, 1, 0);
    empGrid->addWidget(emp->cboEmpName, 1, 1);
    empGrid->addWidget(emp->cmdEmpNameSearch, 1, 2);
    empGrid->setColumnStretch(1, 1);

    panDetail = NamedControl<QWidget>(this, "panDetail");
    panDetail->setAutoFillBackground(true);
    fraAddItem = NamedControl<QGroupBox>(panDetail, "fraAddItem");
    lblKRA = NamedLabel(fraAddItem, "lblKRA", "Key Result Area");
    txtKRA = NamedTextBox(fraAddItem, "txtKRA", kItemLength);
    lblObjective = NamedLabel(fraAddItem, "lblObjective", "Objective");
    txtObjective = NamedTextBox(fraAddItem, "txtObjective", kItemLength);
    auto* itemForm = new QGridLayout(fraAddItem);
    itemForm->addWidget(lblKRA, 0, 0);
    itemForm->addWidget(txtKRA, 0, 1);
    itemForm->addWidget(lblObjective, 1, 0);
    itemForm->addWidget(txtObjective, 1, 1);
    cmdPrev = textButton(panDetail, "cmdPrev", "<<");
    cmdNext = textButton(panDetail, "cmdNext", ">>");
    cmdClose = textButton(panDetail, "cmdClose", "&Close");
    auto* detailRow = new QHBoxLayout(panDetail);
    detailRow->setContentsMargins(0, 0, 0, 0);
    detailRow->addWidget(fraAddItem, 1);
    auto* walk = new QVBoxLayout;
    for (QPushButton* b : {cmdPrev, cmdNext, cmdClose})
        walk->addWidget(b);
    detailRow->addLayout(walk);

    PanOutput = NamedControl<QWidget>(this, "PanOutput");
    // The zero widths and the hidden flags below keep Description and Number out of sight, while
    // both still travel with each row into the save.
    grdKRA = NamedGrid(PanOutput, "grdKRA",
                       {QStringLiteral("Delete"), QStringLiteral("Key Result Area"), QStringLiteral("Objective"),
                        QStringLiteral("Description"), QString(), QString()},
                       {7, 34, 34, 12, 0, 0});
    grdKRA->setColumnType(Mark, Grid::CellType::CheckBox);
    grdKRA->setColumnType(Button, Grid::CellType::Button);
    grdKRA->setColumnMaxLength(Kra, kItemLength);
    grdKRA->setColumnMaxLength(Objective, kItemLength);
    grdKRA->setColumnWrap(Kra, true);
    grdKRA->setColumnWrap(Objective, true);
    grdKRA->setColumnHidden(Description, true);
    grdKRA->setColumnHidden(Number, true);
    cmdAddItem = textButton(PanOutput, "cmdAddItem", "Add");
    cmdDelItem = textButton(PanOutput, "cmdDelItem", "Delete");
    auto* outLayout = new QVBoxLayout(PanOutput);
    outLayout->setContentsMargins(0, 0, 0, 0);
    outLayout->addWidget(grdKRA, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(cmdAddItem);
    itemButtons->addWidget(cmdDelItem);
    itemButtons->addStretch(1);
    outLayout->addLayout(itemButtons);

    panButton = NamedControl<QWidget>(this, "panButton");
    cmdUpdate = CaptionedButton(panButton, "cmdUpdate", ButtonPicture::Save);
    cmdDelete = CaptionedButton(panButton, "cmdDelete", ButtonPicture::Delete);
    cmdCancel = CaptionedButton(panButton, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(panButton, "cmdExit", ButtonPicture::Exit);
    auto* buttons = ButtonRow({cmdUpdate, cmdDelete, cmdCancel, cmdExit});
    buttons->setContentsMargins(0, 0, 0, 0);
    panButton->setLayout(buttons);

    // The item panel stands in front of the employee fields while it is open.
    auto* head = new QGridLayout;
    head->addWidget(panEmp, 0, 0);
    head->addWidget(panDetail, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panOrgan);
    layout->addLayout(head);
    layout->addWidget(PanOutput, 1);
    layout->addWidget(panButton);
    resize(720, 500);
    // The panel starts closed with its fields disabled; setPanelOpen switches both together.
    panDetail->hide();
    fraAddItem->setEnabled(false);

    OnChooseCall(cboOrgan, this, [this] { Initialize(); });
    OnChoose(cboYear, this, &frmGrpEmpObjective::yearChosen);
    connect(cmdAddItem, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdAddItem_Click);
    connect(cmdDelItem, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdDelItem_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdNext_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdPrev_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdClose_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrpEmpObjective::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // A double-click opens the item panel on that row; the column is ignored.
    connect(grdKRA, &Grid::doubleClicked, this, [this](int, int row) { OpenItem(row); });
    connect(grdKRA, &Grid::buttonClicked, this, [this](int col, int row) {
        // Only a press in the description column's button opens the editor.
        if (col == Button)
            OpenDescription(row);
    });

    // Label numbers 1 to 18 are looked up under the screen's object name when RetrieveLabel runs.
    // Entries 6, 7 and 14 also write the grid header in row 0, and ValidateData quotes the headers
    // from 6 and 7 in its messages.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, lblYear)
        .custom(6, [this](const QString& t) {
            lblKRA->setText(t);
            grdKRA->setText(Kra, 0, t);
        })
        .custom(7, [this](const QString& t) {
            lblObjective->setText(t);
            grdKRA->setText(Objective, 0, t);
        })
        .tooltip(8, cmdAddItem).tooltip(9, cmdDelItem).tooltip(10, cmdPrev).tooltip(11, cmdNext)
        .tooltip(12, cmdClose).tooltip(13, cmdUpdate)
        .custom(14, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grdKRA->setText(Mark, 0, t);
        })
        .tooltip(15, cmdCancel).tooltip(16, cmdExit)
        .custom(17, [this](const QString& t) {
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .gridHeader(18, grdKRA, Button);

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    Initialize();
    FillYearList(cboYear);
}

void frmGrpEmpObjective::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmGrpEmpObjective::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

void frmGrpEmpObjective::setFourButtons(bool on)
{
    for (QPushButton* b : {cmdUpdate, cmdDelete, cmdAddItem, cmdDelItem})
        b->setEnabled(on);
}

// Returns the screen to no employee: it clears the loaded picture, the employee choice and the
// grid rows, and disables Update, Delete, Add and Delete item.
void frmGrpEmpObjective::Initialize()
{
    picture_.clear();
    emp->reset();
    grdKRA->clearRows();
    setFourButtons(false);
}

// The set of the admitted employee's year; false (nothing to save or delete) when its read failed.
bool frmGrpEmpObjective::RetrieveEmpObjective()
{
    grdKRA->clearRows();
    // The key is organisation, admitted employee id and trimmed year. SaveData reads it back from
    // picture_ as positions 0, 1 and 2.
    const QStringList key{organisationCode(), emp->admittedId(), cboYear->currentText().trimmed()};
    picture_.begin(kWrite, key);
    // The grid was emptied first, so a failed read leaves it empty.
    if (!picture_.read(Proc(QStringLiteral("sp_kv_selEmpObjective"), key)))
        return false;
    FillGrid(grdKRA);
    return true;
}

void frmGrpEmpObjective::yearChosen()
{
    // Re-chooses the current employee id so that its choice handling runs again for the new year.
    // Nothing happens when no id is chosen.
    if (!IsBlank(emp->cboEmpID->currentText()) && emp->cboEmpID->currentIndex() >= 0)
        Choose(emp->cboEmpID, emp->cboEmpID->currentIndex());
}

void frmGrpEmpObjective::RetrieveFillDataToGrid(Grid* grd)
{
    BusyScope busy;
    Grid::Batch batch(grd);
    // gFound ends true only when the answer had at least one row.
    gFound = false;
    for (const QStringList& r : ResultRows()) {
        const int row = grd->appendRow();
        // Value i of a result row goes to column i+1, stopping at whichever is shorter, the row or
        // the grid. The four-value answer cmdNext_Click sends ('0', the KRA, the objective, '...')
        // fills Mark, Kra, Objective and Button and leaves Description and Number empty.
        for (int col = 1; col <= r.size() && col <= grd->maxCols(); ++col) {
            // A check box cell takes the text as its value; the value '1' is what cmdDelItem_Click
            // treats as marked.
            if (grd->cellType(col, row) == Grid::CellType::CheckBox)
                grd->setValue(col, row, r[col - 1]);
            else
                grd->setText(col, row, r[col - 1]);
        }
        grd->setRowBackground(row, Qt::white);
        gFound = true;
    }
}

void frmGrpEmpObjective::setPanelOpen(bool open)
{
    // panDetail shares panEmp's layout cell, so raising it puts it on top. While it is open every
    // other panel is disabled, which leaves Prev, Next and Close as the only controls.
    panDetail->setVisible(open);
    if (open)
        panDetail->raise();
    fraAddItem->setEnabled(open);
    for (QWidget* w : {panOrgan, panEmp, PanOutput, panButton})
        w->setEnabled(!open);
}

void frmGrpEmpObjective::ShowDetailRow(int row)
{
    // Row 0 is the header, so any row below 1 leaves the boxes as they are.
    if (row < 1)
        return;
    txtKRA->setText(grdKRA->text(Kra, row));
    txtObjective->setText(grdKRA->text(Objective, row));
}

void frmGrpEmpObjective::WriteDetailRow(int row)
{
    // Writes only into an existing row; at the new-item position, one past the last row, it does
    // nothing.
    if (row < 1 || row > grdKRA->maxRows())
        return;
    grdKRA->setText(Kra, row, txtKRA->text());
    grdKRA->setText(Objective, row, txtObjective->text());
}

bool frmGrpEmpObjective::HasDetailText() const
{
    // True when either box holds text. Next appends a row on this test alone, so one side may stay
    // blank until ValidateData refuses it.
    return !IsBlank(txtKRA->text()) || !IsBlank(txtObjective->text());
}

void frmGrpEmpObjective::ClearDetail()
{
    txtKRA->clear();
    txtObjective->clear();
}

void frmGrpEmpObjective::cmdAddItem_Click()
{
    // One past the last row marks a new item: with 3 rows, DetailRow becomes 4.
    DetailRow = grdKRA->maxRows() + 1;
    AddingItem = true;
    setPanelOpen(true);
    txtKRA->setFocus();
}

void frmGrpEmpObjective::OpenItem(int row)
{
    if (grdKRA->maxRows() == 0)
        return;
    // Opens through the add path and then overrides it, so the row's text is shown and DetailRow
    // and AddingItem point at that existing row.
    cmdAddItem_Click();
    ShowDetailRow(row);
    AddingItem = false;
    // A row below 1 falls back to the grid's active row.
    DetailRow = row >= 1 ? row : grdKRA->activeRow();
}

void frmGrpEmpObjective::cmdNext_Click()
{
    txtKRA->setFocus();
    const int rows = grdKRA->maxRows();
    // The item being left is written back only if it is an existing row and both boxes are filled.
    if (DetailRow >= 1 && DetailRow <= rows && !IsBlank(txtKRA->text()) && !IsBlank(txtObjective->text()))
        WriteDetailRow(DetailRow);
    // Steps on one row. With 3 rows and DetailRow 3, DetailRow becomes 4, past the end, so the
    // boxes are cleared for a new item. From 0 it goes to 2, because max() lifts it to 1 first.
    if (DetailRow <= rows && rows > 0) {
        DetailRow = std::max(DetailRow, 1) + 1;
        if (DetailRow > rows)
            ClearDetail();
        else
            ShowDetailRow(DetailRow);
    }
    // At the new-item position with text typed, the boxes become a row through a one-row select
    // whose answer RetrieveFillDataToGrid appends. DetailRow then advances so it stays one past
    // the new last row: 4 becomes 5 after a fourth row is added.
    if (DetailRow > grdKRA->maxRows() && HasDetailText()) {
        if (ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY['0', ?, ?, '...']"),
                              {txtKRA->text().trimmed(), txtObjective->text().trimmed()})))
            RetrieveFillDataToGrid(grdKRA);
        ClearDetail();
        ++DetailRow;
    }
}

void frmGrpEmpObjective::cmdPrev_Click()
{
    // The boxes are written to the current position first; at the new-item position that write
    // does nothing.
    if (HasDetailText())
        WriteDetailRow(DetailRow);
    const int rows = grdKRA->maxRows();
    // With two or more rows it steps back one, for example from the new-item position 4 to row 3.
    if (DetailRow > 0 && rows >= 2) {
        --DetailRow;
        ShowDetailRow(DetailRow);
    } else if (rows == 1 && DetailRow == 2) {
        ShowDetailRow(1);
        DetailRow = 1;
    }
}

void frmGrpEmpObjective::cmdClose_Click()
{
    // Closing writes the boxes back only when the panel was opened on an existing row and both
    // boxes are filled. When it was opened with Add, unsaved box text is dropped.
    if (!AddingItem && grdKRA->maxRows() > 0 && !IsBlank(txtKRA->text()) && !IsBlank(txtObjective->text()))
        WriteDetailRow(DetailRow);
    setPanelOpen(false);
    ClearDetail();
    // DetailRow 0 means no item is open.
    DetailRow = 0;
}

void frmGrpEmpObjective::OpenDescription(int row)
{
    if (grdKRA->maxRows() == 0 || row < 1)
        return;
    // The button's row is made active because SetDescription writes to the active row rather than
    // to a row it is given.
    grdKRA->setActiveCell(Button, row);
    // The editor has no parent and is deleted here after its modal run. Its callback runs while it
    // is still open, so before this delete.
    auto* editor = new frmKRADesc([this](const QString& text) { SetDescription(text); });
    // The editor starts from the row's hidden Description value, trimmed.
    editor->txtDesc->setPlainText(grdKRA->text(Description, row).trimmed());
    platform().execModal(editor);
    delete editor;
}

void frmGrpEmpObjective::SetDescription(const QString& text)
{
    // With no rows there is no active row to write to.
    if (grdKRA->maxRows() > 0)
        grdKRA->setText(Description, grdKRA->activeRow(), text);
}

void frmGrpEmpObjective::cmdDelItem_Click()
{
    // The index advances only past a kept row, because a deleted row pulls the next one into its
    // place. Marks on rows 1 and 2 of 3 delete row 1 twice and leave the old row 3 as row 1.
    for (int row = 1; row <= grdKRA->maxRows();) {
        if (grdKRA->value(Mark, row) == QLatin1String("1"))
            grdKRA->deleteRow(row);
        else
            ++row;
    }
}

bool frmGrpEmpObjective::ValidateData()
{
    // Checks run in screen order and stop at the first failure: employee, then year, then each
    // row's Key Result Area before its Objective, with the message naming the header text from row
    // 0.
    if (!emp->requireAdmitted())
        return false;
    if (IsBlank(cboYear->currentText()))
        return Refuse(cboYear, MsgRequiredField, lblYear->text());
    for (int row = 1; row <= grdKRA->maxRows(); ++row) {
        for (const int col : {Kra, Objective}) {
            if (IsBlank(grdKRA->text(col, row)))
                return RefuseCell(grdKRA, col, row, MsgRequiredField, grdKRA->text(col, 0));
        }
    }
    // Last, the text of the whole screen is checked, and that check's answer is the validation's
    // answer.
    return RefuseUnstorableText(this);
}

bool frmGrpEmpObjective::SaveData()
{
    if (!ValidateData())
        return false;
    // The key whose set was read.
    const QString org = picture_.key().value(0);
    const QString empid = picture_.key().value(1);
    const QString year = picture_.key().value(2);
    const QString& proc = kWrite;
    // Everything up to commit is one transaction, and the stored set is compared with the one read
    // before anything is written.
    Transaction save;
    if (!picture_.stillStored())
        return false;   // shown; the grid keeps every row
    // The set is removed by a DEL call with empty text fields, and then every grid row is added
    // back. Because ok is tested first, the rows are sent only if the delete succeeded.
    bool ok = ExecSQLQuiet(Proc(proc, {org, empid, year, QString(), QString(), QString(), QString(),
                                       QStringLiteral("0"), QStringLiteral("DEL")}));
    QVector<QStringList> rows;
    for (int row = 1; row <= grdKRA->maxRows(); ++row) {
        // Each row keeps its own item number; a new row has none and gets the next one.
        const QString number = grdKRA->text(Number, row).trimmed();
        // A stored number such as '12' is sent as 12. A new row, such as one appended by Next, has
        // no number and sends 0, and '2.5' rounds to the even 2.
        const qint64 n = number.isEmpty() ? 0 : scoremath::RoundHalfEven(scoremath::N(number));
        rows.append({org, empid, year, grdKRA->text(Kra, row).trimmed(), grdKRA->text(Objective, row).trimmed(),
                     grdKRA->text(Description, row).trimmed(), number, QString::number(n), QStringLiteral("ADD")});
    }
    ok = ok && ExecRowsQuiet(proc, rows);
    if (!ok || !save.commit()) {
        ShowFailure();   // nothing of the save stays; the grid keeps every row
        return false;
    }
    return true;
}

void frmGrpEmpObjective::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch is set up before SaveData so it can report whether the save met a change made
    // elsewhere.
    const ChangedElsewhereWatch changed;
    if (!SaveData()) {
        if (changed.met())
            setFourButtons(RetrieveEmpObjective());   // "914": the set read again shows what is stored
        return;
    }
    // A stored save resets the screen to no employee.
    cmdCancel_Click();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

void frmGrpEmpObjective::cmdDelete_Click()
{
    if (!emp->requireAdmitted())
        return;
    // The question defaults to No, and any answer other than Yes leaves the set alone.
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        ShowStatusLabel(HintDeleteCancelled);
        return;
    }
    // The delete takes the organisation and year shown on screen and sends one DEL1 call with
    // empty text fields.
    if (!ExecSQLQuiet(Proc(kWrite,
                           {organisationCode(), emp->admittedId(), cboYear->currentText().trimmed(), QString(), QString(),
                            QString(), QString(), QStringLiteral("0"), QStringLiteral("DEL1")}))) {
        ShowFailure();
        return;
    }
    cmdCancel_Click();
}

void frmGrpEmpObjective::cmdCancel_Click()
{
    ShowStatusLabel(QString());
    Initialize();
    setFourButtons(false);
    // Initialize has already disabled the four buttons; focus goes back to the employee id for the
    // next choice.
    emp->cboEmpID->setFocus();
}
