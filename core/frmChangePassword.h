/*
 * Declares the screen's boxes, labels and buttons as public members, alongside label loading and
 * the Update and Cancel handlers; validation, saving and the refusal helper are private, and
 * labels_ holds this screen's label table.
 */
#pragma once
// The password change screen: the logged-in user replaces his own password.
#include "core/texts.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmChangePassword : public QWidget {
    Q_OBJECT
public:
    explicit frmChangePassword(QWidget* parent = nullptr);

    void RetrieveLabel();
    void cmdUpdate_Click();
    void cmdCancel_Click();

    QFrame* SSPanel1;
    QFrame* SSPanel2;
    QLabel* lblCurrent;
    QLineEdit* txtCurrent;
    QLabel* lblNew;
    QLineEdit* txtNew;
    QLabel* lblConfirm;
    QLineEdit* txtConfirm;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

private:
    bool ValidateData();
    bool SaveData();
    bool refuse(const QString& msgId, const QString& extra, QLineEdit* focus);
    LabelTable labels_;
};
