// The document-title procedures: what each kind answers and what each write refuses.
#include "doctitles/tests/doctitlesfixture.h"

namespace {

// An empty subclass gives these database tests their own suite name while reusing the seeded
// fixture.
class DocTitleDb : public DocTitleScreens {};

} // namespace

TEST_F(DocTitleDb, SelectsAnswerEachKindAndMatchTypedPrefixesLiterally)
{
    // Rows are compared as one ordered list, and a refused call is expected as a single "ERR:" row
    // carrying its SQLSTATE.
    struct Case { const char* proc; QStringList args; QStringList rows; };
    // ORG2 owns no titles, so it gets nothing. The detail modes add the status, and main rows
    // carry one more column before it. AVAILABLE lists the sub titles not grouped under the main
    // title, including the inactive OFF. SELECTED lists the grouped ones, and an empty main id
    // gets nothing. An unknown mode gives 22023.
    const Case cases[] = {
        {"sp_kv_selDocTitleMain", {"ORG1", "", "ALL"},
         {"0|FREE|Free title|Active", "0|OFF|Off title|Inactive", "0|USED|Used title|Active", "0|XANY|xAny bait|Active"}},
        {"sp_kv_selDocTitleSub", {"ORG1", "", "ALL"},
         {"0|FREE|Free title|Active", "0|OFF|Off title|Inactive", "0|USED|Used title|Active", "0|XANY|xAny bait|Active"}},
        {"sp_kv_selDocTitleMain", {"ORG2", "", "ALL"}, {}},
        {"sp_kv_selDocTitleMain", {"ORG1", "x%", "ID"}, {"XANY"}},
        {"sp_kv_selDocTitleMain", {"ORG1", "x%_%", "ID"}, {}},       // a typed % and _ are no wildcards
        {"sp_kv_selDocTitleSub", {"ORG1", "_%", "NAME"}, {}},
        {"sp_kv_selDocTitleSub", {"ORG1", "%", "NAME"}, {"Free title", "Off title", "Used title", "xAny bait"}},
        {"sp_kv_selDocTitleMain", {"ORG1", "free ", "IDDETAIL"}, {"FREE|Free title||1"}},
        {"sp_kv_selDocTitleMain", {"ORG1", "OFF TITLE", "NAMEDETAIL"}, {"OFF|Off title||0"}},
        {"sp_kv_selDocTitleSub", {"ORG1", "off", "IDDETAIL"}, {"OFF|Off title|0"}},
        {"sp_kv_selDocTitleSub", {"ORG1", "Off", "NAMEDETAIL"}, {}},
        {"sp_kv_selDocTitleMain", {"ORG1", "", "EVERY"}, {"ERR:22023"}},
        {"sp_kv_SelGrpDocTitleMainSub", {"ORG1", "used", "SELECTED"}, {"Used title       USED"}},
        {"sp_kv_SelGrpDocTitleMainSub", {"ORG1", "USED", "AVAILABLE"},
         {"Free title       FREE", "Off title        OFF", "xAny bait       XANY"}},
        {"sp_kv_SelGrpDocTitleMainSub", {"ORG1", "FREE", "SELECTED"}, {}},
        {"sp_kv_SelGrpDocTitleMainSub", {"ORG1", "", "AVAILABLE"}, {}},
        {"sp_kv_SelGrpDocTitleMainSub", {"ORG1", "USED", "A"}, {"ERR:22023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + c.args.join(u',').toStdString());
        EXPECT_EQ(FunctionRows(QString::fromLatin1(c.proc), c.args), c.rows);
    }
}

TEST_F(DocTitleDb, WritesStoreWhatTheyAreGivenAndRefuseWhatTheyCannotDo)
{
    // The outcome is matched as a prefix: "ok", or the SQLSTATE the write raised.
    struct Case { const char* proc; QStringList args; const char* outcome; };
    // Cases run in order on shared rows. Deleting the sub title "free" here makes the later
    // grouping of "free" fail with P0002. An 11-character code is refused with 22023, while the
    // padded T1 row is stored.
    const Case cases[] = {
        {"sp_kv_insUpdDelDocTitleMain", {"ORG1", " T1 ", " Typed ", " CODE ", "0", "ADD"}, "ok"},
        {"sp_kv_insUpdDelDocTitleMain", {"ORG1", "T2", "Long type", "ABCDEFGHIJK", "1", "ADD"}, "22023"},
        {"sp_kv_insUpdDelDocTitleMain", {"ORG1", "NOPE", "Gone", "", "1", "UPD"}, "P0002"},
        {"sp_kv_insUpdDelDocTitleMain", {"ORG1", "used", "", "", "", "DEL"}, "23503"},
        {"sp_kv_insUpdDelDocTitleSub", {"ORG1", "USED", "", "", "DEL"}, "23503"},
        {"sp_kv_insUpdDelDocTitleSub", {"ORG1", "free", "", "", "DEL"}, "ok"},
        {"sp_kv_InsUpdDelGrpDocTitleMainSub", {"ORG1", "USED", "free", "UPD"}, "P0002"},   // deleted just now
        {"sp_kv_InsUpdDelGrpDocTitleMainSub", {"ORG1", "USED", "xany", "UPD"}, "ok"},
        {"sp_kv_InsUpdDelGrpDocTitleMainSub", {"ORG1", "USED", "XANY", "UPD"}, "ok"},     // once is enough
        {"sp_kv_InsUpdDelGrpDocTitleMainSub", {"ORG1", "NOPE", "", "DEL"}, "P0002"},
        {"sp_kv_InsUpdDelGrpDocTitleMainSub", {"ORG1", "OFF", "", "SET"}, "22023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + c.args.join(u',').toStdString());
        const QString outcome = FunctionWrite(QString::fromLatin1(c.proc), c.args);
        // The full outcome is printed on failure, since only its prefix is checked.
        EXPECT_TRUE(outcome.startsWith(QString::fromLatin1(c.outcome))) << outcome.toStdString();
    }
    // The blanks around " T1 ", " Typed " and " CODE " are gone once stored.
    EXPECT_EQ(FunctionRows("sp_kv_selDocTitleMain", {"ORG1", "T1", "IDDETAIL"}), QStringList{"T1|Typed|CODE|0"});
    // The lower-case "xany" was grouped as XANY, and the repeat added no second row.
    EXPECT_EQ(Grouped("USED"), QStringList({"USED", "XANY"}));
}

// Workstations replacing one main title's grouping at once: one list stands whole.
TEST_F(DocTitleDb, ConcurrentSavesOfOneMainTitleLeaveOneListWhole)
{
    // Each list is written in id order, because Grouped sorts what it reads back before the join
    // compares it.
    const QStringList lists{"FREE,OFF", "USED,XANY", "OFF,XANY"};
    QStringList scripts;
    for (const QString& list : lists) {
        // Every session first clears FREE's grouping, then sleeps 0.3 s inside its transaction so
        // the sessions overlap before adding their own sub titles.
        QString script = QStringLiteral("BEGIN;\nSELECT sp_kv_InsUpdDelGrpDocTitleMainSub('ORG1', 'FREE', '', 'DEL');\n"
                                        "SELECT pg_sleep(0.3);\n");
        for (const QString& sub : list.split(u','))
            script += QStringLiteral("SELECT sp_kv_InsUpdDelGrpDocTitleMainSub('ORG1', 'FREE', '%1', 'UPD');\n").arg(sub);
        scripts << script + QStringLiteral("COMMIT;\n");
    }
    // Afterwards the stored grouping must equal exactly one of the three lists, never a mix.
    testdb::expectOneWholeList(scripts, lists, [] { return Grouped("FREE").join(u','); });
}
