#include "providers/frmTrainerProfile.h"

#include "core/config.h"
#include "core/dates.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kMsgEndBeforeStart = QStringLiteral("504");

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setMaxLength(maxLength);
    return t;
}

DateBox* dateBox(QWidget* parent, const char* name)
{
    auto* d = new DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

QComboBox* dropDown(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(320);
    return c;
}

Grid* profileGrid(QWidget* parent, const char* name, const QStringList& headers, const QList<double>& widths,
                  QList<int> dateColumns)
{
    auto* g = new Grid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setMaxCols(headers.size());
    g->setLocked(true);
    // The widths are in the grid's narrow character units: about 0.7 of the font's average.
    const double charWidth = parent->fontMetrics().averageCharWidth() * 0.7;
    for (int c = 0; c < headers.size(); ++c) {
        g->setText(c + 1, 0, headers[c]);
        const int header = parent->fontMetrics().horizontalAdvance(headers[c] + QStringLiteral("MM"));
        g->setColumnWidth(c + 1, qMax(header, int(widths[c] * charWidth)));
    }
    for (int c : dateColumns)
        g->setColumnFormat(c, Grid::Format::Date);
    return g;
}

// A text the database compares like its keys: without surrounding blanks, in any case.
bool sameValue(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

frmTrainerProfile::frmTrainerProfile(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrainerProfile"));
    setWindowTitle(QStringLiteral("Trainer Profile"));
    setAttribute(Qt::WA_DeleteOnClose);

    cboOrgan = dropDown(this, "cboOrgan");
    cboProvider = dropDown(this, "cboProvider");
    cboTrainerID = dropDown(this, "cboTrainerID");
    auto* top = new QFormLayout;
    top->addRow(caption(this, "lblOrgan", QStringLiteral("Organisation")), cboOrgan);
    top->addRow(caption(this, "lblProvider", QStringLiteral("Training Provider")), cboProvider);
    top->addRow(caption(this, "lblTrainerID", QStringLiteral("Trainer ID/Trainer Name")), cboTrainerID);

    tabEduExp = new QTabWidget(this);
    tabEduExp->setObjectName(QStringLiteral("tabEduExp"));

    auto* edu = new QWidget(tabEduExp);
    grdEduBackground = profileGrid(edu, "grdEduBackground",
                                   {QStringLiteral("Trainer Id"), QStringLiteral("School Name"),
                                    QStringLiteral("Qualification"), QStringLiteral("Major"),
                                    QStringLiteral("Period Start"), QStringLiteral("Period End")},
                                   {10.12, 38.75, 31.75, 38.25, 12.62, 12.5}, {5, 6});
    txtSchoolName = textBox(edu, "txtSchoolName", 100);
    txtQualification = textBox(edu, "txtQualification", 50);
    txtMajor = textBox(edu, "txtMajor", 50);
    mskEduPeriodStart = dateBox(edu, "mskEduPeriodStart");
    mskEduPeriodEnd = dateBox(edu, "mskEduPeriodEnd");
    lblSchoolName = caption(edu, "lblSchoolName", QStringLiteral("School Name"));
    lblQualification = caption(edu, "lblQualification", QStringLiteral("Qualification"));
    lblMajor = caption(edu, "lblMajor", QStringLiteral("Major"));
    lblEduPeriodStart = caption(edu, "lblEduPeriodStart", QStringLiteral("Period Start"));
    lblEduPeriodEnd = caption(edu, "lblEduPeriodEnd", QStringLiteral("Period End"));
    auto* eduFields = new QGridLayout;
    eduFields->addWidget(lblSchoolName, 0, 0);
    eduFields->addWidget(txtSchoolName, 0, 1, 1, 3);
    eduFields->addWidget(lblQualification, 1, 0);
    eduFields->addWidget(txtQualification, 1, 1);
    eduFields->addWidget(lblMajor, 1, 2);
    eduFields->addWidget(txtMajor, 1, 3);
    eduFields->addWidget(lblEduPeriodStart, 2, 0);
    eduFields->addWidget(mskEduPeriodStart, 2, 1);
    eduFields->addWidget(lblEduPeriodEnd, 2, 2);
    eduFields->addWidget(mskEduPeriodEnd, 2, 3);
    auto* eduLayout = new QVBoxLayout(edu);
    eduLayout->addWidget(grdEduBackground, 1);
    eduLayout->addLayout(eduFields);
    tabEduExp->addTab(edu, QStringLiteral("Education Background"));

    auto* exp = new QWidget(tabEduExp);
    grdWorkingExperiences = profileGrid(exp, "grdWorkingExperiences",
                                        {QStringLiteral("Trainer Id"), QStringLiteral("Period Start"),
                                         QStringLiteral("Period End"), QStringLiteral("Position"),
                                         QStringLiteral("Responsibilities")},
                                        {11.12, 12.62, 12.75, 25.25, 74.0}, {2, 3});
    mskExpPeriodStart = dateBox(exp, "mskExpPeriodStart");
    mskExpPeriodEnd = dateBox(exp, "mskExpPeriodEnd");
    txtPosition = textBox(exp, "txtPosition", 50);
    txtResponsibilities = new QPlainTextEdit(exp);
    txtResponsibilities->setObjectName(QStringLiteral("txtResponsibilities"));
    txtResponsibilities->setMaximumHeight(80);
    lblExpPeriodStart = caption(exp, "lblExpPeriodStart", QStringLiteral("Period Start"));
    lblExpPeriodEnd = caption(exp, "lblExpPeriodEnd", QStringLiteral("Period End"));
    lblPosition = caption(exp, "lblPosition", QStringLiteral("Position"));
    lblResponsibilities = caption(exp, "lblResponsibilities", QStringLiteral("Responsibilities"));
    auto* expFields = new QGridLayout;
    expFields->addWidget(lblExpPeriodStart, 0, 0);
    expFields->addWidget(mskExpPeriodStart, 0, 1);
    expFields->addWidget(lblExpPeriodEnd, 0, 2);
    expFields->addWidget(mskExpPeriodEnd, 0, 3);
    expFields->addWidget(lblPosition, 1, 0);
    expFields->addWidget(txtPosition, 1, 1, 1, 3);
    expFields->addWidget(lblResponsibilities, 2, 0);
    expFields->addWidget(txtResponsibilities, 2, 1, 1, 3);
    auto* expLayout = new QVBoxLayout(exp);
    expLayout->addWidget(grdWorkingExperiences, 1);
    expLayout->addLayout(expFields);
    tabEduExp->addTab(exp, QStringLiteral("Working Experiences"));

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdCancel->setToolTip(QStringLiteral("CANCEL"));
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabEduExp, 1);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdCancel, cmdExit}));
    resize(900, 600);

    // Typing stops at 500 characters of responsibilities.
    connect(txtResponsibilities, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtResponsibilities->toPlainText();
        if (t.size() > 500) {
            txtResponsibilities->setPlainText(t.left(500));
            txtResponsibilities->moveCursor(QTextCursor::End);
        }
    });
    for (QLineEdit* t : {txtSchoolName, txtQualification, txtMajor, txtPosition})
        connect(t, &QLineEdit::editingFinished, this, [t] {
            const QString up = ConvertUcaseKey(t->text());
            if (up != t->text())
                t->setText(up);
        });
    txtResponsibilities->installEventFilter(this);

    OnChooseCall(cboOrgan, this, [this] { FillProviders(); });
    OnChooseCall(cboProvider, this, [this] { providerChosen(); });
    OnChooseCall(cboTrainerID, this, [this] { trainerChosen(); });
    connect(tabEduExp, &QTabWidget::currentChanged, this, [this] { trainerChosen(); });
    connect(grdEduBackground, &Grid::clicked, this, [this](int, int row) { PickRow(row); });
    connect(grdWorkingExperiences, &Grid::clicked, this, [this](int, int row) { PickRow(row); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmTrainerProfile::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTrainerProfile::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrainerProfile::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrainerProfile::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    CenterForm(this);
    FillOrganisation(cboOrgan, true);
    DisableAllProfileFields();
}

bool frmTrainerProfile::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the responsibilities upper-cases them like the other text boxes.
    if (watched == txtResponsibilities && event->type() == QEvent::FocusOut) {
        const QString text = txtResponsibilities->toPlainText();
        const QString up = ConvertUcaseKey(text);
        if (up != text)
            txtResponsibilities->setPlainText(up);
    }
    return QWidget::eventFilter(watched, event);
}

bool frmTrainerProfile::educationTab() const
{
    return tabEduExp->currentIndex() == 0;
}

QString frmTrainerProfile::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString frmTrainerProfile::trainerId() const
{
    return CodeLeft(cboTrainerID->currentText(), 10);
}

void frmTrainerProfile::FillProviders()
{
    cboProvider->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainProvider"),
                     {organisationCode(), QString(), QStringLiteral("ALLPROVIDER")})))
        FillCombo(cboProvider, true);
    if (cboProvider->count() == 0)
        noTrainer();
}

void frmTrainerProfile::providerChosen()
{
    cboTrainerID->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainer"),
                     {organisationCode(), CodeRight(cboProvider->currentText(), 10), QStringLiteral("TRAINER")})))
        FillCombo(cboTrainerID, true);
    if (cboTrainerID->count() == 0)
        noTrainer();
}

// Without a trainer nothing of another trainer may stay on the screen or be written.
void frmTrainerProfile::noTrainer()
{
    cboTrainerID->clear();
    grdEduBackground->clearRows();
    grdWorkingExperiences->clearRows();
    ClearProfileFields();
    DisableAllProfileFields();
}

void frmTrainerProfile::trainerChosen()
{
    if (IsBlank(trainerId())) {
        noTrainer();
        return;
    }
    RetrieveProfileGrid();
    cmdCancel_Click();
}

void frmTrainerProfile::RetrieveProfileGrid()
{
    Grid* grid = educationTab() ? grdEduBackground : grdWorkingExperiences;
    grid->clearRows();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selProfileEduExp"),
                     {organisationCode(), trainerId(), educationTab() ? QStringLiteral("EDU") : QStringLiteral("EXP")})))
        FillGrid(grid);
}

void frmTrainerProfile::ClearProfileFields()
{
    if (educationTab()) {
        for (QLineEdit* t : {txtSchoolName, txtQualification, txtMajor})
            t->clear();
        mskEduPeriodStart->clearDate();
        mskEduPeriodEnd->clearDate();
    } else {
        mskExpPeriodStart->clearDate();
        mskExpPeriodEnd->clearDate();
        txtPosition->clear();
        txtResponsibilities->clear();
    }
    EditMode.clear();
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmTrainerProfile::setProfileFieldsEnabled(bool on)
{
    const QList<QWidget*> edu{txtSchoolName, txtQualification, txtMajor, mskEduPeriodStart, mskEduPeriodEnd};
    const QList<QWidget*> exp{mskExpPeriodStart, mskExpPeriodEnd, txtPosition, txtResponsibilities};
    for (QWidget* w : educationTab() ? edu : exp)
        w->setEnabled(on);
}

void frmTrainerProfile::DisableAllProfileFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtSchoolName, txtQualification, txtMajor, mskEduPeriodStart,
                                                       mskEduPeriodEnd, mskExpPeriodStart, mskExpPeriodEnd,
                                                       txtPosition, txtResponsibilities})
        w->setEnabled(false);
}

void frmTrainerProfile::cmdCancel_Click()
{
    ClearProfileFields();
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdAdd->setEnabled(!IsBlank(trainerId()));
    DisableProfileFields();
}

void frmTrainerProfile::cmdAdd_Click()
{
    if (IsBlank(trainerId()))
        return;
    EditMode = QStringLiteral("ADD");
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    EnableProfileFields();
}

void frmTrainerProfile::PickRow(int row)
{
    Grid* grid = educationTab() ? grdEduBackground : grdWorkingExperiences;
    if (row < 1 || row > grid->maxRows())
        return;
    EnableProfileFields();
    cmdUpdate->setEnabled(true);
    cmdDelete->setEnabled(true);
    cmdAdd->setEnabled(false);
    EditMode = QStringLiteral("UPD");
    if (educationTab()) {
        PickedEduRow.clear();
        for (int c = 2; c <= 6; ++c)
            PickedEduRow << grid->text(c, row);
        txtSchoolName->setText(PickedEduRow[0]);
        txtQualification->setText(PickedEduRow[1]);
        txtMajor->setText(PickedEduRow[2]);
        mskEduPeriodStart->setText(PickedEduRow[3]);
        mskEduPeriodEnd->setText(PickedEduRow[4]);
    } else {
        PickedExpRow.clear();
        for (int c = 2; c <= 5; ++c)
            PickedExpRow << grid->text(c, row);
        mskExpPeriodStart->setText(PickedExpRow[0]);
        mskExpPeriodEnd->setText(PickedExpRow[1]);
        txtPosition->setText(PickedExpRow[2]);
        txtResponsibilities->setPlainText(PickedExpRow[3]);
    }
}

namespace {

bool refuse(QWidget* focus, const QString& msgId, const QLabel* field = nullptr)
{
    ShowMessage(msgId, field ? QStringLiteral(" ") + field->text() : QString(), QString(), MsgTypeExclamation);
    if (focus)
        focus->setFocus();
    return false;
}

} // namespace

bool frmTrainerProfile::validateDates(DateBox* start, QLabel* startCaption, DateBox* end, QLabel* endCaption)
{
    if (start->isBlank())
        return refuse(start, MsgRequiredField, startCaption);
    if (!IsValidDate(start->text()))
        return refuse(start, MsgInvalidDate, startCaption);
    if (end->isBlank())
        return refuse(end, MsgRequiredField, endCaption);
    if (!IsValidDate(end->text()))
        return refuse(end, MsgInvalidDate, endCaption);
    if (GetDateDiff(QStringLiteral("Day"), start->text(), end->text()) < 0)
        return refuse(end, kMsgEndBeforeStart);
    return true;
}

// The values of the row being saved, as the database compares them, against the check's
// answer: a row exists with these values and it is not the picked row itself.
bool frmTrainerProfile::existsElsewhere(const QStringList& values, const QStringList& picked)
{
    FetchRow();
    if (!gFound)
        return false;
    if (EditMode == QLatin1String("ADD") || picked.size() != values.size())
        return true;
    for (int i = 0; i < values.size(); ++i)
        if (!sameValue(values[i], picked[i]))
            return true;
    return false;
}

namespace {

QString dmy(const QString& userDate)
{
    return ConvertToDMY(userDate).value_or(QString());
}

} // namespace

bool frmTrainerProfile::ValidateEducation()
{
    if (IsBlank(txtSchoolName->text()))
        return refuse(txtSchoolName, MsgRequiredField, lblSchoolName);
    if (IsBlank(txtQualification->text()))
        return refuse(txtQualification, MsgRequiredField, lblQualification);
    if (IsBlank(txtMajor->text()))
        return refuse(txtMajor, MsgRequiredField, lblMajor);
    if (!validateDates(mskEduPeriodStart, lblEduPeriodStart, mskEduPeriodEnd, lblEduPeriodEnd))
        return false;
    QStringList args{organisationCode(), trainerId(), txtSchoolName->text(), txtQualification->text(),
                     txtMajor->text(), dmy(mskEduPeriodStart->text()), dmy(mskEduPeriodEnd->text())};
    args << QStringList(4) << QStringLiteral("EDU");
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkProfileEduExp"), args)))
        return false;
    const QStringList values = args.mid(2, 5);
    QStringList picked = PickedEduRow;
    if (picked.size() == 5) {
        picked[3] = dmy(picked[3]);
        picked[4] = dmy(picked[4]);
    }
    if (existsElsewhere(values, picked)) {
        ShowMessage(MsgRecordExists, QString(), QString(), MsgTypeExclamation);
        return false;
    }
    return true;
}

bool frmTrainerProfile::ValidateExperience()
{
    if (!validateDates(mskExpPeriodStart, lblExpPeriodStart, mskExpPeriodEnd, lblExpPeriodEnd))
        return false;
    if (IsBlank(txtPosition->text()))
        return refuse(txtPosition, MsgRequiredField, lblPosition);
    if (IsBlank(txtResponsibilities->toPlainText()))
        return refuse(txtResponsibilities, MsgRequiredField, lblResponsibilities);
    QStringList args{organisationCode(), trainerId()};
    args << QStringList(5) << dmy(mskExpPeriodStart->text()) << dmy(mskExpPeriodEnd->text()) << txtPosition->text()
         << txtResponsibilities->toPlainText() << QStringLiteral("EXP");
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkProfileEduExp"), args)))
        return false;
    const QStringList values = args.mid(7, 4);
    QStringList picked = PickedExpRow;
    if (picked.size() == 4) {
        picked[0] = dmy(picked[0]);
        picked[1] = dmy(picked[1]);
    }
    if (existsElsewhere(values, picked)) {
        ShowMessage(MsgRecordExists, QString(), QString(), MsgTypeExclamation);
        return false;
    }
    return true;
}

bool frmTrainerProfile::write(const QStringList& args)
{
    const QString proc = educationTab() ? QStringLiteral("sp_kv_insUpdDelProfileEdu")
                                        : QStringLiteral("sp_kv_insUpdDelProfileExp");
    if (!ExecSQLQuiet(Proc(proc, args))) {
        ShowFailure();
        return false;
    }
    return true;
}

void frmTrainerProfile::closeEdit()
{
    ClearProfileFields();
    RetrieveProfileGrid();
    cmdCancel_Click();
    DisableProfileFields();
}

void frmTrainerProfile::cmdUpdate_Click()
{
    if (IsBlank(trainerId()) || EditMode.isEmpty())
        return;
    const bool adding = EditMode == QLatin1String("ADD");
    QStringList args{organisationCode(), trainerId()};
    if (educationTab()) {
        if (!ValidateEducation())
            return;
        args << txtSchoolName->text() << txtQualification->text() << txtMajor->text()
             << dmy(mskEduPeriodStart->text()) << dmy(mskEduPeriodEnd->text());
        if (adding || PickedEduRow.size() != 5)
            args << QStringList(5);
        else
            args << PickedEduRow[0] << PickedEduRow[1] << PickedEduRow[2] << dmy(PickedEduRow[3]) << dmy(PickedEduRow[4]);
    } else {
        if (!ValidateExperience())
            return;
        args << dmy(mskExpPeriodStart->text()) << dmy(mskExpPeriodEnd->text()) << txtPosition->text()
             << txtResponsibilities->toPlainText();
        if (adding || PickedExpRow.size() != 4)
            args << QStringList(4);
        else
            args << dmy(PickedExpRow[0]) << dmy(PickedExpRow[1]) << PickedExpRow[2] << PickedExpRow[3];
    }
    args << EditMode;
    if (!write(args))
        return;
    closeEdit();
}

void frmTrainerProfile::cmdDelete_Click()
{
    EditMode = QStringLiteral("DEL");
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        ShowStatusLabel(HintDeleteCancelled);
        EditMode = QStringLiteral("UPD");
        return;
    }
    QStringList args{organisationCode(), trainerId()};
    if (educationTab()) {
        if (PickedEduRow.size() != 5)
            return;
        args << PickedEduRow[0] << PickedEduRow[1] << PickedEduRow[2] << dmy(PickedEduRow[3]) << dmy(PickedEduRow[4])
             << QStringList(5);
    } else {
        if (PickedExpRow.size() != 4)
            return;
        args << dmy(PickedExpRow[0]) << dmy(PickedExpRow[1]) << PickedExpRow[2] << PickedExpRow[3] << QStringList(4);
    }
    args << EditMode;
    if (!write(args)) {
        EditMode = QStringLiteral("UPD");
        return;
    }
    closeEdit();
}
