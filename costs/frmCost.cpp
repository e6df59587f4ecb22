/*
 * Edits the seven amounts of one course's cost breakdown, keyed by the organisation and course
 * that the open course type screen shows. FillData reads the breakdown into the boxes through
 * picture_, which also keeps the course it was read for. Update validates the boxes and writes
 * that course's amounts with EditMode as the last argument. Delete sets EditMode to "DEL" and runs
 * the same Update path. After a successful write, or a refusal caused by a change made elsewhere,
 * Initialize clears the screen and reads the breakdown again.
 */
#include "costs/frmCost.h"

#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/opener.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The save calls this procedure, and FillData also hands it to picture_.begin together with the
// course key.
const QString kWrite = QStringLiteral("sp_kv_insUpdDelCostType");

} // namespace

frmCost::frmCost(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCost"));
    setWindowTitle(QStringLiteral("Form1"));

    fraPD = new QGroupBox(QStringLiteral("Per Day (RM)"), this);
    fraPD->setObjectName(QStringLiteral("fraPD"));
    fraPP = new QGroupBox(QStringLiteral("Per Person (RM)"), this);
    fraPP->setObjectName(QStringLiteral("fraPP"));
    auto* perDay = new QFormLayout(fraPD);
    auto* perPerson = new QFormLayout(fraPP);
    // The helper makes a sunken caption and a right-aligned amount box, adds them as one row of
    // the given frame, and appends both to boxes_ and captions_.
    auto amount = [&](QLineEdit*& box, QLabel*& caption, const char* name, const char* label, const char* text,
                      QFormLayout* frame) {
        caption = new QLabel(QString::fromLatin1(text), this);
        caption->setObjectName(QString::fromLatin1(label));
        caption->setFrameShape(QFrame::Panel);
        caption->setFrameShadow(QFrame::Sunken);
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAlignment(Qt::AlignRight);
        InstallAmountBox(box);
        frame->addRow(caption, box);
        boxes_ << box;
        captions_ << caption;
    };
    // The order of these calls fixes the order of boxes_: daily, economy, salary, fee, meal,
    // hotel, overseas. FillData reads gData in that order and the save writes in it, so reorder
    // the calls only together with the procedures.
    amount(txtDaily, lblDaily, "txtDaily", "lblDaily", "Daily Allowance", perPerson);
    amount(txtEconomy, lblEconomy, "txtEconomy", "lblEconomy", "Economy Rate Airfare", perPerson);
    amount(txtSalary, lblSalary, "txtSalary", "lblSalary", "Internal Trainer(s) Salary", perDay);
    amount(txtFee, lblFee, "txtFee", "lblFee", "External Trainer(s) Fee", perDay);
    amount(txtMeal, lblMeal, "txtMeal", "lblMeal", "Meal Allowance", perDay);
    amount(txtHotel, lblHotel, "txtHotel", "lblHotel", "Hotel Rental Package", perDay);
    amount(txtOvTrainer, lblOvTrainer, "txtOvTrainer", "lblOvTrainer", "Overseas Trainer(s) Daily Allowance", perPerson);

    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    // Tab goes down the per-day frame, then down the per-person frame beside it.
    QWidget* previous = nullptr;
    for (QWidget* box : {txtSalary, txtFee, txtMeal, txtHotel, txtDaily, txtEconomy, txtOvTrainer}) {
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    TabOrderLast(this, {cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit});

    auto* frames = new QHBoxLayout;
    frames->addWidget(fraPD);
    frames->addWidget(fraPP);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));

    connect(cmdUpdate, &QPushButton::clicked, this, &frmCost::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCost::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCost::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCost::cmdExit_Click);

    labels.caption(1, lblDaily).caption(2, lblOvTrainer).caption(3, lblEconomy).caption(4, lblSalary)
        .caption(5, lblFee).caption(6, lblMeal).caption(7, lblHotel).caption(8, fraPP).caption(9, fraPD)
        .tooltip(10, cmdUpdate).tooltip(11, cmdPrint).tooltip(12, cmdCancel).tooltip(13, cmdExit)
        .tooltip(14, cmdDelete).screenCaption(15, this);

    CenterForm(this);
    RetrieveLabel();
    Initialize();
}

void frmCost::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

bool frmCost::courseKey(QString* org, QString* course) const
{
    // If either control cannot be found on the course type screen, the method returns false and
    // leaves org and course untouched.
    auto* cboOrgan = OpenerControl<QComboBox>(QStringLiteral("frmCourseType"), "cboOrgan");
    auto* cboCourseID = OpenerControl<QComboBox>(QStringLiteral("frmCourseType"), "cboCourseID");
    if (!cboOrgan || !cboCourseID)
        return false;
    *org = OrganisationCode(cboOrgan);
    *course = cboCourseID->currentText();
    // An empty organisation code, or a course text made only of spaces, counts as no course.
    return !org->isEmpty() && !IsBlank(*course);
}

void frmCost::Initialize()
{
    // EditMode is emptied so that the next Update is a plain save and not a delete.
    EditMode.clear();
    for (QLineEdit* box : boxes_)
        box->clear();
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    txtDaily->setEnabled(true);
    FillData();
}

void frmCost::FillData()
{
    QString org, course;
    const bool shown = courseKey(&org, &course);
    cmdUpdate->setEnabled(shown);
    cmdDelete->setEnabled(shown);
    // Without a course nothing is loaded, and there is no course to write.  The breakdown's turn
    // is the course's with no run: the cost write's turns are those of a course's runs.
    picture_.begin(kWrite, shown ? QStringList{org, course.trimmed(), QString()} : QStringList{});
    if (!shown)
        return;
    // The read passes organisation, course and the mode "IDDETAIL"; if it fails, the boxes stay as
    // Initialize emptied them.
    if (!picture_.read(Proc(QStringLiteral("sp_kv_selCost"), {org, course, QStringLiteral("IDDETAIL")})))
        return;
    FetchRow();
    // When no row comes back, gFound is false and the boxes stay blank, ready for a first save.
    if (!gFound)
        return;
    // gData[0] is skipped: gData[1] goes to txtDaily and gData[7] to txtOvTrainer, following the
    // order of boxes_.
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(gData[i + 1]);
}

bool frmCost::ValidateCostBreakdown()
{
    // A blank box is stored as 0. A breakdown with only a daily allowance of 50 is therefore
    // written as 50 followed by six zeros.
    for (QLineEdit* box : boxes_) {
        if (IsBlank(box->text()))
            box->setText(QStringLiteral("0"));
    }
    // The key filter lets only digits and one point through, but a paste passes it.
    if (!RefuseUnstorableText(this))
        return false;
    // Refuse's result is returned, so the first box that fails either test stops the loop and
    // names its caption.
    for (int i = 0; i < boxes_.size(); ++i) {
        if (!IsPlainNumber(boxes_[i]->text()))
            return Refuse(boxes_[i], MsgNotNumeric, captions_[i]->text());
        if (!AmountFits(boxes_[i]->text()))
            return Refuse(boxes_[i], MsgTooManyDigits, captions_[i]->text());
    }
    return true;
}

bool frmCost::SaveCostBreakdown()
{
    // The course whose breakdown was read, whatever the course screen shows by now (the
    // picture's key: organisation, course and the empty run).
    const QStringList key = picture_.key();
    // The key has three items only if FillData began with a course; otherwise the method returns
    // false and shows no message of its own.
    if (key.size() != 3)
        return false;
    // The empty run is dropped. The write receives organisation, course, the seven amounts in
    // boxes_ order, and then EditMode.
    QStringList args = key.mid(0, 2);
    for (QLineEdit* box : boxes_)
        args << box->text();
    // The amounts are written only over the breakdown as it was read, in one transaction with
    // the comparison; a delete acts for the course read, as it is stored.
    Transaction tx;
    // Outside a delete EditMode is empty, and the write receives that empty mode.
    if (EditMode != QLatin1String("DEL") && !picture_.stillStored())
        return false;
    if (!ExecSQL(Proc(kWrite, args << EditMode)) || !tx.commit())
        return false;
    ShowStatusLabel(HintSaved);
    return true;
}

void frmCost::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch is set up before validating, so a changed-elsewhere refusal from either the
    // validation or the save is caught.
    const ChangedElsewhereWatch changed;
    if (!ValidateCostBreakdown() || !SaveCostBreakdown()) {
        // Clearing EditMode on any failure keeps a refused Delete from turning the next Update
        // into a delete.
        EditMode.clear();
        if (changed.met())
            Initialize();   // "914": the breakdown read again shows what is stored
        return;
    }
    // On success the boxes are read again from the course screen, so they show what is now stored.
    Initialize();
}

void frmCost::cmdDelete_Click()
{
    if (!ConfirmDelete())
        return;
    EditMode = QStringLiteral("DEL");
    // The delete goes through ValidateCostBreakdown like any save: blank boxes become 0, and a box
    // that is not a number refuses the delete.
    cmdUpdate_Click();
}

void frmCost::cmdCancel_Click()
{
    Initialize();
    txtDaily->setFocus();
    ShowStatusLabel(QString());
}

void frmCost::cmdExit_Click()
{
    close();
}
