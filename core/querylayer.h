#pragma once
// The one ODBC connection of the process and the routines through which every screen runs
// a statement and reads its rows.
//
// A statement is a database function called with its arguments, or a fixed SQL text with
// "?" markers.  Values are always bound as text parameters, never pasted into SQL.
// ExecSQL runs it and reads the whole result at once; FetchRow, NextRow and the fillers then
// walk those rows.  A function that answers text[] rows has each array spread into columns.
#include "core/globals.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct Statement {
    QString text;          // SQL with ? markers
    QStringList args;      // bound in order, as text
    QString name;          // the function's name, for diagnostics
    bool secret = false;   // arguments hold a password: never shown
    bool arrayRows = false; // each row is one text[] spread into columns
    bool keepBlanks = false; // values are read as stored, not trimmed of blanks

    QString describe() const;   // name and arguments for diagnostics (redacted when secret)
};

// SELECT * FROM name(?, ?, ...) with the arguments bound in order.
Statement Proc(const QString& name, const QStringList& args = {});
// A function answering ordinary columns (report data functions).
Statement ProcColumns(const QString& name, const QStringList& args = {});
// A fixed SQL text with ? markers.
Statement Sql(const QString& text, const QStringList& args = {});
// A fixed SQL text whose rows are text[] arrays, spread into columns like a function's.
Statement SqlArrays(const QString& text, const QStringList& args = {});

// The last statement run, for diagnostics.
extern Statement gSQL;
// SQLSTATE and the server's message of the last failed statement ("" after a success).
extern QString gLastState;
extern QString gLastError;

// Opens the connection: re-creates the data source from setup.ini, connects without any
// dialog (within [Setup] ConnectTimeout, with TCP keepalives) and allocates the statement
// handle.  Every failure shows its message and ends the program.
void ConnectDB();
// Releases the connection (disconnect, free handles); answers are ignored.
void DisconnectDB();
bool IsConnected();
// What a new session needs after a lost connection is made again (the login's audit row,
// clearing the report work rows of the new process number).  When a statement finds the
// connection gone (SQLSTATE class 08 or 57P01, or any failure after which the driver holds
// the connection dead, which then reads as 08S01) the query layer says so once and, as the
// user chooses, connects again and runs this set-up, or ends the program; the statement
// itself fails, and a Transaction it was part of commits nothing.  The box says what did not
// finish and to do it again: a save under way (a Transaction's statement, or a write) has not
// been saved, save again; an opening (a LoadWatch under way) has not been opened, open it again;
// a choice being loaded (ChoiceWatch) has not been loaded, make it again; an action that named
// itself (ActionWatch) saves nothing, do it again as it says; a read after the action's save
// has committed (reading the record again) says the save went through, open or choose it again
// to see it, no need to save again; any other read, with no save under way, did not finish, do
// it again.  Where the statement met was a write sent on
// its own, outside a Transaction, the server may have stored it, and the user is told to take
// it as not stored and to save again what the screen still shows.  So it is: the rest of the action that met
// the loss (a click or key the event loop runs) sends nothing either, until the program next
// waits for the user; its statements fail as on a lost connection already told (no message)
// and its Transaction scopes are broken.  (A loss met while a commit was under way is told by
// what the server stored instead, and the action goes on.)  The process number changes with
// the connection: read it with GetSpid when it is needed, never keep it.
void SetSessionSetup(std::function<void()> setup);
// Tells the server that the program still runs, so that its login may be taken over to a new
// connection after a lost one however long the user has made no call (the main window's
// timer, every two minutes): a light call that the server's guard notes.  Only while a login
// is set (SetSessionEndHandler) and nothing else is under way: never inside a save's
// transaction, during a reconnect or the question whether the login stands, in the rest of a
// stopped action or after the login has ended, and never while a box waits for the user
// (BoxUp): a call due then is made once, after the box has closed.  It shows nothing and changes no statement's
// result: a lost connection or a refusal it meets is left for the next statement of the user's.
void KeepLoginSeen();
// The end of a login while the program works: its user disabled, its login expired, or the
// login no longer known to the server.  While a handler is set (a login sets it), a statement
// that the server refuses with SQLSTATE 42501 makes the query layer ask the server whether the
// login still stands (SessionState); when it does not, the statement's refusal is not shown and
// EndSession is called with the answer.
void SetSessionEndHandler(std::function<void(const QString& answer)> handler);
// What the server says of this connection's login (sp_ox_chkSession): "" when it stands (or
// the question failed), "205" its user is disabled, "203" it has expired, "204" no user is
// logged in.  Asked quietly: the last statement's result and failure stay as they were.
QString SessionState();
// The login has ended: the handler, taken away so that it runs once, is called with the answer
// of SessionState, and from then on every statement fails at once (SQLSTATE 42501) without a
// message, until ClearSessionEnd (before the login screen shows again).
void EndSession(const QString& answer);
void ClearSessionEnd();
bool SessionEnded();
// Told when the query layer shows the failure of a statement or a lost connection (the main
// window then ends the hint of the save or delete under way); none is set by default.
void SetFailureShownHandler(std::function<void()> handler);
// Removes and adds the data source named by [Setup] DataSourceName as a user data source.
void CreateDSN();
void RemoveDSN();

// Runs a statement after closing the previous result and reads every row of its result.
// Returns false, after showing what the failure means (core/dberrors.h), when the server
// refused it or a value could not be read; gNumCols then keeps its previous value and no
// rows are left to read.
bool ExecSQL(const Statement& stmt);
// Same, but shows no message: for callers that translate the failure themselves.
bool ExecSQLQuiet(const Statement& stmt);
// Reads every remaining row; gData ends holding the last, gFound tells whether there was one.
void FetchRow();
// Reads the next row into gData; false (gData untouched) when none is left.
bool NextRow();
// Number of rows of the last result, and all of them (fillers and reports read them here).
int ResultRowCount();
const QVector<QStringList>& ResultRows();

// Shows Msg in a critical box "Unexpected ODBC Driver Function Failure" when rc is not 0.
void CheckRC(int rc, const QString& msg);
// Shows the driver's first diagnostic message of the last failed statement in a plain box
// (nothing for a lost connection, which has had its own message).
void ShowODBCError();

// The server's date in CONVERT style 100, 103 or 106; moves the application clock to the
// server's time (to the minute, seconds 0).  The workstation clock is never changed.
QString GetServerDate(int style);
// The connection's server process number.
qint32 GetSpid();
qint32 RetrieveSpid();
// Connections made so far: a new one after a lost connection counts.  What a connection
// stored under its process number went with it when it was lost.
int ConnectionGeneration();
// Whether the action under way met a lost connection and was stopped (see SetSessionSetup):
// true until the program next waits for the user.
bool ActionStopped();

// Watches the load of a screen (core/screenregistry.cpp): whether a statement of it failed on a
// lost connection, told or, in the rest of the action that met the loss, silently.  What such a
// load shows is not what is stored: the screen is an empty shell.  Statements of the actions of
// a modal screen that the load waits for are not the load's (it goes on after them, on the new
// connection).  Watches nest: a loss met by a screen that another one's load opens is met by both.
class LoadWatch {
public:
    LoadWatch();
    ~LoadWatch();
    bool lossMet() const;
    // Whether a load under way has met a lost connection.
    static bool anyLossMet();
    // Whether a screen or a record is being opened in this event loop (its modal screen not
    // shown yet).
    static bool openingUnderWay();
    // A modal screen is shown (core/platform.h): the loads of this event loop have opened what
    // they open.  Until then a lost connection that a load meets is told as an opening cut
    // short (nothing was saved, open it again), not as a save.
    static void modalShown();
    LoadWatch(const LoadWatch&) = delete;
    LoadWatch& operator=(const LoadWatch&) = delete;

private:
    int index_;
};

// A choice made in one of a screen's lists is being loaded (core/ui/choice.h runs the handlers
// of every choice inside one): a lost connection that it meets is told as a choice that did not
// load, to be made again once connected, and nothing of saving (unless what met it was a save:
// a Transaction's statement or a write sent on its own).  An opening under way (LoadWatch) is
// told as an opening.  Statements of a modal screen that the choice opens are not the choice's.
class ChoiceWatch {
public:
    ChoiceWatch();
    ~ChoiceWatch();
    ChoiceWatch(const ChoiceWatch&) = delete;
    ChoiceWatch& operator=(const ChoiceWatch&) = delete;

private:
    size_t index_;
};

// An action of the user that saves nothing (a Cancel that reads the screen's lists again, a
// button that reads before it opens another window) names itself while it runs: a lost
// connection met by its reads is told as that action cut short, to be done again as `again`
// says ("press Cancel again"), never as a save.  `doing` completes "lost while …" ("cancelling
// what was typed").  A save it runs (a Transaction, a write) is told as a save, an opening
// (LoadWatch) as an opening.  Statements of a modal screen that it opens are not its own.
class ActionWatch {
public:
    ActionWatch(const QString& doing, const QString& again);
    ~ActionWatch();
    ActionWatch(const ActionWatch&) = delete;
    ActionWatch& operator=(const ActionWatch&) = delete;

private:
    size_t index_;
};
// The reads of a Cancel: what was typed goes, nothing is saved.
class CancelWatch : public ActionWatch {
public:
    CancelWatch() : ActionWatch(QStringLiteral("cancelling what was typed"), QStringLiteral("press Cancel again")) {}
};

// The user's action under way is a save or a delete (the status bar says "Saving..." or
// "Deleting..."): a lost connection met by any of its statements, the reads before its
// transaction too, is told as a save that did not finish, to be saved again.  Until the
// program next waits for the user.
void NoteSaveUnderWay();

// Whether a Transaction scope has a database transaction open on the connection.
bool TransactionOpen();
// A box is about to wait for the user (ShowMessage and the query layer's own boxes call this
// before they show one): an open transaction is rolled back now, so that no other workstation
// waits on its locks while the box is up.  Its scopes are then broken: their statements fail
// and they commit nothing.  When `failureShown`, the box tells the failure that ends the save,
// and the rest of it fails without another message; otherwise the save's next statement or its
// commit tells that the save was stopped.
void RollBackBeforeBox(bool failureShown);

// Runs the statements of one save in a single transaction: rolls back unless committed.
// Scopes nest: an inner scope is a savepoint of the outer one.  When the connection is lost
// while the outermost scope commits, the user is told so and, once connected again, whether
// the server stored the save (by its transaction id, taken before the commit); commit()
// then answers true when it did.
class Transaction {
public:
    Transaction();
    ~Transaction();
    // False when the commit failed (already rolled back); its failure is shown unless
    // `showFailure` is false (a lost connection and its outcome are told all the same).
    bool commit(bool showFailure = true);
    void rollback();
    bool active() const { return active_; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    bool endBroken();
    bool active_ = false;
    bool broken_ = false;   // its transaction never began: its statements fail
    int depth_ = 0;
    int generation_ = 0;    // the connection it began on; a later one means it was lost
    int epoch_ = 0;         // the transactions rolled back before a box when it began
};

// Parses PostgreSQL's array text ({a,"b c",NULL}) into its elements; NULL becomes "".
QStringList ParsePgArray(const QString& text);
// The same over the UTF-8 bytes of one array text, in one pass; `trim` drops the blanks at
// both ends of each element.
QStringList ParsePgArrayUtf8(const char* bytes, qsizetype size, bool trim);

// Escapes a value for an ODBC connect string: {value} with every } doubled.
QString OdbcBraced(const QString& value);

// The ODBC handles, for the benchmark's raw reads and for test set-up only.
void* OdbcConnectionHandle();
