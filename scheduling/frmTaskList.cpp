/*
 * Keeps one day-list window, reached only through ShowFor, which refills it from the LIST answer
 * of sp_kv_sel_courseScheduleDetail for the stored organisation and gTaskDate. A selection change
 * and a click both go to queueOpen, which folds them into one deferred call of lstTask_Click. That
 * call puts the entry's course key into gCalendarCourse, loads the participant detail for the
 * organisation the list was filled for, sets its start date, reads it and shows it modally.
 */
#include "scheduling/frmTaskList.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/named.h"
#include "scheduling/calendarentry.h"
#include "scheduling/frmTrainingCalendarDetail.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// A QPointer, so once WA_DeleteOnClose has deleted the closed window it reads null and the next
// ShowFor builds a new one.
QPointer<frmTaskList> frmTaskList::instance_;

frmTaskList* frmTaskList::ShowFor(const QString& organisationCode)
{
    if (!instance_)
        instance_ = new frmTaskList;
    instance_->Fill(organisationCode);
    instance_->show();
    instance_->raise();
    instance_->activateWindow();
    return instance_;
}

frmTaskList* frmTaskList::Instance() { return instance_.data(); }

frmTaskList::frmTaskList()
{
    setObjectName(QStringLiteral("frmTaskList"));
    setWindowTitle(QStringLiteral("Training Courses List"));
    setAttribute(Qt::WA_DeleteOnClose);
    lstTask = NamedControl<QListWidget>(this, "lstTask");
    cmdClose = NamedControl<QPushButton>(this, "cmdClose");
    cmdClose->setText(QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstTask, 1);
    layout->addLayout(buttons);
    resize(520, 260);

    // A click on another entry changes the selection and clicks it: one opening for both.  The
    // list's focus makes an entry current without selecting it, which opens nothing.
    connect(lstTask, &QListWidget::itemSelectionChanged, this, &frmTaskList::queueOpen);
    connect(lstTask, &QListWidget::itemClicked, this, &frmTaskList::queueOpen);
    connect(cmdClose, &QPushButton::clicked, this, &frmTaskList::cmdClose_Click);
    CenterForm(this);
}

void frmTaskList::Fill(const QString& organisationCode)
{
    organisation_ = organisationCode;
    // Without the blocker, clear and FillList would emit itemSelectionChanged and queue an opening
    // while the list is only being refilled.
    const QSignalBlocker quiet(lstTask);   // filling chooses nothing
    lstTask->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_sel_courseScheduleDetail"),
                     {organisation_, QString(), gTaskDate, QString(), QStringLiteral("LIST")})))
        FillList(lstTask);
    // No current row after a fill, so lstTask_Click finds nothing to open until the user chooses
    // an entry.
    lstTask->setCurrentRow(-1);
}

void frmTaskList::queueOpen()
{
    // A click on another entry fires both connected signals in one event; only the first schedules
    // a call, so the detail opens once.
    if (openQueued_)
        return;
    openQueued_ = true;
    // The zero timer runs after the pending signals are delivered, so the selection is settled
    // when lstTask_Click reads it; the flag is cleared first so a later choice can queue again.
    QTimer::singleShot(0, this, [this] {
        openQueued_ = false;
        lstTask_Click();
    });
}

void frmTaskList::lstTask_Click()
{
    const QListWidgetItem* item = lstTask->currentItem();
    // An entry made current by focus alone is not selected and opens nothing.
    if (!item || !item->isSelected())
        return;
    const auto entry = DayListEntry(item->text());
    // Text that DayListEntry does not accept gives no entry, and nothing opens.
    if (!entry)
        return;
    // Must precede Load, whose constructor reads the course named by gCalendarCourse into
    // txtCourse.
    gCalendarCourse = entry->courseKey;
    auto* detail = frmTrainingCalendarDetail::Load(organisation_);
    detail->txtDateStart->setText(entry->start);
    detail->RetrieveData();
    frmTrainingCalendarDetail::ShowModal(detail);
}

void frmTaskList::cmdClose_Click() { close(); }
