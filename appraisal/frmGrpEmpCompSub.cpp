/*
 * Lets the user choose the competency structures an employee has for a year. Admitting an
 * employee, or choosing a year while one is chosen, reads the available and selected lists; the
 * arrow buttons move items between them, and Update replaces the stored selection. Only the
 * selected list is read through picture_, keyed by organisation, employee and year. SaveData
 * compares that list with the store inside the transaction, then deletes, adds each selected code
 * and ends with DEL1, all in the same transaction. A success resets the form, and a failure caused
 * by a change elsewhere reloads the lists.
 */
#include "appraisal/frmGrpEmpCompSub.h"

#include "appraisal/employeefields.h"
#include "core/callrows.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The write procedure, which is also the name picture_ is begun under; its last argument DEL, ADD
// or DEL1 chooses the action.
const QString kWrite = QStringLiteral("sp_kv_insDelEmpCompetencySub");

QPushButton* mover(QWidget* parent, const char* name, const char* caption)
{
    auto* b = NamedControl<QPushButton>(parent, name);
    b->setText(QString::fromLatin1(caption));
    b->setFixedWidth(44);
    return b;
}

// Both lists keep their items sorted and allow several items to be selected at once for the mover
// buttons.
QListWidget* structureList(QWidget* parent, const char* name)
{
    auto* l = NamedControl<QListWidget>(parent, name);
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

} // namespace

frmGrpEmpCompSub::frmGrpEmpCompSub(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGrpEmpCompSub"));
    setWindowTitle(QStringLiteral("Employee Competency Structure"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    // Clearing the employee resets the form, and admitting one reads both lists for the year
    // shown.
    emp = new EmployeeChoice(this, cboOrgan, {.reset = [this] { Initialize(); },
                                             .admitted = [this] { LoadLists(); }});
    lblYear = NamedLabel(this, "lblYear", "Year");
    cboYear = NamedCombo(this, "cboYear");
    lblACompStructure = NamedLabel(this, "lblACompStructure", "Available Competencies Structure");
    lstACompStructure = structureList(this, "lstACompStructure");
    lblSCompStructure = NamedLabel(this, "lblSCompStructure", "Selected Competencies Structure");
    lstSCompStructure = structureList(this, "lstSCompStructure");
    cmdAdd1 = mover(this, "cmdAdd1", ">");
    cmdAddAll = mover(this, "cmdAddAll", ">>");
    cmdRemove1 = mover(this, "cmdRemove1", "<");
    cmdRemoveAll = mover(this, "cmdRemoveAll", "<<");
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdPrint = CaptionedButton(this, "cmdPrint", ButtonPicture::Print);
    cmdPrint->hide();   // in the layout without an action
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    QGridLayout* top = EmployeeFields(lblOrgan, cboOrgan, emp, lblYear, cboYear);

    auto* movers = new QVBoxLayout;
    movers->addStretch(1);
    for (QPushButton* b : {cmdAdd1, cmdAddAll, cmdRemove1, cmdRemoveAll})
        movers->addWidget(b);
    movers->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(lblACompStructure, 0, 0);
    lists->addWidget(lblSCompStructure, 0, 2);
    lists->addWidget(lstACompStructure, 1, 0);
    lists->addLayout(movers, 1, 1);
    lists->addWidget(lstSCompStructure, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdPrint, cmdCancel, cmdExit}));
    resize(700, 480);

    // A new organisation resets the whole form, employee included.
    OnChooseCall(cboOrgan, this, [this] { Initialize(); });
    OnChoose(cboYear, this, &frmGrpEmpCompSub::yearChosen);
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstACompStructure, lstSCompStructure); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstACompStructure, lstSCompStructure); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstACompStructure, lstSCompStructure); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstACompStructure, lstSCompStructure); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmGrpEmpCompSub::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrpEmpCompSub::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, lblYear).caption(6, lblACompStructure).caption(7, lblSCompStructure)
        .tooltip(8, cmdUpdate).tooltip(9, cmdCancel).tooltip(10, cmdExit)
        .custom(11, [this](const QString& t) {
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .tooltip(12, cmdAddAll).tooltip(13, cmdAdd1).tooltip(14, cmdRemove1).tooltip(15, cmdRemoveAll);

    // The form starts with no employee, so Update stays off until both lists have been read.
    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    Initialize();
    FillYearList(cboYear);
}

void frmGrpEmpCompSub::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmGrpEmpCompSub::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

void frmGrpEmpCompSub::Initialize()
{
    // The picture is dropped together with the lists, so no save can compare against an employee
    // or year that is no longer shown.
    picture_.clear();
    emp->reset();
    lstACompStructure->clear();
    lstSCompStructure->clear();
    cmdUpdate->setEnabled(false);
}

Statement frmGrpEmpCompSub::listStatement(const QString& kind) const
{
    // The last argument picks the list, "A" for available and "S" for selected. The year is
    // trimmed the same way as in the picture's key.
    return Proc(QStringLiteral("sp_kv_selEmpCompetencySub"),
                {organisationCode(), emp->admittedId(), cboYear->currentText().trimmed(), kind});
}

// Both lists of the admitted employee's year; Update only when both were read.
void frmGrpEmpCompSub::LoadLists()
{
    picture_.begin(kWrite, {organisationCode(), emp->admittedId(), cboYear->currentText().trimmed()});
    // The selected list is read only when the available one succeeded. On any failure both lists
    // and the picture are emptied, and Update stays off.
    const bool loaded = LoadAvailableStructures() && LoadSelectedStructures();
    if (!loaded) {
        picture_.clear();
        lstACompStructure->clear();
        lstSCompStructure->clear();
    }
    cmdUpdate->setEnabled(loaded);
}

bool frmGrpEmpCompSub::LoadAvailableStructures()
{
    lstACompStructure->clear();
    // The available list is read with plain ExecSQL, outside the picture, so the save never
    // compares it.
    if (!ExecSQL(listStatement(QStringLiteral("A"))))
        return false;
    FillList(lstACompStructure);
    return true;
}

bool frmGrpEmpCompSub::LoadSelectedStructures()
{
    lstSCompStructure->clear();
    if (!picture_.read(listStatement(QStringLiteral("S"))))
        return false;
    FillList(lstSCompStructure);
    return true;
}

void frmGrpEmpCompSub::yearChosen()
{
    // The chosen employee again, for the new year: the access check runs again.
    if (!IsBlank(emp->cboEmpID->currentText()) && emp->cboEmpID->currentIndex() >= 0)
        Choose(emp->cboEmpID, emp->cboEmpID->currentIndex());
}

bool frmGrpEmpCompSub::ValidateData()
{
    if (!emp->requireAdmitted())
        return false;
    // The year shown in the combo must not be blank.
    if (IsBlank(cboYear->currentText())) {
        ShowMessage(MsgRequiredField, u' ' + lblYear->text(), QString(), MsgTypeExclamation);
        cboYear->setFocus();
        return false;
    }
    return true;
}

bool frmGrpEmpCompSub::SaveData()
{
    if (!ValidateData())
        return false;
    // The key whose lists were read.
    const QString org = picture_.key().value(0);
    const QString empid = picture_.key().value(1);
    const QString year = picture_.key().value(2);
    const auto write = [&](const QString& sub, const QString& mode) {
        return ExecSQLQuiet(Proc(kWrite, {org, empid, year, sub, mode}));
    };
    // The stored selected list is compared inside the transaction before the first DEL; a
    // difference ends the save before any write.
    Transaction save;
    if (!picture_.stillStored())
        return false;   // shown; the lists keep what the user chose
    bool ok = write(QString(), QStringLiteral("DEL"));
    // One ADD row is built per item of the selected list, using the code CodeRight gives, and the
    // codes go to ExecRowsQuiet beside the rows. For example, three selected items give one DEL,
    // three ADDs and then DEL1.
    QVector<QStringList> subs;
    QStringList codes;
    for (int i = 0; i < lstSCompStructure->count(); ++i) {
        codes.append(CodeRight(lstSCompStructure->item(i)->text(), 10));
        subs.append({org, empid, year, codes.last(), QStringLiteral("ADD")});
    }
    ok = ok && ExecRowsQuiet(kWrite, subs, codes);
    ok = ok && write(QString(), QStringLiteral("DEL1"));
    if (!ok || !save.commit()) {
        ShowFailure();   // nothing of the save stays; the lists keep what the user chose
        return false;
    }
    return true;
}

void frmGrpEmpCompSub::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    const ChangedElsewhereWatch changed;
    if (!SaveData()) {
        if (changed.met())
            LoadLists();   // "914": the lists read again show what is stored
        return;
    }
    cmdCancel_Click();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

void frmGrpEmpCompSub::cmdCancel_Click()
{
    ShowStatusLabel(QString());
    Initialize();
    emp->cboEmpID->setFocus();
}
