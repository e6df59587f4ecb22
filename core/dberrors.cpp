#include "core/dberrors.h"

#include "core/callrows.h"
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QRegularExpression>

QString ConstraintNamed(const QString& serverText)
{
    // "duplicate key value violates unique constraint "name"", "... violates foreign key
    // constraint "name" on table ...", "... violates check constraint "name"".
    static const QRegularExpression named(QStringLiteral("constraint \"([^\"]+)\""));
    const QRegularExpressionMatch m = named.match(serverText);
    return m.hasMatch() ? m.captured(1) : QString();
}

namespace {

// Whether a foreign-key violation is the written row's own: it refers to a record that is not
// there, rather than a record being deleted or re-keyed while other rows refer to it.
bool RefersToMissingRow(const QString& serverText)
{
    // The referring side's check: "insert or update on table "t" violates foreign key
    // constraint "c"" (with a "row N: " or a row's name before it in a save of many rows).
    // The referred side's reads "update or delete on table ...".
    static const QRegularExpression referring(
        QStringLiteral("\\binsert or update on table \"[^\"]*\" violates foreign key"));
    return referring.match(serverText).hasMatch();
}

// Whether a refusal (42501) is the server's employee-access check (kv_require_employee_access):
// the logged-in user's access value does not admit an employee that the call names or that
// the record written holds.  The guard's refusals (no login, no task) say something else.
bool RefusesAnEmployee(const QString& serverText)
{
    static const QRegularExpression outside(QStringLiteral("\\bemployee .+ is outside your access group"));
    return outside.match(serverText).hasMatch();
}

} // namespace

bool IsConnectionLost(const QString& state)
{
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01");
}

bool IsServerFailure(const QString& state)
{
    for (const char* cls : {"53", "57", "58", "XX"})
        if (state.startsWith(QLatin1String(cls)))
            return true;
    return false;
}

FailureMeaning MeaningOfFailure(const QString& state, const QString& serverText,
                                const ConstraintMessages& own)
{
    auto message = [](const QString& id) { return FailureMeaning{FailureKind::Message, id}; };
    if (IsConnectionLost(state))
        return {FailureKind::ConnectionLost, QString()};
    if (state == QLatin1String("40001") || state == QLatin1String("40P01"))
        return message(MsgSaveCollided);
    if (state == QLatin1String("55P03"))
        return message(MsgRecordLocked);
    if (IsServerFailure(state))
        return {FailureKind::ServerFailure, MsgServerFailed};
    if (state == QLatin1String("22021"))
        return message(MsgTextNotStorable);
    if (state == QLatin1String("KV914"))
        return message(MsgChangedElsewhere);
    if (state == QLatin1String("42501") && RefusesAnEmployee(serverText))
        return message(MsgNoEmployeeAccess);

    const bool unique = state == QLatin1String("23505");
    const bool foreign = state == QLatin1String("23503");
    const bool check = state == QLatin1String("23514");
    if (!unique && !foreign && !check)
        return {FailureKind::ServerText, QString()};
    const QString constraint = ConstraintNamed(serverText);
    for (const ConstraintMessage& c : own)
        if (!constraint.isEmpty() && c.constraint.compare(constraint, Qt::CaseInsensitive) == 0)
            return message(c.msgId);
    if (unique)
        return message(constraint.endsWith(QLatin1String("_desc_uq")) ? MsgDuplicateEntry : MsgRecordExists);
    if (foreign)
        return message(RefersToMissingRow(serverText) ? MsgNotFound : MsgInUse);
    return message(MsgCheckRefused);
}

void ShowFailure(const ConstraintMessages& own, const QString& extra)
{
    const FailureMeaning meaning = MeaningOfFailure(gLastState, gLastError, own);
    switch (meaning.kind) {
    case FailureKind::Message: {
        const QString state = gLastState, error = gLastError, row = gFailedRow;   // the caller may still ask
        // A refused text is named with its row: the message says what, the line where.
        const QString where = meaning.msgId == MsgTextNotStorable ? error : row;
        const QString more = (where.isEmpty() ? QString() : QStringLiteral("\n") + where) + extra;
        if (meaning.msgId == MsgChangedElsewhere)
            LoadedPicture::ShowChangedElsewhere(more);
        else
            ShowMessage(meaning.msgId, more);
        gLastState = state;
        gLastError = error;
        gFailedRow = row;
        break;
    }
    case FailureKind::ServerFailure: {
        const QString state = gLastState, error = gLastError;
        ShowMessage(meaning.msgId, QStringLiteral("\n") + error + extra);
        gLastState = state;
        gLastError = error;
        break;
    }
    case FailureKind::ConnectionLost:
    case FailureKind::ServerText: {
        const QString error = gLastError;
        if (!error.isEmpty())
            gLastError += extra;   // the box shows the server's text, then what was stored
        ShowODBCError();
        gLastError = error;
        break;
    }
    }
}
