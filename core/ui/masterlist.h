#pragma once
// The list screen of master records, written once: an organisation combo, a grid whose
// column 1 is the delete tick (a list grid: a double-click or Enter on a row opens it),
// Add / Update / Delete / Exit.  Add and Update open the
// record's edit screen (a MasterEdit) modally for the list's organisation and reload the
// grid when it closes; Delete removes every ticked row after one question and lists the
// refused rows, one per line, in a single "210".  A row whose record another workstation has
// deleted meanwhile is told "201" when it is opened, and the grid read again drops it: no edit
// screen opens on it.
//
// A screen declares its names in a Setup and overrides:
//   gridStatement()          the select that fills the grid (column 1 the tick)
//   checkStatement(row)      the check procedure of a ticked row in mode "DEL" (by default
//                            none: the keys alone refuse a row in use)
//   deleteStatement(row)     the write procedure of a ticked row in mode "DEL"
//   refusedText(row)         how the delete's messages name the record of a ticked row (the
//                            "210" of refused rows, the rows deleted and not deleted)
//   createEditor()           a new edit screen (its load runs in the constructor)
//   handOver(editor, row)    selects a data row's record in its edit screen (default: the id
//                            of column 2 added to the id combo and chosen, which loads it)
//   addStarted(editor)       after Add has started a new record in the edit screen: what the
//                            list's filters give the new record (default: nothing)
//   openEditor(row)          for an edit screen that is not a MasterEdit: opens it for a data
//                            row, or for adding (row 0), and calls editorDone() after it
//   organisationChosen()     what choosing an organisation does (default: reload the grid)
//   afterDelete()            the reload after a delete (default: organisationChosen())
//   cmdPrint_Click()         its print, with Setup::printButton
// then calls finishSetup() at the end of its constructor.
//
// The multi-row delete deletes only rows as the grid shows them: in one transaction with its
// deletes it takes the turn of each ticked record (its write function's, on the first
// Setup::turnKeyParts arguments of deleteStatement(row)) and reads the grid's select again;
// when another workstation has changed or removed a ticked row since the grid was read,
// nothing is deleted, "914" says so and the grid is read again (without ticks), for a second
// Delete to delete what is now shown.  A transaction holds the turns of at most eight records
// (the server's limit): more ticked rows are first all compared with what is stored, and then
// deleted eight at a time, each eight compared again under their turns; the eights already
// deleted when a later one meets a change stay deleted, and its "914" names them.
//
// Each row's check and delete run in a nested transaction: a row whose check refuses, or whose
// statement fails, is refused and nothing of it changes.
// A failure (a record another workstation holds locked, say) is shown once at the end, its
// box listing the ticked records not deleted and those deleted ("Nothing was deleted." when
// none was, as after a commit that failed); the status bar then says nothing of a save.  A
// lost connection stops the delete with nothing deleted: the grid is not reloaded and shows
// the rows as they were, still ticked.
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/grid.h"

#include <QString>
#include <QWidget>

class MasterEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class MasterList : public QWidget {
    Q_OBJECT
public:
    // Filled with designated initialisers (.formName = …): every member has a default, so a
    // member left out takes it and a new one shifts nothing.
    struct Setup {
        QString formName{};   // label set and objectName, e.g. "frmSkillType1"
        QString title{};      // design caption
        QString gridName{};   // objectName of the grid
        int columns = 4;
        QList<int> widths{};  // column widths in characters
        bool clearHintOnExit = false;
        bool printButton = false;   // a Print button after Delete, running cmdPrint_Click()
        bool closeAfterUpdate = false;  // Update closes the list once its edit screen closed
        bool closeWithoutRow = false;   // ... and at once when no data row was there to open
        bool savedHintPerDelete = false;   // "012" after each ticked row deleted
        bool deleteHints = true;           // "009" on Delete, "010" when its question is declined
        // How many of deleteStatement(row)'s first arguments are the key of the turn its write
        // function takes (kv_turn_owner); 0 when that function takes none: its delete compares
        // the rows all the same, without a turn.
        int turnKeyParts = 2;
    };

    explicit MasterList(const Setup& setup, QWidget* parent = nullptr);
    ~MasterList() override;

    void RetrieveLabel();
    QString organisationCode() const;

    QComboBox* cboOrgan;
    Grid* grid;              // objectName from Setup::gridName
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint = nullptr;   // only with Setup::printButton
    QPushButton* cmdExit;
    QLabel* lblOrgan;
    QGroupBox* fraDetails;

    QString EditMode;

    // The actions, public so tests run exactly what the buttons run.
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    virtual void cmdPrint_Click() {}
    // Opens the edit screen for the record of a data row (row 0 and no row open nothing).
    void openRow(int row);

protected:
    void finishSetup();
    // The captions of a list of codes with a Print button: the details frame, the three
    // headers (Delete, the id's caption, Description) and labels 1–10 (1 organisation, 2 and
    // 3 the headers, 4–7 the Add, Update, Print and Exit tooltips, 8 the Delete tooltip and
    // tick header, 9 the screen, 10 the frame).
    void labelCodeList(const QString& detailsTitle, const QString& idHeader);
    // Runs gridStatement() into the grid.  A select that fails leaves the grid empty, except
    // after a lost connection when the grid shows the rows of this same select: they stay (the
    // grid is never emptied of what is stored because the connection went).
    void reloadGrid();

    virtual Statement gridStatement() = 0;
    virtual Statement checkStatement(int row) { return {}; }
    virtual Statement deleteStatement(int row) = 0;
    virtual QString refusedText(int row) = 0;
    virtual MasterEdit* createEditor() { return nullptr; }
    virtual void openEditor(int row);
    virtual void handOver(MasterEdit* editor, int row);
    virtual void addStarted(MasterEdit*) {}
    virtual void afterDelete() { organisationChosen(); }
    virtual void organisationChosen() { reloadGrid(); }
    // After the edit screen closes (default: reload the grid).
    virtual void editorClosed() { reloadGrid(); }
    // What openEditor does once its edit screen has closed: editorClosed(), unless the edit
    // screen never showed because its opening met a lost connection (nothing changed, and the
    // list stays as it was).
    void editorDone();

    const Setup setup_;
    QVBoxLayout* filters;    // rows above the grid (the organisation is the first)
    LabelTable labels;

    // The most records whose turns one transaction may hold: the server's kv_turn_limit().
    static constexpr int TurnsPerTransaction = 8;
    // What ends a box of a delete that stopped after some of its transactions: the records
    // they deleted (nothing when `deleted` is empty).
    static QString DeletedBeforeText(const QStringList& deleted);
    // The ticked data rows, in grid order.
    QVector<int> tickedRows() const;
    // Whether the data rows `rows` are still stored as the grid read them (LoadedPicture's
    // RowsStillStored with the grid's select): inside the delete's transaction with the turns
    // of their records (`withTurns`), or without any.  False after its box ("913" when the
    // grid's read failed, "914" with `changedText` at its end, or a failure).
    bool rowsStillStored(const QVector<int>& rows, bool withTurns, const QString& changedText = QString());

private:
    Statement shownStatement_;   // the select whose rows the grid shows
    QVector<QStringList> readRows_;   // what it answered, one row per data row
    QStringList shownSelect_;   // the select whose rows the grid shows (text, then arguments)
    QString rowsOrganisation_;  // the organisation of the rows the grid shows
};
