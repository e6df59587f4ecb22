#include "core/querylayer.h"
#include "core/querylayerseams.h"

#include "core/callrows.h"

#include "core/appinfo.h"
#include "core/config.h"
#include "core/dberrors.h"
#include "core/boxup.h"
#include "core/platform.h"
#include "core/scrambler.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

#include <sql.h>
#include <sqlext.h>
#include <odbcinst.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

Statement gSQL;
QString gLastState;
QString gLastError;
QString gFailedRow;

namespace {

SQLHENV hEnv = SQL_NULL_HENV;
SQLHDBC hDbc = SQL_NULL_HDBC;
SQLHSTMT hStmt = SQL_NULL_HSTMT;

QVector<QStringList> gRows;     // every row of the last result
int gRowPos = 0;                // next row NextRow hands out
int gTransactionDepth = 0;      // open Transaction scopes on the current connection

// Open Transaction scopes whose database transaction is gone (the connection was lost) or
// never began: every statement run inside them fails with gBrokenState / gBrokenError, so a
// save is never committed statement by statement.
int gBrokenDepth = 0;
QString gBrokenState;
QString gBrokenError;
int gGeneration = 0;            // connections made so far: a scope of an earlier one is broken
// Transactions rolled back before a box (RollBackBeforeBox): a scope of an earlier epoch is
// broken.  gBrokenTold: the user has been told why (the failure's box, or the stopped save's
// message once), so the broken scopes' statements fail without another message.
int gScopeEpoch = 0;
bool gBrokenTold = false;
bool gStoppedTold = false;      // the last statement failed in a stopped save, already told
const QString kSaveStopped = QStringLiteral(
    "The save was stopped while a message was shown, so that no other workstation waits for it: nothing of it "
    "was saved. Please save again.");

bool gLossReported = false;     // the last statement failed on a lost connection, already told
// The rest of an action that met a lost connection sends nothing (core/querylayer.h,
// SetSessionSetup): set once connected again, until the program next waits for the user or
// the event loop it was met in has ended.
bool gActionStopped = false;
int gStoppedLoopLevel = 0;
bool gQuietCall = false;        // KeepLoginSeen's call: a failure is left for the next statement
bool gReconnecting = false;     // statements of the session set-up after a reconnect
std::function<void()> gSessionSetup;
bool gCommitSent = false;       // a commit is under way: its answer may be lost, not the save

// The login's end (core/querylayer.h, SetSessionEndHandler).
std::function<void(const QString&)> gSessionEndHandler;
bool gSessionEnded = false;     // statements fail at once until ClearSessionEnd
bool gSessionEndTold = false;   // the last statement failed because the login has ended, already told
bool gCheckingSession = false;  // the question whether the login stands is under way
std::function<void()> gFailureShownHandler;

constexpr SQLLEN kChunkBytes = 50000;
const QString kLostDuringSave = QStringLiteral("The connection to the database server was lost during this save.");
// A save the server may or may not have stored: the screen still shows what was typed (a failed
// save keeps it, and an edit screen left keeps it as not stored), so the user takes it as not
// stored and saves again, never "checks" a record that shows the typing as if it were stored.
const QString kSaveAgain = QStringLiteral(
    "Take it as not stored: what you typed is still on the screen, and saving it again makes sure it is stored.");

const SQLWCHAR* w(const std::u16string& s) { return reinterpret_cast<const SQLWCHAR*>(s.c_str()); }

void showPlain(const QString& text, const QString& title, BoxIcon icon = BoxIcon::None)
{
    if (gFailureShownHandler)
        gFailureShownHandler();   // a failure shown ends the save or delete under way
    RollBackBeforeBox(true);
    BoxRequest box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    platform().showBox(box);
}

[[noreturn]] void fail(const QString& text, const QString& title, BoxIcon icon)
{
    BoxRequest box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    platform().showBox(box);
    platform().endProgram(1);
}

// `inSave`: met while a transaction began or ended (a save under way, whatever statement ran last).
void connectionLost(bool loneWriteSent = false, bool inSave = false);
void checkSession();

// Reads the first diagnostic record of a handle into gLastState / gLastError.
void readDiag(SQLSMALLINT type, SQLHANDLE h)
{
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR msg[1024] = {};
    SQLSMALLINT len = 0;
    const SQLRETURN rc = SQLGetDiagRecW(type, h, 1, state, &native, msg, 1023, &len);
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
        gLastState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
        QString m = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg), qMin<int>(len, 1023));
        // The driver wraps the server's text: "ERROR: text;\nError while executing the query".
        static const QRegularExpression wrap(QStringLiteral("^ERROR:\\s*"));
        m.remove(wrap);
        const int tail = m.indexOf(QStringLiteral(";\nError while executing the query"));
        if (tail >= 0)
            m.truncate(tail);
        // A detail or hint line with nothing after its label says nothing.
        static const QRegularExpression emptyLine(QStringLiteral("\\n(DETAIL|HINT):[ \\t]*(?=\\n|$)"));
        m.remove(emptyLine);
        gLastError = m.trimmed();
    } else {
        gLastState = QStringLiteral("HY000");
        gLastError = QStringLiteral("The database driver gave no message.");
    }
    // The driver reports some failures of a connection that is gone under a state of their own
    // (HY000 "internal SAVEPOINT failed", for one): the connection's state decides.
    if (hStmt != SQL_NULL_HSTMT && !IsConnectionLost(gLastState)) {
        SQLUINTEGER dead = SQL_CD_FALSE;
        if (SQL_SUCCEEDED(SQLGetConnectAttr(hDbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
            gLastState = QStringLiteral("08S01");
    }
}

// Reads the rest of one column whole, as UTF-8 bytes in chunks of the 50,000-byte buffer,
// appended to `out`.  Returns false on a read error (the statement then fails: no value is
// ever left half read).
bool readColumnBytes(SQLUSMALLINT col, QByteArray& out, bool& isNull)
{
    static char buf[kChunkBytes];
    out.clear();
    isNull = false;
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(hStmt, col, SQL_C_CHAR, buf, kChunkBytes, &ind);
        if (rc == SQL_NO_DATA)
            return true;
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            return false;
        if (ind == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        const SQLLEN maxBytes = kChunkBytes - 1;   // the driver ends each chunk with a NUL
        const SQLLEN bytes = (ind == SQL_NO_TOTAL || ind > maxBytes) ? maxBytes : ind;
        out.append(buf, bytes);
        if (rc == SQL_SUCCESS)
            return true;
    }
}

// The rows of a result are fetched in blocks into bound buffers: each column of each row has
// a slot of `width` bytes (UTF-8, as the driver hands SQL_C_CHAR data), and a value that does
// not fit its slot is read again whole with SQLGetData.  One block stays below 1 MB.
struct FetchBlock {
    static constexpr SQLULEN kPlainWidth = 256;     // most list values are short texts
    static constexpr SQLULEN kArrayWidth = 2048;    // one text[] row holds a whole list row
    static constexpr SQLULEN kMaxBytes = 1 << 20;
    static constexpr SQLULEN kMaxRows = 1000;

    SQLULEN width = 0;
    SQLULEN rows = 0;
    std::vector<char> data;
    std::vector<SQLLEN> ind;
    SQLULEN fetched = 0;

    bool bind(SQLSMALLINT ncols, bool arrays)
    {
        width = arrays ? kArrayWidth : kPlainWidth;
        rows = qBound<SQLULEN>(1, kMaxBytes / (width * SQLULEN(ncols)), kMaxRows);
        data.resize(size_t(width * rows * SQLULEN(ncols)));
        ind.resize(size_t(rows * SQLULEN(ncols)));
        fetched = 0;
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_ROW_BIND_TYPE,
                                          reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0))
            || !SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0))
            || !SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)))
            return false;
        for (SQLSMALLINT c = 0; c < ncols; ++c) {
            if (!SQL_SUCCEEDED(SQLBindCol(hStmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, slot(c, 0), SQLLEN(width),
                                          &ind[size_t(c) * rows])))
                return false;
        }
        return true;
    }
    // Back to one row at a time with nothing bound, as every statement starts.
    void unbind()
    {
        SQLFreeStmt(hStmt, SQL_UNBIND);
        SQLSetStmtAttr(hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
        SQLSetStmtAttr(hStmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }
    char* slot(SQLSMALLINT col, SQLULEN row) { return data.data() + (size_t(col) * rows + row) * width; }
    SQLLEN length(SQLSMALLINT col, SQLULEN row) const { return ind[size_t(col) * rows + row]; }
    // Whether the value had to be cut to fit its slot (the driver keeps room for a NUL).
    bool cut(SQLLEN len) const { return len == SQL_NO_TOTAL || len >= SQLLEN(width); }
};

// A text of UTF-8 bytes, trimmed of blanks at both ends unless `keepBlanks`.
inline QString textOf(const char* p, qsizetype n, bool keepBlanks)
{
    if (!keepBlanks) {
        while (n > 0 && *p == ' ') {
            ++p;
            --n;
        }
        while (n > 0 && p[n - 1] == ' ')
            --n;
    }
    return n == 0 ? QString() : QString::fromUtf8(p, n);
}

QString columnTypeName(SQLUSMALLINT col)
{
    SQLWCHAR name[64] = {};
    SQLSMALLINT len = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(hStmt, col, SQL_DESC_TYPE_NAME, name, sizeof(name), &len, nullptr)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name)).toLower();
}

// The server names the failed row of an ExecRows statement as "row N: message"; the message
// then names it as the caller does.  A row the caller named blank is not one of the user's
// (the opening or closing call of a save): its message stands as the server gave it.
void nameFailedRow(const QStringList& rowNames)
{
    static const QRegularExpression numbered(QStringLiteral("^row (\\d+): "));
    const QRegularExpressionMatch m = numbered.match(gLastError);
    if (!m.hasMatch())
        return;
    const int row = m.captured(1).toInt();
    gFailedRow = row >= 1 && row <= rowNames.size() ? rowNames[row - 1] : QStringLiteral("Row %1").arg(row);
    gLastError = (gFailedRow.isEmpty() ? QString() : gFailedRow + QStringLiteral(": ")) + gLastError.mid(m.capturedLength());
}

// Where a text holds what the driver would change on its way to the server, or -1: a NUL
// (the driver's C string ends there, so the rest is lost) or half of a UTF-16 pair (the driver
// merges it with its neighbour into another character).  Such a text is refused, never sent.
qsizetype unstorableAt(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0 || QChar::isLowSurrogate(c))
            return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == n || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return i;
            ++i;
        }
    }
    return -1;
}

// The refusal of such a text: SQLSTATE 22021 (a character the database cannot hold), and the
// text around the character, which is shown as its code, so the user finds the field.
void refuseText(const QString& text, qsizetype at, const QString& rowPrefix)
{
    constexpr qsizetype kAround = 20;
    qsizetype from = qMax<qsizetype>(0, at - kAround), to = qMin(text.size(), at + 1 + kAround);
    if (from > 0 && text[from].isLowSurrogate())   // a pair is shown whole
        --from;
    if (to < text.size() && text[to].isLowSurrogate())
        ++to;
    auto part = [&](qsizetype b, qsizetype e) {
        QString s;
        for (qsizetype i = qMax<qsizetype>(0, b); i < qMin(e, text.size()); ++i) {
            const char16_t c = text[i].unicode();
            s += c == 0 || QChar::isSurrogate(c)
                     ? QStringLiteral("[U+%1]").arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'))
                     : QString(text[i]);
        }
        return s;
    };
    const QString shown = (from > 0 ? QStringLiteral("\u2026") : QString()) + part(from, to)
                          + (to < text.size() ? QStringLiteral("\u2026") : QString());
    gLastState = QStringLiteral("22021");
    gLastError = rowPrefix + QStringLiteral("The text \"%1\" holds character %2 at position %3, which cannot be stored.")
                                 .arg(shown, part(at, at + 1)).arg(at + 1);
}

// The names of the rows of the ExecRows statement about to run (null for any other).
const QStringList* gRowNamesOfRun = nullptr;

std::function<void()> gStatementHook;
bool gInStatementHook = false;
std::function<void(const Statement&, bool)> gStatementSentHook;

const QString kActionStopped = QStringLiteral(
    "The connection to the database server was lost during this action: the rest of it was not done.");

int eventLoopLevel() { return QThread::currentThread()->loopLevel(); }

// The loads under way (LoadWatch), innermost last: the event loop level each runs in, whether
// a statement of it failed on a lost connection, and whether it is still opening its screen
// (until a modal screen it opens is shown).
struct WatchedLoad {
    int loopLevel;
    bool lossMet;
    bool opening;
};
std::vector<WatchedLoad> gLoads;
// The choices being loaded (ChoiceWatch): the event loop level each runs in.
std::vector<int> gChoices;
// The actions under way that named themselves (ActionWatch): the event loop level each runs
// in, what it was doing and what to do again.
struct NamedAction {
    int loopLevel;
    QString doing;
    QString again;
};
std::vector<NamedAction> gNamedActions;
// The user's action under way said that it saves (NoteSaveUnderWay): the event loop level it
// runs in, until the program next waits for the user.
int gSaveActionLevel = -1;
// The user's action under way has committed a save (a Transaction's commit went through): the
// event loop level it runs in, until the program next waits for the user.  A loss met by what
// it reads afterwards cut no save.
int gCommittedActionLevel = -1;

// Forgets, when the program next waits for the user, what the action under way said of itself.
void watchActionEnd()
{
    static bool watching = false;
    if (!watching) {
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] {
                gSaveActionLevel = -1;
                gCommittedActionLevel = -1;
            });
            watching = true;
        }
    }
}

// A statement failed on a lost connection: the loads running in this event loop met it (not
// one waiting for a modal screen whose action met it).
void noteLoss()
{
    const int level = eventLoopLevel();
    for (WatchedLoad& load : gLoads) {
        if (load.loopLevel == level)
            load.lossMet = true;
    }
}

// Whether the statement under way is part of opening a screen or a record: a load runs in
// this event loop and has not shown its modal screen yet.
bool openingUnderWay()
{
    const int level = eventLoopLevel();
    for (const WatchedLoad& load : gLoads) {
        if (load.loopLevel == level && load.opening)
            return true;
    }
    return false;
}

// Whether the statement under way is part of loading a choice made in a list.
bool choiceUnderWay()
{
    const int level = eventLoopLevel();
    return std::find(gChoices.begin(), gChoices.end(), level) != gChoices.end();
}

// The innermost action under way in this event loop that named itself, or null.
const NamedAction* namedActionUnderWay()
{
    const int level = eventLoopLevel();
    for (auto it = gNamedActions.rbegin(); it != gNamedActions.rend(); ++it) {
        if (it->loopLevel == level)
            return &*it;
    }
    return nullptr;
}

// Whether the action under way said that it saves.
bool saveActionUnderWay() { return gSaveActionLevel >= 0 && gSaveActionLevel == eventLoopLevel(); }
bool committedThisAction() { return gCommittedActionLevel >= 0 && gCommittedActionLevel == eventLoopLevel(); }

// Whether the action under way met a lost connection: true until the program waits for the
// user again (any event loop about to wait, a box's or a screen's too) or the event loop in
// which it was met has ended.
bool actionStopped()
{
    if (gActionStopped && eventLoopLevel() < gStoppedLoopLevel)
        gActionStopped = false;
    return gActionStopped;
}

// After a lost connection was told and the connection made again: the rest of the action that
// met it sends nothing, so that the box's words ("nothing of it was saved, do it again") hold
// whatever its statements were.  Only an action the event loop runs (a click, a key) is
// stopped; outside any loop (the program's start) the next statement runs on the new connection.
void stopAction()
{
    const int level = eventLoopLevel();
    if (level == 0)
        return;
    static bool watching = false;
    if (!watching) {
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] { gActionStopped = false; });
            watching = true;
        }
    }
    if (!watching)
        return;
    gActionStopped = true;
    gStoppedLoopLevel = level;
}

// Whether a statement may store something of the user's: any but the reads, which are the
// functions that select, check, get or feed a report (sp_.._sel…, _chk…, _get…, _rpt…,
// kv_rpt_…), the writes of a print's work rows (…RptTempID, which go with the connection) and
// the fixed texts that begin with SELECT.
bool mayWrite(const Statement& st)
{
    static const QRegularExpression read(QStringLiteral("^((sp|kv)_[a-z0-9]+_(sel|chk|get|rpt)|kv_rpt_)|rpttemp"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("^\\s*select\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!st.name.isEmpty())
        return !read.match(st.name).hasMatch();
    return !select.match(st.text).hasMatch();
}

bool run(const Statement& st, bool quiet)
{
    // Taken before the hook, whose own statements are not this one.
    const QStringList* rowNames = std::exchange(gRowNamesOfRun, nullptr);
    if (gStatementHook && !gInStatementHook) {
        gInStatementHook = true;
        gStatementHook();
        gInStatementHook = false;
    }
    gSQL = st;
    gLastState.clear();
    gLastError.clear();
    gFailedRow.clear();
    gRows.clear();
    gRowPos = 0;
    gLossReported = false;
    gSessionEndTold = false;
    gStoppedTold = false;
    BusyScope busy;

    // A failed statement found nothing: what an earlier one found is not left for its caller.
    auto refuse = [&](void) {
        if (IsConnectionLost(gLastState))
            noteLoss();
        gRows.clear();
        gFound = false;
        gData.clear(qMax(gNumCols, 0));
        if (!quiet)
            ShowFailure();
        return false;
    };
    // Whether the statement has gone to the server: a lone write's answer lost may leave it stored.
    bool sent = false;
    // A driver call failed: its diagnostic, the lost connection handled, then the refusal.
    auto failed = [&](void) {
        readDiag(SQL_HANDLE_STMT, hStmt);
        if (IsConnectionLost(gLastState) && !gReconnecting && !gQuietCall) {
            connectionLost(sent && gTransactionDepth == 0 && gBrokenDepth == 0 && mayWrite(st));
        } else {
            if (rowNames)
                nameFailedRow(*rowNames);
            if (gLastState == QLatin1String("42501") && !gReconnecting && !gQuietCall)
                checkSession();
        }
        return refuse();
    };

    if (gSessionEnded && !gReconnecting) {
        gLastState = QStringLiteral("42501");
        gLastError = QStringLiteral("The login has ended.");
        gSessionEndTold = true;
        return refuse();
    }

    if (actionStopped() && !gReconnecting && !gInStatementHook) {
        gLastState = QStringLiteral("08003");
        gLastError = kActionStopped;
        gLossReported = true;
        return refuse();
    }

    if (hStmt == SQL_NULL_HSTMT) {
        gLastState = QStringLiteral("08003");
        gLastError = QStringLiteral("The program is not connected to the database.");
        return refuse();
    }
    // The statements of the session's set-up and of the statement hook are not the save's.
    if (gBrokenDepth > 0 && !gReconnecting && !gInStatementHook) {
        gLastState = gBrokenState;
        gLastError = gBrokenError;
        gLossReported = IsConnectionLost(gBrokenState);
        gStoppedTold = gBrokenTold;
        return refuse();
    }
    if (st.text.isEmpty()) {
        gLastState = QStringLiteral("42602");
        gLastError = QStringLiteral("\"%1\" is not a function name.").arg(st.name);
        return refuse();
    }

    SQLRETURN rc = SQLFreeStmt(hStmt, SQL_CLOSE);
    if (rc != SQL_SUCCESS)
        CheckRC(rc, QStringLiteral("FreeStmt Failed"));
    SQLFreeStmt(hStmt, SQL_RESET_PARAMS);

    if (st.args.size() > 65535) {   // the most a statement can carry, and a parameter number can count
        gLastState = QStringLiteral("54023");
        gLastError = QStringLiteral("A statement can take at most 65,535 arguments.");
        return refuse();
    }
    for (const QString& a : st.args)
        if (const qsizetype at = unstorableAt(a); at >= 0) {
            refuseText(a, at, QString());
            return refuse();
        }
    std::vector<std::u16string> values;
    values.reserve(st.args.size());
    std::vector<SQLLEN> lengths(st.args.size());
    for (int i = 0; i < st.args.size(); ++i) {
        values.push_back(st.args[i].toStdU16String());
        lengths[i] = SQLLEN(values.back().size() * sizeof(SQLWCHAR));
        const SQLULEN size = qMax<SQLULEN>(1, values.back().size());
        rc = SQLBindParameter(hStmt, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                              size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size, 0,
                              const_cast<char16_t*>(values.back().data()), lengths[i], &lengths[i]);
        if (!SQL_SUCCEEDED(rc))
            return failed();   // never run with an argument missing
    }

    const std::u16string text = st.text.toStdU16String();
    sent = true;
    if (gStatementSentHook && !gInStatementHook && !gReconnecting)
        gStatementSentHook(st, mayWrite(st));
    rc = SQLExecDirectW(hStmt, const_cast<SQLWCHAR*>(w(text)), SQL_NTS);
    gLastRC = rc;
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        return failed();
    if (rc == SQL_NO_DATA) {           // a write that touched no row
        gNumCols = 0;
        return true;
    }

    SQLSMALLINT ncols = 0;
    rc = SQLNumResultCols(hStmt, &ncols);
    if (!SQL_SUCCEEDED(rc))
        return failed();
    if (ncols == 0) {
        gNumCols = 0;
        return true;
    }

    bool arrays = false;
    if (ncols == 1) {
        const QString type = columnTypeName(1);
        if (type == QLatin1String("void")) {
            SQLFreeStmt(hStmt, SQL_CLOSE);
            gNumCols = 0;
            return true;
        }
        // The driver names array columns "unknown", like citext and other types it does not
        // know, so only the statement tells: a function call answers text[] rows.
        arrays = st.arrayRows;
    }

    int width = arrays ? 0 : ncols;
    SQLLEN count = 0;
    if (SQL_SUCCEEDED(SQLRowCount(hStmt, &count)) && count > 0 && count < (1 << 24))
        gRows.reserve(int(count));

    static FetchBlock block;
    if (!block.bind(ncols, arrays)) {
        readDiag(SQL_HANDLE_STMT, hStmt);
        block.unbind();
        return refuse();
    }
    QByteArray whole;
    bool isNull = false;
    // A value longer than its slot: the row is made current and the column read whole.
    auto readWhole = [&](SQLULEN r, SQLSMALLINT c) {
        return SQL_SUCCEEDED(SQLSetPos(hStmt, SQLSETPOSIROW(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))
            && readColumnBytes(SQLUSMALLINT(c + 1), whole, isNull);
    };
    for (;;) {
        rc = SQLFetch(hStmt);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc)) {
            block.unbind();
            return failed();
        }
        for (SQLULEN r = 0; r < block.fetched; ++r) {
            QStringList row;
            if (arrays) {
                const SQLLEN len = block.length(0, r);
                if (len != SQL_NULL_DATA) {
                    if (block.cut(len)) {
                        if (!readWhole(r, 0)) {
                            block.unbind();
                            return failed();
                        }
                        if (!isNull)
                            row = ParsePgArrayUtf8(whole.constData(), whole.size(), !st.keepBlanks);
                    } else {
                        row = ParsePgArrayUtf8(block.slot(0, r), len, !st.keepBlanks);
                    }
                }
                width = qMax(width, int(row.size()));
            } else {
                row.reserve(ncols);
                for (SQLSMALLINT c = 0; c < ncols; ++c) {
                    const SQLLEN len = block.length(c, r);
                    if (len == SQL_NULL_DATA) {
                        row.append(QString());
                    } else if (block.cut(len)) {
                        if (!readWhole(r, c)) {
                            block.unbind();
                            return failed();
                        }
                        row.append(isNull ? QString() : textOf(whole.constData(), whole.size(), st.keepBlanks));
                    } else {
                        row.append(textOf(block.slot(c, r), len, st.keepBlanks));
                    }
                }
            }
            gRows.append(std::move(row));
        }
    }
    block.unbind();
    SQLFreeStmt(hStmt, SQL_CLOSE);
    if (arrays)
        for (QStringList& row : gRows)
            while (row.size() < width)
                row.append(QString());
    gNumCols = width;
    return true;
}

// Runs a statement of the query layer's own between a caller's statements, quietly: the first
// column of its first row ("" when it failed or answered nothing).  The caller's statement,
// rows and failure are left as they were, except that a lost connection stays told.
QString sideQuery(const Statement& st)
{
    const Statement sql = gSQL;
    const QString state = gLastState, error = gLastError, failedRow = gFailedRow;
    const QVector<QStringList> rows = gRows;
    const int pos = gRowPos, cols = gNumCols, rc = gLastRC;
    const RowData data = gData;
    const bool found = gFound, lossTold = gLossReported, endTold = gSessionEndTold;
    QString answer;
    if (run(st, true) && !gRows.isEmpty() && !gRows[0].isEmpty())
        answer = gRows[0][0];
    const bool lost = gLossReported;
    gSQL = sql;
    gLastState = state;
    gLastError = error;
    gFailedRow = failedRow;
    gRows = rows;
    gRowPos = pos;
    gNumCols = cols;
    gLastRC = rc;
    gData = data;
    gFound = found;
    gLossReported = lossTold || lost;
    gSessionEndTold = endTold;
    return answer;
}

// A call was refused (42501): when the server says the login no longer stands, the login ends
// here and the refusal has had its message.
void checkSession()
{
    if (!gSessionEndHandler || gCheckingSession || gSessionEnded)
        return;
    gCheckingSession = true;
    const QString answer = SessionState();
    gCheckingSession = false;
    if (answer.isEmpty())
        return;
    const Statement sql = gSQL;
    const QString state = gLastState, error = gLastError, failedRow = gFailedRow;
    EndSession(answer);
    gSQL = sql;
    gLastState = state;
    gLastError = error;
    gFailedRow = failedRow;
    gSessionEndTold = true;
}

} // namespace

QString SessionState() { return sideQuery(Proc(QStringLiteral("sp_ox_chkSession"))); }

void SetSessionEndHandler(std::function<void(const QString&)> handler)
{
    gSessionEndHandler = std::move(handler);
}

void SetFailureShownHandler(std::function<void()> handler) { gFailureShownHandler = std::move(handler); }

void EndSession(const QString& answer)
{
    if (gSessionEnded)
        return;
    // Taken away first: the handler's own statements (its message) find no handler to call.
    const auto handler = std::exchange(gSessionEndHandler, {});
    if (handler)
        handler(answer);
    gSessionEnded = true;
}

void ClearSessionEnd() { gSessionEnded = false; }

bool SessionEnded() { return gSessionEnded; }

QString Statement::describe() const
{
    if (secret)
        return name.isEmpty() ? QStringLiteral("(statement)") : name + QStringLiteral("(…)");
    QStringList quoted;
    for (const QString& a : args)
        quoted << u'"' + a + u'"';
    return (name.isEmpty() ? text : name) + u'(' + quoted.join(u',') + u')';
}

Statement Proc(const QString& name, const QStringList& args)
{
    // Function names are fixed identifiers; any other text never reaches the server (the
    // statement is left without a text, and running it fails).
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    Statement s;
    if (valid.match(name).hasMatch()) {
        QStringList marks;
        for (int i = 0; i < args.size(); ++i)
            marks << QStringLiteral("?");
        s.text = QStringLiteral("SELECT * FROM ") + name + u'(' + marks.join(u',') + u')';
    }
    s.args = args;
    s.name = name;
    s.arrayRows = true;
    return s;
}

Statement SqlArrays(const QString& text, const QStringList& args)
{
    Statement s = Sql(text, args);
    s.arrayRows = true;
    return s;
}

Statement ProcColumns(const QString& name, const QStringList& args)
{
    Statement s = Proc(name, args);
    s.arrayRows = false;
    return s;
}

Statement Sql(const QString& text, const QStringList& args)
{
    Statement s;
    s.text = text;
    s.args = args;
    return s;
}

QString OdbcBraced(const QString& value)
{
    QString v = value;
    v.replace(u'}', QStringLiteral("}}"));
    return u'{' + v + u'}';
}

void RemoveDSN()
{
    const QString dsn = ReadSetup(QStringLiteral("Setup"), QStringLiteral("DataSourceName"), true);
    SQLSetConfigMode(ODBC_USER_DSN);
    const QByteArray name = dsn.toUtf8();
    if (!SQLRemoveDSNFromIni(name.constData()))
        showPlain(QStringLiteral("Failed to delete ODBC DSN - ") + dsn, ProgramTitle());
}

namespace {

QString driverLibrary()
{
    const QString configured = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Driver"), false);
    if (!configured.isEmpty())
        return configured;
    for (const char* p : {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
                          "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so",
                          "/usr/lib/odbc/psqlodbcw.so", "/usr/lib64/psqlodbcw.so",
                          "/usr/local/lib/psqlodbcw.so"}) {
        if (QFileInfo::exists(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    }
    return QStringLiteral("psqlodbcw.so");
}

} // namespace

void CreateDSN()
{
    RequireSetupFile();
    const QString database = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Database"), true);
    const QString dsn = ReadSetup(QStringLiteral("Setup"), QStringLiteral("DataSourceName"), true);
    const QString description = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Description"), true);
    const QString server = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Server"), true);

    // The data source's attributes, under the PostgreSQL driver's names where they differ.
    QList<QPair<QString, QString>> attrs = {
        {QStringLiteral("Driver"), driverLibrary()},
        {QStringLiteral("Database"), database},
        {QStringLiteral("Description"), description},
        {QStringLiteral("Servername"), server},
    };
    const QString port = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Port"), false);
    if (!port.isEmpty())
        attrs.append({QStringLiteral("Port"), port});
    const QString ssl = ReadSetup(QStringLiteral("Setup"), QStringLiteral("SSLMode"), false);
    if (!ssl.isEmpty())
        attrs.append({QStringLiteral("SSLmode"), ssl});
    for (const char* key : {"OemToAnsi", "QuotedId", "UseProcForPrepare", "AnsiNPW"}) {
        const QString v = ReadSetup(QStringLiteral("Setup"), QString::fromLatin1(key), false);
        if (!v.isEmpty())
            attrs.append({QString::fromLatin1(key), v});
    }

    RemoveDSN();

    SQLSetConfigMode(ODBC_USER_DSN);
    const QByteArray name = dsn.toUtf8();
    bool ok = true;
    for (const auto& [k, v] : attrs) {
        ok = ok && SQLWritePrivateProfileString(name.constData(), k.toUtf8().constData(),
                                                v.toUtf8().constData(), "odbc.ini");
    }
    if (!ok) {
        BoxRequest box;
        box.text = QStringLiteral("Fail to configure ODBC DSN");
        box.title = gAppName;
        box.icon = BoxIcon::Exclamation;
        platform().showBox(box);
    }
}

namespace {

// A whole number of seconds from [Setup] `key`, `fallback` when the key is absent.
int secondsSetting(const char* key, int fallback)
{
    const QString v = ReadSetup(QStringLiteral("Setup"), QString::fromLatin1(key), false);
    if (v.isEmpty())
        return fallback;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < 0 || n > 86400)
        fail(QStringLiteral("[Setup] %1 in %2 must be a whole number of seconds.").arg(QLatin1String(key), SetupFilePath()),
             gAppName, BoxIcon::Exclamation);
    return n;
}

// The connect string from setup.ini: the login unscrambled, the application's name, the
// connect time-out and the TCP keepalives that notice a server gone silent.  A missing or
// unsafe value shows its message and ends the program.
QString connectString()
{
    RequireSetupFile();
    const QString dsn = ReadSetup(QStringLiteral("Setup"), QStringLiteral("DataSourceName"), true);
    const QString scrambledUser = ReadSetup(QStringLiteral("Setup"), QStringLiteral("UserId"), true);
    const QString database = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Database"), true);
    const QString scrambledPassword = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Password"), false);
    const int connectTimeout = secondsSetting("ConnectTimeout", 10);
    const int idle = secondsSetting("KeepAliveIdle", 30);
    const int interval = secondsSetting("KeepAliveInterval", 10);
    const int count = secondsSetting("KeepAliveCount", 3);

    QString keyError;
    const auto key = ReadConfigKey(&keyError);
    if (!key)
        fail(keyError, gAppName, BoxIcon::Exclamation);
    const QString user = DecryptString(scrambledUser, *key).trimmed();
    const QString password = DecryptString(scrambledPassword, *key).trimmed();

    // The driver reads the password braced ("}" doubled); the other values it takes as they
    // stand, so a value that could end its attribute or start another is refused.
    for (const QString& v : {dsn, user, database}) {
        if (v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.contains(u'='))
            fail(QStringLiteral("The data source, user or database named in ") + SetupFilePath()
                     + QStringLiteral(" holds a character that a connection cannot carry (; = { })."),
                 gAppName, BoxIcon::Exclamation);
    }
    QString appName = gAppName;
    appName.remove(u'}').remove(u'{').remove(u'\'').remove(u'\\').remove(u';');
    // A connection whose server stops answering fails after the keepalives (and unanswered
    // data after as long) instead of holding the window for good.  A lock another connection
    // holds is waited for five seconds at most, as inside every function, also by what runs
    // outside them: a deferred key's check at the commit (55P03, "903").
    const QString options = QStringLiteral("application_name='%1' connect_timeout=%2 keepalives=1"
                                           " keepalives_idle=%3 keepalives_interval=%4 keepalives_count=%5"
                                           " tcp_user_timeout=%6 options='-c lock_timeout=5s'")
                                .arg(appName).arg(connectTimeout).arg(idle).arg(interval).arg(count)
                                .arg((qint64(idle) + qint64(interval) * count) * 1000);
    return QStringLiteral("DSN=") + dsn.trimmed()
        + QStringLiteral(";UID=") + user
        + QStringLiteral(";PWD=") + OdbcBraced(password)
        + QStringLiteral(";Database=") + database
        // Values go to the server bound, apart from the statement's text, so a typed password
        // or a login's token never shows in the server's view of what a connection runs.
        + QStringLiteral(";UseServerSidePrepare=1")
        + QStringLiteral(";pqopt={") + options + u'}';
}

// Connects hDbc; false, with the driver's diagnostic in gLastState / gLastError, on failure.
bool driverConnect(const QString& connect)
{
    const std::u16string in = connect.toStdU16String();
    SQLWCHAR out[1024] = {};
    SQLSMALLINT outLen = 0;
    const SQLRETURN rc = SQLDriverConnectW(hDbc, nullptr, const_cast<SQLWCHAR*>(w(in)), SQL_NTS,
                                           out, 1023, &outLen, SQL_DRIVER_NOPROMPT);
    // The completed connect string holds the password in clear: it is dropped at once.
    std::fill(std::begin(out), std::end(out), SQLWCHAR(0));
    if (!SQL_SUCCEEDED(rc))
        readDiag(SQL_HANDLE_DBC, hDbc);
    return SQL_SUCCEEDED(rc);
}

// Frees every handle; answers are ignored.  Every open scope's transaction goes with them.
void releaseHandles()
{
    if (hStmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    if (hDbc != SQL_NULL_HDBC) {
        SQLDisconnect(hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
    }
    if (hEnv != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
    hStmt = SQL_NULL_HSTMT;
    hDbc = SQL_NULL_HDBC;
    hEnv = SQL_NULL_HENV;
    gRows.clear();
    gRowPos = 0;
    ++gGeneration;
}

// Connects again after a loss and runs the session's set-up; false, with the reason in
// gLastError, when the server cannot be reached.
bool reconnect()
{
    releaseHandles();
    const QString connect = connectString();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv))
        || !SQL_SUCCEEDED(SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))
        || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc))) {
        gLastError = QStringLiteral("The ODBC driver manager cannot allocate a connection.");
        releaseHandles();
        return false;
    }
    if (!driverConnect(connect)) {
        releaseHandles();
        return false;
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &hStmt))) {
        readDiag(SQL_HANDLE_DBC, hDbc);
        releaseHandles();
        return false;
    }
    if (gSessionSetup) {
        gReconnecting = true;
        gSessionSetup();
        gReconnecting = false;
    }
    return true;
}

bool askAgain(const QString& text)
{
    BoxRequest box;
    box.text = text;
    box.title = gAppName;
    box.buttons = BoxButtons::YesNo;
    box.icon = BoxIcon::Exclamation;
    return platform().showBox(box) == AnswerYes;
}

// The connection is gone (SQLSTATE class 08 or 57P01): one message, then a new connection
// with the session's set-up, or the end of the program, as the user chooses.  The failed
// statement's state, text and gSQL are kept for the caller; every open Transaction scope is
// broken, so the rest of an interrupted save fails instead of committing piece by piece.
void connectionLost(bool loneWriteSent, bool inSave)
{
    noteLoss();
    const Statement failedStatement = gSQL;
    const QString state = gLastState;
    const QString error = gLastError;
    // The save or delete under way has ended: the status bar no longer says it goes on.
    if (gFailureShownHandler)
        gFailureShownHandler();
    gBrokenDepth += gTransactionDepth;
    gTransactionDepth = 0;
    if (gBrokenDepth > 0) {
        gBrokenState = QStringLiteral("08003");
        gBrokenError = kLostDuringSave;
        gBrokenTold = true;
    }
    releaseHandles();
    // A write sent on its own is stored as it runs: its answer lost, the server may have stored
    // it, and nobody can ask what became of it.  An opening cut short saved nothing: the box
    // says what did not finish, not that a save did.
    // Besides: an opening, an action that named itself (its reads; a choice it makes from code
    // is part of it), a choice, and else a save (a transaction, a write, an action that said it
    // saves) or reads with no save under way.  An action that saves nothing is never told to
    // save again.
    const bool inTransaction = inSave || gBrokenDepth > 0;
    const bool opening = !gCommitSent && !loneWriteSent && !inTransaction && openingUnderWay();
    const NamedAction* named = gCommitSent || loneWriteSent || inTransaction || opening || mayWrite(failedStatement)
                                   ? nullptr
                                   : namedActionUnderWay();
    const bool choosing = !gCommitSent && !loneWriteSent && !inTransaction && !opening && !named && choiceUnderWay();
    const bool saving = inTransaction || mayWrite(failedStatement) || saveActionUnderWay();
    // What the action reads after its save was stored: the save went through.
    const bool afterSave = !gCommitSent && !loneWriteSent && !inTransaction && !mayWrite(failedStatement)
                           && committedThisAction();
    QString text = gCommitSent
        ? QStringLiteral("The connection to the database server has been lost while a save was being "
                         "committed.\n\nConnect again and find out whether it was saved? (No ends the program.)")
        : afterSave
        ? QStringLiteral("The connection to the database server has been lost after the last action had stored its "
                         "save: the save went through, but what the action read afterwards has not been read, and "
                         "the screen may not show what is stored. Once connected again, please open or choose it "
                         "again to see it; there is no need to save it again.\n\nConnect again? (No ends the program.)")
        : loneWriteSent
        ? QString(QStringLiteral("The connection to the database server has been lost while it was storing a change of "
                                 "the last action, which did not finish: the server may have stored that change "
                                 "before the connection was lost. ")
                  + kSaveAgain + QStringLiteral("\n\nConnect again? (No ends the program.)"))
        : opening
        ? QStringLiteral("The connection to the database server has been lost while opening a screen or a record: "
                         "it has not been opened, and nothing was saved; once connected again, please do it again "
                         "(open it again).\n\nConnect again? (No ends the program.)")
        : choosing
        ? QStringLiteral("The connection to the database server has been lost while reading what was chosen: the "
                         "choice has not been loaded, and the screen does not show it. Once connected again, please "
                         "make the choice again.\n\nConnect again? (No ends the program.)")
        : named
        ? QStringLiteral("The connection to the database server has been lost while %1, which saves nothing: it did "
                         "not finish. Once connected again, please %2.\n\nConnect again? (No ends the program.)")
              .arg(named->doing, named->again)
        : saving
        ? QStringLiteral("The connection to the database server has been lost. The last action did not finish, and "
                         "anything it was saving has not been saved: once connected again, please do it again "
                         "(save again).\n\nConnect again? (No ends the program.)")
        : QStringLiteral("The connection to the database server has been lost while the last action was reading from "
                         "it, with no save under way: the action did not finish. Once connected again, please do it "
                         "again.\n\nConnect again? (No ends the program.)");
    for (;;) {
        if (!askAgain(text)) {
            DisconnectDB();
            platform().endProgram(1);
        }
        if (reconnect())
            break;
        text = QStringLiteral("The database server cannot be reached:\n%1\n\nTry again? (No ends the program.)")
                   .arg(gLastError);
    }
    gSQL = failedStatement;
    gLastState = state;
    gLastError = error;
    gLossReported = true;
    // The box said that nothing of the action was saved: the rest of it sends nothing.  After
    // a commit whose answer was lost the outcome box tells what was stored instead.
    if (!gCommitSent)
        stopAction();
}

} // namespace

void ConnectDB()
{
    BusyScope busy;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv)))
        fail(QStringLiteral("Can't allocate ODBC environment."), QStringLiteral("ODBC Failure"), BoxIcon::Critical);
    SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc)))
        fail(QStringLiteral("Can't allocate ODBC connection handle."), ProgramTitle(), BoxIcon::Critical);

    CreateDSN();

    // The server's reason (too many clients, a database that does not exist, a refused
    // login) stands under the message; it never holds the password.
    if (!driverConnect(connectString())) {
        static const QRegularExpression level(QStringLiteral("\\b(FATAL|ERROR):\\s+"));
        const QString reason = QString(gLastError).remove(level).simplified();
        fail(QStringLiteral("Fail to connect database !") + (reason.isEmpty() ? QString() : u'\n' + reason),
             gAppName, BoxIcon::Exclamation);
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &hStmt)))
        fail(QStringLiteral("Cannot allocate ODBC statement handle"), ProgramTitle(), BoxIcon::Critical);
}

void DisconnectDB()
{
    releaseHandles();
    gActionStopped = false;
    gTransactionDepth = 0;
    gBrokenDepth = 0;
    gSessionEnded = false;
    gSessionEndHandler = {};
}

void SetSessionSetup(std::function<void()> setup) { gSessionSetup = std::move(setup); }

bool ActionStopped() { return actionStopped(); }

void KeepLoginSeen()
{
    // Nothing is sent while a box waits for the user: the call comes once the box has closed.
    if (DeferWhileBoxUp(KeepLoginSeen))
        return;
    if (!IsConnected() || gSessionEnded || !gSessionEndHandler || gReconnecting || gCheckingSession
        || gInStatementHook || gQuietCall || gCommitSent || gTransactionDepth > 0 || gBrokenDepth > 0
        || actionStopped())
        return;
    gQuietCall = true;
    sideQuery(Proc(QStringLiteral("sp_ox_seenSession")));
    gQuietCall = false;
}

bool IsConnected() { return hStmt != SQL_NULL_HSTMT; }

void* OdbcConnectionHandle() { return hDbc; }

bool ExecSQL(const Statement& stmt) { return run(stmt, false); }
int ConnectionGeneration() { return gGeneration; }

LoadWatch::LoadWatch() : index_(int(gLoads.size())) { gLoads.push_back({eventLoopLevel(), false, true}); }

ChoiceWatch::ChoiceWatch() : index_(gChoices.size()) { gChoices.push_back(eventLoopLevel()); }

ChoiceWatch::~ChoiceWatch() { gChoices.resize(index_); }

void NoteSaveUnderWay()
{
    watchActionEnd();
    if (QAbstractEventDispatcher::instance())
        gSaveActionLevel = eventLoopLevel();
}

ActionWatch::ActionWatch(const QString& doing, const QString& again) : index_(gNamedActions.size())
{
    gNamedActions.push_back({eventLoopLevel(), doing, again});
}

ActionWatch::~ActionWatch() { gNamedActions.resize(index_); }

LoadWatch::~LoadWatch() { gLoads.resize(size_t(index_)); }

bool LoadWatch::lossMet() const { return gLoads[size_t(index_)].lossMet; }

void LoadWatch::modalShown()
{
    const int level = eventLoopLevel();
    for (WatchedLoad& load : gLoads) {
        if (load.loopLevel == level)
            load.opening = false;
    }
}

bool LoadWatch::openingUnderWay() { return ::openingUnderWay(); }

bool LoadWatch::anyLossMet()
{
    for (const WatchedLoad& load : gLoads) {
        if (load.lossMet)
            return true;
    }
    return false;
}

void SetStatementHook(std::function<void()> hook) { gStatementHook = std::move(hook); }
void SetStatementSentHook(std::function<void(const Statement&, bool)> hook) { gStatementSentHook = std::move(hook); }
bool ExecSQLQuiet(const Statement& stmt) { return run(stmt, true); }

QString ArgumentTable(const QVector<QStringList>& rows)
{
    QString table;
    table.reserve(rows.size() * 64);
    table += u'{';
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            table += u',';
        table += u'{';
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                table += u',';
            table += u'"';
            for (const QChar ch : rows[r][c]) {
                if (ch == u'"' || ch == u'\\')
                    table += u'\\';
                table += ch;
            }
            table += u'"';
        }
        table += u'}';
    }
    table += u'}';
    return table;
}

namespace {

bool runRows(const QString& name, const QVector<QStringList>& rows, const QStringList& rowNames, bool quiet)
{
    if (rows.isEmpty()) {
        gFailedRow.clear();
        return true;
    }
    // A row with a text that cannot be stored is refused and named like any other bad row.
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (const QString& value : rows[r])
            if (const qsizetype at = unstorableAt(value); at >= 0) {
                gSQL = Proc(name, rows[r]);
                gFailedRow.clear();
                gRows.clear();
                gFound = false;
                gData.clear(qMax(gNumCols, 0));
                refuseText(value, at, QStringLiteral("row %1: ").arg(r + 1));
                nameFailedRow(rowNames);
                if (!quiet)
                    ShowFailure();
                return false;
            }
    Statement st = Proc(QStringLiteral("kv_call_rows"), {name, ArgumentTable(rows)});
    st.name = name + QStringLiteral(" (%1 rows)").arg(rows.size());
    st.arrayRows = false;
    gRowNamesOfRun = &rowNames;
    return run(st, quiet);
}

} // namespace

Statement CheckRows(const QString& name, const QVector<QStringList>& rows)
{
    Statement st = Proc(QStringLiteral("kv_check_rows"), {name, rows.isEmpty() ? QStringLiteral("{}") : ArgumentTable(rows)});
    st.name = name + QStringLiteral(" (%1 rows)").arg(rows.size());
    return st;
}

bool ExecRows(const QString& name, const QVector<QStringList>& rows, const QStringList& rowNames)
{
    return runRows(name, rows, rowNames, false);
}

bool ExecRowsQuiet(const QString& name, const QVector<QStringList>& rows, const QStringList& rowNames)
{
    return runRows(name, rows, rowNames, true);
}

void FetchRow()
{
    BusyScope busy;
    gFound = false;
    gData.clear(qMax(gNumCols, 0));   // no row: every column reads empty (also for text[] rows)
    while (NextRow()) {
    }
}

bool NextRow()
{
    if (gRowPos >= gRows.size())
        return false;
    gData.assign(gRows[gRowPos++]);
    gFound = true;
    return true;
}

int ResultRowCount() { return static_cast<int>(gRows.size()); }
const QVector<QStringList>& ResultRows() { return gRows; }

void CheckRC(int rc, const QString& msg)
{
    if (rc == 0)
        return;
    BoxRequest box;                 // the box itself shows the arrow
    box.text = msg;
    box.title = QStringLiteral("Unexpected ODBC Driver Function Failure");
    box.icon = BoxIcon::Critical;
    platform().showBox(box);
}

void ShowODBCError()
{
    if (gLastError.isEmpty() || gLossReported || gSessionEndTold || gStoppedTold)   // those have had their message
        return;
    const bool stopped = gBrokenDepth > 0 && gLastError == gBrokenError;
    showPlain(gLastError, ProgramTitle());
    if (stopped)
        gBrokenTold = true;   // the stopped save's message is shown once
}

QString GetServerDate(int style)
{
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_getServerDate"), {QString::number(style)})))
        return QString();
    FetchRow();
    if (!gFound)
        return QString();
    const QDateTime server = QLocale::c().toDateTime(gData[1].simplified(), QStringLiteral("MMM d yyyy h:mmAP"));
    SetAppClock(server);     // only a text that parsed moves the clock
    return gData[2];
}

qint32 GetSpid()
{
    if (!ExecSQL(Sql(QStringLiteral("select pg_backend_pid()"))))
        return 0;
    FetchRow();
    return gData[1].toInt();
}

qint32 RetrieveSpid() { return GetSpid(); }

namespace {

// Ends the database transaction and returns to autocommit.  False, with the driver's
// diagnostic, when either fails; a lost connection is handled here.
bool endTran(SQLSMALLINT how)
{
    bool ok = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, hDbc, how));
    // The failure's diagnostics are read before the next call on the handle clears them (a
    // commit that a deferred key refuses reports the key's violation here).
    if (!ok)
        readDiag(SQL_HANDLE_DBC, hDbc);
    const bool restored = SQL_SUCCEEDED(SQLSetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT,
                                                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0));
    if (ok && !restored) {
        readDiag(SQL_HANDLE_DBC, hDbc);
        ok = false;
    }
    if (!ok && IsConnectionLost(gLastState) && !gReconnecting)
        connectionLost(false, true);
    return ok;
}

QString savepointName(int depth) { return QStringLiteral("kv_scope_%1").arg(depth); }

} // namespace

bool TransactionOpen() { return gTransactionDepth > 0; }

void RollBackBeforeBox(bool failureShown)
{
    if (gTransactionDepth == 0 || hDbc == SQL_NULL_HDBC || gReconnecting)
        return;
    // What the caller is about to show stays as it was.
    const Statement sql = gSQL;
    const QString state = gLastState, error = gLastError, failedRow = gFailedRow;
    const bool lossTold = gLossReported;
    gBrokenDepth += gTransactionDepth;
    gTransactionDepth = 0;
    ++gScopeEpoch;
    gBrokenState = QStringLiteral("25P02");
    gBrokenError = kSaveStopped;
    gBrokenTold = failureShown;
    endTran(SQL_ROLLBACK);   // a lost connection is told there; the server then ends the transaction
    gSQL = sql;
    gLastState = state;
    gLastError = error;
    gFailedRow = failedRow;
    gLossReported = lossTold || gLossReported;
}

// The outermost scope owns the database transaction; an inner scope is a savepoint, so
// it can roll back its own statements without undoing its caller's.  A scope whose
// transaction cannot begin, or whose connection is lost, is broken: the statements run in it
// fail, and it commits nothing.
Transaction::Transaction()
{
    if (hDbc == SQL_NULL_HDBC)
        return;
    generation_ = gGeneration;
    epoch_ = gScopeEpoch;
    active_ = true;
    if (gBrokenDepth > 0) {            // inside a broken scope
        broken_ = true;
        ++gBrokenDepth;
        return;
    }
    if (actionStopped() && !gReconnecting) {   // the rest of an action that met a lost connection
        broken_ = true;
        if (gBrokenDepth++ == 0) {
            gBrokenTold = true;
            gBrokenState = QStringLiteral("08003");
            gBrokenError = kActionStopped;
        }
        return;
    }
    bool began = true;
    if (gTransactionDepth == 0) {
        began = SQL_SUCCEEDED(SQLSetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT,
                                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
        if (!began) {
            readDiag(SQL_HANDLE_DBC, hDbc);
            if (IsConnectionLost(gLastState) && !gReconnecting)
                connectionLost(false, true);
        }
    } else {
        began = ExecSQLQuiet(Sql(QStringLiteral("SAVEPOINT ") + savepointName(gTransactionDepth)));
    }
    if (!began) {
        broken_ = true;
        generation_ = gGeneration;
        if (gBrokenDepth++ == 0) {
            gBrokenTold = false;
            const bool lost = IsConnectionLost(gLastState);
            gBrokenState = lost ? QStringLiteral("08003") : QStringLiteral("25000");
            gBrokenError = lost ? kLostDuringSave
                                : QStringLiteral("The save cannot begin its transaction (%1). Nothing was saved.")
                                      .arg(gLastError);
        }
        return;
    }
    depth_ = ++gTransactionDepth;
}

Transaction::~Transaction()
{
    if (active_)
        rollback();
}

// A broken scope ends: nothing to commit or roll back, its statements have all failed.
bool Transaction::endBroken()
{
    if (!broken_ && generation_ == gGeneration && epoch_ == gScopeEpoch)
        return false;
    active_ = false;
    gBrokenDepth = qMax(0, gBrokenDepth - 1);
    return true;
}

namespace {

// After the answer to a commit was lost and the connection made again: whether the
// transaction `xid` was committed, told to the user.  True when it was.
bool commitOutcome(const QString& xid)
{
    QString status;
    if (!xid.isEmpty() && IsConnected()) {
        // The server may still be ending the old connection's transaction: asked a few times.
        for (int attempt = 0; attempt < 10; ++attempt) {
            status = sideQuery(Proc(QStringLiteral("sp_ox_xactStatus"), {xid}));
            if (status != QLatin1String("in progress"))
                break;
            sideQuery(Sql(QStringLiteral("SELECT pg_sleep(0.3)")));
        }
    }
    if (status == QLatin1String("committed")) {
        showPlain(QStringLiteral("The save has been saved: the database server stored it before the connection was lost."),
                  gAppName, BoxIcon::Information);
        gLastState.clear();
        gLastError.clear();
        gLossReported = false;
        return true;
    }
    if (status == QLatin1String("aborted"))
        showPlain(QStringLiteral("The save has not been saved: the database server did not store it before the "
                                 "connection was lost."),
                  gAppName, BoxIcon::Exclamation);
    else
        showPlain(QStringLiteral("Whether the save was stored cannot be told: the connection was lost while the "
                                 "database server was committing it, and the server cannot say what became of it. ")
                      + kSaveAgain,
                  gAppName, BoxIcon::Exclamation);
    return false;
}

} // namespace

bool Transaction::commit(bool showFailure)
{
    if (!active_)
        return false;
    // The transaction's id, taken before the commit: when the commit's answer is lost, the next
    // connection asks the server what became of it.  A connection lost here breaks the scope.
    QString xid;
    if (depth_ == 1 && !broken_ && generation_ == gGeneration && epoch_ == gScopeEpoch)
        xid = sideQuery(Proc(QStringLiteral("sp_ox_xactStatus"), {QString()}));
    if (endBroken()) {
        gLastState = gBrokenState;
        gLastError = gBrokenError;
        gLossReported = IsConnectionLost(gBrokenState);
        gStoppedTold = gBrokenTold;
        // A save stopped by a box that told no failure says so once, also with no statement
        // run after the box.
        if (!gLossReported && !gStoppedTold)
            ShowODBCError();
        return false;
    }
    active_ = false;
    gTransactionDepth = depth_ - 1;
    if (depth_ > 1)
        return ExecSQLQuiet(Sql(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(depth_ - 1)));
    gLossReported = false;
    gCommitSent = true;
    const bool committed = endTran(SQL_COMMIT);
    gCommitSent = false;
    if (committed) {
        watchActionEnd();
        if (QAbstractEventDispatcher::instance())
            gCommittedActionLevel = eventLoopLevel();
        return true;
    }
    if (gLossReported)
        return commitOutcome(xid);
    const QString state = gLastState, error = gLastError;
    const bool lost = gLossReported;
    if (hDbc != SQL_NULL_HDBC && !lost)
        endTran(SQL_ROLLBACK);
    gLastState = state;
    gLastError = error;
    gLossReported = lost;
    if (showFailure)
        ShowFailure();
    return false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    if (endBroken())
        return;
    active_ = false;
    gTransactionDepth = depth_ - 1;
    if (hDbc == SQL_NULL_HDBC)
        return;
    const QString state = gLastState, error = gLastError;   // keep the failure being reported
    const bool lost = gLossReported;
    if (depth_ > 1)
        ExecSQLQuiet(Sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(depth_ - 1)));
    else
        endTran(SQL_ROLLBACK);
    gLastState = state;
    gLastError = error;
    gLossReported = lost || gLossReported;
}

QStringList ParsePgArray(const QString& text)
{
    QStringList out;
    const int n = text.size();
    if (n < 2 || text[0] != u'{')
        return out;
    int i = 1;
    if (text[i] == u'}')
        return out;
    while (i < n) {
        QString v;
        if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"') {
                if (text[i] == u'\\' && i + 1 < n)
                    ++i;
                v.append(text[i++]);
            }
            ++i;                               // closing quote
            out.append(v);
        } else {
            const int start = i;
            while (i < n && text[i] != u',' && text[i] != u'}')
                ++i;
            const QString raw = text.mid(start, i - start);
            out.append(raw == QLatin1String("NULL") ? QString() : raw);
        }
        if (i >= n || text[i] == u'}')
            break;
        ++i;                                   // comma
    }
    return out;
}

QStringList ParsePgArrayUtf8(const char* p, qsizetype n, bool trim)
{
    QStringList out;
    if (n < 2 || p[0] != '{')
        return out;
    qsizetype i = 1;
    if (p[i] == '}')
        return out;
    auto add = [&](const char* b, qsizetype len) {
        if (trim) {
            while (len > 0 && *b == ' ') {
                ++b;
                --len;
            }
            while (len > 0 && b[len - 1] == ' ')
                --len;
        }
        out.append(len == 0 ? QString() : QString::fromUtf8(b, len));
    };
    std::string quoted;
    while (i < n) {
        if (p[i] == '"') {
            ++i;
            const qsizetype start = i;
            bool escaped = false;
            while (i < n && p[i] != '"') {
                if (p[i] == '\\') {
                    escaped = true;
                    ++i;
                }
                ++i;
            }
            if (!escaped) {
                add(p + start, qMin(i, n) - start);
            } else {
                quoted.clear();
                for (qsizetype k = start; k < i && k < n; ++k) {
                    if (p[k] == '\\' && k + 1 < n)
                        ++k;
                    quoted.push_back(p[k]);
                }
                add(quoted.data(), qsizetype(quoted.size()));
            }
            ++i;                               // closing quote
        } else {
            const qsizetype start = i;
            while (i < n && p[i] != ',' && p[i] != '}')
                ++i;
            const qsizetype len = i - start;
            if (len == 4 && std::memcmp(p + start, "NULL", 4) == 0)
                out.append(QString());
            else
                add(p + start, len);
        }
        if (i >= n || p[i] == '}')
            break;
        ++i;                                   // comma
    }
    return out;
}
