#pragma once
// Base of the "available / selected" assignment screens: an organisation, a key record found
// by id or description prefix, two lists with the four movers between them, and a save that
// replaces the key's whole set of links in one transaction.
//
// A screen describes itself with an AssignScreen::Setup (control names, captions, the three
// procedures, sorted lists or lists in the order of adding, the mode words of its lists, whether
// each link carries its position or a value cut from its item) and adds only what differs (its
// labels, usually).
//
// Procedures, all called with the organisation code first:
//   keyProc   (org, typed text + "%", "ID" | "NAME")  column 1: ids / descriptions
//             (org, key, "IDDETAIL" | "NAMEDETAIL")   column 1 id, column 2 description
//   listProc  (org, key id, [group-by,] "A" | "S")    column 1: an item with its code in the
//                                                     last 10 characters
//   writeProc (org, key id, [group-by,] "", ["0",] "DEL")         removes every link of the key
//             (org, key id, [group-by,] code, [position | value,] "UPD")  writes one link
// A screen may rename the three modes, put the key after the item's code in the write
// (org, code, key, mode), and add a group-by list (a reference type) whose code travels after
// the key; choosing another group-by reloads the lists of the loaded key.
// A key made of more parts than the organisation and the key record (a unit of a level, say)
// adds their controls with addKeyRow(), answers their codes from keyParts() (they travel
// between the organisation and the key id, the group-by among them when groupByAfterKey is
// off), tests them in validateKey() and calls keyPartsChanged() when the user changes them.
// A save may end with one more write (org, parts.., key id, "", closingMode).
//
// A screen whose key records come from elsewhere, or whose further key parts travel after the
// key record (a run of a course: the course, then its start date), overrides the statements:
//   keySearchStatement  the prefix search of either combo
//   loadKey             loads the picked record (its texts, further key controls, its lists)
//   listStatement       the read of one list
//   writeStatement      the clear of the key and the write of one link
// and places the controls of those parts in rows under the description with addKeyControl;
// validateMore() tests them after the key record's own test, clearKey() empties them on a reset.
//
// A save changes only what its user changed: the load keeps the selected list as it read it
// (core/loadedpicture.h), and the save, in its transaction, takes the key's turn and reads it
// again before it writes.  When another workstation has changed the key's links since, nothing
// is stored and "914" says so, and the loaded key's lists are read again (LoadLists): they show
// what is stored.  Lists whose read failed are not saved ("913").
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QGridLayout;
class QListWidget;
class QPushButton;
class QToolButton;

class AssignScreen : public QWidget {
    Q_OBJECT
public:
    // Filled with designated initialisers (.formName = …): every member has a default, so a
    // member left out takes it and a new one shifts nothing.
    struct Setup {
        QString screenName{};          // objectName of the screen
        QString title{};
        QString keyComboName{};        // e.g. "cboGrpProviderID"
        QString keyLabelName{};        // e.g. "lblProviderID"
        QString keyCaption{};
        QString descCaption{};
        QString descComboName = QStringLiteral("cboGrpDesc");
        QString leftListName{}, leftLabelName{}, leftCaption{};
        QString rightListName{}, rightLabelName{}, rightCaption{};
        QString keyProc{}, listProc{}, writeProc{};
        bool sorted = true;            // both lists sorted; else in the order of adding
        bool positions = false;        // each link carries its 1-based place in the list
        // Each link carries this value cut from its item text in place of its place (the
        // clear carries "0"); a screen tests the values in validateMore() before any write.
        std::function<QString(const QString& item)> linkValue{};
        int keyLimit = 10;
        int descLimit = 50;
        bool databaseLabels = false;   // applies `labels` from the screen's label set
        QString availableMode = QStringLiteral("A");
        QString selectedMode = QStringLiteral("S");
        QString clearMode = QStringLiteral("DEL");
        bool keyAfterCode = false;     // write (org, code, key, mode); the clear (org, "", key, mode)
        QString groupByReference{};    // reference type of the group-by list; empty: none
        QString groupByLabelName{};
        QString groupByCaption{};
        bool clearHintOnExit = true;
        bool groupByAfterKey = true;   // else the group-by travels only in keyParts()
        QString closingMode{};         // a last write after the links, when not empty
        QString owner{};               // whose turn a save takes (db/sql/08_save_turn.sql);
                                       // empty: the write procedure's own
        // The turn is the organisation's, not the key's: two screens that write one set of
        // links from its two sides (a course's levels, a level's courses) take one turn.
        bool organisationTurn = false;
    };

    explicit AssignScreen(const Setup& setup, QWidget* parent = nullptr);

    // The reset: no key loaded, both combos and both lists empty, Update disabled.
    void Initialize();

    QString EditMode;

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblGroupBy = nullptr;      // only with a group-by list
    QComboBox* cboGroupBy = nullptr;
    QLabel* lblKey;
    QComboBox* cboKey;
    QToolButton* cmdGrpSearch1;
    QLabel* lblDesc;
    QComboBox* cboGrpDesc;
    QToolButton* cmdGrpSearch2;
    QLabel* lblLeft;
    QListWidget* lstLeft;
    QLabel* lblRight;
    QListWidget* lstRight;
    QPushButton* cmdAdd1;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // The organisation code: the last 20 characters of the organisation item, trimmed.
    QString OrganisationCode() const;
    // The chosen group-by code: the last 10 characters of its item, trimmed.
    QString GroupByCode() const;

    // The user's actions, also for tests.
    void Search(bool byId);
    void Save();
    void Cancel();

protected:
    // Centres the screen, applies the labels (when the screen takes them from the database),
    // fills the organisation combo and chooses the first organisation; screens call it at the
    // end of their constructor.
    void finishSetup();
    LabelTable labels;
    // After a group-by was chosen and the lists of a loaded key reloaded.
    virtual void groupByChosen() {}
    // A caption and a control of the key, placed below the organisation in the order added.
    void addKeyRow(QLabel* caption, QWidget* control);
    // The codes of the key between the organisation and the key record (none by default).
    virtual QStringList keyParts() const { return {}; }
    // Tests of the key parts before a save, run before the key record's own test; a refusal
    // shows its message and answers false.
    virtual bool validateKey() { return true; }
    // After an organisation was chosen and the screen reset.
    virtual void organisationChosen() {}
    // The key parts changed: a loaded key record's lists are read again for the new key, so
    // the lists of one key are never saved under another; without one both lists are emptied.
    void keyPartsChanged();
    const Setup& screenSetup() const { return setup_; }
    // The key record whose lists are shown, which every read of them and every write sends:
    // set by its load (during the load, the key the load has put in the key box), empty when
    // none is loaded.  Nothing typed, pasted or dropped into the key box changes it.
    QString loadedKey() const;

    // The prefix search: typed is the text as typed followed by "%".  By default
    // keyProc(org, typed, "ID" | "NAME").
    virtual Statement keySearchStatement(bool byId, const QString& typed) const;
    // Loads the record picked by id (byId) or by description: shows its texts and reads its
    // lists; answers whether a save may go ahead.  By default keyProc(org, key, "IDDETAIL" |
    // "NAMEDETAIL"), its columns 1 and 2 into the two combos, then LoadLists().
    virtual bool loadKey(bool byId, const QString& key);
    // The read of the available (mode availableMode) or selected list.
    virtual Statement listStatement(const QString& mode) const;
    // The clear of the key (code empty, mode clearMode) and the write of one link (mode "UPD")
    // at its 1-based place in the selected list.
    virtual Statement writeStatement(const QString& code, int position, const QString& mode) const;
    // Tests of the key parts after the key record's own test; a refusal shows its message.
    virtual bool validateMore() { return true; }
    // Empties the further key parts (part of every reset).
    virtual void clearKey() {}
    // The key record picked is not stored (another workstation deleted or renamed it): "201";
    // once the load has ended, the list it was picked from is read again.
    void keyNotFound();
    // A caption and a control of a key part, in a row under the description.
    void addKeyControl(QLabel* caption, QWidget* control);

    // Reads both lists of the loaded key; Update is enabled only when both reads succeeded,
    // else both lists stay empty.  A screen that shows the key's links otherwise (a grid of
    // them) reads them here instead, through picture() after beginPicture(), hides the lists
    // and movers and writes in writeLinks().
    virtual bool LoadLists();
    // What the load read of the key's links, which a save compares with what is stored.
    LoadedPicture& picture() { return picture_; }
    // A read of the loaded key's links begins (the picture's owner and key).
    void beginPicture();
    // The key of the turn a save takes (the owner's key parts, db/sql/08_save_turn.sql): the
    // list's arguments but its mode, or the organisation alone with organisationTurn.  A screen
    // whose lists' key is more than those arguments gives its own.
    virtual QStringList turnKey() const;
    // The writes of a save, inside its transaction after the tests passed: by default the
    // clear of the key, one write per item of the selected list, then the closing write.
    // False stops the save (the transaction rolls back, nothing the user chose is lost).
    virtual bool writeLinks();

private:
    void Pick(bool byId);
    void ShowWidestItems();
    QStringList ListArgs(const QString& mode) const;
    QStringList WriteArgs(const QString& code) const;
    bool RetrieveDetail(const QString& key, const QString& kind);
    bool ValidateData();
    bool SaveData();

    Setup setup_;
    QGridLayout* top_;
    int keyRows_ = 0;
    QString loadedKey_;   // the key whose lists are shown; empty when none is loaded
    LoadedPicture picture_;
    bool loading_ = false;   // a picked key is being loaded
    bool keyGone_ = false;   // the key being loaded was not found
};
