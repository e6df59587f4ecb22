#pragma once
// What the participant screens share: the starting status of an organisation, the id of an
// employee item, and the save that replaces a batch's or a run's participants.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

// Replaces participants in one transaction: `clearMode` ("DEL" for the batch `batch`, "DEL1"
// for the run with batch "0"), one "UPD" per (batch, employee) pair with the starting status,
// then `closeMode` ("CHK", "CHK1", or none when empty).  A refused statement shows its error
// and rolls the whole save back, keeping the old set.  Answers whether the save committed.
bool ReplaceParticipants(const RunKey& run, const QString& batch, const QString& clearMode,
                         const QList<QPair<QString, QString>>& rows, const QString& closeMode);
