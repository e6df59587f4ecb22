/*
 * Drives the organisation, course, run and batch chain. Each choice handler empties what lies
 * below it, calls the screen's hook, queries the next level and fills it. Filling with the first
 * item chosen runs the next handler in turn. The only state is the Setup copy and the widget
 * pointers; the widgets belong to the screen. Run texts are turned into a dd/mm/yyyy start through
 * SplitPeriod and the free RunStartDMY, and batch queries receive that start.
 */
#include "reports/runcascade.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QListWidget>

namespace {

// Start date that the Period run query always receives.
const QString kNoStart = QStringLiteral("01/01/1900");

// Tolerates null because the batch combo is optional.
void emptyCombo(QComboBox* cbo)
{
    if (cbo)
        cbo->clear();
}

} // namespace

RunCascade::RunCascade(QObject* parent, const Setup& setup, QComboBox* cboOrgan, QComboBox* cboCourse,
                       QComboBox* cboRun, QComboBox* cboBatch, QListWidget* lstBatch)
    : QObject(parent), setup_(setup), cboOrgan_(cboOrgan), cboCourse_(cboCourse), cboRun_(cboRun),
      cboBatch_(cboBatch), lstBatch_(lstBatch)
{
    // The widget the chosen batch variant fills must exist; Q_ASSERT checks this only in debug
    // builds.
    Q_ASSERT(setup.batches != Batches::Combo || cboBatch);
    Q_ASSERT(setup.batches != Batches::IdList || lstBatch);
    // The organisation combo is not connected here; the screen calls organisationChosen from its
    // own handler.
    OnChoose(cboCourse_, this, &RunCascade::courseChosen);
    OnChoose(cboRun_, this, &RunCascade::runChosen);
    if (cboBatch_)
        OnChoose(cboBatch_, this, &RunCascade::batchChosen);
}

void RunCascade::organisationChosen()
{
    // The courses are emptied before the query, so a failed query leaves them empty. coursesFilled
    // runs even after a failure.
    emptyCombo(cboCourse_);
    clearRunBatch();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {OrganisationCode(cboOrgan_), QString(), setup_.courseMode})))
        FillCombo(cboCourse_, setup_.selectFirstCourse);
    if (setup_.coursesFilled)
        setup_.coursesFilled();
}

void RunCascade::clearRunBatch()
{
    emptyCombo(cboRun_);
    emptyCombo(cboBatch_);
    if (lstBatch_)
        lstBatch_->clear();
}

void RunCascade::clearCourse()
{
    // Index -1 keeps the items but leaves no course chosen.
    cboCourse_->setCurrentIndex(-1);
    clearRunBatch();
}

QString RunCascade::CourseId() const { return CodeRight(cboCourse_->currentText(), 10); }

QString RunCascade::CourseName() const { return cboCourse_->currentText().left(50).trimmed(); }

QString RunCascade::RunStartDMY() const
{
    const QString run = cboRun_->currentText();
    // SplitPeriod is checked first. The :: prefix calls the free function of the same name rather
    // than this member.
    return SplitPeriod(run) ? ::RunStartDMY(run) : QString();
}

std::optional<int> RunCascade::ParseBatch(const QString& text)
{
    const QString t = text.trimmed();
    // Nine digits at most keeps toInt within int, since 999999999 < 2147483647.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // The digit test is explicit because toInt would also accept a sign: "+5" and "-3" give
    // nothing, "0012" gives 12.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toInt();
}

std::optional<int> RunCascade::BatchNumber() const
{
    return cboBatch_ ? ParseBatch(cboBatch_->currentText()) : std::nullopt;
}

void RunCascade::courseChosen()
{
    // The runs are emptied before the hook, so the hook sees empty lists; the hook runs before the
    // query.
    clearRunBatch();
    if (setup_.courseChosen)
        setup_.courseChosen();
    const QString org = OrganisationCode(cboOrgan_);
    const QString course = CourseId();
    Statement runs;
    switch (setup_.runs) {
    case Runs::Period:
        runs = Proc(QStringLiteral("sp_kv_selDetailSchedule"), {org, course, kNoStart, QStringLiteral("0"), QStringLiteral("PERIOD")});
        break;
    case Runs::CoursePeriod:
        runs = Proc(QStringLiteral("sp_kv_selTrainTran"), {org, QString(), course, QString(), QStringLiteral("0"), QString(),
                                                           QStringLiteral("COURSE_PERIOD")});
        break;
    case Runs::DateRange:
        runs = Proc(QStringLiteral("sp_kv_selSchedule"), {org, course, QString(), QStringLiteral("DATERANGE"), gLanguage});
        break;
    }
    // On failure the runs stay empty, and the course is not deselected.
    if (!ExecSQL(runs))
        return;
    if (setup_.runs == Runs::DateRange) {
        // Kept sorted by the shown text: read unselected, sort, then choose.
        FillCombo(cboRun_, false);
        cboRun_->model()->sort(0);
        // Clears any current item the fill or the sort left, so only Choose below picks a run.
        cboRun_->setCurrentIndex(-1);
        if (setup_.selectFirstRun && cboRun_->count() > 0)
            Choose(cboRun_, 0);
    } else {
        FillCombo(cboRun_, setup_.selectFirstRun);
    }
    // Only with the option set; otherwise a course without runs stays chosen over an empty run
    // list.
    if (setup_.deselectCourseWithoutRuns && cboRun_->count() == 0)
        clearCourse();
}

void RunCascade::runChosen()
{
    // The batch widgets are emptied before the hook, in the same order as in courseChosen.
    emptyCombo(cboBatch_);
    if (lstBatch_)
        lstBatch_->clear();
    if (setup_.runChosen)
        setup_.runChosen();
    if (setup_.batches == Batches::None)
        return;
    const QString start = RunStartDMY();
    if (start.isEmpty())
        return;   // no run, or one whose text is not a date of the user's layout: no batches
    // Combo asks for BATCH items into the combo; IdList asks for ID items into the list box.
    const bool combo = setup_.batches == Batches::Combo;
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selDetailSchedule"),
                      {OrganisationCode(cboOrgan_), CourseId(), start, QStringLiteral("0"),
                       combo ? QStringLiteral("BATCH") : QStringLiteral("ID")})))
        return;
    if (combo)
        FillCombo(cboBatch_, setup_.selectFirstBatch);
    else
        FillList(lstBatch_);
}

void RunCascade::batchChosen()
{
    if (setup_.batchChosen)
        setup_.batchChosen();
}
