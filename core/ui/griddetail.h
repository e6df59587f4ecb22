#pragma once
// A grid of rows with the editor of one row under it, written once: the rows of the grid are
// picked with a click or reached with the arrow keys (a list grid), the fields under it take a new row or change the picked one, and the
// screen's Add / Update / Delete / Cancel buttons follow the editor's state.
//
// States (the mode word is the screen's EditMode):
//   idle      ""     fields empty and disabled; Add enabled while ready(); Update, Delete off
//   adding    "ADD"  fields enabled; Update on; Add and Delete off
//   picked    "UPD"  fields filled from the picked row; Update and Delete on; Add off
//   deleting  "DEL"  while a delete runs
// With `alwaysAdding` (a screen without Add) there is no idle state: a reset opens the fields
// for a new row at once, and a click on the header row leaves Update and Delete off in "ADD".
//
// Update: hint "011" (with `hints`) -> the fields' own tests, in their order -> validate()
// -> the check procedure -> write(mode) -> hint "012" -> reload the grid and reset.  Each
// refusal shows its message, puts the focus on its field and keeps the typed values and the
// mode.  A write whose row has gone meanwhile (SQLSTATE P0002) shows "201"; another failed
// write shows what core/dberrors.h makes of it.
// Delete: mode "DEL", the question "103" (No: hint "010", back to "UPD"); Yes: with
// `validateDelete` the Update path in mode "DEL", else write("DEL") at once.
//
// Use: build the grid and the fields, then declare them and the procedures:
//
//     rows_ = new GridDetail(this, {
//         .grid = grdCost,
//         .editMode = &EditMode,
//         .buttons = {.add = cmdAdd, .update = cmdUpdate, .remove = cmdDelete, .cancel = cmdCancel},
//         .fields = {{.box = txtItem, .caption = lblItem, .column = 2, .required = true, .maxLength = 50},
//                    {.box = txtAmount, .caption = lblAmount, .column = 3, .required = true},
//                    {.box = mskDate, .caption = lblDate, .column = 4, .required = true}},
//         .keyColumn = 5,                     // a hidden column with the row's key
//         .select = [this] { return Proc("sp_selCost", {org(), runId()}); },
//         .check = [this](const QString& mode) { return Proc("sp_chkCost", {org(), runId(), txtItem->text(), mode}); },
//         .write = [this](const QString& mode) {
//             return Proc("sp_insUpdDelCost", {org(), runId(), rows_->pickedKey(), txtItem->text(), mode});
//         },
//     });
//     rows_->connectButtons();   // or forward the screen's own cmd…_Click to add() / update() / …
//     rows_->reload();           // when the grid's owner is known
//     rows_->reset();
//
// Leaving the screen stores nothing: the screen's Exit (and Esc, the window's close) calls
// keepUnstored(), which keeps the entries typed over the picked row or into a new one for the
// session (core/ui/keptentries.h) and says so in the status bar ("142", "143", "145"); the
// same rows' editor shows them again ("144") when that row is picked again while it is still
// as it was, or a new row is begun.  A save that goes through, a Delete or a Cancel drops them.
//
// An Update or a Delete of a picked row changes only what its user saw: the save, in one transaction
// with its write, takes the turn of the rows' owner (the write function's, on the key of the
// rows' record; core/loadedpicture.h) and reads the rows again; when another workstation has
// changed or removed the picked row since the grid was read, nothing is stored or deleted and
// "914" says so; then the grid is read again and the row, where it is still there by its key, picked again
// as it is stored now (else the editor is reset).  A row picked from rows whose read failed is not saved: Update refuses ("913").
//
// A field is a QLineEdit, a DateBox or a QPlainTextEdit.  Several editors may share one set
// of buttons and one EditMode (a tab each): only the one made active drives the buttons.
#include "core/dberrors.h"
#include "core/querylayer.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Grid;
class QLabel;
class QPushButton;
class QWidget;

// Shows msgId (type "3", empty title) with " " + caption as extra text when a caption is given,
// with the focus on `focus` (if any; FocusRefused) while it is read and after, and answers
// false: the refusal of every check.  The after-save rule leaves that focus where it is.
bool Refuse(QWidget* focus, const QString& msgId, const QString& caption = QString());
// The refusal of a grid cell: the cell becomes the grid's active cell, highlighted, and the
// grid has the focus on it (Refuse with the grid).
bool RefuseCell(Grid* grid, int col, int row, const QString& msgId, const QString& caption = QString());
// The delete question "103" (Yes/No, default No); No shows the hint "010" and answers false.
bool ConfirmDelete();
// The Delete button of an edit screen whose Update also deletes: the delete question, then
// `update` in mode "DEL"; a delete refused or failed leaves the mode at "UPD", so the record
// stays loaded and a later Update cannot delete unasked.
void DeleteThroughUpdate(QString& editMode, const std::function<void()>& update);

class GridDetail : public QObject {
    Q_OBJECT
public:
    struct Field {
        QWidget* box = nullptr;       // QLineEdit, DateBox or QPlainTextEdit
        QLabel* caption = nullptr;    // named by the refusals
        int column = 0;               // grid column copied in when a row is picked (0: none)
        bool required = false;        // blank: "200" (a date box also "208" when not a date)
        int maxLength = 0;            // typing stops there; a longer paste is refused with "211" at the save
        bool upperCase = false;       // leaving it upper-cases it (ConvertUcaseKey)
        QWidget* notBefore = nullptr; // a date box: this date before that one is refused
        QString notBeforeMsg = QStringLiteral("504");
        QString resetText{};            // what a reset leaves in it
    };
    struct Buttons {
        QPushButton* add = nullptr;
        QPushButton* update = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* cancel = nullptr;
    };
    // How a row returned by the check refuses a save.
    enum class CheckRule {
        // ADD/UPD: "216" when its column 1 is "-999", else "202"; DEL: "210".
        Master,
        // ADD: "202"; UPD: "202" unless the fields still hold the picked row's values (the
        // row found is then the picked row itself); DEL: never.
        Elsewhere,
    };
    struct Setup {
        Grid* grid = nullptr;
        QString* editMode = nullptr;  // the screen's EditMode
        Buttons buttons{};
        QList<Field> fields{};
        int keyColumn = 0;            // a column holding the row's key (pickedKey())
        bool alwaysAdding = false;
        bool hints = false;           // "011"/"012" on saving, an empty hint on Cancel
        bool validateDelete = false;  // a delete runs the tests and the check in mode "DEL"
        bool reloadOnCancel = false;  // Cancel reloads the grid too
        CheckRule checkRule = CheckRule::Master;
        QWidget* checkFocus = nullptr;                    // where a check's refusal leaves the focus
        ConstraintMessages refusals{};                    // messages of the screen's own keys broken by a write
        std::function<bool()> ready{};                      // a row may be added (default: always)
        std::function<Statement()> select{};                // fills the grid
        std::function<bool()> validate{};                   // the screen's own tests, after the fields'
        std::function<Statement(const QString&)> check{};   // the check procedure for a mode (optional)
        std::function<Statement(const QString&)> write{};   // the write for a mode
        QString owner{};              // whose turn an Update takes; empty: the write function's
        // The key of that turn (the owner's key parts): the record whose rows the grid shows,
        // without the select's kind.  Empty: the select's arguments.
        std::function<QStringList()> turnKey{};
    };

    GridDetail(QObject* parent, Setup setup);

    // The actions, as the buttons and a click on a grid row run them.
    void add();
    void update();
    void remove();
    void cancel();
    void pick(int row);
    // Connects the buttons of the setup to the actions above (a screen with one editor).
    void connectButtons();
    // The screen is left: entries typed and not stored are kept, and the hint says so.
    void keepUnstored();

    // Empties the fields and goes back to idle (or to adding, with alwaysAdding).
    void reset();
    // Runs select() into the grid; the grid is emptied first whatever the select does.
    void reload();
    // Only the active editor of several sharing one set of buttons sets them; making one
    // active sets the buttons for its state.
    void setActive(bool active);
    bool isActive() const { return active_; }
    // Enables or disables the fields (idle and adding/picked do it themselves).
    void setFieldsEnabled(bool on);

    // The picked row's text in a grid column (as picked, also after the grid reloads), and
    // its key; empty while adding.
    QString picked(int column) const;
    QString pickedKey() const { return picked(setup_.keyColumn); }
    const QString& mode() const { return *setup_.editMode; }

    // The text of a field of any kind.
    static QString text(const QWidget* box);
    static void setText(QWidget* box, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(const QString& mode);
    void setButtons(bool add, bool update, bool remove);
    bool validate();
    bool checkAllows();
    bool save();
    // The write of a save in its transaction; false after its box.
    bool write();
    // After "914": the grid read again, the picked row picked again where it is still there.
    void reloadStored();
    bool sameAsPicked() const;
    // Inside the save's transaction: the picked row is stored as it was read (after its box).
    bool pickedStillStored();
    QWidget* firstField() const;
    // What names the picked row to the user (the status bar's hints).
    QString rowName() const;
    QStringList entries() const;
    // A new row or the picked one begins: its entries now count as untyped, and the entries
    // kept over exactly these are shown again.
    void entriesStarted();

    QString keptKey_;          // the screen, the rows' owner, the mode and the picked row
    QStringList started_;      // entries() when the row was picked or begun
    bool tracking_ = false;

    Setup setup_;
    QStringList picked_;   // the picked row's columns, index = column
    QVector<QStringList> loadedRows_;   // the rows as the grid's last read answered them
    QStringList pickedRow_;             // the picked row among them
    bool rowsLoaded_ = true;            // the last read of the rows succeeded
    bool active_ = true;
};
