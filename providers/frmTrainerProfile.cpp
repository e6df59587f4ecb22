/*
 * Maintains a trainer's education background and working experiences, one tab each, after an
 * organisation, a provider and a trainer are chosen in turn. Each choice refills the next box, and
 * an empty box clears everything below it through noTrainer. Each tab's grid has its own
 * GridDetail mapping the fields under the grid to grid columns. Both share the same buttons and
 * EditMode, so only the current tab's editor is active, and rows() routes every click and row pick
 * to it. Check and write statements are built here from typed and picked values.
 */
#include "providers/frmTrainerProfile.h"

#include "core/config.h"
#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"

#include <QCloseEvent>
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

QComboBox* dropDown(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(320);
    return c;
}

// A grid column: its caption, its width in the grid's narrow character units, and the length
// of its field.  A code or a date is never cut: its column is as wide as the field is long.
// A longer text wraps inside the column's width and its row grows.
struct ProfileColumn {
    QString header;
    double units;
    int length;
    bool wrap = false;
};

Grid* profileGrid(QWidget* parent, const char* name, const QList<ProfileColumn>& columns, QList<int> dateColumns)
{
    auto* g = new Grid(parent);
    g->setObjectName(QString::fromLatin1(name));
    // Captions go to row 0 at columns 1 to n, so entry c of the list describes grid column c + 1.
    g->setMaxCols(int(columns.size()));
    g->setLocked(true);
    // The widths are in the grid's narrow character units: about 0.7 of the font's average.
    const double charWidth = parent->fontMetrics().averageCharWidth() * 0.7;
    for (int c = 0; c < columns.size(); ++c) {
        const ProfileColumn& col = columns[c];
        g->setText(c + 1, 0, col.header);
        // Adding "MM" to the caption leaves room for two wide letters, so a caption never fills
        // its column edge to edge.
        const int header = parent->fontMetrics().horizontalAdvance(col.header + QStringLiteral("MM"));
        // For example, Trainer Id with an average character width of 10 pixels gives 10.12 × 7 =
        // 70.84, truncated to 70 pixels. The width is the larger of that and the caption's width.
        const int width = qMax(header, int(col.units * charWidth));
        // A wrapping column keeps this width and lets its rows grow. Any other column is widened,
        // if needed, to widthForChars of its field length.
        g->setColumnWidth(c + 1, col.wrap ? width : qMax(width, g->widthForChars(col.length)));
        g->setColumnWrap(c + 1, col.wrap);
    }
    g->setLastColumnStretch(true);
    // dateColumns holds grid column numbers counted from 1, not list indexes. Education passes 5
    // and 6 and experience passes 2 and 3, the period columns.
    for (int c : dateColumns)
        g->setColumnFormat(c, Grid::Format::Date);
    return g;
}

QString dmy(const QString& userDate)
{
    // When ConvertToDMY yields no value, value_or turns that into an empty string. The procedures
    // then receive an empty parameter, not the text as typed.
    return ConvertToDMY(userDate).value_or(QString());
}

} // namespace

frmTrainerProfile::frmTrainerProfile(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrainerProfile"));
    setWindowTitle(QStringLiteral("Trainer Profile"));
    // The form is deleted once it closes, and both GridDetail objects, whose parent is this form,
    // are deleted with it.
    setAttribute(Qt::WA_DeleteOnClose);

    cboOrgan = dropDown(this, "cboOrgan");
    cboProvider = dropDown(this, "cboProvider");
    cboTrainerID = dropDown(this, "cboTrainerID");
    auto* top = new QFormLayout;
    top->addRow(NamedLabel(this, "lblOrgan", "Organisation"), cboOrgan);
    top->addRow(NamedLabel(this, "lblProvider", "Training Provider"), cboProvider);
    top->addRow(NamedLabel(this, "lblTrainerID", "Trainer ID/Trainer Name"), cboTrainerID);

    tabEduExp = new QTabWidget(this);
    tabEduExp->setObjectName(QStringLiteral("tabEduExp"));

    auto* edu = new QWidget(tabEduExp);
    // Grid column 1 holds the trainer id. The five fields below fill columns 2 to 6, as the field
    // list of education_ maps them.
    grdEduBackground = profileGrid(edu, "grdEduBackground",
                                   {{QStringLiteral("Trainer Id"), 10.12, 10},
                                    {QStringLiteral("School Name"), 38.75, 100, true},
                                    {QStringLiteral("Qualification"), 31.75, 50, true},
                                    {QStringLiteral("Major"), 38.25, 50, true},
                                    {QStringLiteral("Period Start"), 12.62, 10},
                                    {QStringLiteral("Period End"), 12.5, 10}},
                                   {5, 6});
    txtSchoolName = NamedTextBox(edu, "txtSchoolName");
    txtQualification = NamedTextBox(edu, "txtQualification");
    txtMajor = NamedTextBox(edu, "txtMajor");
    mskEduPeriodStart = NamedControl<DateBox>(edu, "mskEduPeriodStart");
    mskEduPeriodEnd = NamedControl<DateBox>(edu, "mskEduPeriodEnd");
    QLabel* lblSchoolName = NamedLabel(edu, "lblSchoolName", "School Name");
    QLabel* lblQualification = NamedLabel(edu, "lblQualification", "Qualification");
    QLabel* lblMajor = NamedLabel(edu, "lblMajor", "Major");
    QLabel* lblEduPeriodStart = NamedLabel(edu, "lblEduPeriodStart", "Period Start");
    QLabel* lblEduPeriodEnd = NamedLabel(edu, "lblEduPeriodEnd", "Period End");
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
    // Here column 1 is again the trainer id, and the period dates, position and responsibilities
    // fill columns 2 to 5.
    grdWorkingExperiences = profileGrid(exp, "grdWorkingExperiences",
                                        {{QStringLiteral("Trainer Id"), 11.12, 10},
                                         {QStringLiteral("Period Start"), 12.62, 10},
                                         {QStringLiteral("Period End"), 12.75, 10},
                                         {QStringLiteral("Position"), 25.25, 50, true},
                                         {QStringLiteral("Responsibilities"), 74.0, 500, true}},
                                        {2, 3});
    mskExpPeriodStart = NamedControl<DateBox>(exp, "mskExpPeriodStart");
    mskExpPeriodEnd = NamedControl<DateBox>(exp, "mskExpPeriodEnd");
    txtPosition = NamedTextBox(exp, "txtPosition");
    txtResponsibilities = new QPlainTextEdit(exp);
    txtResponsibilities->setObjectName(QStringLiteral("txtResponsibilities"));
    // The responsibilities box is multi-line but capped at 80 pixels high, so the grid keeps most
    // of the tab.
    txtResponsibilities->setMaximumHeight(80);
    QLabel* lblExpPeriodStart = NamedLabel(exp, "lblExpPeriodStart", "Period Start");
    QLabel* lblExpPeriodEnd = NamedLabel(exp, "lblExpPeriodEnd", "Period End");
    QLabel* lblPosition = NamedLabel(exp, "lblPosition", "Position");
    QLabel* lblResponsibilities = NamedLabel(exp, "lblResponsibilities", "Responsibilities");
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

    // Both editors share one ready test, which holds only while the trainer id taken from the
    // trainer box is not blank.
    const auto ready = [this] { return !IsBlank(trainerId()); };
    // The same four buttons are given to both editors. The click slots connected below send each
    // click to rows(), the current tab's editor.
    const GridDetail::Buttons buttons{.add = cmdAdd, .update = cmdUpdate, .remove = cmdDelete, .cancel = cmdCancel};
    education_ = new GridDetail(this, {
        .grid = grdEduBackground,
        .editMode = &EditMode,
        .buttons = buttons,
        .fields = {{.box = txtSchoolName, .caption = lblSchoolName, .column = 2, .required = true, .maxLength = 100, .upperCase = true},
                   {.box = txtQualification, .caption = lblQualification, .column = 3, .required = true, .maxLength = 50, .upperCase = true},
                   {.box = txtMajor, .caption = lblMajor, .column = 4, .required = true, .maxLength = 50, .upperCase = true},
                   {.box = mskEduPeriodStart, .caption = lblEduPeriodStart, .column = 5, .required = true},
                   {.box = mskEduPeriodEnd, .caption = lblEduPeriodEnd, .column = 6, .required = true,
                    .notBefore = mskEduPeriodStart}},
        .checkRule = GridDetail::CheckRule::Elsewhere,
        .ready = ready,
        .select = [this] { return Proc(QStringLiteral("sp_kv_selProfileEduExp"),
                                       {organisationCode(), trainerId(), QStringLiteral("EDU")}); },
        .check = [this](const QString&) {
            // The check takes both tabs' places. Education fills its five values and leaves four
            // empty experience places.
            return checkStatement({txtSchoolName->text(), txtQualification->text(), txtMajor->text(),
                                   dmy(mskEduPeriodStart->text()), dmy(mskEduPeriodEnd->text())}, QStringList(4));
        },
        .write = [this](const QString& mode) { return writeEducation(mode); },
        .turnKey = [this] { return QStringList{organisationCode(), trainerId()}; },
    });
    experience_ = new GridDetail(this, {
        .grid = grdWorkingExperiences,
        .editMode = &EditMode,
        .buttons = buttons,
        .fields = {{.box = mskExpPeriodStart, .caption = lblExpPeriodStart, .column = 2, .required = true},
                   {.box = mskExpPeriodEnd, .caption = lblExpPeriodEnd, .column = 3, .required = true,
                    .notBefore = mskExpPeriodStart},
                   {.box = txtPosition, .caption = lblPosition, .column = 4, .required = true, .maxLength = 50, .upperCase = true},
                   {.box = txtResponsibilities, .caption = lblResponsibilities, .column = 5, .required = true,
                    .maxLength = 500, .upperCase = true}},
        .checkRule = GridDetail::CheckRule::Elsewhere,
        .ready = ready,
        .select = [this] { return Proc(QStringLiteral("sp_kv_selProfileEduExp"),
                                       {organisationCode(), trainerId(), QStringLiteral("EXP")}); },
        .check = [this](const QString&) {
            // Here five empty education places come first, then the four experience values, so one
            // parameter layout serves both tabs.
            return checkStatement(QStringList(5), {dmy(mskExpPeriodStart->text()), dmy(mskExpPeriodEnd->text()),
                                                   txtPosition->text(), txtResponsibilities->toPlainText()});
        },
        .write = [this](const QString& mode) { return writeExperience(mode); },
        .turnKey = [this] { return QStringList{organisationCode(), trainerId()}; },
    });
    // The tab widget starts on index 0, education, so only education_ starts active.
    experience_->setActive(false);

    OnChooseCall(cboOrgan, this, [this] { FillProviders(); });
    OnChooseCall(cboProvider, this, [this] { providerChosen(); });
    OnChooseCall(cboTrainerID, this, [this] { trainerChosen(); });
    // After the active editor is switched, trainerChosen reloads the newly shown tab's grid for
    // the trainer still chosen, or clears the screen if there is none.
    connect(tabEduExp, &QTabWidget::currentChanged, this, [this] {
        education_->setActive(educationTab());
        experience_->setActive(!educationTab());
        trainerChosen();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmTrainerProfile::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTrainerProfile::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrainerProfile::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrainerProfile::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    CenterForm(this);
    // The organisation box is filled last, when every handler is connected and both editors exist,
    // so any choose handler it sets off finds them built.
    FillOrganisation(cboOrgan, true);
    // The fields stay disabled until a trainer is loaded, and noTrainer disables them again.
    education_->setFieldsEnabled(false);
    experience_->setFieldsEnabled(false);
}

void frmTrainerProfile::closeEvent(QCloseEvent* event)
{
    // Only the current tab's editor is told to keep its unstored values; the other tab's editor is
    // not called here.
    rows()->keepUnstored();
    QWidget::closeEvent(event);
}

bool frmTrainerProfile::educationTab() const
{
    return tabEduExp->currentIndex() == 0;
}

GridDetail* frmTrainerProfile::rows() const
{
    // Index 0 selects education_ and any other index selects experience_.
    return educationTab() ? education_ : experience_;
}

QString frmTrainerProfile::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString frmTrainerProfile::trainerId() const
{
    // The trainer id is taken with CodeLeft from the entry text, while providerChosen takes the
    // provider id with CodeRight.
    return CodeLeft(cboTrainerID->currentText(), 10);
}

void frmTrainerProfile::FillProviders()
{
    cboProvider->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainProvider"),
                     {organisationCode(), QString(), QStringLiteral("ALLPROVIDER")})))
        FillCombo(cboProvider, true);
    // With no provider there can be no trainer, so the trainer box and both grids are cleared too.
    if (cboProvider->count() == 0)
        noTrainer();
}

void frmTrainerProfile::providerChosen()
{
    cboTrainerID->clear();
    // The same procedure frmTrainer calls with ALL, INTERNAL or EXTERNAL is called here with
    // TRAINER to fill the trainer box for one provider.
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
    for (GridDetail* r : {education_, experience_}) {
        r->reset();
        r->setFieldsEnabled(false);
    }
}

void frmTrainerProfile::trainerChosen()
{
    // A blank id, as after the trainer box is cleared, leaves the screen as for no trainer.
    if (IsBlank(trainerId())) {
        noTrainer();
        return;
    }
    // Only the current tab's grid is reloaded; the other tab reloads when shown, through the tab
    // handler. reset follows the reload, so the editor starts afresh on the new rows.
    rows()->reload();
    rows()->reset();
}

// Each button and row pick acts through rows(), so it always works on the tab in view; Cancel is a
// reset of that editor.
void frmTrainerProfile::cmdAdd_Click() { rows()->add(); }
void frmTrainerProfile::cmdUpdate_Click() { rows()->update(); }
void frmTrainerProfile::cmdDelete_Click() { rows()->remove(); }
void frmTrainerProfile::cmdCancel_Click() { rows()->reset(); }
void frmTrainerProfile::PickRow(int row) { rows()->pick(row); }

Statement frmTrainerProfile::checkStatement(const QStringList& education, const QStringList& experience) const
{
    // The parameters are organisation, trainer id, five education places, four experience places,
    // and EDU or EXP by the current tab. An education check sends the organisation, id, school,
    // qualification, major, start, end, four empty places and EDU: twelve in all.
    return Proc(QStringLiteral("sp_kv_chkProfileEduExp"),
                QStringList{organisationCode(), trainerId()} + education + experience
                    + QStringList{educationTab() ? QStringLiteral("EDU") : QStringLiteral("EXP")});
}

// A row is named by the values it was picked with: an update sends them after the new
// values, a delete sends them in the new values' places.
Statement frmTrainerProfile::writeEducation(const QString& mode) const
{
    const QStringList typed{txtSchoolName->text(), txtQualification->text(), txtMajor->text(),
                            dmy(mskEduPeriodStart->text()), dmy(mskEduPeriodEnd->text())};
    // Picked values come from grid columns 2 to 6. The dates pass through dmy like the typed ones,
    // so both halves are sent in the same date form.
    const QStringList picked{education_->picked(2), education_->picked(3), education_->picked(4),
                             dmy(education_->picked(5)), dmy(education_->picked(6))};
    // For UPD the call sends organisation, trainer, five typed values, five picked values and UPD:
    // thirteen parameters. DEL sends the picked values and then five empty places. Any other mode
    // sends the typed values and then five empty places.
    const QStringList values = mode == QLatin1String("DEL") ? picked + QStringList(5)
                             : mode == QLatin1String("UPD") ? typed + picked
                                                            : typed + QStringList(5);
    return Proc(QStringLiteral("sp_kv_insUpdDelProfileEdu"),
                QStringList{organisationCode(), trainerId()} + values + QStringList{mode});
}

Statement frmTrainerProfile::writeExperience(const QString& mode) const
{
    const QStringList typed{dmy(mskExpPeriodStart->text()), dmy(mskExpPeriodEnd->text()), txtPosition->text(),
                            txtResponsibilities->toPlainText()};
    // Columns 2 and 3 are the dates and columns 4 and 5 the position and responsibilities, so the
    // picked list has the same order as the typed one.
    const QStringList picked{dmy(experience_->picked(2)), dmy(experience_->picked(3)), experience_->picked(4),
                             experience_->picked(5)};
    // This follows the education layout with four values a side. UPD sends 2 + 4 + 4 + 1 = 11
    // parameters, the typed four before the picked four.
    const QStringList values = mode == QLatin1String("DEL") ? picked + QStringList(4)
                             : mode == QLatin1String("UPD") ? typed + picked
                                                            : typed + QStringList(4);
    return Proc(QStringLiteral("sp_kv_insUpdDelProfileExp"),
                QStringList{organisationCode(), trainerId()} + values + QStringList{mode});
}
