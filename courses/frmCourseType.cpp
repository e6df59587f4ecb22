/*
 * Edits one course of the chosen organisation: its category, budget cost, remark and
 * include-in-training-needs flag, on top of the id and description the MasterEdit base handles.
 * The base calls showDetail after a course is read and detailNotFound when none is found. It calls
 * writeStatement to store once validateRequired and validateMore pass. Initialize resets these
 * fields and reloads the categories for the current organisation. The Course Content and Objective
 * buttons open modal dialogs that take the course from this screen.
 */
#include "courses/frmCourseType.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/named.h"
#include "courses/frmCourseContent.h"
#include "courses/frmObjective.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

MasterEdit::Setup courseSetup()
{
    return {.formName = QStringLiteral("frmCourseType"),
            .title = QStringLiteral("Course"),
            .selectProc = QStringLiteral("sp_kv_selCourse"),
            .checkProc = QStringLiteral("sp_kv_chkcourse"),
            .idName = QStringLiteral("cboCourseID"),
            .idSearchName = QStringLiteral("cmdSrcCourseID"),
            .idCaptionName = QStringLiteral("lblCourse"),
            .idCaption = QStringLiteral("CourseID"),
            .descCaption = QStringLiteral("description"),
            .idMaxLen = 10,
            .descMaxLen = 255,
            .searchTooltipLabel = 13,
            .clearHintOnExit = true};
}

} // namespace

// Takes the leading unsigned number and normalises its ends. Examples: " 12.5abc" gives "12.5",
// ".5" gives "0.5", "7." gives "7", and "abc", "-3" or "" give "0". A comma ends the number, so
// "1,000" gives "1".
QString CostArgument(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return QStringLiteral("0");
    QString n = m.captured(1);
    // A bare leading point gets a zero so the result always starts with a digit.
    if (n.startsWith(u'.'))
        n.prepend(u'0');
    // A trailing point with no decimals is dropped: "7." becomes "7".
    if (n.endsWith(u'.'))
        n.chop(1);
    return n;
}

frmCourseType::frmCourseType(QWidget* parent)
    : MasterEdit(courseSetup(), parent)
{
    lblSkills = NamedLabel(this, "lblSkills", "skills upgrading");
    cboSkill = new QComboBox(this);
    cboSkill->setObjectName(QStringLiteral("cboSkill"));
    lblCost = NamedLabel(this, "lblCost", "Budget Cost");
    txtCost = new QLineEdit(this);
    txtCost->setObjectName(QStringLiteral("txtCost"));
    txtCost->setAlignment(Qt::AlignRight);
    InstallAmountBox(txtCost);
    lblRemark = NamedLabel(this, "lblRemark", "remark");
    txtRemark = new QLineEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    chkInclude = new QCheckBox(QStringLiteral("Include Training Needs"), this);
    chkInclude->setObjectName(QStringLiteral("chkInclude"));
    cmdCContent = new QPushButton(QStringLiteral("&Course Content"), this);
    cmdCContent->setObjectName(QStringLiteral("cmdCContent"));
    cmdObjective = new QPushButton(QStringLiteral("&Objective"), this);
    cmdObjective->setObjectName(QStringLiteral("cmdObjective"));

    fields->addRow(lblSkills, cboSkill);
    fields->addRow(lblCost, txtCost);
    fields->addRow(lblRemark, txtRemark);
    fields->addRow(QString(), chkInclude);
    auto* doors = new QHBoxLayout;
    doors->addWidget(cmdCContent);
    doors->addWidget(cmdObjective);
    doors->addStretch(1);
    fields->addRow(QString(), doors);

    connect(cmdCContent, &QPushButton::clicked, this, &frmCourseType::cmdCContent_Click);
    connect(cmdObjective, &QPushButton::clicked, this, &frmCourseType::cmdObjective_Click);

    // Slot 13 is handed to the base as searchTooltipLabel in courseSetup; slot 9 is not used here.
    labels.caption(1, lbOrgan).caption(2, lblID).caption(3, lblDesc).caption(4, lblSkills)
          .caption(5, lblRemark).screenCaption(6, this)
          .tooltip(7, cmdAdd).tooltip(8, cmdUpdate).tooltip(10, cmdCancel).tooltip(11, cmdExit)
          .tooltip(12, cmdDelete).tooltip(14, cmdObjective);
    resize(600, 340);
    finishSetup();
}

// Cleared first so another organisation's categories never remain. It ends with nothing selected,
// even when the select fails, so the user must pick a category.
void frmCourseType::LoadCourseCategories()
{
    cboSkill->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selSkillType"), {organisationCode(), QString(), QStringLiteral("DESC_ID")})))
        FillCombo(cboSkill, false);
    cboSkill->setCurrentIndex(-1);
}

void frmCourseType::textDisabled()
{
    cboSkill->setEnabled(false);
    txtRemark->setEnabled(false);
}

void frmCourseType::textEnabled()
{
    cboSkill->setEnabled(true);
    txtRemark->setEnabled(true);
}

// The base reset runs first, then this screen's fields. Objective and Course Content stay disabled
// until showDetail loads a course.
void frmCourseType::Initialize()
{
    MasterEdit::Initialize();
    cboSkill->clear();
    txtRemark->clear();
    textDisabled();
    chkInclude->setChecked(false);
    cmdObjective->setEnabled(false);
    cmdCContent->setEnabled(false);
    // Starts in the same two-decimal form showDetail writes, so a new course passes the blank-cost
    // check unless the user clears it.
    txtCost->setText(QStringLiteral("0.00"));
    LoadCourseCategories();
}

void frmCourseType::showDetail()
{
    // Copied because the FetchRow below loads the include flag into gData; columns 3, 4 and 5 hold
    // category, cost and remark.
    const RowData row = gData;
    // A category that the list does not hold leaves the category blank, never the one of the
    // course loaded before: Update then asks for it.
    cboSkill->setCurrentIndex(-1);
    LocateComboItem(cboSkill, row[3].trimmed(), 10, QStringLiteral("R"));
    // Example: a stored cost of 1500 shows as 1500.00; a value that does not convert shows as
    // 0.00.
    txtCost->setText(QString::number(row[4].toDouble(), 'f', 2));
    txtRemark->setText(row[5]);
    textEnabled();
    cmdObjective->setEnabled(true);
    cmdCContent->setEnabled(true);
    // Whether the course is offered to training needs is written with it: its Update compares it too.
    if (picture().read(Proc(QStringLiteral("sp_kv_selCourseField"),
                            {organisationCode(), recordId(), QStringLiteral("INCLUDETN")}))) {
        FetchRow();
        // Only a stored value of 1 ticks the box; any other value clears it.
        if (gFound)
            chkInclude->setChecked(gData[1].toInt() == 1);
    }
}

void frmCourseType::detailNotFound()
{
    cmdObjective->setEnabled(false);
    cmdCContent->setEnabled(false);
}

bool frmCourseType::validateRequired()
{
    // Index -1, the state left by LoadCourseCategories or by an unmatched category in showDetail,
    // is refused just like blank text.
    if (cboSkill->currentIndex() < 0 || IsBlank(cboSkill->currentText()))
        return refuse(cboSkill, MsgRequiredField, lblSkills->text());
    return true;
}

bool frmCourseType::validateMore()
{
    if (IsBlank(txtCost->text()))
        return refuse(txtCost, MsgRequiredField, lblCost->text());
    // The digit check runs on the same string writeStatement sends, so any text after the number
    // is ignored. Example: "123abc" is checked and written as 123.
    if (!AmountFits(CostArgument(txtCost->text())))
        return refuse(txtCost, MsgTooManyDigits, lblCost->text());
    return true;
}

Statement frmCourseType::writeStatement()
{
    // The include flag goes as "1" or "0"; EditMode, held by the base, names the operation the
    // procedure performs.
    return Proc(QStringLiteral("sp_kv_insUpdDelCourseType2"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 CodeRight(cboSkill->currentText(), 10), CostArgument(txtCost->text()), txtRemark->text(),
                 chkInclude->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), EditMode});
}

// Each door opens another window: a lost connection that its reads meet is told as that
// opening cut short, not as a save.
void frmCourseType::cmdCContent_Click()
{
    const LoadWatch opening;
    // Set before the dialog is built: its constructor and its course lookup read gCallerForm. Its
    // Update stores only when this exact lowercase value is set.
    gCallerForm = QStringLiteral("frmcoursetype");
    frmCourseContent content(this);
    platform().execModal(&content);
}

void frmCourseType::cmdObjective_Click()
{
    const LoadWatch opening;
    // Without an id there is no course to attach objectives to, so the id box is refused with its
    // caption.
    if (IsBlank(recordId())) {
        refuse(cboID, MsgRequiredField, lblID->text());
        return;
    }
    // The course must still be stored: one that another workstation deleted meanwhile is
    // reported and the screen reset, never kept in a mode that would store it again.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"),
                      {organisationCode(), recordId().trimmed(), QStringLiteral("IDDETAIL")})))
        return;
    FetchRow();
    if (!gFound) {
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        Initialize();
        return;
    }
    // With this screen as the course, the dialog reads the organisation and id from here for every
    // query it runs.
    frmObjective objectives(this);
    platform().execModal(&objectives);
    // The course was just confirmed stored, so after the dialog closes the screen stays in update
    // mode.
    EditMode = QStringLiteral("UPD");
}
