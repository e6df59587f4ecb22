#pragma once
// The frame of every report criteria screen.
//
// CriteriaScreen is a child window of the main window (opened without a modal wait): the
// organisation combo `cboOrgan` under its caption panel `lblOrgan` "Organisation", the
// screen's own criteria in rows below it, its pairs of available/selected lists (ListPair),
// and the picture buttons `cmdPrint`, `cmdCancel` (only when the screen has one) and
// `cmdExit`.  A screen:
//
//   frmRptX::frmRptX() : CriteriaScreen({.screenName = "frmRptX", .title = "X Report",
//                                        .cancelButton = true, .databaseLabels = true})
//   {
//       cboCourse = addCombo("cboCourse", "lblCourse", "Course", &lblCourse);
//       emp = addPair({.kind = "Emp", .availableCaption = "Available Employee",
//                      .selectedCaption = "Selected Employee"});
//       labels.screenCaption(1, this).caption(2, lblOrgan);        // its label numbers
//       finishSetup();
//   }
//   void organisationChosen() override;   // cboOrgan chosen, by the user or by the load
//   void cmdPrint_Click() override;
//   void cmdCancel_Click() override;      // only screens with a Cancel button
//
// finishSetup() loads the screen: centres it, applies the database captions (when the screen
// takes them), runs Initialize() and fills `cboOrgan` with its first organisation chosen, so
// organisationChosen() runs once during the load.  With no organisation it does not run.
//
// Exit clears the status-bar hint when Setup::clearHintOnExit, then closes the screen.
//
// Codes travel inside item texts (the organisation code in the last 20 characters, its name in
// the first 50; most codes in the last 10; employee ids in the first 10): cut them with
// OrganisationCode(), OrganisationName(), CodeRight() and CodeLeft().
#include "core/texts.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// A caption panel: a label with a sunken frame, as the criteria screens caption their fields.
QLabel* CaptionPanel(QWidget* parent, const QString& name, const QString& text);

// Two list boxes, available (`lstA<kind>`) and selected (`lstS<kind>`), each under its caption
// panel, with the four movers between them: `cmdAdd1<kind>` ">", `cmdAddAll<kind>` ">>",
// `cmdRemove1<kind>` "<", `cmdRemoveAll<kind>` "<<" (without the kind when
// Setup::kindOnMovers is off).  The movers move every marked item (several may be marked) to
// the end of the other list; a double click moves one item when Setup::doubleClick.
// The selected list, in its order, is what a print writes as work rows.
class ListPair : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString kind{};                      // "Course", "Emp", "Sector", ...
        QString availableCaption{};          // "Available Course"
        QString selectedCaption{};           // "Selected Course"
        QString availableList{};             // names that differ from lstA<kind> / lstS<kind>
        QString selectedList{};
        QString availableLabel{};            // caption panels; default lblA<kind> / lblS<kind>
        QString selectedLabel{};
        bool kindOnMovers = true;            // cmdAdd1<kind>; off: cmdAdd1
        bool doubleClick = false;            // double click moves like ">" and "<"
    };

    ListPair(QWidget* parent, const Setup& setup);

    QLabel* lblA;
    QListWidget* lstA;
    QLabel* lblS;
    QListWidget* lstS;
    QPushButton* cmdAdd1;
    QPushButton* cmdAddAll;
    QPushButton* cmdRemove1;
    QPushButton* cmdRemoveAll;

    // Empties both lists.
    void clear();
    // The codes of the selected list's items in list order: the first (side "L") or last
    // ("R") `length` characters of each item, trimmed.
    QStringList selectedCodes(int length, const QString& side = QStringLiteral("R")) const;
    // A print of chosen items with none chosen would print its headings alone: then message
    // 200 names the selected list's caption, the list gets the focus and the answer is false.
    bool requireChosen() const;

private:
    QString selectedCaption_;   // the design caption, for a caption a label left empty
};

class CriteriaScreen : public QWidget {
    Q_OBJECT
public:
    // Filled with designated initialisers; every member has a default.
    struct Setup {
        QString screenName{};          // objectName, and the label set's name
        QString title{};               // design caption
        bool cancelButton = false;
        bool databaseLabels = false;   // apply `labels` from the screen's label set at load
        bool clearHintOnExit = false;  // Exit first empties the status-bar hint
    };

    explicit CriteriaScreen(const Setup& setup, QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel = nullptr;  // only with Setup::cancelButton
    QPushButton* cmdExit;

    // The chosen organisation: code (last 20 characters) and name (first 50), trimmed.
    QString OrganisationCode() const;
    QString OrganisationName() const;

    // The actions the buttons run, public so tests run exactly what the user does.
    virtual void cmdPrint_Click() = 0;
    virtual void cmdCancel_Click() {}
    void cmdExit_Click();

protected:
    // A caption panel and a drop-down list (not editable) in the next criteria row.
    QComboBox* addCombo(const char* name, const char* labelName, const char* caption, QLabel** label = nullptr);
    // A caption panel (or none, for a check box or option) and any control in the next row.
    void addRow(QLabel* caption, QWidget* control);
    // A pair of lists below the criteria rows (or inside `into`, e.g. a tab's page).
    ListPair* addPair(const ListPair::Setup& setup, QWidget* into = nullptr);
    // Any other block (a tab control, a frame of options) below the criteria rows.
    void addBlock(QWidget* block);
    // The check of required lists, in their order: the first whose text is blank is named in
    // message 200 with its caption and gets the focus; false then.
    static bool RequireChosen(std::initializer_list<std::pair<QComboBox*, QLabel*>> fields);

    // The load: CenterForm, the database captions (Setup::databaseLabels), Initialize(),
    // FillOrganisation with its first organisation chosen.  Call it at the end of the
    // screen's constructor.
    void finishSetup();
    // The screen's reset, run by the load before the organisations are filled.
    virtual void Initialize() {}
    // cboOrgan chosen, by the user or by the load.
    virtual void organisationChosen() {}

    // The label numbers of screens that take database captions.
    LabelTable labels;

private:
    const Setup setup_;
    QGridLayout* rows_;
    QVBoxLayout* blocks_;
};
