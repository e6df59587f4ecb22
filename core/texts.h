#pragma once
// Database texts: the numbered labels of each screen and the messages by id.
#include <QString>
#include <functional>
#include <map>

class QWidget;
class QAbstractButton;
class Grid;

// Shared message ids.
inline const QString MsgConfirmDelete = QStringLiteral("103");
inline const QString MsgRequiredField = QStringLiteral("200");
inline const QString MsgNotFound = QStringLiteral("201");
inline const QString MsgRecordExists = QStringLiteral("202");
inline const QString MsgNotNumeric = QStringLiteral("206");
inline const QString MsgInvalidDate = QStringLiteral("208");
inline const QString MsgInUse = QStringLiteral("210");
inline const QString MsgTooLong = QStringLiteral("211");
inline const QString MsgDuplicateEntry = QStringLiteral("216");
inline const QString MsgNoEmployeeAccess = QStringLiteral("265");
inline const QString MsgWeightageNot100 = QStringLiteral("269");
inline const QString MsgWeightageNotOne = QStringLiteral("287");
inline const QString MsgRevisionPeriodClosed = QStringLiteral("346");
inline const QString MsgScoreOver100 = QStringLiteral("349");
inline const QString MsgNoCurrentPosition = QStringLiteral("350");
inline const QString MsgTargetAboveCurrent = QStringLiteral("359");
inline const QString MsgEndBeforeStart = QStringLiteral("505");
inline const QString MsgExpiryBeforeEnd = QStringLiteral("506");
inline const QString MsgTooManyDigits = QStringLiteral("510");   // an amount the database cannot hold

// Message box types of ShowMessage.
inline const QString MsgTypeYesNo = QStringLiteral("1");
inline const QString MsgTypeYesNoDefaultNo = QStringLiteral("2");
inline const QString MsgTypeExclamation = QStringLiteral("3");
inline const QString MsgTypeCritical = QStringLiteral("4");
inline const QString MsgTypeInformation = QStringLiteral("5");

// Shows the database text of MsgID (in gLanguage) followed by ExtraText in a box of type
// MsgType, titled gAppName followed by Title (its first "&" removed).  Returns the answer
// of a Yes/No box (6 or 7), else 0; no box and 0 when the id has no text.
int ShowMessage(const QString& msgID, const QString& extraText = QString(),
                const QString& title = QString(), const QString& msgType = MsgTypeExclamation);

// The extra text of MsgTooLong for a field: the field's caption and the most characters it
// takes, "Description (at most 50 characters)".
QString TooLongCaption(const QString& caption, int limit);

// Runs the label select of a screen; its rows are then read by the screen's label table.
void RetrieveSysLabel(const QString& formName);

// Maps a screen's label numbers to what each text sets.  A screen declares its table once;
// apply() reads the labels of the screen and gives each text to its target.  Numbers the
// table does not know are skipped; without label rows every control keeps its design text.
class LabelTable {
public:
    using Setter = std::function<void(const QString&)>;

    LabelTable& caption(int number, QWidget* control);        // label, frame, check box, option
    LabelTable& screenCaption(int number, QWidget* screen);   // window title
    LabelTable& tooltip(int number, QAbstractButton* button); // a button's caption never changes
    LabelTable& gridHeader(int number, Grid* grid, int col);  // header (row 0) of a grid column
    LabelTable& custom(int number, Setter setter);            // texts a screen keeps, and the like

    // RetrieveSysLabel(formName) and the label loop.
    void apply(const QString& formName) const;
    // The label loop alone, over the rows RetrieveSysLabel left.
    void applyRows() const;

private:
    std::map<int, Setter> setters_;
};
