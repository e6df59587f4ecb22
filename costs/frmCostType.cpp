#include "costs/frmCostType.h"

#include "core/config.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"
#include "costs/runlookup.h"
#include "report/report.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWrite = QStringLiteral("sp_kv_insUpdDelCostType");

} // namespace

frmCostType::frmCostType(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCostType"));
    setWindowTitle(QStringLiteral("Cost Type"));

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblCourseID = NamedLabel(this, "lblCourseID", "Course ID");
    cboCourseID = NamedCombo(this, "cboCourseID");
    cmdSrcCourseID = SearchButton(this, QStringLiteral("cmdSrcCourseID"));
    lblDesc = NamedLabel(this, "lblDesc", "Description");
    cboDescription = NamedCombo(this, "cboDescription");
    cmdSrcDesc = SearchButton(this, QStringLiteral("cmdSrcDesc"));
    lblDateStart = NamedLabel(this, "lblDateStart", "Date Start");
    cboDateStart = NamedCombo(this, "cboDateStart");
    lblCostType = NamedLabel(this, "lblCostType", "Cost Type");
    cboCostType = NamedCombo(this, "cboCostType");
    lblAmount = NamedLabel(this, "lblAmount", "Amount");
    for (QComboBox* c : {cboOrgan, cboCourseID, cboDescription, cboDateStart, cboCostType})
        c->setMinimumWidth(220);
    MakeTypingCombo(cboCourseID);
    MakeTypingCombo(cboDescription);
    txtAmount = NamedTextBox(this, "txtAmount", 16);
    InstallAmountBox(txtAmount);

    // Two columns shown (the cost type's text and the amount) and the cost type's code
    // hidden: a line is known by its code, never by its text.
    grdCostType = new Grid(this);
    grdCostType->setObjectName(QStringLiteral("grdCostType"));
    grdCostType->setMaxCols(3);
    grdCostType->setLocked(true);
    grdCostType->setList(true);
    grdCostType->setColumnHidden(3, true);
    const int charWidth = fontMetrics().averageCharWidth() + 1;
    grdCostType->setColumnWidth(1, 46 * charWidth);
    grdCostType->setColumnWidth(2, 12 * charWidth);
    grdCostType->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    grdCostType->setText(1, 0, lblCostType->text());
    grdCostType->setText(2, 0, lblAmount->text());

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* top = new QGridLayout;
    top->addWidget(lblOrgan, 0, 0);
    top->addWidget(cboOrgan, 0, 1, 1, 2);
    top->addWidget(lblCourseID, 1, 0);
    top->addWidget(cboCourseID, 1, 1);
    top->addWidget(cmdSrcCourseID, 1, 2);
    top->addWidget(lblDesc, 2, 0);
    top->addWidget(cboDescription, 2, 1);
    top->addWidget(cmdSrcDesc, 2, 2);
    top->addWidget(lblDateStart, 3, 0);
    top->addWidget(cboDateStart, 3, 1);
    top->setColumnStretch(1, 1);
    auto* line = new QGridLayout;
    line->addWidget(lblCostType, 0, 0);
    line->addWidget(cboCostType, 0, 1);
    line->addWidget(lblAmount, 1, 0);
    line->addWidget(txtAmount, 1, 1);
    line->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdCostType, 1);
    layout->addLayout(line);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));
    resize(560, 480);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCostType::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmCostType::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCostType::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCostType::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCostType::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCostType::cmdExit_Click);
    connect(cmdSrcCourseID, &QToolButton::clicked, this, [this] { Search(true); });
    connect(cmdSrcDesc, &QToolButton::clicked, this, [this] { Search(false); });
    connect(grdCostType, &Grid::clicked, this, [this](int, int row) { GridClicked(row); });
    OnChooseCall(cboOrgan, this, [this] { Initialize(); });
    OnChooseCall(cboCourseID, this, [this] { CourseChosen(true); });
    OnChooseCall(cboDescription, this, [this] { CourseChosen(false); });
    OnChooseCall(cboDateStart, this, [this] { ShowScheduleCosts(); });
    // The course of a chosen run cannot be typed over.  A longer id is refused at the save with
    // its limit, as a longer description is.
    HandleTypedCombo(cboCourseID, {.onEnter = [this] { Search(true); },
                                   .onEscape = [this] { cmdCancel_Click(); },
                                   .locked = [this] { return EditMode == QLatin1String("UPD") || cboDateStart->count() > 0; }});
    HandleTypedCombo(cboDescription, {.onEnter = [this] { Search(false); },
                                      .onEscape = [this] { cmdCancel_Click(); }});

    labels.tooltip(9, cmdAdd).tooltip(10, cmdUpdate).tooltip(11, cmdPrint).tooltip(12, cmdCancel)
        .tooltip(13, cmdExit).tooltip(14, cmdDelete);

    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    if (cboOrgan->count() == 0)
        Initialize();
}

void frmCostType::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmCostType::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

void frmCostType::FillCostTypes()
{
    FillReferenceCombo(QStringLiteral("costtype"), cboCostType, QStringLiteral("1"), false);
}

void frmCostType::setButtons(bool add, bool update, bool remove)
{
    cmdAdd->setEnabled(add);
    cmdUpdate->setEnabled(update);
    cmdDelete->setEnabled(remove);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
}

void frmCostType::textDisabled()
{
    cboCostType->setEnabled(false);
    txtAmount->setEnabled(false);
}

void frmCostType::textEnabled()
{
    cboCostType->setEnabled(true);
    txtAmount->setEnabled(true);
}

void frmCostType::Initialize()
{
    EditMode.clear();
    pickedLine_.clear();
    lines_.clear();
    for (QComboBox* c : {cboCourseID, cboDescription, cboCostType, cboDateStart}) {
        c->clear();
        if (c->isEditable())
            c->setEditText(QString());
    }
    txtAmount->clear();
    textDisabled();
    setButtons(true, false, false);
    grdCostType->clearRows();
    FillCostTypes();
}

void frmCostType::Initialize2()
{
    pickedLine_.clear();
    cboCostType->clear();
    textDisabled();
    txtAmount->clear();
    setButtons(true, false, false);
}

void frmCostType::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    Initialize2();
    EditMode = QStringLiteral("ADD");
    FillCostTypes();
    cboCourseID->setFocus();
    setButtons(false, true, false);
    textEnabled();
}

void frmCostType::Search(bool byId)
{
    QComboBox* cbo = byId ? cboCourseID : cboDescription;
    const QString typed = cbo->currentText();
    if (!FillKeySearch(cbo, CourseWithRunsSearch(organisationCode(), typed + u'%', byId))) {
        Initialize();   // nothing is chosen now; the typed text stays
        cbo->setEditText(typed);
    } else if (byId)
        ShowStatusLabel(QString());
    cbo->setFocus();
}

// A picked line belongs to the run it was picked in: another course or run lets it go (its
// amount emptied, Update and Delete off), as a header click does; a line being added stays.
void frmCostType::LetPickedLineGo()
{
    if (pickedLine_.isEmpty())
        return;
    Initialize2();
    FillCostTypes();
    EditMode = QStringLiteral("ADD");
}

void frmCostType::CourseChosen(bool byId)
{
    QComboBox* cbo = byId ? cboCourseID : cboDescription;
    LetPickedLineGo();
    // A line being added stays an add: the course is its key, not a line to change.
    if (EditMode != QLatin1String("ADD"))
        EditMode = QStringLiteral("UPD");
    grdCostType->clearRows();
    lines_.clear();
    cboDateStart->clear();
    // A course found gone leaves its list read again and nothing to save; a read that failed
    // leaves no run, and the same choice made again loads it.
    if (ChoiceStillListed(cbo))
        LoadCourseRuns(organisationCode(), cbo->currentText().trimmed(), byId, byId ? cboDescription : cboCourseID,
                       cboDateStart);
    cbo->setFocus();
}

void frmCostType::ShowScheduleCosts()
{
    BusyScope busy;
    LetPickedLineGo();
    grdCostType->clearRows();
    lines_.clear();
    if (!ChoiceStillListed(cboDateStart))
        return;
    const QString course = cboCourseID->currentText().trimmed(), start = cboDateStart->currentText();
    lines_.begin(kWrite, {organisationCode(), course, start});
    if (lines_.read(Proc(QStringLiteral("sp_kv_SelCost"),
                         {organisationCode(), course, start, QStringLiteral("ALL"), gLanguage})))
        FillGrid(grdCostType);
}

void frmCostType::GridClicked(int row)
{
    if (row <= 0) {
        pickedLine_.clear();
        cmdUpdate->setEnabled(false);
        cmdDelete->setEnabled(false);
        EditMode = QStringLiteral("ADD");
        return;
    }
    if (row > grdCostType->maxRows())
        return;
    grdCostType->setActiveCell(1, row);
    // The line's cost type by its code (the hidden column), not by its text; a type that has
    // left the list joins it, so the line never shows (nor saves onto) another type.
    const QString type = grdCostType->text(3, row).trimmed();
    if (!LocateComboItem(cboCostType, type, 10, QStringLiteral("R"))) {
        cboCostType->addItem(grdCostType->text(1, row).trimmed() + u' ' + type.rightJustified(10));
        LocateComboItem(cboCostType, type, 10, QStringLiteral("R"));
    }
    txtAmount->setText(grdCostType->text(2, row));
    pickedLine_ = {organisationCode(), cboCourseID->currentText().trimmed(), cboDateStart->currentText(), type};
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    cboCostType->setEnabled(false);
    txtAmount->setEnabled(true);
    EditMode = QStringLiteral("UPD");
}

QStringList frmCostType::LineKey() const
{
    if (EditMode == QLatin1String("UPD") || EditMode == QLatin1String("DEL"))
        return pickedLine_;
    // A new line goes to the run whose lines were read.
    return lines_.key() + QStringList{CodeRight(cboCostType->currentText(), 10)};
}

bool frmCostType::ValidateCost()
{
    if (IsBlank(cboCourseID->currentText()))
        return Refuse(cboCourseID, MsgRequiredField, lblCourseID->text());
    if (IsBlank(cboDescription->currentText()))
        return Refuse(cboDescription, MsgRequiredField, lblDesc->text());
    if (IsBlank(cboDateStart->currentText()))
        return Refuse(cboDateStart, MsgRequiredField, lblDateStart->text());
    if (IsBlank(cboCostType->currentText()))
        return Refuse(cboCostType, MsgRequiredField, lblCostType->text());
    if (IsBlank(txtAmount->text()))
        return Refuse(txtAmount, MsgRequiredField, lblAmount->text());
    // The key filter lets only digits and one point through, but a paste passes it.
    if (!RefuseUnstorableText(this))
        return false;
    if (!IsPlainNumber(txtAmount->text()))
        return Refuse(txtAmount, MsgNotNumeric, lblAmount->text());
    if (!AmountFits(txtAmount->text()))
        return Refuse(txtAmount, MsgTooManyDigits, lblAmount->text());
    if (cboCourseID->currentText().size() > 10)
        return Refuse(cboCourseID, MsgTooLong, TooLongCaption(lblCourseID->text(), 10));
    if (cboDescription->currentText().size() > 50)
        return Refuse(cboDescription, MsgTooLong, TooLongCaption(lblDesc->text(), 50));
    // A line belongs to a run whose lines were read: a run whose read failed, or that was
    // found gone, has none to write.
    if (!lines_.loaded()) {
        LoadedPicture::ShowNotReadWhole();
        cboDateStart->setFocus();
        return false;
    }
    // A change or delete with no line picked has no line to write.
    if (LineKey().isEmpty())
        return Refuse(cboCostType, MsgRequiredField, lblCostType->text());
    // A check that cannot run refuses: the server's message is shown and nothing is written.
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkcost"), LineKey() << EditMode)))
        return false;
    FetchRow();
    if (!gFound)
        return true;
    const bool keep = EditMode == QLatin1String("ADD") || EditMode == QLatin1String("UPD");
    return Refuse(cboCourseID, !keep ? MsgInUse : gData[1] == QLatin1String("-999") ? MsgDuplicateEntry : MsgRecordExists);
}

bool frmCostType::SaveCost()
{
    QStringList key = LineKey();
    key[1] = key[1].trimmed();
    const Statement write = Proc(kWrite, key << txtAmount->text() << EditMode);
    // A changed amount is written only over the run's lines as the grid read them, in one
    // transaction with the comparison.
    Transaction tx;
    if (EditMode == QLatin1String("UPD") && !lines_.stillStored())
        return false;
    if (!ExecSQLQuiet(write)) {
        if (gLastState == QLatin1String("P0002"))
            ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        else
            ShowFailure();
        return false;
    }
    if (!tx.commit())
        return false;
    ShowStatusLabel(HintSaved);
    return true;
}

void frmCostType::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    const ChangedElsewhereWatch changed;
    if (!ValidateCost() || !SaveCost()) {
        if (changed.met()) {   // "914": the run's lines read again show what is stored
            Initialize2();
            FillCostTypes();
            ShowScheduleCosts();
        }
        return;
    }
    // The line of a delete is gone; the course and its run stay chosen.
    if (EditMode == QLatin1String("DEL"))
        EditMode = QStringLiteral("UPD");
    Initialize2();
    FillCostTypes();
    ShowScheduleCosts();
}

void frmCostType::cmdDelete_Click()
{
    DeleteThroughUpdate(EditMode, [this] { cmdUpdate_Click(); });
}

void frmCostType::cmdCancel_Click()
{
    Initialize();
    cboCourseID->setFocus();
    ShowStatusLabel(QString());
}

void frmCostType::cmdPrint_Click()
{
    const QString start = cboDateStart->currentText();
    if (IsBlank(cboOrgan->currentText()) || IsBlank(cboCourseID->currentText()) || IsBlank(start))
        return;
    // Year, month and day at their places in the run's "dd/mm/yyyy".
    const QDate date(start.right(4).toInt(), start.mid(3, 2).toInt(), start.left(2).toInt());
    if (!date.isValid())
        return;
    rpt.ReportProcParam(0) = gLanguage;   // the cost types' words in the user's language
    PrintReport(QStringLiteral("coursecost.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_coursecost.regisno"), organisationCode()),
                              SelectionEquals(QStringLiteral("kv_coursecost.courseid"), cboCourseID->currentText()),
                              SelectionEqualsDate(QStringLiteral("kv_coursecost.datestart"), date)}),
                QStringLiteral("Course Cost Listing"));
}

void frmCostType::cmdExit_Click()
{
    ShowStatusLabel(QString());
    close();
}
