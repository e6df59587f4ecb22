// Report work rows belong to the connection that writes them: a write or delete that names
// another connection's process number is refused and leaves that print's rows alone.
#include "core/querylayer.h"
#include "core/testing/testdb.h"

namespace {

class WorkRowOwner : public DbTest {};

TEST_F(WorkRowOwner, AnotherConnectionsProcessNumberIsRefused)
{
    const QString own = QString::number(GetSpid());
    const QString other = QString::number(GetSpid() == 7 ? 8 : 7);
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('E1', %1), ('E2', %1)").arg(other));

    struct Case { QString proc; QStringList args; };   // "%" stands for the process number
    const QVector<Case> cases = {
        {"sp_kv_InsDelRptTempID", {"ADD", "E3", "%"}},
        {"sp_kv_InsDelRptTempID", {"DEL", "", "%"}},
        {"sp_kv_InsDelRptTempID", {"DEL_EMP", "E1", "%"}},
        {"sp_kv_InsDelTempTrainTrns", {"DEL", "", "", "", "", "%"}},
        {"sp_kv_InsDelTempEmpComp", {"DEL", "%", "", "", "", "", ""}},
        {"sp_kv_InsDelTempEmpObj", {"DEL", "%", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.proc + u' ' + c.args.first()).toStdString());
        for (const auto& [spid, state] : {std::pair{other, QStringLiteral("42501")}, std::pair{QString(), QStringLiteral("22023")},
                                          std::pair{own, QStringLiteral("ok")}}) {
            QStringList args = c.args;
            args.replaceInStrings(QStringLiteral("%"), spid);
            EXPECT_EQ(FunctionWrite(c.proc, args).left(5), state.left(5)) << spid.toStdString();
        }
    }
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT controlid::text FROM kv_rpttempid WHERE reportid = ? ORDER BY 1"), {other}),
              QStringList({"E1", "E2"}));
}

} // namespace
