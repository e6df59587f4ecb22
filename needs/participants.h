#pragma once
// What the participant screens share: the starting status of an organisation, the id of an
// employee item, and the save that replaces a batch's or a run's participants.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>

class LoadedPicture;

inline const QString ParticipantProc = QStringLiteral("sp_kv_InsUpdDelGrpEmpCourse");

// "A" when column 4 of the organisation's TRAINAPP master row is exactly "N" (no approval
// step), else "P" (also when there is no row).
QString StartingStatus(const QString& org);

// The employee id of an employee item: its first 10 characters, trimmed.
QString EmployeeIdOf(const QString& item);

// The run of a save: organisation code, course id, start date (day/month/year).
struct RunKey {
    QString org;
    QString course;
    QString start;
};

// The turn of every save of a run's participants (core/loadedpicture.h): the participant
// write's, on the run's organisation, course and start.  A screen's picture of what a save
// replaces begins with it, so saves of one run's batches, of the whole run and the conflict
// list's deletes follow one another.  Begins `picture` and reads what the save replaces, as
// stored: the participant rows, with their status and decision, of the batch `batch`, or of
// every batch of the run when `batch` is empty.  A screen reads this first and its lists
// after it, so a change landing between them is refused as changed ("914"), never saved over.
// False, after its box, when the read failed (the picture is then not loaded).
bool BeginRunPicture(LoadedPicture& picture, const RunKey& run, const QString& batch);
// The run a picture begun by BeginRunPicture names.
RunKey PictureRun(const LoadedPicture& picture);

// Replaces participants in one transaction: `clearMode` ("DEL" for the batch `batch`, "DEL1"
// for the run with batch "0"), one "UPD" per (batch, employee) pair with the starting status,
// then `closeMode` ("CHK", "CHK1", or none when empty).  With `loaded`, the screen's picture of
// what it replaces, the save first takes the run's turn and compares: when another workstation
// has changed it since, nothing is stored ("914"), as nothing is when it was not read whole
// ("913").  A refused statement shows its error and rolls the whole save back, keeping the old
// set.  Answers whether the save committed.
bool ReplaceParticipants(const RunKey& run, const QString& batch, const QString& clearMode,
                         const QList<QPair<QString, QString>>& rows, const QString& closeMode,
                         const LoadedPicture* loaded = nullptr);

// The controls the participant screens share.
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
// An employee list: several items can be chosen; a fixed-width font keeps ids in a column.
QListWidget* EmployeeList(QWidget* parent, const char* name);
// A mover button with its arrow caption (">", ">>", "<", "<<").
QPushButton* MoverButton(QWidget* parent, const char* name, const char* arrows);
// Organisation and course on a row each, then period and batch side by side.
QGridLayout* RunKeyRows(QLabel* lblOrgan, QComboBox* organ, QLabel* lblCourse, QComboBox* course,
                        QLabel* lblPeriod, QComboBox* period, QLabel* lblBatch, QComboBox* batch);
// The available list, the movers in a column, the selected list; captions above the lists.
QGridLayout* MoverLists(QLabel* lblAvailable, QListWidget* available, QLabel* lblSelected, QListWidget* selected,
                        std::initializer_list<QPushButton*> movers);

// The (batch, employee id) pairs of a list's items, in list order.
QList<QPair<QString, QString>> BatchRows(const QString& batch, const QListWidget* lst);
// Checks the choices in order: the first blank one shows message 200 with a blank and its
// caption and takes the focus; answers whether all were made.
bool ChoicesMade(const QList<QPair<QComboBox*, QLabel*>>& fields);
