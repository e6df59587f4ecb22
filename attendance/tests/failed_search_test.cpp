// A course search whose statement fails after one that found courses: the failure is shown (and
// no "201": the search did not find nothing, it did not run), and the previous answer is gone.
#include "attendance/tests/attendancefixture.h"

#include "attendance/frmTrainAttenByCourse.h"
#include "attendance/frmtrainingbycc.h"
#include "core/texts.h"
#include "core/ui/pickers.h"

#include <QComboBox>

namespace {

using namespace att;

class FailedCourseSearch : public AttendanceScreenFixture {
protected:
    // From now on every course search fails on the server.
    void BreakCourseSearch()
    {
        testdb::psql(QStringLiteral("ALTER FUNCTION sp_kv_selCourse(text, text, text) RENAME TO sp_kv_selcourse_gone"));
        ui->expectBox(QStringLiteral("does not exist"));
    }
    static void MendCourseSearch()
    {
        testdb::psql(QStringLiteral("ALTER FUNCTION sp_kv_selcourse_gone(text, text, text) RENAME TO sp_kv_selcourse"));
    }
};

TEST_F(FailedCourseSearch, AttendanceByCourseIsResetLikeASearchThatFoundNothing)
{
    frmTrainAttenByCourse s;
    s.show();
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    s.cboCourseID->setEditText(QStringLiteral("C"));
    s.cmdCourseIDSearch_Click();
    ASSERT_EQ(s.cboCourseID->count(), 2);
    ASSERT_GT(s.cboPeriod->count(), 0);

    BreakCourseSearch();
    s.cboCourseID->setEditText(QStringLiteral("C"));
    s.cmdCourseIDSearch_Click();
    EXPECT_EQ(s.cboCourseID->count(), 0);
    EXPECT_EQ(s.cboCourseName->currentText(), QString());
    EXPECT_EQ(s.cboPeriod->count(), 0);
}

TEST_F(FailedCourseSearch, TrainingRecordsByCourseKeepNoOldCourses)
{
    for (const bool byId : {true, false}) {
        SCOPED_TRACE(byId ? "by id" : "by name");
        frmtrainingbycc s;
        s.show();
        ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
        QComboBox* box = byId ? s.cboCourseID : s.cboDescription;
        box->setEditText(byId ? QStringLiteral("C") : QStringLiteral("S"));
        s.Search(byId);
        ASSERT_GT(box->count(), 0);

        BreakCourseSearch();
        box->setEditText(QStringLiteral("C"));
        s.Search(byId);
        EXPECT_EQ(box->count(), 0);
        ui->verify();
        MendCourseSearch();
    }
}

} // namespace
