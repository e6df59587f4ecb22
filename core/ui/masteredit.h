#pragma once
// The modal edit screen of a master record, written once for every pair of list and edit
// screens: an organisation combo, an id combo and a description combo with prefix search, a
// load by "IDDETAIL" or "NAMEDETAIL", Add / Update / Delete / Cancel / Exit, the mode word
// EditMode, and the save path
//     hint "011" -> ValidateData (blank and length tests, the check procedure) -> write -> "012"
// which Delete runs too in the mode "DEL" after its question.  A save or delete that goes
// through resets the screen and puts the focus on the id, as Cancel does.
//
// A screen declares its names, procedures and lengths in a Setup, adds its own fields to
// `fields`, its label numbers to `labels`, and overrides the hooks it needs:
//   showDetail()        put the loaded row (gData) into its own fields
//   writeStatement()    its write procedure with its arguments and EditMode
//   validateFirst()     its own tests of key fields shown above the id, run before all others
//   validateRequired()  its own "required" tests, run after the blank id and description tests
//   validateMore()      its own tests, run after the length tests and before the check
//   validateLast()      its own tests, run after the check procedure has let the save go on
//   Initialize()        its own reset (call the base first)
//   cmdPrint_Click()    its print, with Setup::printButton
//   selectStatement()   its select of a search or load, when it needs more than the key
//   checkStatement()    its check, when it needs more than organisation, id and description
//   writeRecord()       its save, when it is more than the one write statement (a record with
//                       its detail rows saved in one transaction)
// and then calls finishSetup() at the end of its constructor.
//
// Leaving (Exit, Esc, the window's close) stores nothing and asks nothing.  Entries typed
// over a loaded record or a new one and not stored are kept for the session
// (core/ui/keptentries.h) and the status bar says so ("142", "143"); the same screen shows
// them again, unstored ("144"), when it opens that record (while the stored record is still
// the one they were typed over) or starts an Add in that organisation.  A save that goes
// through, a Delete or a Cancel drops them.
//
// An Update changes only what its user changed, and a Delete deletes only what its user saw:
// the load keeps what it read of the record (core/loadedpicture.h, with what showDetail() reads
// through picture()), and the save or delete, in one transaction with its writes, takes the
// record's turn and reads it again first.  When another workstation has changed the record
// since it was loaded, nothing is stored or deleted and "914" says so;
// then the record is read again, as choosing it again reads it, the entries typed kept as
// leaving keeps them (shown again, "144", only over the values they were typed over; else they
// go without a word, the box having said that nothing was saved).  A record whose load failed
// is not saved or deleted ("913").
//
// A choice that loads nothing (a lost connection, or a record found gone: "201") shows nothing
// of the record loaded before under the key chosen: the other key box and the record's own
// fields are emptied (the options as the screen opened), Update and Delete are off.  A record
// found gone leaves the list it was chosen from.  Add keeps its own rule (a new id that exists
// is refused as existing); a delete acts for the loaded id.
//
// A search from the id or description box keeps the typing: one that finds nothing leaves every
// entry as it was, and one that loads another record first keeps the entries typed over the
// loaded one for the session, as leaving does ("142"), shown again with their record.
//
// A refused or failed save keeps the typed values and the mode and shows no "012".  A write
// that the database's keys refuse shows the message the check would have shown (db/CHECKS.md,
// core/dberrors.h); Setup::refusals names the messages of the screen's own constraints.
#include "core/dberrors.h"
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/pickers.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// The picture buttons of the master screens (no caption; the tooltip comes from the labels).
enum class ButtonPicture { Add, Save, Delete, Cancel, Exit, Up, Down, Print };
QPushButton* PictureButton(QWidget* parent, const QString& name, ButtonPicture picture);
// A search button is no tab stop unless `tabStop` (the mouse and Enter in its box search):
// Tab from a field moves to the next field, and a space typed there cannot press it.
QToolButton* SearchButton(QWidget* parent, const QString& name, bool tabStop = false);
// Moves `widgets` (a screen's button row), in their order, to the end of the screen's tab
// order, after the fields a screen adds below the kit's own.
void TabOrderLast(QWidget* screen, std::initializer_list<QWidget*> widgets);
// Puts the focus on the first field of `area` that Tab reaches (a field, not a button), as
// the start of a new record: typing goes there, never to the button just pressed.
// Answers false when `area` has no enabled field.
bool FocusFirstField(QWidget* area);
// The buttons in a row, right-aligned; a null entry (a button a screen does not have) is skipped.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

class MasterEdit : public QDialog {
    Q_OBJECT
public:
    // Filled with designated initialisers (.formName = …): every member has a default, so a
    // member left out takes it and a new one shifts nothing.
    struct Setup {
        QString formName{};        // label set and objectName, e.g. "frmSkillType2"
        QString title{};           // design caption
        QString selectProc{};      // kinds ID, NAME, IDDETAIL, NAMEDETAIL
        QString checkProc{};       // organisation, id, description, mode; none: no check
        QString idName{};          // objectName of the id combo
        QString idSearchName{};    // objectName of its search button
        QString idCaptionName{};   // objectName and design caption of the id's caption
        QString idCaption{};
        QString descCaption = QStringLiteral("Description");
        QString orgCaptionName = QStringLiteral("lbOrgan");
        int idMaxLen = 10;
        int descMaxLen = 50;
        bool descUpperCase = true;     // the description is upper-cased as the id is (UcaseKey)
        int searchTooltipLabel = 14;   // label number of both search buttons' tooltip
        bool clearHintOnExit = false;  // Exit also empties the status-bar hint
        bool printButton = false;      // a Print button after Delete, running cmdPrint_Click()
        bool searchTabStops = false;   // the two search buttons are tab stops
        bool refusalsAsExisting = false;   // every ADD/UPD refusal of the check shows "202"
        bool loadsLabels = true;       // false: no database labels, the design captions stay
        bool deleteShowsSaving = true; // a confirmed Delete shows "011" as Update does
        int detailIdColumn = 1;        // column of the id in a loaded row; the description follows
        ConstraintMessages refusals = {};   // messages of the screen's own keys broken by a write
        QString owner{};               // whose turn an Update takes (db/sql/08_save_turn.sql);
                                       // empty: its write function's own
    };

    explicit MasterEdit(const Setup& setup, QWidget* parent = nullptr);
    ~MasterEdit() override;

    // The Add action: hint "008", reset, mode "ADD", focus on the id.  An id and a
    // description typed while no record was open stay as the new record's start.
    void cmdAdd_Click() { startAdd({}); }
    // The Add action with the opener's own values put into the new record before the entries
    // kept from an earlier Add are looked for (those values then count as untyped).
    void startAdd(const std::function<void()>& prefill);
    // The reset: mode empty, both combos empty, Add/Cancel/Exit on, Update/Delete off.
    virtual void Initialize();
    void RetrieveLabel();

    QString organisationCode() const { return OrganisationCode(cboOrgan); }
    // The id a save or delete acts for: the id of the loaded record (whatever its box shows
    // by then), or the typed id of a record being added.  Writes and checks send this.
    QString recordId() const;

    QComboBox* cboOrgan;
    QComboBox* cboID;              // objectName from Setup::idName
    QToolButton* cmdSrcID;
    QComboBox* cboDescription;
    QToolButton* cmdSrcDesc;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint = nullptr;   // only with Setup::printButton
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QLabel* lbOrgan;
    QLabel* lblID;
    QLabel* lblDesc;

    QString EditMode;
    // The last load of a record found it gone ("201": another workstation deleted or renamed it).
    bool recordFoundGone() const { return foundGone_; }

    // The actions, public so openers and tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    virtual void cmdPrint_Click() {}
    // Esc and the window's close, as Exit.
    void reject() override;

private:
    void saveAndReset();
    // The entries as the user sees them: the id and description, then the other fields.
    QStringList entries() const;
    // `entries` differ from those at the start in more than a case the boxes gave them.
    bool typedOver(const QStringList& entries) const;
    QString keptKey() const;
    // The record or the Add begins: its entries as they are now count as untyped, and the
    // entries kept over exactly these are shown again.
    void entriesStarted();
    // Leaving: entries that differ from those at the start are kept, and the hint says so.
    void keepUnstored();
    // Entries typed over the loaded record or a new one and not stored are kept for the
    // session, and the hint says so; answers whether there were any.
    // `entriesNow`: the entries as they were (before a search filled a box), else as they are.
    // `tell`: the status bar says that they are kept ("142", "143").
    bool keepTyped(const std::optional<QStringList>& entriesNow = std::nullopt, bool tell = true);
    // Nothing is loaded under the key chosen from `kind`'s box: the other box and the record's
    // fields are emptied.
    void showNoRecord(const QString& kind);
    // After "914": the loaded record read again, as choosing it again reads it.
    void reloadStored();

protected:
    void finishSetup();

    virtual void showDetail() = 0;
    virtual Statement writeStatement() = 0;
    virtual bool validateFirst() { return true; }
    virtual bool validateRequired() { return true; }
    virtual Statement selectStatement(const QString& key, const QString& kind);
    virtual Statement checkStatement();
    virtual bool validateMore() { return true; }
    virtual bool validateLast() { return true; }
    // Writes the record: by default writeStatement(), its refusal shown, then hint "012".
    virtual bool writeRecord();
    virtual void organisationChosen() { Initialize(); }
    virtual void detailNotFound() {}
    virtual void addStarted() {}

    // What the load read of the record: showDetail() reads what else an Update writes over
    // through it (picture().read(...)).
    LoadedPicture& picture() { return picture_; }
    // The key of the turn an Update takes (the owner's key parts, db/sql/08_save_turn.sql) for
    // the record `id` just loaded: the organisation and the id, unless the record's write
    // names it otherwise (a year before the id, the organisation alone).
    virtual QStringList turnKey(const QString& id) const { return {organisationCode(), id}; }

    // Shows msgId (type "3", empty title) with " " + caption as extra text when a caption is
    // given, puts the focus on `focus` and answers false.
    bool refuse(QWidget* focus, const QString& msgId, const QString& caption = QString());

    bool ValidateData();
    bool SaveData();
    // Loads the record of `key`; false when the record was not found ("201" shown).
    bool RetrieveDetail(const QString& key, const QString& kind);
    // The prefix search of the id ("ID") or description ("NAME") box, as Enter runs it.
    void search(QComboBox* cbo, const QString& kind);
    // A key field of the screen's own, shown between the organisation and the id.
    void addKeyRow(QLabel* caption, QWidget* field);

    const Setup setup_;
    QFormLayout* fields;     // rows below the description
    LabelTable labels;

private:
    void pick(QComboBox* cbo);
    QGridLayout* keys_;
    QString loadedId_;   // the id of the loaded record; empty when none is loaded
    LoadedPicture picture_;
    std::optional<QStringList> searched_;   // the entries as typed while a search runs
    QStringList started_;   // entries() when the record was loaded or the Add began
    bool tracking_ = false; // started_ holds the loaded record's or the Add's entries
    bool left_ = false;
    bool foundGone_ = false;
    QHash<const QRadioButton*, bool> openingOptions_;   // each option as the screen opened
};
