#include "needs/participants.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/querylayer.h"

QString StartingStatus(const QString& org)
{
    SelectMaster(QStringLiteral("TRAINAPP"), org);
    return gFound && gData[4] == QLatin1String("N") ? QStringLiteral("A") : QStringLiteral("P");
}

QString EmployeeIdOf(const QString& item) { return item.left(10).trimmed(); }

bool ReplaceParticipants(const RunKey& run, const QString& batch, const QString& clearMode,
                         const QList<QPair<QString, QString>>& rows, const QString& closeMode)
{
    const QString status = StartingStatus(run.org);
    auto send = [&run](const QString& b, const QString& emp, const QString& st, const QString& mode) {
        return ExecSQL(Proc(ParticipantProc, {run.org, run.course, run.start, b, emp, st, mode}));
    };
    Transaction tx;
    if (!send(batch, QString(), QString(), clearMode))
        return false;
    for (const auto& row : rows)
        if (!send(row.first, row.second, status, QStringLiteral("UPD")))
            return false;
    if (!closeMode.isEmpty() && !send(batch, QString(), QString(), closeMode))
        return false;
    return tx.commit();
}
