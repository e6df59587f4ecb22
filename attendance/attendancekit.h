#pragma once
// What the two attendance screens share: the present and absent ticks of their grids (one row per day, or one row per
// participant): the two are exclusive while the user ticks, the "Make All Present" /
// "Clear All Present" toggle, and the test that every row is marked before a save.
#include <QObject>
#include <QString>

#include <initializer_list>

class Grid;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The overall remark box ("txtRemark", at most 500 characters).
QPlainTextEdit* OverallRemarkBox(QWidget* screen);
// The screen's layout: the choices on top, the grid, the overall remark under it, then the
// toggle on the left of the buttons.
void LayOutAttendance(QWidget* screen, QLayout* top, Grid* grid, QLabel* lblRemark, QPlainTextEdit* txtRemark,
                      QPushButton* cmdAll, std::initializer_list<QWidget*> buttons);

inline const QString MsgUnmarkedRow = QStringLiteral("354");
inline const QString MakeAllPresent = QStringLiteral("Make All Present");
inline const QString ClearAllPresent = QStringLiteral("Clear All Present");

class AttendanceMarks : public QObject {
    Q_OBJECT
public:
    // presentCol is the attend column; the absent column follows it.
    AttendanceMarks(Grid* grid, int presentCol, QPushButton* cmdAll);

    // After the grid was loaded: not touched yet; the toggle shown when the grid has rows,
    // with the caption "Make All Present".
    void loaded();
    // Empties the grid and hides the toggle.
    void clear();
    // True once the grid was clicked or changed since it was loaded.
    bool gridTouched() const { return touched_; }

    // The toggle: every row present (absent cleared), or every present tick cleared.
    void cmdAll_Click();
    // The flags of a row, "1" or "0".
    QString present(int row) const;
    QString absent(int row) const;
    // Whether a row holds a tick to store.
    bool marked(int row) const;
    // Message "354" when a row has neither tick; answers whether every row is marked.
    bool everyRowMarked() const;

private:
    void ticked(int col, int row);

    Grid* grid_;
    int present_;
    QPushButton* cmdAll_;
    bool touched_ = false;
};
