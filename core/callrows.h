#pragma once
// Saves of many rows of one kind: every row's call of one write function sent as one
// statement, so a save costs one round trip to the server instead of one per row.
#include "core/querylayer.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Calls the write function `name` once for each row of `rows` (each row its arguments in
// order, every row as long as the first), in one statement (kv_call_rows): each row runs the
// function's own checks, in order, and the first that fails fails the whole statement, so
// nothing of it is written.  The failure is shown as ExecSQL shows one, its message naming
// that row by `rowNames` (else "Row N"); gFailedRow then holds the name.  No rows: true,
// nothing sent.  Inside a Transaction it is one statement of that transaction.
bool ExecRows(const QString& name, const QVector<QStringList>& rows, const QStringList& rowNames = {});
// Same, but shows no message.
bool ExecRowsQuiet(const QString& name, const QVector<QStringList>& rows, const QStringList& rowNames = {});

// The statement that calls the check function `name` (answering a row when the action must be
// refused) for each row of `rows` in order, in one statement (kv_check_rows), and stops at
// the first row whose check answers: its rows, each led by the row's number from 1 (gData[1]).
Statement CheckRows(const QString& name, const QVector<QStringList>& rows);

// The rows as the one two-dimensional text array that ExecRows and CheckRows send, every
// element quoted.
QString ArgumentTable(const QVector<QStringList>& rows);

// The row of the last failed ExecRows, as its message names it ("" after any other statement).
extern QString gFailedRow;
