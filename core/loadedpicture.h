#pragma once
// What a screen loaded of one record, or of one key's set of rows, kept so that its save
// changes only what its user changed.
//
// A screen reads the record or set through its picture (read(), or note() after its own
// ExecSQL of the statement) and names the owner whose turn its saves take, with the key's
// parts (db/sql/08_save_turn.sql).  Its save calls stillStored() inside its Transaction,
// before any write: the owner's turn is taken, each read of the picture runs again and must
// answer exactly the rows it answered at the load.  When another workstation has changed,
// added or removed any of them since, the save stores nothing and the box "914" says so; the
// screen keeps what the user typed.  Saves of one record take one turn, so the comparison and
// the write are never split: a save that waits for the turn compares with what the one before
// it stored.
//
//     picture_.begin(QStringLiteral("kv_course"), {org, id});
//     if (!picture_.read(Proc("sp_kv_selcourse", {org, id, "IDDETAIL"}))) return;
//     ...
//     Transaction tx;
//     if (!picture_.stillStored() || !ExecSQL(write) || !tx.commit()) return;
//
// A read that failed (a lost connection, a refused read) leaves the picture not loaded, and
// so does clear(): stillStored() then refuses with "913", so what a failed load or reload
// left on a screen is never saved.
//
// The way back after "914" is the box's OK: the save, once its transaction has ended, reads
// again what the screen shows of the record or key (as choosing it again does), so that the
// screen shows what is stored and the next save compares with that.  A save notes the boxes
// before it runs and asks afterwards:
//
//     const ChangedElsewhereWatch changed;
//     if (!SaveData()) {
//         if (changed.met())
//             reloadStored();
//         return;
//     }
#include "core/querylayer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class LoadedPicture {
public:
    // A load of `owner`'s key begins: nothing counts as loaded until a read has succeeded.
    // An empty owner is named by the save (stillStored).
    void begin(const QString& owner, const QStringList& key);
    // Runs a read of the picture (ExecSQL, its failure shown) and keeps what it answered; its
    // rows stay to be read (FetchRow, the fillers).  False leaves the picture not loaded.
    bool read(const Statement& stmt);
    // The statement that ExecSQL has just run, and that answered `ran`, is a read of the picture.
    bool note(const Statement& stmt, bool ran);
    // Nothing counts as loaded (the screen's reset, or a load that found nothing).
    void clear();
    // Every read since begin() succeeded, and there was at least one.
    bool loaded() const { return !reads_.isEmpty() && !failed_; }
    const QString& owner() const { return owner_; }
    const QStringList& key() const { return key_; }

    // Inside the save's Transaction, before its first write: takes the owner's turn (`owner`,
    // or the one begin() named) and reads the picture again.  False, after its box, when the
    // picture was not loaded ("913"), when what is stored differs from it ("914"), or when a
    // statement failed (its failure shown).
    bool stillStored(const QString& owner = QString()) const;

    // Takes the turn of `owner`'s key until the transaction ends (sp_kv_saveTurn); a failure is
    // shown ("903" when another save holds it past the lock limit).
    static bool TakeTurn(const QString& owner, const QStringList& key);
    // A save that writes one row it read: inside its Transaction, takes the turn of `owner`'s
    // `key` and runs `select` again, whose rows must still hold `row` as it was read.  False,
    // after its box, when `row` is empty (nothing read, "913"), when it is no longer stored so
    // ("914"), or when a statement failed.
    static bool RowStillStored(const QString& owner, const QStringList& key, const Statement& select,
                               const QStringList& row);
    // The same for a save (a delete of several ticked rows) that writes several rows it read:
    // one turn, one read, and every one of `rows` must still be among its rows.  An empty
    // `rows`, or an empty row among them, is "913".
    static bool RowsStillStored(const QString& owner, const QStringList& key, const Statement& select,
                                const QVector<QStringList>& rows);
    // The turn of one record: its write function and its key's parts.
    struct Turn {
        QString owner;
        QStringList key;
    };
    // The same for a delete of several records, each under its own turn: takes every one of
    // `turns` (in key order, so two such deletes never wait on each other), then runs `select`
    // once.  With no turns it only compares (a delete whose write owns no turn, or the look
    // before a delete of more records than one transaction may hold turns of).
    // `changedText` goes at the end of its "914".
    static bool RowsStillStored(QVector<Turn> turns, const Statement& select, const QVector<QStringList>& rows,
                                const QString& changedText = QString());
    // The boxes of a save refused because the screen was not read whole ("913"), or because
    // another workstation changed what it loaded ("914", with `extraText` at its end); for saves
    // that compare by themselves, and for a save the server refused so (KV914).
    static void ShowNotReadWhole();
    static void ShowChangedElsewhere(const QString& extraText = QString());

    // What a read answered, as compared: every row and column, in order.
    static QByteArray Digest(const QVector<QStringList>& rows);
    // How many "914" boxes have been shown so far.
    static int ChangedElsewhereShown();

private:
    // Takes the turn of `owner`'s `key` and then runs `read`; a function's read goes with the
    // turn in one call (sp_kv_saveTurnRead).
    static bool TurnAndRead(const QString& owner, const QStringList& key, const Statement& read);

    struct Read {
        Statement stmt;
        QByteArray digest;
    };
    QString owner_;
    QStringList key_;
    QVector<Read> reads_;
    bool failed_ = false;
};

// Made before a save runs: met() answers whether the save was refused since because another
// workstation changed what the screen loaded ("914"), so that the screen reads it again.
class ChangedElsewhereWatch {
public:
    ChangedElsewhereWatch() : shown_(LoadedPicture::ChangedElsewhereShown()) {}
    bool met() const { return LoadedPicture::ChangedElsewhereShown() != shown_; }

private:
    int shown_;
};
