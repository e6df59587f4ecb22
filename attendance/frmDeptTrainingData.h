#pragma once
// The training records of the employees the user may work on: an employee outside the
// user's access is refused, records are added and deleted but never changed, and a record
// of a course counted in the training needs cannot be deleted here.
#include "attendance/frmEmployeeTrainingData.h"

class frmDeptTrainingData : public frmEmployeeTrainingData {
    Q_OBJECT
public:
    explicit frmDeptTrainingData(QWidget* parent = nullptr)
        : frmEmployeeTrainingData(Variant::Department, parent)
    {
    }
};
