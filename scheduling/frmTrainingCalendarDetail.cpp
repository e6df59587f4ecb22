/*
 * Builds and serves the participant-detail window, one instance at a time in instance_. Load
 * deletes any earlier window and constructs a new one for an organisation, kept in the hidden
 * txtRegisNo and passed first to every later query; the constructor reads the course of
 * gCalendarCourse. Once the opener has set txtDateStart, RetrieveData fills the period and batch
 * list, and each batch choice fills the participant grid, time and venue. Closing, by the exit
 * button or otherwise, deletes the window; ShowModal also deletes it if it is still there.
 */
#include "scheduling/frmTrainingCalendarDetail.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "courses/frmCourseContent.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<frmTrainingCalendarDetail> frmTrainingCalendarDetail::instance_;

namespace {
// Display boxes: the screen shows them but the user cannot type in them.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name)
{
    auto* box = NamedControl<QLineEdit>(parent, name);
    box->setReadOnly(true);
    return box;
}
} // namespace

frmTrainingCalendarDetail* frmTrainingCalendarDetail::Load(const QString& organisationCode)
{
    // Deleting a null pointer does nothing when no window is open; deleting one clears instance_
    // through the QPointer before the new assignment.
    delete instance_.data();   // one instance: an open one (modeless) gives way to this opening
    instance_ = new frmTrainingCalendarDetail(organisationCode);
    return instance_;
}

frmTrainingCalendarDetail* frmTrainingCalendarDetail::Instance() { return instance_.data(); }

void frmTrainingCalendarDetail::ShowModal(frmTrainingCalendarDetail* detail)
{
    // Tracked with a QPointer because WA_DeleteOnClose may already have deleted the window when
    // execModal returns; shown then reads null and the delete does nothing.
    QPointer<frmTrainingCalendarDetail> shown(detail);
    platform().execModal(detail);
    delete shown.data();
}

frmTrainingCalendarDetail::frmTrainingCalendarDetail(const QString& organisationCode)
{
    setObjectName(QStringLiteral("frmTrainingCalendarDetail"));
    setWindowTitle(QStringLiteral("Participant Detail"));
    setAttribute(Qt::WA_DeleteOnClose);

    txtRegisNo = NamedControl<QLineEdit>(this, "txtRegisNo");
    // Hidden, it carries the organisation code set below; every query of this window passes it as
    // its first argument.
    txtRegisNo->hide();
    txtDateStart = NamedControl<QLineEdit>(this, "txtDateStart");
    // Hidden; the opener fills it, and courseId, runStart and the DATE query read it.
    txtDateStart->hide();
    lblCourse = NamedLabel(this, "lblCourse", "Course");
    txtCourse = ReadOnlyBox(this, "txtCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    txtPeriod = ReadOnlyBox(this, "txtPeriod");
    lblBatch = NamedLabel(this, "lblBatch", "Batch");
    cboBatch = NamedControl<QComboBox>(this, "cboBatch");
    lblTime = NamedLabel(this, "lblTime", "Time");
    txtTime = ReadOnlyBox(this, "txtTime");
    lblVenue = NamedLabel(this, "lblVenue", "Vanue");
    txtVenue = ReadOnlyBox(this, "txtVenue");

    grdDetail = NamedControl<Grid>(this, "grdDetail");
    grdDetail->setMaxCols(5);
    const char* headers[] = {"Cancel", "Emp ID", "Name", "Cost Center", "Job Grade"};
    // Column 1 gets no width and is hidden at the end of the constructor.
    const int widths[] = {0, 80, 210, 190, 110};
    for (int c = 1; c <= 5; ++c) {
        grdDetail->setText(c, 0, QString::fromLatin1(headers[c - 1]));
        grdDetail->setColumnWidth(c, widths[c - 1]);
    }
    grdDetail->setLocked(true);

    cmdContent = NamedControl<QPushButton>(this, "cmdContent");
    cmdContent->setText(QStringLiteral("Course Content"));
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* fields = new QGridLayout;
    fields->addWidget(lblCourse, 0, 0);
    fields->addWidget(txtCourse, 0, 1, 1, 3);
    fields->addWidget(lblPeriod, 1, 0);
    fields->addWidget(txtPeriod, 1, 1);
    fields->addWidget(lblBatch, 1, 2);
    fields->addWidget(cboBatch, 1, 3);
    fields->addWidget(lblTime, 2, 0);
    fields->addWidget(txtTime, 2, 1);
    fields->addWidget(lblVenue, 2, 2);
    fields->addWidget(txtVenue, 2, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grdDetail, 1);
    layout->addLayout(ButtonRow({cmdContent, cmdExit}));
    resize(680, 400);

    connect(cmdContent, &QPushButton::clicked, this, &frmTrainingCalendarDetail::cmdContent_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTrainingCalendarDetail::cmdExit_Click);
    OnChoose(cboBatch, this, &frmTrainingCalendarDetail::cboBatch_Click);

    CenterForm(this);
    txtRegisNo->setText(organisationCode);
    // When a row is found, its field 1 becomes txtCourse; otherwise txtCourse stays empty until
    // the opener sets it.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltrainingcalendar2"),
                     {organisationCode, gCalendarCourse, QStringLiteral("COURSE")}))) {
        FetchRow();
        if (gFound)
            txtCourse->setText(gData[1]);
    }
    grdDetail->setColumnHidden(1, true);
}

// The course code the queries send, taken by CodeRight(…, 10) from the shown course text.
QString frmTrainingCalendarDetail::courseId() const { return CodeRight(txtCourse->text(), 10); }

// The first ten characters, trimmed: "05/01/2026 ..." gives "05/01/2026". The DATE query in
// RetrieveData sends the whole txtDateStart text instead.
QString frmTrainingCalendarDetail::runStart() const { return txtDateStart->text().left(10).trimmed(); }

void frmTrainingCalendarDetail::RetrieveData()
{
    // Period and batches are cleared first, so a failed or empty answer leaves them blank rather
    // than showing the previous run.
    txtPeriod->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltrainingcalendar2"),
                     {txtRegisNo->text(), courseId(), QStringLiteral("DATE"), txtDateStart->text()}))) {
        FetchRow();
        if (gFound)
            txtPeriod->setText(gData[1] + QStringLiteral(" - ") + gData[2]);
    }
    cboBatch->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selDetailSchedule"),
                     {txtRegisNo->text(), courseId(), runStart(), QStringLiteral("0"), QStringLiteral("BATCH")})))
        FillCombo(cboBatch, true);
}

void frmTrainingCalendarDetail::cboBatch_Click()
{
    // A cleared combo gives an empty batch, which is still queried.
    const QString batch = cboBatch->currentText().trimmed();
    // Cleared before the query, so a failing query leaves no participants of the previous batch on
    // view.
    grdDetail->clearRows();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltrainingcalendardetail"),
                     {txtRegisNo->text(), courseId(), runStart(), batch, QStringLiteral("O")})))
        FillGrid(grdDetail);
    txtTime->clear();
    txtVenue->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_sel_courseScheduleDetail"),
                     {txtRegisNo->text(), courseId(), runStart(), batch, QStringLiteral("TIME+VENUE")}))) {
        FetchRow();
        if (gFound) {
            // Each half is trimmed: fields "09:00 " and "11:00" show as "09:00 - 11:00".
            txtTime->setText(gData[1].trimmed() + QStringLiteral(" - ") + gData[2].trimmed());
            txtVenue->setText(gData[3]);
        }
    }
}

// The :: prefix calls the free function of the same name; without it the member would call itself.
void frmTrainingCalendarDetail::RetrieveFillGrid2(Grid* grd) { ::RetrieveFillGrid2(grd); }

void frmTrainingCalendarDetail::cmdContent_Click()
{
    // Set before frmCourseContent is constructed, so anything it reads of gCallerForm during
    // construction names this screen.
    gCallerForm = QStringLiteral("frmTrainingCalendarDetail");
    // A stack object parented to this window; execModal returns before it goes out of scope and is
    // destroyed.
    frmCourseContent content(this);
    platform().execModal(&content);
}

void frmTrainingCalendarDetail::cmdExit_Click() { close(); }
