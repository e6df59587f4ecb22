/*
 * Finds employees for a pair of combo boxes, one of ids and one of names. SearchEmployee runs
 * sp_qrz_selEmployee itself for the four direct modes and fills both boxes from the rows. For any
 * other mode it opens frmSrcEmp, a modal query window in which the user searches by id or by name
 * and picks one grid row, which then becomes the only item of each box. Results come through the
 * query layer's globals: gFound tells whether rows came back, and the fillers read those rows, so
 * each fill follows its ExecSQL with no statement between. Every search passes the organisation
 * code and gUserAccess.
 */
#include "core/employeesearch.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Blanks removed at both ends; blanks inside stay.
QString trimBlanks(const QString& s)
{
    // Only spaces are trimmed; tabs stay.
    int b = 0, e = int(s.size());
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// Match is exact and case-sensitive.
bool isDirectMode(const QString& mode)
{
    static const QStringList modes = {QStringLiteral("EmpID"), QStringLiteral("EmpID2"),
                                      QStringLiteral("EmpName1"), QStringLiteral("EmpName2")};
    return modes.contains(mode);
}

} // namespace

bool SearchEmployee(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo,
                    const QString& mode, const QString& searchText, int showMsg)
{
    // Answers true whatever the user does in the window; the boxes change only when OK takes a
    // row.
    if (!isDirectMode(mode)) {
        frmSrcEmp query(orgCode, idCombo, nameCombo, searchText);
        platform().execModal(&query);
        return true;
    }
    // A refused statement leaves no rows: both lists end up empty, as for no employee found,
    // but nobody is told that nothing was found: the failure has been shown.
    const bool ran =
        ExecSQL(Proc(QStringLiteral("sp_qrz_selEmployee"), {orgCode, mode, trimBlanks(searchText), gUserAccess}));
    FillComboPair(idCombo, nameCombo, true);
    // showMsg 0 keeps quiet; a failed statement has already shown its own message.
    if (showMsg != 0 && ran && !gFound)
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
    return ran;
}

bool EmployeeSearchFound(QComboBox* searched)
{
    // The message comes only when the box is empty and the last search found nothing.
    if (searched->count() == 0 && !gFound) {
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        return false;
    }
    return true;
}

bool SearchEmployeeBoxes(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo, bool byId, bool* ran)
{
    // byId searches the id box's text in mode EmpID, else the name box's text in mode EmpName1.
    QComboBox* searched = byId ? idCombo : nameCombo;
    const bool done = SearchEmployee(orgCode, idCombo, nameCombo,
                                     byId ? QStringLiteral("EmpID") : QStringLiteral("EmpName1"),
                                     searched->currentText(), 0);
    if (ran)
        *ran = done;
    // False means either the statement failed or nothing was found; *ran tells the two apart.
    return done && EmployeeSearchFound(searched);
}

frmSrcEmp::frmSrcEmp(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo,
                     const QString& searchText, QWidget* parent)
    : QDialog(parent), orgCode_(orgCode), idCombo_(idCombo), nameCombo_(nameCombo)
{
    setObjectName(QStringLiteral("frmSrcEmp"));
    setWindowTitle(QStringLiteral("Employee Query"));

    txtEmpID = new QLineEdit(this);
    txtEmpID->setObjectName(QStringLiteral("txtEmpID"));
    txtEmpID->setMaxLength(10);
    // The search text starts in the name field; nothing is searched until the user asks.
    txtEmpName = new QLineEdit(trimBlanks(searchText), this);
    txtEmpName->setObjectName(QStringLiteral("txtEmpName"));
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    grdEmployee = new Grid(this);
    grdEmployee->setObjectName(QStringLiteral("grdEmployee"));
    // Row 0 holds the captions, so employees start at row 1.
    grdEmployee->setMaxCols(2);
    grdEmployee->setText(1, 0, QStringLiteral("Employee ID"));
    grdEmployee->setText(2, 0, QStringLiteral("Employee Name"));
    grdEmployee->setColumnWidth(1, 100);
    grdEmployee->setColumnWidth(2, 280);
    grdEmployee->setLocked(true);
    grdEmployee->setList(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Employee ID"), this), 0, 0);
    fields->addWidget(txtEmpID, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Employee Name"), this), 1, 0);
    fields->addWidget(txtEmpName, 1, 1);
    fields->addWidget(cmdSearch, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grdEmployee, 1);
    layout->addLayout(buttons);
    resize(460, 360);

    connect(cmdSearch, &QPushButton::clicked, this, &frmSrcEmp::cmdSearch_Click);
    // Enter in either field searches, as the button does.
    connect(txtEmpID, &QLineEdit::returnPressed, this, &frmSrcEmp::cmdSearch_Click);
    connect(txtEmpName, &QLineEdit::returnPressed, this, &frmSrcEmp::cmdSearch_Click);
    // A double-click acts as OK on the active row.
    connect(grdEmployee, &Grid::doubleClicked, this, [this](int, int) { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSrcEmp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// By the id when one is typed, else by the name; either matches anywhere in the text.
void frmSrcEmp::cmdSearch_Click()
{
    // A non-blank id wins and the name is ignored.
    const bool byId = !IsBlank(txtEmpID->text());
    const QString mode = byId ? QStringLiteral("EmpID2") : QStringLiteral("EmpName2");
    const QString text = byId ? txtEmpID->text() : txtEmpName->text();
    ExecSQL(Proc(QStringLiteral("sp_qrz_selEmployee"), {orgCode_, mode, trimBlanks(text), gUserAccess}));
    FillGrid(grdEmployee);
    if (!gFound)
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
    else
        grdEmployee->setActiveCell(1, 1);
}

void frmSrcEmp::cmdOK_Click()
{
    const int row = grdEmployee->activeRow();
    const QString id = grdEmployee->text(1, row);
    // Row 0 (the captions), no row or an empty id closes the window as Cancel does.
    if (row < 1 || id.isEmpty()) {
        reject();
        return;
    }
    const QString name = grdEmployee->text(2, row);
    // Both boxes are replaced by the one chosen employee, each holding it at index 0.
    idCombo_->clear();
    nameCombo_->clear();
    idCombo_->addItem(id);
    nameCombo_->addItem(name);
    nameCombo_->setCurrentIndex(0);
    accept();
    Choose(idCombo_, 0);
}
