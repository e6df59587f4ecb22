#pragma once
// The ordered objectives of the course that the course edit screen underneath holds: an
// entry tab with the grid and the fields of one objective, and an ordering tab whose list is
// rearranged with Up and Down and saved as a whole.
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QDialog>

class Grid;
class GridDetail;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class frmCourseType;

class frmObjective : public QDialog {
    Q_OBJECT
public:
    explicit frmObjective(frmCourseType* course, QWidget* parent = nullptr);

    void Initialize();
    void FillData();
    void RetrieveLabel();

    QTabWidget* tabObjective;
    Grid* grdObjective;
    QFrame* pnlObj;
    QLabel* lblObjective;
    QLabel* lblRemark;
    QLineEdit* txtObjective;
    QLineEdit* txtRemark;
    QLineEdit* txtSort;
    QListWidget* lstObjective;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;

    // Exit, Esc and the window's close: the screen closes at once and stores nothing; an
    // objective typed and not stored is kept for the course's next opening, and said so.
    void reject() override;

    void cmdUp_Click();
    void cmdDown_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();

private:
    QString org() const;
    QString courseId() const;
    void tab_Click(int index);
    // The ordering list: the course's objectives in their stored sequence.
    void FillOrder();
    bool SaveOrder();

    frmCourseType* course_;
    GridDetail* rows_;
    // The order as the ordering tab read it, which its save compares with what is stored.
    LoadedPicture order_;
    LabelTable labels_;
};
