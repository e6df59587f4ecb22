/*
 * Keeps each read of a screen's record as its statement plus a SHA-256 digest of what it answered,
 * so that a save can replay the reads and detect change. begin() resets the reads, and a failed
 * read keeps the picture unloaded until begin() or clear(). The server turn is taken before
 * comparing, and is folded into the first read's call when TurnAndRead can do so. Refusals show a
 * box, and a file-wide counter records the changed-elsewhere boxes.
 */
#include "core/loadedpicture.h"

#include "core/dberrors.h"
#include "core/texts.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString MsgNotReadWhole = QStringLiteral("913");
// Grows by one with each changed-elsewhere box, program-wide; a watch compares it before and after
// a save.
int changedElsewhereShown = 0;

} // namespace

void LoadedPicture::begin(const QString& owner, const QStringList& key)
{
    owner_ = owner;
    key_ = key;
    reads_.clear();
    failed_ = false;
}

bool LoadedPicture::read(const Statement& stmt)
{
    return note(stmt, ExecSQL(stmt));
}

bool LoadedPicture::note(const Statement& stmt, bool ran)
{
    // failed_ stays set until begin() or clear(), so one failed read among good ones still leaves
    // loaded() false.
    if (!ran) {
        failed_ = true;
        return false;
    }
    reads_.append({stmt, Digest(ResultRows())});
    return true;
}

void LoadedPicture::clear()
{
    reads_.clear();
    failed_ = false;
}

QByteArray LoadedPicture::Digest(const QVector<QStringList>& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each piece is hashed after its length, and the counts come before the rows and values, so
    // splits differ: rows {"ab"} and {"a","b"} hash column counts 1 and 2, and lengths 2 versus
    // 1,1.
    const auto add = [&hash](const QByteArray& bytes) {
        const qint64 size = bytes.size();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        hash.addData(bytes);
    };
    add(QByteArray::number(rows.size()));
    for (const QStringList& row : rows) {
        add(QByteArray::number(row.size()));
        for (const QString& value : row)
            add(value.toUtf8());
    }
    return hash.result();
}

bool LoadedPicture::TakeTurn(const QString& owner, const QStringList& key)
{
    // The key's parts are bound, one marker each.
    const QString marks = QStringList(key.size(), QStringLiteral("?")).join(u',');
    Statement turn = Sql(QStringLiteral("SELECT sp_kv_saveTurn(?, ARRAY[%1]::text[])").arg(marks), QStringList{owner} + key);
    turn.name = QStringLiteral("sp_kv_saveTurn");
    return ExecSQL(turn);
}

bool LoadedPicture::TurnAndRead(const QString& owner, const QStringList& key, const Statement& read)
{
    // A select function's read is sent with the turn, as one call that reads once the turn is
    // held (the server runs no other function as a turn's read); any other read, a function
    // whose mode reads (an insert/delete/select function's "SEL") among them, follows the turn.
    static const QRegularExpression select(QStringLiteral("^sp_[a-z]+_sel"), QRegularExpression::CaseInsensitiveOption);
    // The single call is used only for a read with array rows, whose text is exactly what Proc
    // builds from its name and args, and whose name starts sp_<letters>_sel; otherwise the read
    // runs only if the turn was taken.
    if (!read.arrayRows || read.text.isEmpty() || read.text != Proc(read.name, read.args).text
        || !select.match(read.name).hasMatch())
        return TakeTurn(owner, key) && ExecSQL(read);
    const auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); };
    Statement both = SqlArrays(QStringLiteral("SELECT * FROM sp_kv_saveTurnRead(?, ARRAY[%1]::text[], ?, ARRAY[%2]::text[])")
                                   .arg(marks(key.size()), marks(read.args.size())),
                               QStringList{owner} + key + QStringList{read.name} + read.args);
    both.name = QStringLiteral("sp_kv_saveTurnRead");
    // keepBlanks is carried over so that blanks come back as the read alone would answer them.
    both.keepBlanks = read.keepBlanks;
    return ExecSQL(both);
}

int LoadedPicture::ChangedElsewhereShown() { return changedElsewhereShown; }

void LoadedPicture::ShowChangedElsewhere(const QString& extraText)
{
    ++changedElsewhereShown;
    ShowMessage(MsgChangedElsewhere, extraText, QString(), MsgTypeExclamation);
}

void LoadedPicture::ShowNotReadWhole()
{
    ShowMessage(MsgNotReadWhole, QString(), QString(), MsgTypeExclamation);
}

bool LoadedPicture::RowStillStored(const QString& owner, const QStringList& key, const Statement& select,
                                   const QStringList& row)
{
    return RowsStillStored(owner, key, select, {row});
}

bool LoadedPicture::RowsStillStored(const QString& owner, const QStringList& key, const Statement& select,
                                    const QVector<QStringList>& rows)
{
    return RowsStillStored(QVector<Turn>{{owner, key}}, select, rows);
}

bool LoadedPicture::RowsStillStored(QVector<Turn> turns, const Statement& select, const QVector<QStringList>& rows,
                                    const QString& changedText)
{
    // Nothing read means nothing to compare, so the save is refused before any turn is taken.
    if (rows.isEmpty() || std::any_of(rows.begin(), rows.end(), [](const QStringList& r) { return r.isEmpty(); })) {
        ShowNotReadWhole();
        return false;
    }
    // The sort key is the lowercased owner, then the trimmed lowercased key parts, joined by
    // character 31; ("KV_a", {" X1"}) and ("kv_a", {"x1"}) sort equal.
    const auto order = [](const Turn& t) {
        QStringList parts{t.owner.toLower()};
        for (const QString& part : t.key)
            parts << part.trimmed().toLower();
        return parts.join(QChar(31));
    };
    std::sort(turns.begin(), turns.end(), [&order](const Turn& a, const Turn& b) { return order(a) < order(b); });
    // The last turn goes with the read, in one call.
    for (qsizetype i = 0; i + 1 < turns.size(); ++i) {
        if (!TakeTurn(turns[i].owner, turns[i].key))
            return false;
    }
    if (!(turns.isEmpty() ? ExecSQL(select) : TurnAndRead(turns.last().owner, turns.last().key, select)))
        return false;
    const QVector<QStringList> stored = ResultRows();
    for (const QStringList& row : rows) {
        // Rows must match whole; extra stored rows are allowed, and a duplicated row needs only
        // one stored match.
        if (!stored.contains(row)) {
            ShowChangedElsewhere(changedText);
            return false;
        }
    }
    return true;
}

bool LoadedPicture::stillStored(const QString& owner) const
{
    // Also refused when neither the caller nor begin() named an owner.
    if (!loaded() || (owner.isEmpty() && owner_.isEmpty())) {
        ShowNotReadWhole();
        return false;
    }
    // The turn goes with the first read, in one call.
    bool first = true;
    for (const Read& r : reads_) {
        if (!(first ? TurnAndRead(owner.isEmpty() ? owner_ : owner, key_, r.stmt) : ExecSQL(r.stmt)))
            return false;
        first = false;
        // Any change in values, row order or row count alters the digest.
        if (Digest(ResultRows()) != r.digest) {
            ShowChangedElsewhere();
            return false;
        }
    }
    return true;
}
