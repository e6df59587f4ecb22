#pragma once
// What the failure of a statement means to the user, decided in one place from the server's
// SQLSTATE and, for a broken key or check, the name of the constraint (db/CHECKS.md):
//
//   23505 unique key     a screen's own constraint -> its message; "..._desc_uq" -> "216";
//                        any other -> "202"
//   23503 foreign key    a screen's own constraint -> its message; a row written (added or
//                        changed) that refers to a record no longer there (deleted meanwhile
//                        by another workstation) -> "201", as a save of a record gone does;
//                        a record deleted, or its key changed, while rows refer to it -> "210"
//   23514 check          a screen's own constraint -> its message; else "901"
//   40001, 40P01         another workstation's save collided with this one: "902"
//   55P03                the record is locked by another workstation: "903"
//   22021                a text holds a character that cannot be stored (a NUL, half of a
//                        UTF-16 pair): "912", with the text that holds it
//   KV914                a record that the save names changed on another workstation since the
//                        screen read it (the server found it no longer as read): "914"
//   42501 refused        an employee outside the logged-in user's access (the server's
//                        employee-access check, "... is outside your access group") -> "265";
//                        any other refusal (no login, no task) -> the server's text
//   class 08, 57P01      the connection to the server is lost (the query layer has already
//                        told the user and reconnected or ended the program)
//   class 53, 57, 58, XX a failure of the server itself (disk full, out of memory, cancelled,
//                        shutting down, internal): "910" followed by the server's text, never
//                        naming a row
//   anything else        the server's own text
//
// A screen names the message of a constraint of its own, for example the one-trainer-per-
// employee index: {{"kv_trainer_emp_key", "106"}}.
#include <QList>
#include <QString>

// Messages of failures that no check foresees.
inline const QString MsgCheckRefused = QStringLiteral("901");
inline const QString MsgSaveCollided = QStringLiteral("902");
inline const QString MsgRecordLocked = QStringLiteral("903");
inline const QString MsgServerFailed = QStringLiteral("910");
inline const QString MsgTextNotStorable = QStringLiteral("912");
inline const QString MsgChangedElsewhere = QStringLiteral("914");

struct ConstraintMessage {
    QString constraint;   // the constraint's (or unique index's) name in the schema
    QString msgId;        // the database message shown when a write breaks it
};
using ConstraintMessages = QList<ConstraintMessage>;

enum class FailureKind {
    Message,          // show the database message msgId
    ConnectionLost,   // reported where it happened; nothing more to show
    ServerText,       // show the server's text
    ServerFailure,    // show msgId followed by the server's text
};

struct FailureMeaning {
    FailureKind kind = FailureKind::ServerText;
    QString msgId;
};

// Meaning of a failure with SQLSTATE `state` and the server's message `serverText`.
FailureMeaning MeaningOfFailure(const QString& state, const QString& serverText,
                                const ConstraintMessages& own = {});
// The constraint that a key or check violation names ("" when the text names none).
QString ConstraintNamed(const QString& serverText);
// SQLSTATE class 08 (connection exception) or 57P01 (the server ended the session).
bool IsConnectionLost(const QString& state);
// A failure of the server itself rather than of the statement: classes 53 (insufficient
// resources), 57 (operator intervention), 58 (system error) and XX (internal error).
bool IsServerFailure(const QString& state);

// Shows the failure of the last statement (gLastState, gLastError) as MeaningOfFailure says,
// with `extra` (lines of what the action did and did not store) at the end of its box.
void ShowFailure(const ConstraintMessages& own = {}, const QString& extra = QString());
