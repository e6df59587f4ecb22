/*
 * Builds the screen for viewing training data by course type. It shows the organisation, course id
 * and course name boxes with their search buttons, fields for employee id, reference no, provider,
 * dates and remark, and a grid of training rows with eight columns. All fields share one
 * three-column grid layout, with the buttons above it and the grid below. Exit is the only button
 * connected here. Update and Delete start disabled, and Delete is also hidden.
 */
#include "attendance/frmtrainingdatabycourse.h"

#include "attendance/recordkit.h"
#include "core/helpers.h"
#include "core/ui/controls.h"
#include "core/ui/datebox.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmtrainingdatabycourse::frmtrainingdatabycourse(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmtrainingdatabycourse"));
    setWindowTitle(QStringLiteral("View Training Data by Course Type"));
    // The widget is destroyed once closed, so the Exit connection at the end of the constructor
    // frees the screen.
    setAttribute(Qt::WA_DeleteOnClose);

    cboOrgan = YellowCombo(this, "cboOrgan");
    cboCourseID = YellowCombo(this, "cboCourseID");
    // Both course boxes accept typing so a course can be entered directly, like the entry screen's
    // course boxes.
    MakeTypingCombo(cboCourseID);
    cmdSrcCourseID = SearchButton(this, QStringLiteral("cmdSrcCourseID"));
    cboDescription = YellowCombo(this, "cboDescription");
    MakeTypingCombo(cboDescription);
    cmdSrcDesc = SearchButton(this, QStringLiteral("cmdSrcDesc"));
    txtemployeeid = NamedControl<QLineEdit>(this, "txtemployeeid");
    txtreferenceid = NamedControl<QLineEdit>(this, "txtreferenceid");
    // Employee id and reference no are each limited to 50 characters, and the remark to 500.
    LimitTyping(txtemployeeid, 50);
    LimitTyping(txtreferenceid, 50);
    cboTrainingProvider = YellowCombo(this, "cboTrainingProvider");
    mskDateStart = new DateBox(this);
    mskDateStart->setObjectName(QStringLiteral("mskDateStart"));
    mskDateEnd = new DateBox(this);
    mskDateEnd->setObjectName(QStringLiteral("mskDateEnd"));
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    txtRemark->setMaximumHeight(60);
    LimitTyping(txtRemark, 500);

    auto* fields = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference, so each call places a label in column 0, the field in
    // column 1 and an optional extra in column 2, then moves down one row. The nine calls fill
    // rows 0 to 8 in call order.
    const auto add = [&](const char* name, const char* caption, QWidget* box, QWidget* extra = nullptr) {
        fields->addWidget(NamedLabel(this, name, caption), row, 0);
        fields->addWidget(box, row, 1);
        if (extra)
            fields->addWidget(extra, row, 2);
        ++row;
    };
    add("lblOrgan", "Organisation", cboOrgan);
    add("lblEmpID", "Course ID", cboCourseID, cmdSrcCourseID);
    add("lblEmpName", "Course Name", cboDescription, cmdSrcDesc);
    add("lblemployeeid", "Employee ID", txtemployeeid);
    add("lblreferenceid", "Reference No", txtreferenceid);
    add("lblTrainingProvider", "Training Provider", cboTrainingProvider);
    add("lblDateStart", "Date Start", mskDateStart);
    add("lblDateEnd", "Date End", mskDateEnd);
    add("lblRemark", "Remark", txtRemark);
    fields->setColumnStretch(1, 1);

    grdTraining = new Grid(this);
    grdTraining->setObjectName(QStringLiteral("grdTraining"));
    // The titles and widths pair up in order, eight of each. The first column is titled Delete.
    SetGridColumns(grdTraining,
                   {QStringLiteral("Delete"), QStringLiteral("Employee Id"), QStringLiteral("Reference No"),
                    QStringLiteral("Date Start"), QStringLiteral("Date End"), QStringLiteral("Training Provider"),
                    QStringLiteral("Batch"), QStringLiteral("Remark")},
                   {6, 12, 14, 11, 10, 40, 6, 60});

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdDelete->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdDelete, cmdCancel, cmdExit})
        buttons->addWidget(b);

    // The buttons sit above the fields here, and the grid takes all extra height through its
    // stretch factor of 1.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addWidget(grdTraining, 1);
    resize(760, 600);

    // Exit only closes the window. Closing then deletes the screen because of its delete-on-close
    // attribute.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}
