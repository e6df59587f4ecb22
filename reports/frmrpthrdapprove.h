#pragma once
// The registration and approval listings: the participants of chosen courses of one
// organisation in the runs of one training-needs year, restricted by a training status.  Two
// twins that differ only in their caption and their report.
#include "reports/criteriascreen.h"

class frmrpthrdapprove : public CriteriaScreen {
    Q_OBJECT
public:
    frmrpthrdapprove();

    QLabel* lblYear = nullptr;
    QComboBox* cboYear = nullptr;
    QLabel* lblstatus = nullptr;
    QComboBox* cboStatus = nullptr;
    ListPair* courses = nullptr;

    // The status code the report reads: "A", "P" or "R" when the chosen status item ends in
    // that letter, otherwise (any other item, or none) "ALL".
    QString StatusCode() const;

    void cmdPrint_Click() override;

protected:
    struct Listing {
        QString screenName;
        QString title;        // also the preview's title
        QString reportFile;
    };
    explicit frmrpthrdapprove(const Listing& listing);
    void organisationChosen() override;

private:
    const QString reportFile_;
};

class frmRptCourseDetail : public frmrpthrdapprove {
    Q_OBJECT
public:
    frmRptCourseDetail();
};
