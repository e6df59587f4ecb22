#pragma once
// The edit screen of one revision (appraisal) period: a year of the 21 around the
// application clock's, an id and a description searched within that year, and the start,
// end and expiry dates.  An update also sends the start and end dates the period had when it
// was loaded.  Only the period list opens it.
#include "core/ui/masteredit.h"

class DateBox;

class frmRevisionType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmRevisionType(QWidget* parent = nullptr);

    void Initialize() override;
    void cmdPrint_Click() override;
    // Fills cboYear with the ten years before the application clock's year, that year and
    // the ten after it (the server's date is read first), and shows that year.
    void FillYears();
    // Chooses a year as the list hands it over; a year outside the list is added in its place.
    void chooseYear(const QString& year);

    QLabel* lblYear;
    QComboBox* cboYear;
    QLabel* lblStart;
    DateBox* mskSDate;
    QLabel* lblEnd;
    DateBox* mskEDate;
    QLabel* lblExpDate;
    DateBox* mskExpDate;

protected:
    void showDetail() override;
    Statement writeStatement() override;
    Statement selectStatement(const QString& key, const QString& kind) override;
    Statement checkStatement() override;
    // A period's turn is its year's: the organisation, the year loaded and the id.
    QStringList turnKey(const QString& id) const override;
    bool validateFirst() override;
    bool validateMore() override;
    bool validateLast() override;
    void addStarted() override;

private:
    void yearChosen();
    // The year a save acts for: the loaded period's, or the chosen one of a period being added.
    QString periodYear() const;
    void enableDates(bool on);

    // The start and end dates of the loaded period (day/month/year); empty when none is loaded.
    QString storedStart_;
    QString storedEnd_;
    QString loadedYear_;   // the year of the loaded period
    // The five dates of the write, day/month/year, made by validateLast().
    QStringList writeDates_;
};
