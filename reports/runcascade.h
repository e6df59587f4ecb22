#pragma once
// The chain of lists organisation -> course -> run -> batch that the run reports share.
//
// A screen makes its combos (and, for batches chosen from a list, the list pair), hands them
// to a RunCascade with the variant it needs, and calls organisationChosen() from its own
// organisation handler.  The cascade then runs down by itself: each choice empties every
// list below it, reads the next list and (as the variant says) chooses its first item, which
// runs that list's choice in turn.
//
//   courses   sp_kv_selCourse(org, '', courseMode)               courseMode "IDDESC3" | "IDDESC"
//   runs      Runs::Period       sp_kv_selDetailSchedule(org, course, "01/01/1900", 0, "PERIOD")
//             Runs::CoursePeriod sp_kv_selTrainTran(org, "", course, '', 0, '', "COURSE_PERIOD")
//             Runs::DateRange    sp_kv_selSchedule(org, course, '', "DATERANGE", gLanguage),
//                                the run combo kept sorted by its text
//   batches   Batches::Combo     sp_kv_selDetailSchedule(org, course, start, 0, "BATCH") into a combo
//             Batches::IdList    sp_kv_selDetailSchedule(org, course, start, 0, "ID") into a list box
//             Batches::None      no batch
// where `start` is the run's start date as dd/mm/yyyy (RunStartDMY()).
//
// Run items show both dates of the run in the user's date layout ("start - end"); the cascade
// answers the start date converted back to dd/mm/yyyy, whatever the layout, never as shown.
//
// Hooks let a screen empty and fill what hangs below (employee lists and the like):
//   courseChosen   after a course choice emptied the runs and batches, before the runs are read
//   runChosen      after a run choice emptied the batches, before the batches are read
//   batchChosen    after a batch was chosen (Batches::Combo)
//   coursesFilled  after an organisation choice filled the courses (and ran their cascade)
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QListWidget;

class RunCascade : public QObject {
    Q_OBJECT
public:
    enum class Runs { Period, CoursePeriod, DateRange };
    enum class Batches { Combo, IdList, None };

    struct Setup {
        QString courseMode = QStringLiteral("IDDESC3");
        Runs runs = Runs::Period;
        Batches batches = Batches::Combo;
        bool selectFirstCourse = true;
        bool selectFirstRun = true;
        bool selectFirstBatch = true;
        // A course without runs is deselected (its list stays) and everything below stays empty.
        bool deselectCourseWithoutRuns = false;
        std::function<void()> courseChosen{};
        std::function<void()> runChosen{};
        std::function<void()> batchChosen{};
        std::function<void()> coursesFilled{};
    };

    // cboBatch for Batches::Combo, lstBatch for Batches::IdList; the other may be null.
    RunCascade(QObject* parent, const Setup& setup, QComboBox* cboOrgan, QComboBox* cboCourse,
               QComboBox* cboRun, QComboBox* cboBatch = nullptr, QListWidget* lstBatch = nullptr);

    // The organisation was chosen: empties the courses, runs and batches, reads the courses
    // and (Setup::selectFirstCourse) chooses the first.
    void organisationChosen();
    // Empties the runs and the batches (and the batch list of Batches::IdList).
    void clearRunBatch();
    // No course chosen (its list stays), runs and batches empty.
    void clearCourse();

    // The chosen course: id (last 10 characters) and description (first 50), trimmed.
    QString CourseId() const;
    QString CourseName() const;
    // The chosen run's start date as dd/mm/yyyy (always "/"); "" when no run is chosen or its text holds
    // no date of the user's layout.
    QString RunStartDMY() const;
    // The chosen batch as a number: its text, trimmed, must be a whole number of at most nine
    // digits (no sign, no blanks inside); nothing otherwise.
    std::optional<int> BatchNumber() const;
    // The same test of any batch text.
    static std::optional<int> ParseBatch(const QString& text);

private:
    void courseChosen();
    void runChosen();
    void batchChosen();

    Setup setup_;
    QComboBox* cboOrgan_;
    QComboBox* cboCourse_;
    QComboBox* cboRun_;
    QComboBox* cboBatch_;
    QListWidget* lstBatch_;
};
