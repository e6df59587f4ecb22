#include "appraisal/employeefields.h"

#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

QGridLayout* EmployeeFields(QLabel* lblOrgan, QComboBox* cboOrgan, EmployeeChoice* emp, QLabel* label1,
                            QComboBox* list1, QLabel* label2, QComboBox* list2)
{
    auto* fields = new QGridLayout;
    fields->addWidget(lblOrgan, 0, 0);
    fields->addWidget(cboOrgan, 0, 1, 1, 3);
    const auto employeeRow = [&](int row, QLabel* caption, QComboBox* combo, QToolButton* search, QLabel* label,
                                 QComboBox* list) {
        fields->addWidget(caption, row, 0);
        auto* box = new QHBoxLayout;
        box->addWidget(combo, 1);
        box->addWidget(search);
        if (list) {
            fields->addLayout(box, row, 1);
            fields->addWidget(label, row, 2);
            fields->addWidget(list, row, 3);
        } else {
            fields->addLayout(box, row, 1, 1, 3);
        }
    };
    employeeRow(1, emp->lblEmpID, emp->cboEmpID, emp->cmdEmpIDSearch, label1, list1);
    employeeRow(2, emp->lblEmpName, emp->cboEmpName, emp->cmdEmpNameSearch, label2, list2);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 2);
    return fields;
}

void FillYearList(QComboBox* cbo)
{
    GetServerDate(103);
    const int y = AppNow().date().year();
    cbo->clear();
    for (int year = y - 5; year <= y + 1; ++year)
        cbo->addItem(QString::number(year));
    cbo->setCurrentIndex(5);
}
