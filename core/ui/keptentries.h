#pragma once
// Entries a screen held unstored when the user left it (Exit, Esc, the window's close): kept
// for the session and shown again, still unstored, the next time the same screen opens the
// same record, as long as the stored record is still the one they were typed over.
//
// A screen keeps what it read of its fields (`typed`) with what the fields held when the
// record was loaded or the Add began (`over`), under a key naming the screen, organisation,
// mode and record.  Reopening, it reads its fields as loaded and asks for the entries kept
// over exactly those values; a record changed meanwhile answers nothing and drops the copy,
// and the status bar says that the entries kept for that record are dropped ("147"; "148" for
// a new record's).  A copy kept without telling the user (the entries of a save refused
// because another workstation changed the record, kept while the record is read again) is
// dropped without a word.  A save that goes through, a Delete or a Cancel drops it.
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace KeptEntries {

// `told`: the caller tells the user that they are kept ("142", "143", "145").
void keep(const QString& key, const QStringList& over, const QStringList& typed, bool told = true);
// The entries kept under `key` over `asLoaded`, to be shown again (the caller says so, "144");
// a copy kept over other values is dropped, and the status bar says so, naming the record
// `name` (empty: a new record's), when the user had been told of it (not while a load that met
// a lost connection is under way: it shows nothing of what is stored, and the copy stays for
// the load done again).
std::optional<QStringList> find(const QString& key, const QStringList& asLoaded, const QString& name);
void drop(const QString& key);
// Drops every kept copy.
void dropAll();
// A login of `userId` begins: copies kept by another user's login are dropped; the same
// user's stay (those its screens kept when its login ended while they were open).  Answers
// whether any stay.
bool beginLogin(const QString& userId);

// The values of the input fields of `screen` (line and text boxes, combos, check boxes and
// option buttons, grids), in the screen's order of creation, leaving out `skip`; and the
// same values written back, without running any handler.  Fields of other windows (a
// picker's popup) and the editors inside a combo or grid are no fields of their own.
QStringList ReadFields(const QWidget* screen, const QList<const QWidget*>& skip = {});
void WriteFields(QWidget* screen, const QStringList& values, const QList<const QWidget*>& skip = {});

} // namespace KeptEntries
