#include "evaluation/frmQuestionType1.h"

#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSelect = QStringLiteral("sp_kv_selQuestionType");
const QString kCheck = QStringLiteral("sp_kv_chkQuestionType");
const QString kWrite = QStringLiteral("sp_kv_insUpdDelQuestionType");
constexpr int kNumberCol = 1;
constexpr int kTickCol = 2;
constexpr int kTextCol = 3;
constexpr int kAnswerCol = 4;
constexpr int kOrderCol = 5;
constexpr int kGroupLength = 50;
constexpr int kQuestionLength = 500;

void Yellow(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    w->setPalette(p);
}

} // namespace

frmQuestionType1::frmQuestionType1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQuestionType1"));
    setWindowTitle(QStringLiteral("Type Of Question"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblGrpDesc = NamedLabel(this, "lblGrpDesc", "group");
    cboGroup = NamedCombo(this, "cboGroup");
    MakeTypingCombo(cboGroup);
    txtGroup = NamedTextBox(this, "txtGroup");
    txtGroupID = NamedTextBox(this, "txtGroupID");
    txtGroupID->hide();
    for (QWidget* w : {static_cast<QWidget*>(cboOrgan), static_cast<QWidget*>(cboGroup),
                       static_cast<QWidget*>(txtGroup)})
        Yellow(w);
    cmdAddGroup = NamedControl<QPushButton>(this, "cmdAddGroup");
    cmdAddGroup->setText(QStringLiteral("Add New Group"));

    fraDetails = NamedControl<QGroupBox>(this, "fraDetails");
    fraDetails->setTitle(QStringLiteral("question"));
    grdQuestion = NamedGrid(fraDetails, "grdQuestion",
                            {QString(), QStringLiteral("delete"), QStringLiteral("question"),
                             QStringLiteral("type of answer"), QString()},
                            {0, 7, 44, 30, 0});
    grdQuestion->setColumnHidden(kNumberCol, true);
    grdQuestion->setColumnHidden(kOrderCol, true);
    grdQuestion->setColumnType(kTickCol, Grid::CellType::CheckBox);
    // The type of answer is chosen from the organisation's answer types, never typed: a typed
    // text would only be refused by the save.
    grdQuestion->setColumnType(kAnswerCol, Grid::CellType::Combo);
    grdQuestion->setColumnMaxLength(kTextCol, kQuestionLength);
    grdQuestion->setColumnWrap(kTextCol, true);
    cmdAddQuestion = NamedControl<QPushButton>(fraDetails, "cmdAddQuestion");
    cmdAddQuestion->setText(QStringLiteral("Add Question"));
    cmdDelQuestion = NamedControl<QPushButton>(fraDetails, "cmdDelQuestion");
    cmdDelQuestion->setText(QStringLiteral("Delete Question"));
    cmdUp = PictureButton(fraDetails, QStringLiteral("cmdUp"), ButtonPicture::Up);
    cmdDown = PictureButton(fraDetails, QStringLiteral("cmdDown"), ButtonPicture::Down);

    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(cboOrgan, 0, 1, 1, 2);
    keys->addWidget(lblGrpDesc, 1, 0);
    keys->addWidget(cboGroup, 1, 1);
    keys->addWidget(txtGroup, 1, 1);
    keys->addWidget(cmdAddGroup, 1, 2);
    keys->setColumnStretch(1, 1);
    auto* movers = new QVBoxLayout;
    movers->addStretch(1);
    movers->addWidget(cmdUp);
    movers->addWidget(cmdDown);
    movers->addStretch(1);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(grdQuestion, 1);
    gridRow->addLayout(movers);
    auto* questionButtons = new QHBoxLayout;
    questionButtons->addWidget(cmdAddQuestion);
    questionButtons->addWidget(cmdDelQuestion);
    questionButtons->addStretch(1);
    auto* frame = new QVBoxLayout(fraDetails);
    frame->addLayout(gridRow, 1);
    frame->addLayout(questionButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdDelete, cmdCancel, cmdExit}));
    resize(680, 460);

    OnChoose(cboOrgan, this, &frmQuestionType1::cboOrgan_Click);
    OnChoose(cboGroup, this, &frmQuestionType1::cboGroup_Click);
    connect(cmdAddGroup, &QPushButton::clicked, this, &frmQuestionType1::cmdAddGroup_Click);
    connect(cmdAddQuestion, &QPushButton::clicked, this, &frmQuestionType1::cmdAddQuestion_Click);
    connect(cmdDelQuestion, &QPushButton::clicked, this, &frmQuestionType1::cmdDelQuestion_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmQuestionType1::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmQuestionType1::cmdDown_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmQuestionType1::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmQuestionType1::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQuestionType1::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmQuestionType1::cmdExit_Click);
    connect(grdQuestion, &Grid::clicked, this, &frmQuestionType1::grdQuestion_Click);
    connect(grdQuestion, &Grid::changed, this, &frmQuestionType1::grdQuestion_Change);
    connect(grdQuestion, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers) { grdQuestion_KeyDown(key); });

    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblGrpDesc).caption(4, fraDetails)
        .gridHeader(5, grdQuestion, kTextCol).gridHeader(6, grdQuestion, kAnswerCol).tooltip(7, cmdAddGroup)
        .tooltip(8, cmdAddQuestion).tooltip(9, cmdDelQuestion).tooltip(10, cmdUp).tooltip(11, cmdDown)
        .tooltip(12, cmdUpdate)
        .custom(13, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grdQuestion->setText(kTickCol, 0, t);
        })
        .tooltip(15, cmdCancel).tooltip(16, cmdExit);

    // The movers beside the grid come with it, before the buttons below it.
    QWidget::setTabOrder(grdQuestion->view(), cmdUp);
    QWidget::setTabOrder(cmdUp, cmdDown);
    QWidget::setTabOrder(cmdDown, cmdAddQuestion);
    TabOrderLast(this, {cmdUpdate, cmdDelete, cmdCancel, cmdExit});
    CenterForm(this);
    RetrieveLabel();
    ClearForm();
    FillOrganisation(cboOrgan, true);
}

void frmQuestionType1::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmQuestionType1::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString frmQuestionType1::groupText() const
{
    return (txtGroup->isHidden() ? cboGroup->currentText() : txtGroup->text()).trimmed();
}

bool frmQuestionType1::refuse(QWidget* focus, const QString& msgId, const QString& caption)
{
    ShowMessage(msgId, caption.isEmpty() ? QString() : u' ' + caption, QString(), MsgTypeExclamation);
    if (focus)
        focus->setFocus();
    return false;
}

void frmQuestionType1::ClearForm()
{
    EditMode = QStringLiteral("ADD");
    picture_.begin(QString(), {});
    grdQuestion->clearRows();
    cboGroup->show();
    txtGroup->hide();
    txtGroup->clear();
    txtGroupID->clear();
    fraDetails->setEnabled(false);
    cmdAddGroup->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
}

void frmQuestionType1::cboOrgan_Click()
{
    ClearForm();
    fillGroups(true);
}

// The organisation's groups read into the list; with `chooseFirst` the first one is chosen,
// which loads it.  Update and Delete follow what that choice loaded.
void frmQuestionType1::fillGroups(bool chooseFirst)
{
    cboGroup->clear();
    if (ExecSQL(Proc(kSelect, {organisationCode(), QStringLiteral("0"), QString(), QStringLiteral("GRPDESC")})))
        FillCombo(cboGroup, chooseFirst);
}

bool frmQuestionType1::groupLoaded() const
{
    return picture_.loaded() && !txtGroupID->text().trimmed().isEmpty();
}

bool frmQuestionType1::refuseUnloaded()
{
    if (!txtGroup->isHidden() || groupLoaded())
        return true;
    LoadedPicture::ShowNotReadWhole();
    cboGroup->setFocus();
    return false;
}

// The group is found by its text.  A choice that loads nothing leaves nothing to save or
// delete: a text that names no group (another workstation removed or renamed it) shows "201"
// and the list is read again; a read that failed has said so, and the same choice made again
// loads the group.  No number of the group chosen before stays behind.
void frmQuestionType1::cboGroup_Click()
{
    const QString chosen = cboGroup->currentText();
    ClearForm();
    bool found = false;
    const Statement number = Proc(kSelect, {organisationCode(), QStringLiteral("0"), chosen, QStringLiteral("GRPID")});
    const bool ran = ExecSQL(number);
    if (ran) {
        FetchRow();
        found = gFound;
    }
    if (!found) {
        if (ran) {
            ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
            fillGroups(false);
        }
        return;
    }
    const QString groupNo = gData[1].trimmed();
    // A save compares the group's number under its text and its questions with what is stored.
    picture_.begin(kWrite, {organisationCode(), groupNo});
    picture_.note(number, true);
    if (!picture_.read(Proc(kSelect, {organisationCode(), groupNo, chosen, QStringLiteral("QUESTION")})))
        return;
    FillGrid(grdQuestion);
    loadAnswerTypes();
    if (grdQuestion->maxRows() == 0) {
        // A group without questions is not one the screen writes over: it is saved as new.
        picture_.clear();
        return;
    }
    txtGroupID->setText(groupNo);
    fraDetails->setEnabled(true);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    EditMode = QStringLiteral("UPD");
}

void frmQuestionType1::cmdAddGroup_Click()
{
    EditMode = QStringLiteral("ADD");
    txtGroup->show();
    cboGroup->hide();
    grdQuestion->clearRows();
    txtGroupID->setText(QStringLiteral("0"));
    cmdAddGroup->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(false);
    fraDetails->setEnabled(true);
    txtGroup->setFocus();
}

void frmQuestionType1::cmdAddQuestion_Click()
{
    const int last = grdQuestion->maxRows();
    if (last == 0 || !IsBlank(grdQuestion->text(kTextCol, last)))
        AppendOrderedRow(grdQuestion, kTextCol);
    grdQuestion->setText(kOrderCol, grdQuestion->maxRows(), QString::number(NextRowNumber(grdQuestion, kOrderCol)));
    loadAnswerTypes();
    grdQuestion->setActiveCell(kTextCol, grdQuestion->maxRows());
    grdQuestion->view()->setFocus();
}

// The list of every answer cell that no click has given a list of its own yet.
void frmQuestionType1::loadAnswerTypes()
{
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selAnswerType"), {organisationCode(), QString(), QStringLiteral("IDDESC")})))
        RetrieveFillColumn(grdQuestion, kAnswerCol);
    else
        grdQuestion->setColumnComboList(kAnswerCol, {});
}

void frmQuestionType1::fillAnswerList(int row)
{
    const int col = grdQuestion->activeCol();
    grdQuestion->setActiveCell(kAnswerCol, row);
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selAnswerType"), {organisationCode(), QString(), QStringLiteral("IDDESC")})))
        RetrieveFillStatus(grdQuestion);
    grdQuestion->setActiveCell(col >= 1 ? col : kAnswerCol, row);
}

void frmQuestionType1::grdQuestion_Click(int col, int row)
{
    moves.clear();
    PreviousAnswer = grdQuestion->text(kAnswerCol, row);
    if (row >= 1 && row <= grdQuestion->maxRows())
        fillAnswerList(row);
}

void frmQuestionType1::grdQuestion_KeyDown(int key)
{
    const int row = grdQuestion->activeRow();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || row < 1 || row > grdQuestion->maxRows())
        return;
    moves.clearCounts();
    fillAnswerList(row);
}

void frmQuestionType1::grdQuestion_Change(int col, int row)
{
    if (EditMode != QLatin1String("UPD") || col != kAnswerCol)
        return;
    const QString order = grdQuestion->text(kOrderCol, row).trimmed();
    if (!ExecSQL(Proc(kCheck, {organisationCode(), txtGroupID->text(), cboGroup->currentText().trimmed(),
                               order + u' ', QStringLiteral("UPD")})))
        return;
    FetchRow();
    if (gFound) {
        ShowMessage(MsgDuplicateEntry, QString(), QString(), MsgTypeExclamation);
        grdQuestion->setText(kAnswerCol, row, PreviousAnswer);
    }
}

void frmQuestionType1::cmdDelQuestion_Click()
{
    const QString header = grdQuestion->text(kTextCol, 0);
    const QString group = groupText();
    auto number = [this](int row) { return QString::number(grdQuestion->text(kNumberCol, row).trimmed().toInt()); };
    // A check that cannot run keeps the question, as a refusal does.
    const QString refused = RemoveTickedRows(
        grdQuestion, kTickCol,
        [&](int row) {
            if (!ExecSQL(Proc(kCheck, {organisationCode(), txtGroupID->text(), group, number(row), QStringLiteral("DELONE")})))
                return true;
            FetchRow();
            return gFound;
        },
        [&](int row) { return header + u' ' + number(row); });
    if (!refused.isEmpty())
        ShowMessage(MsgInUse, u'\r' + refused, QString(), MsgTypeExclamation);
}

void frmQuestionType1::cmdUp_Click()
{
    PressUp(grdQuestion, moves);
}

void frmQuestionType1::cmdDown_Click()
{
    PressDown(grdQuestion, moves);
}

bool frmQuestionType1::ValidateData()
{
    const QString header = grdQuestion->text(kTextCol, 0);
    // A stored group is saved or deleted only as its choice loaded it; a new one (number 0)
    // comes only from Add New Group.
    if (!refuseUnloaded())
        return false;
    if (!txtGroup->isHidden())
        txtGroupID->setText(QStringLiteral("0"));
    const QString group = groupText();
    const QString caption = lblGrpDesc->text();
    if (txtGroup->isHidden()) {
        if (IsBlank(cboGroup->currentText()))
            return refuse(cboGroup, MsgRequiredField, caption);
        if (cboGroup->currentText().size() > kGroupLength)
            return refuse(cboGroup, MsgTooLong, TooLongCaption(caption, kGroupLength));
    } else {
        if (txtGroup->text().size() > kGroupLength)
            return refuse(txtGroup, MsgTooLong, TooLongCaption(caption, kGroupLength));
        if (IsBlank(txtGroup->text()))
            return refuse(txtGroup, MsgRequiredField, caption);
    }
    if (grdQuestion->maxRows() == 0)
        return refuse(nullptr, MsgRequiredField, fraDetails->title());
    for (int row = 1; row <= grdQuestion->maxRows(); ++row) {
        if (IsBlank(grdQuestion->text(kTextCol, row)))
            return refuse(nullptr, MsgRequiredField, header);
    }
    if (!RefuseUnstorableText(this))
        return false;
    // A check that cannot run refuses: the server's message has been shown.
    if (!ExecSQL(Proc(kCheck, {organisationCode(), txtGroupID->text(), group, QStringLiteral("0"), EditMode})))
        return false;
    FetchRow();
    if (!gFound)
        return true;
    if (EditMode == QLatin1String("DEL")) {
        EditMode = QStringLiteral("UPD");
        return refuse(nullptr, MsgInUse);
    }
    // ADD, and UPD: another group has the text.
    return refuse(nullptr, MsgRecordExists);
}

// The group is written whole: the delete of the stored group, then one add per row in grid
// order, each with the number its row carries.  A failure rolls everything back and keeps
// the screen as it is.
bool frmQuestionType1::SaveData()
{
    if (!refuseUnloaded())
        return false;
    const bool newGroup = !txtGroup->isHidden();
    const QString group = groupText();
    const QString number = newGroup ? QStringLiteral("0") : picture_.key().value(1);
    {
        // A stored group is written only over its questions as they were read, in one
        // transaction with the comparison; a new one (number 0) has nothing stored to compare.
        Transaction tx;
        if (!newGroup && !picture_.stillStored())
            return false;
        bool ok = ExecSQLQuiet(Proc(kWrite, {organisationCode(), number, QString(), QStringLiteral("0"), QString(),
                                             QString(), QStringLiteral("DEL")}));
        for (int row = 1; ok && row <= grdQuestion->maxRows(); ++row) {
            ok = ExecSQLQuiet(Proc(kWrite, {organisationCode(), number, group,
                                            QString::number(grdQuestion->text(kOrderCol, row).trimmed().toInt()),
                                            grdQuestion->text(kTextCol, row).trimmed(),
                                            CodeRight(grdQuestion->text(kAnswerCol, row), 10), QStringLiteral("ADD")}));
        }
        if (!ok) {
            tx.rollback();
            ShowFailure({{QStringLiteral("kv_questiongroup_text_uq"), MsgRecordExists}});
            return false;
        }
        if (!tx.commit())
            return false;
    }
    ShowStatusLabel(HintSaved);
    return true;
}

void frmQuestionType1::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    const ChangedElsewhereWatch changed;
    if (!ValidateData() || !SaveData()) {
        if (changed.met())
            cboGroup_Click();   // "914": the group read again shows what is stored
        return;
    }
    cboOrgan_Click();
}

void frmQuestionType1::cmdDelete_Click()
{
    // Only a group that its choice loaded is deleted: a delete of nothing is never "saved".
    if (!txtGroup->isHidden() || !refuseUnloaded())
        return;
    EditMode = QStringLiteral("DEL");
    ShowStatusLabel(HintDeleting);
    if (!ValidateData()) {
        EditMode = QStringLiteral("UPD");
        return;
    }
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        EditMode = QStringLiteral("UPD");
        ShowStatusLabel(HintDeleteCancelled);
        return;
    }
    // The answers' keys are tested when the delete commits: a group answered meanwhile stays.
    // The group goes only as it was read: changed on another workstation since, nothing is
    // deleted, "914" says so and the group is read again.
    const ChangedElsewhereWatch changed;
    const auto remove = [&] {
        Transaction tx;
        return picture_.stillStored()
            && ExecSQL(Proc(kWrite, {organisationCode(), picture_.key().value(1), QString(), QStringLiteral("0"),
                                     QString(), QString(), QStringLiteral("DEL")}))
            && tx.commit();
    };
    if (!remove()) {
        EditMode = QStringLiteral("UPD");
        if (changed.met())
            cboGroup_Click();
        return;
    }
    cboOrgan_Click();
    ShowStatusLabel(HintSaved);
}

void frmQuestionType1::cmdCancel_Click()
{
    ShowStatusLabel(QString());
    ClearForm();
    cboGroup->clear();
    if (ExecSQL(Proc(kSelect, {organisationCode(), QStringLiteral("0"), QString(), QStringLiteral("GRPDESC")})))
        FillCombo(cboGroup, false);
}

void frmQuestionType1::cmdExit_Click()
{
    close();
}
