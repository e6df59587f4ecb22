// The provider, trainer, assignment and profile functions through the query layer.
#include "providers/tests/providersfixture.h"

#include "core/dberrors.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <functional>
#include <thread>

namespace {

// Gives the tests below one suite name over ProvidersFixture, whose helpers (Call, Rows,
// QueryValue, AddProvider, AddTrainer and the rest) they all use; the class adds no members of its
// own.
class ProviderDb : public ProvidersFixture {};

// Adds one provider through the write procedure and reads it back through several lookup modes,
// checking that quotes, wildcard characters and statement separators survive as plain data and
// that blanks around the typed id are dropped.
TEST_F(ProviderDb, ProviderRoundTripKeepsEveryFieldAndHostileTexts)
{
    // Holds a single quote, double quotes, both LIKE wildcards, a semicolon and a comment marker,
    // so any place that pasted text into a statement or a pattern instead of passing it as data
    // would change the result.
    const QString hostile = QStringLiteral("O'Neil \"Ltd\" %_ ;--");
    // The fields after the org follow the order of the detail row read back below; the id " P9 "
    // comes back as P9, the amount 12.50 as 12.5, and the blanks around the contact and the state
    // do not show in the detail row.
    ASSERT_TRUE(Call("sp_kv_insUpdDelTrainProType",
                     {kOrg, QStringLiteral(" P9 "), hostile, QStringLiteral("E"), QStringLiteral(" Mr 'X' "),
                      QStringLiteral("1 \"Road\""), QStringLiteral("Floor 2"), QStringLiteral("12345"),
                      QStringLiteral("Ipoh"), QStringLiteral(" Perak "), QStringLiteral("Malaysia"),
                      QStringLiteral("03-1"), QStringLiteral("03-2"), QStringLiteral("12.50"),
                      QStringLiteral("0"), QStringLiteral("ADD")}));
    // IDDETAIL finds P9 from the lower-case "p9", so ids match without regard to case, and it
    // returns one row of fields joined by a bar.
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, QStringLiteral("p9"), QStringLiteral("IDDETAIL")}),
              QStringList{QStringLiteral("P9|O'Neil \"Ltd\" %_ ;--|E|Mr 'X'|1 \"Road\"|Floor 2|12345|Ipoh|"
                                         "Perak|Malaysia|03-1|03-2|12.5|0")});
    // The contact is stored as typed, blanks included.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT contactperson FROM kv_trainingprovider WHERE providerid = 'P9'")),
              QStringLiteral("Mr 'X'"));
    // QueryValue on the bare column above compared equal to the text without blanks, so only
    // wrapping the value in brackets shows that the leading and trailing blanks are really kept in
    // the table.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT '[' || contactperson || ']' FROM kv_trainingprovider "
                                        "WHERE providerid = 'P9'")),
              QStringLiteral("[ Mr 'X' ]"));
    // NAMEDETAIL given the full hostile name must find exactly this one provider, with the quotes
    // and wildcards matched as they stand.
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, hostile, QStringLiteral("NAMEDETAIL")}).size(), 1);
    // A typed % or _ is literal in a prefix search.
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, QStringLiteral("O'Neil \"Ltd\" %_%"), QStringLiteral("NAME")}),
              QStringList{hostile});
    // An ID prefix of "_%" would match every id if the wildcards were live; the empty answer shows
    // they are taken as literal characters here as well.
    EXPECT_TRUE(Rows("sp_kv_selTrainProvider", {kOrg, QStringLiteral("_%"), QStringLiteral("ID")}).isEmpty());
    // An update with -1 in the amount field and 1 in the field after it is expected to fail with
    // SQLSTATE 22023, the invalid-parameter state, which the test reads from gLastState once Call
    // returns false.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainProType",
                      {kOrg, QStringLiteral("P9"), hostile, QStringLiteral("E"), {}, {}, {}, {}, {}, {}, {}, {}, {},
                       QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("UPD")}));
    EXPECT_EQ(gLastState, "22023");
}

TEST_F(ProviderDb, ProviderKindsAnswerTheirColumns)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddCourse(QStringLiteral("C1"));
    // PE goes to position 1 and PI to position 2 of C1; TRAINNAME below must follow these
    // positions, PE first, although PI's name Inside sorts before Outside.
    ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("PE"),
                                                       QStringLiteral("1"), QStringLiteral("UPD")}));
    ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("PI"),
                                                       QStringLiteral("2"), QStringLiteral("UPD")}));
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, {}, QStringLiteral("ALL")}),
              (QStringList{QStringLiteral("0|PE|Outside|0|1|1"), QStringLiteral("0|PI|Inside|1|0|1")}));
    // INTERNAL and EXTERNAL each keep only their own kind and return the name, a run of blanks and
    // then the id in a single string.
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, {}, QStringLiteral("INTERNAL")}),
              QStringList{QStringLiteral("Inside         PI")});
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, {}, QStringLiteral("EXTERNAL")}),
              QStringList{QStringLiteral("Outside         PE")});
    // ALLPROVIDER lists both kinds together, so the two providers give two rows.
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, {}, QStringLiteral("ALLPROVIDER")}).size(), 2);
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, QStringLiteral("C1"), QStringLiteral("TRAINNAME")}),
              (QStringList{QStringLiteral("Outside         PE"), QStringLiteral("Inside         PI")}));
    // A lone % as the NAME prefix lists every name, sorted by name, even though a % inside longer
    // text is matched literally.
    EXPECT_EQ(Rows("sp_kv_selTrainProvider", {kOrg, QStringLiteral("%"), QStringLiteral("NAME")}),
              (QStringList{QStringLiteral("Inside"), QStringLiteral("Outside")}));
}

// The one check rule, for providers and trainers alike.
TEST_F(ProviderDb, ChecksFollowTheRuleAndKeysBackThem)
{
    // Two external providers, each with one trainer linked to it, so P1 and P2 are in use and the
    // names One, Two, Ann and Bob are taken.
    AddProvider(QStringLiteral("P1"), QStringLiteral("One"), QStringLiteral("E"));
    AddProvider(QStringLiteral("P2"), QStringLiteral("Two"), QStringLiteral("E"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), {}, QStringLiteral("P1"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), {}, QStringLiteral("P2"));
    // One row of the table: the check procedure, the typed id, name and mode, and the rows the
    // check must return.
    struct Case {
        const char* proc;
        QString id, name, mode;
        QStringList answer;
    };
    // In these cases a check answers with the existing id when the typed id clashes ("p1 " finds
    // P1, ignoring case and blanks), with -999 when the name belongs to another record, with
    // nothing when all is free, and on DEL with the id while something still refers to it; an UPD
    // may keep its own name in another case, as ONE for One.
    const QList<Case> cases = {
        {"sp_kv_chkTrainProvider", QStringLiteral("p1 "), QStringLiteral("New"), QStringLiteral("ADD"), {QStringLiteral("P1")}},
        {"sp_kv_chkTrainProvider", QStringLiteral("P3"), QStringLiteral("two "), QStringLiteral("ADD"), {QStringLiteral("-999")}},
        {"sp_kv_chkTrainProvider", QStringLiteral("P3"), QStringLiteral("Three"), QStringLiteral("ADD"), {}},
        {"sp_kv_chkTrainProvider", QStringLiteral("P1"), QStringLiteral("ONE"), QStringLiteral("UPD"), {}},
        {"sp_kv_chkTrainProvider", QStringLiteral("P1"), QStringLiteral("two"), QStringLiteral("UPD"), {QStringLiteral("-999")}},
        {"sp_kv_chkTrainProvider", QStringLiteral("P1"), {}, QStringLiteral("DEL"), {QStringLiteral("P1")}},
        {"sp_kv_chkTrainer", QStringLiteral("t1"), QStringLiteral("Zed"), QStringLiteral("ADD"), {QStringLiteral("T1")}},
        {"sp_kv_chkTrainer", QStringLiteral("T3"), QStringLiteral("bob"), QStringLiteral("ADD"), {QStringLiteral("-999")}},
        {"sp_kv_chkTrainer", QStringLiteral("T1"), QStringLiteral("Bob"), QStringLiteral("UPD"), {QStringLiteral("-999")}},
        {"sp_kv_chkTrainer", QStringLiteral("T1"), QStringLiteral("Ann B"), QStringLiteral("UPD"), {}},
        {"sp_kv_chkTrainer", QStringLiteral("T1"), {}, QStringLiteral("DEL"), {}},
    };
    // Streams the procedure, mode and id into any failure so a broken case can be told apart from
    // the others in the table.
    for (const Case& c : cases)
        EXPECT_EQ(Rows(c.proc, {kOrg, c.id, c.name, c.mode}), c.answer) << c.proc << " " << c.mode.toStdString()
                                                                         << " " << c.id.toStdString();
    // The keys refuse what a racing workstation would slip past the check.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainProType", ProviderArgs(QStringLiteral("p1"), QStringLiteral("X"), QStringLiteral("E"), QStringLiteral("ADD"))));
    EXPECT_EQ(gLastState, "23505");
    // Renaming P1 to TWO collides with provider Two's name regardless of case and is refused by
    // the key the same way.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainProType", ProviderArgs(QStringLiteral("P1"), QStringLiteral("TWO"), QStringLiteral("E"), QStringLiteral("UPD"))));
    EXPECT_EQ(gLastState, "23505");
    // Deleting P1 while T1 still names it as its provider fails with 23503, the foreign-key state,
    // instead of leaving T1 pointing at nothing.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainProType", ProviderArgs(QStringLiteral("P1"), {}, {}, QStringLiteral("DEL"))));
    EXPECT_EQ(gLastState, "23503");
    // A new trainer named "ann" collides with Ann, so trainer names are unique without regard to
    // case as well.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainerType", {kOrg, QStringLiteral("T9"), QStringLiteral("ann"), {}, QStringLiteral("P1"), QStringLiteral("ADD")}));
    EXPECT_EQ(gLastState, "23505");
    // An unknown mode is refused with the invalid-parameter state rather than answered as if
    // nothing clashed.
    EXPECT_FALSE(Call("sp_kv_chkTrainProvider", {kOrg, QStringLiteral("P1"), {}, QStringLiteral("XYZ")}));
    EXPECT_EQ(gLastState, "22023");
}

// EMP mode of the trainer check passes an employee id in the id slot and answers with the trainer
// already linked to that employee, if there is one.
TEST_F(ProviderDb, OneTrainerPerEmployeeLeavingOutTheTrainerItself)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddEmployee(QStringLiteral("E1"));
    // E10 sits next to E1 so that an employee id merely starting with E1 can be shown not to
    // match.
    AddEmployee(QStringLiteral("E10"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    const QString emp = QStringLiteral("EMP");
    // E1 already backs T1, so a trainer of another name for E1 is answered with T1.
    EXPECT_EQ(Rows("sp_kv_chkTrainer", {kOrg, QStringLiteral("E1"), QStringLiteral("Other"), emp}), QStringList{QStringLiteral("T1")});
    // With the same name Ann the linked trainer is taken as the one being edited and left out, so
    // nothing comes back.
    EXPECT_TRUE(Rows("sp_kv_chkTrainer", {kOrg, QStringLiteral("E1"), QStringLiteral("Ann"), emp}).isEmpty());
    EXPECT_TRUE(Rows("sp_kv_chkTrainer", {kOrg, QStringLiteral("E10"), QStringLiteral("Other"), emp}).isEmpty());
    // A blank employee id never clashes, since external trainers carry none.
    EXPECT_TRUE(Rows("sp_kv_chkTrainer", {kOrg, {}, QStringLiteral("Other"), emp}).isEmpty());
    // Renamed in the same save: the trainer id leaves it out.
    EXPECT_TRUE(Rows("sp_kv_chkTrainer", {kOrg, QStringLiteral("E1"), QStringLiteral("Ann B"), emp, QStringLiteral("T1")}).isEmpty());
    // Given another trainer id, T2, the same rename finds T1 again, so only the trainer's own id
    // is excluded.
    EXPECT_EQ(Rows("sp_kv_chkTrainer", {kOrg, QStringLiteral("E1"), QStringLiteral("Ann B"), emp, QStringLiteral("T2")}).size(), 1);
    // The write itself is refused by the unique key even with e1 in lower case, so one trainer per
    // employee holds whether or not the check was called first.
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainerType", {kOrg, QStringLiteral("T2"), QStringLiteral("Bob"), QStringLiteral("e1"), QStringLiteral("PI"), QStringLiteral("ADD")}));
    EXPECT_EQ(gLastState, "23505");
    // Two external trainers share the empty employee id.
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    // Both of these adds are expected to go through, so uniqueness on employee ids does not count
    // the empty id.
    AddTrainer(QStringLiteral("X1"), QStringLiteral("Xa"), {}, QStringLiteral("PE"));
    AddTrainer(QStringLiteral("X2"), QStringLiteral("Xb"), {}, QStringLiteral("PE"));
}

// A change or delete of a provider or a trainer that is gone names it in a sentence of its own.
TEST_F(ProviderDb, AProviderOrTrainerGoneIsNamedAsGone)
{
    // Each case pairs a write procedure and its arguments with the sentence its error text must
    // contain.
    struct Case { const char* proc; QStringList args; const char* said; };
    const Case cases[] = {
        {"sp_kv_insUpdDelTrainProType", ProviderArgs(QStringLiteral("ZPROV"), QStringLiteral("Z"), QStringLiteral("E"), QStringLiteral("UPD")),
         "The training provider \"ZPROV\" does not exist."},
        {"sp_kv_insUpdDelTrainProType", ProviderArgs(QStringLiteral("ZPROV"), QStringLiteral("Z"), QStringLiteral("E"), QStringLiteral("DEL")),
         "The training provider \"ZPROV\" does not exist."},
        {"sp_kv_insUpdDelTrainerType", {kOrg, QStringLiteral("ZTR"), QStringLiteral("Z"), {}, {}, QStringLiteral("DEL")},
         "The trainer \"ZTR\" does not exist."},
    };
    // Every change or delete of an absent id must fail with P0002, the no-data-found state, and
    // name the quoted id in the message.
    for (const Case& c : cases) {
        EXPECT_FALSE(Call(c.proc, c.args)) << c.proc;
        EXPECT_EQ(gLastState, "P0002") << c.proc;
        EXPECT_TRUE(gLastError.contains(QString::fromLatin1(c.said))) << gLastError.toStdString();
    }
}

// A typed employee id that is no employee, or a provider gone meanwhile, is named as missing
// (not the foreign key's "in use" refusal), and nothing is written.
TEST_F(ProviderDb, TrainerWriteNamesAMissingEmployeeOrProvider)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddEmployee(QStringLiteral("E1"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    // Each case sets the employee and provider typed into the trainer row, the mode, and the
    // missing value the error text must name.
    struct Case { QString emp, provider, mode, word; };
    const QVector<Case> cases = {
        {QStringLiteral("NOSUCH"), QStringLiteral("PI"), QStringLiteral("ADD"), QStringLiteral("NOSUCH")},
        {QStringLiteral("NOSUCH"), QStringLiteral("PI"), QStringLiteral("UPD"), QStringLiteral("NOSUCH")},
        {{}, QStringLiteral("GONE"), QStringLiteral("ADD"), QStringLiteral("GONE")},
        {QStringLiteral("E1"), QStringLiteral("GONE"), QStringLiteral("UPD"), QStringLiteral("GONE")},
    };
    for (const Case& c : cases) {
        // ADD uses the unused id T2 and UPD the existing T1, so in each case the only thing wrong
        // is the missing employee NOSUCH or the missing provider GONE.
        const QString id = c.mode == QStringLiteral("ADD") ? QStringLiteral("T2") : QStringLiteral("T1");
        EXPECT_FALSE(Call("sp_kv_insUpdDelTrainerType", {kOrg, id, QStringLiteral("Bob"), c.emp, c.provider, c.mode}));
        EXPECT_EQ(gLastState, "P0002") << c.mode.toStdString() << " " << c.word.toStdString();
        EXPECT_TRUE(gLastError.contains(c.word)) << gLastError.toStdString();
    }
    // None of the four failures wrote anything: T1 is still the only trainer, with its name,
    // employee E1 and provider PI unchanged.
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, {}, QStringLiteral("ALL")}), QStringList{QStringLiteral("0|T1|Ann")});
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, QStringLiteral("T1"), QStringLiteral("IDDETAIL")}),
              QStringList{QStringLiteral("T1|Ann|E1|PI")});
}

// A user who may not see a trainer's stored employee may neither change the trainer (unlinking
// the employee included) nor delete it, also when another workstation made the link while the
// call waited for the trainer; the refusal is the no-access message.  Whoever sees him may.
TEST_F(ProviderDb, ATrainerOfAnEmployeeOutOfSightIsKeptFromWhoMayNotSeeHim)
{
    // The case labels below show that under SALES access E10 is in sight while E1 and E2 are not.
    AddProvidersAndEmployeesOfSales();
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), {}, QStringLiteral("PE"));
    // Reads the trainer table directly, all four columns, so a refused write that still changed
    // any of them would show in the comparison.
    const auto stored = [] {
        return QueryRows(QStringLiteral("SELECT trainerid || '|' || trainername || '|' || empid || '|' || providerid"
                                        " FROM kv_trainer ORDER BY trainerid"));
    };
    const QStringList before = stored();
    // Every write renames the trainer, so even a call that keeps the employee would change the row
    // if it got through.
    const auto write = [](const QString& id, const QString& emp, const QString& provider, const char* mode) {
        return Call("sp_kv_insUpdDelTrainerType", {kOrg, id, QStringLiteral("Renamed ") + id, emp, provider, QString::fromLatin1(mode)});
    };
    struct Case { const char* what; QString emp, provider; const char* mode; };
    // Moving T1 to the visible E10 is refused too: what decides is the employee stored in the row,
    // not the one typed.
    const Case cases[] = {
        {"renamed, the employee kept", QStringLiteral("E1"), QStringLiteral("PI"), "UPD"},
        {"unlinked", {}, QStringLiteral("PE"), "UPD"},
        {"linked to an employee in sight", QStringLiteral("E10"), QStringLiteral("PI"), "UPD"},
        {"deleted", {}, {}, "DEL"},
    };
    // From here Call runs for a user limited to SALES; each refusal must carry 42501, the
    // insufficient-privilege state, and MeaningOfFailure must map it to MsgNoEmployeeAccess rather
    // than a generic failure.
    gUserAccess = QStringLiteral("SALES");
    for (const Case& c : cases) {
        EXPECT_FALSE(write(QStringLiteral("T1"), c.emp, c.provider, c.mode)) << c.what;
        EXPECT_EQ(gLastState, "42501") << c.what;
        EXPECT_EQ(MeaningOfFailure(gLastState, gLastError).msgId, MsgNoEmployeeAccess) << c.what << ": " << gLastError.toStdString();
    }
    // All four refused writes together left both trainers exactly as they were.
    EXPECT_EQ(stored(), before);
    // A trainer that names no employee stays the user's to change.
    EXPECT_TRUE(write(QStringLiteral("T2"), {}, QStringLiteral("PE"), "UPD")) << gLastError.toStdString();

    // Another workstation links the trainer to an employee out of sight while the user's save
    // or delete waits for it: the link it stored is the one checked.
    for (const char* mode : {"UPD", "DEL"}) {
        // A second session links T2 to E2 and holds that change uncommitted; its commit runs on
        // its own thread so the main thread's write can be issued while the change is still open.
        testdb::OpenTransaction other;
        ASSERT_EQ(other.run(QStringLiteral("UPDATE kv_trainer SET empid = 'E2', providerid = 'PI' WHERE trainerid = 'T2'")), "ok");
        QString committed;
        std::thread commit([&] { committed = other.commitWhenWaitedFor(); });
        EXPECT_FALSE(write(QStringLiteral("T2"), {}, QStringLiteral("PE"), mode)) << mode;
        commit.join();
        EXPECT_EQ(committed, "ok");
        // The write is refused with 42501 although T2 had no employee when it was sent, and E2
        // stays stored, so the check used the committed row.
        EXPECT_EQ(gLastState, "42501") << mode;
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT empid FROM kv_trainer WHERE trainerid = 'T2'")), "E2") << mode;
        // Puts T2 back to external and unlinked so the DEL pass starts from the same row as the
        // UPD pass.
        testdb::psql(QStringLiteral("UPDATE kv_trainer SET empid = '', providerid = 'PE' WHERE trainerid = 'T2'"));
    }

    // Whoever sees every employee unlinks and deletes.
    gUserAccess = QStringLiteral("ALL");
    // With access to every employee the same unlink succeeds and leaves an empty employee id.
    EXPECT_TRUE(write(QStringLiteral("T1"), {}, QStringLiteral("PE"), "UPD")) << gLastError.toStdString();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT empid FROM kv_trainer WHERE trainerid = 'T1'")), "");
    // Relinks E1 so the delete below is made on a trainer that again names an employee.
    ASSERT_TRUE(write(QStringLiteral("T1"), QStringLiteral("E1"), QStringLiteral("PI"), "UPD")) << gLastError.toStdString();
    EXPECT_TRUE(write(QStringLiteral("T1"), {}, {}, "DEL")) << gLastError.toStdString();
    // A count of 0 shows the row is gone from the table, not just from the lists.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_trainer WHERE trainerid = 'T1'")), "0");
}

// Three trainers, one internal and two on different external providers, show how the list modes
// filter by kind and by provider.
TEST_F(ProviderDb, TrainerListsByKindAndProvider)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddProvider(QStringLiteral("PF"), QStringLiteral("Further"), QStringLiteral("E"));
    AddEmployee(QStringLiteral("E1"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), {}, QStringLiteral("PE"));
    AddTrainer(QStringLiteral("T3"), QStringLiteral("Cy"), {}, QStringLiteral("PF"));
    // ALL returns every trainer in id order, each as 0, id and name.
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, {}, QStringLiteral("ALL")}),
              (QStringList{QStringLiteral("0|T1|Ann"), QStringLiteral("0|T2|Bob"), QStringLiteral("0|T3|Cy")}));
    // "~~ALL~~" in the id slot covers every provider of the kind, so EXTERNAL lists T2 and T3
    // across PE and PF.
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, QStringLiteral("~~ALL~~"), QStringLiteral("EXTERNAL")}),
              (QStringList{QStringLiteral("0|T2|Bob"), QStringLiteral("0|T3|Cy")}));
    // A real provider id narrows the kind list to that provider's trainers only.
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, QStringLiteral("PF"), QStringLiteral("EXTERNAL")}),
              QStringList{QStringLiteral("0|T3|Cy")});
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, QStringLiteral("~~ALL~~"), QStringLiteral("INTERNAL")}),
              QStringList{QStringLiteral("0|T1|Ann")});
    // IDDETAIL finds T1 from "t1" and returns its id, name, employee and provider.
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, QStringLiteral("t1"), QStringLiteral("IDDETAIL")}),
              QStringList{QStringLiteral("T1|Ann|E1|PI")});
    // TRAINER lists a provider's trainers as id, blanks and name, the reverse of the name-then-id
    // order of the provider lists.
    EXPECT_EQ(Rows("sp_kv_selTrainer", {kOrg, QStringLiteral("PE"), QStringLiteral("TRAINER")}),
              QStringList{QStringLiteral("T2         Bob")});
}

// Providers are assigned to a course and trainers to a provider one entry at a time in UPD mode, a
// course's list is cleared in DEL mode, and both are listed as assigned (S) or still available
// (A).
TEST_F(ProviderDb, AssignmentsReplaceAllAndKeepTheirOrder)
{
    AddProvider(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("E"));
    AddProvider(QStringLiteral("PB"), QStringLiteral("Beta"), QStringLiteral("E"));
    AddProvider(QStringLiteral("PC"), QStringLiteral("Gamma"), QStringLiteral("E"));
    AddCourse(QStringLiteral("C1"));
    // PC gets position 1 and PA position 2, the reverse of id and name order, so the S list must
    // follow the stored position.
    for (const auto& [id, pos] : {std::pair{"PC", "1"}, std::pair{"PA", "2"}})
        ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainCourse",
                         {kOrg, QStringLiteral("C1"), QString::fromLatin1(id), QString::fromLatin1(pos), QStringLiteral("UPD")}));
    // S returns the assigned providers in position order, Gamma then Alpha, while A returns only
    // the unassigned Beta.
    EXPECT_EQ(Rows("sp_kv_SelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("S")}),
              (QStringList{QStringLiteral("Gamma         PC"), QStringLiteral("Alpha         PA")}));
    EXPECT_EQ(Rows("sp_kv_SelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("A")}),
              QStringList{QStringLiteral("Beta         PB")});
    // An empty course id lists nothing rather than every assignment.
    EXPECT_TRUE(Rows("sp_kv_SelGrpTrainCourse", {kOrg, {}, QStringLiteral("S")}).isEmpty());
    // A position that is not a number is refused with the invalid-parameter state.
    EXPECT_FALSE(Call("sp_kv_InsUpdDelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("PB"), QStringLiteral("x"), QStringLiteral("UPD")}));
    EXPECT_EQ(gLastState, "22023");
    // DEL with an empty provider and position 0 clears the course's whole list.
    ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainCourse", {kOrg, QStringLiteral("C1"), {}, QStringLiteral("0"), QStringLiteral("DEL")}));
    EXPECT_TRUE(Rows("sp_kv_SelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("S")}).isEmpty());

    // Both trainers belong to PA; T2 alone is then assigned to PB, leaving T1 as PB's only
    // available trainer.
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), {}, QStringLiteral("PA"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), {}, QStringLiteral("PA"));
    ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainerPro", {kOrg, QStringLiteral("PB"), QStringLiteral("T2"), QStringLiteral("UPD")}));
    EXPECT_EQ(Rows("sp_kv_SelGrpTrainerProvider", {kOrg, QStringLiteral("PB"), QStringLiteral("S")}),
              QStringList{QStringLiteral("Bob         T2")});
    EXPECT_EQ(Rows("sp_kv_SelGrpTrainerProvider", {kOrg, QStringLiteral("PB"), QStringLiteral("A")}),
              QStringList{QStringLiteral("Ann         T1")});
    // A linked trainer is in use, and so is the provider.
    EXPECT_EQ(Rows("sp_kv_chkTrainer", {kOrg, QStringLiteral("T2"), {}, QStringLiteral("DEL")}).size(), 1);
    EXPECT_EQ(Rows("sp_kv_chkTrainProvider", {kOrg, QStringLiteral("PB"), {}, QStringLiteral("DEL")}).size(), 1);
}

// Workstations saving the list of one key at the same moment: the saves run one after the
// other, every one is told the truth (all succeed), and the stored list is one of theirs, whole.
TEST_F(ProviderDb, ReplaceAllSavesOfOneKeyAtOnceLeaveOneWholeList)
{
    // Four sessions, each saving its own two-item list under the same key.
    constexpr int kSessions = 4;
    AddProvider(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("E"));
    AddCourse(QStringLiteral("C1"));
    // Eight providers and eight trainers, every trainer on PA, give each session two items no
    // other session uses.
    for (int i = 1; i <= 2 * kSessions; ++i) {
        AddProvider(QStringLiteral("P%1").arg(i), QStringLiteral("Provider %1").arg(i), QStringLiteral("E"));
        AddTrainer(QStringLiteral("T%1").arg(i), QStringLiteral("Trainer %1").arg(i), {}, QStringLiteral("PA"));
    }
    // write builds the SQL text of one call from an item code, its position and the mode; item is
    // the code prefix; stored reads the saved list back as one comma-joined string.
    struct Case {
        std::function<QString(const QString& code, int position, const QString& mode)> write;
        QString item;
        QString stored;
    };
    const QVector<Case> cases = {
        {[](const QString& code, int, const QString& mode) {
             // The trainer list takes no position, so the position argument is ignored and the
             // read-back sorts by trainer id.
             return QStringLiteral("SELECT sp_kv_InsUpdDelGrpTrainerPro('ORGP', 'PA', '%1', '%2');").arg(code, mode);
         },
         QStringLiteral("T"),
         QStringLiteral("SELECT string_agg(trainerid, ',' ORDER BY trainerid) FROM kv_grptrainerprovider "
                        "WHERE providerid = 'PA'")},
        {[](const QString& code, int position, const QString& mode) {
             // The course list stores the position and its read-back sorts by it, so a stored list
             // keeps the order its session wrote.
             return QStringLiteral("SELECT sp_kv_InsUpdDelGrpTrainCourse('ORGP', 'C1', '%1', '%2', '%3');")
                 .arg(code, QString::number(position), mode);
         },
         QStringLiteral("P"),
         QStringLiteral("SELECT string_agg(providerid, ',' ORDER BY position) FROM kv_grptraincourse "
                        "WHERE courseid = 'C1'")},
    };
    for (const Case& c : cases) {
        QStringList scripts, lists;
        for (int w = 0; w < kSessions; ++w) {
            // Session w owns items 2w+1 and 2w+2: session 0 writes T1,T2 (or P1,P2) and session 3
            // writes T7,T8.
            const QStringList items{c.item + QString::number(2 * w + 1), c.item + QString::number(2 * w + 2)};
            // The comma-joined form matches string_agg's output, so the stored value can be
            // compared with each session's list as text.
            lists << items.join(u',');
            // The delete, then a pause in which the other sessions delete too, then the list.
            QString script = QStringLiteral("BEGIN;\n") + c.write(QString(), 0, QStringLiteral("DEL"))
                             + QStringLiteral("\nSELECT pg_sleep(0.3);\n");
            for (int i = 0; i < items.size(); ++i)
                script += c.write(items[i], i + 1, QStringLiteral("UPD")) + u'\n';
            scripts << script + QStringLiteral("COMMIT;\n");
        }
        SCOPED_TRACE(c.item.toStdString());
        // expectOneWholeList is handed the scripts, the lists any one of which may end up stored,
        // and a reader of the stored value; SCOPED_TRACE tags failures with the item prefix so the
        // two passes are told apart.
        testdb::expectOneWholeList(scripts, lists, [&] { return QueryValue(c.stored); });
    }
}

// Education and experience rows are found by their field values, so an update passes the old
// values beside the new ones and a delete passes the row's values.
TEST_F(ProviderDb, ProfileRowsAreNamedByTheirValues)
{
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), {}, QStringLiteral("PE"));
    // Builds org, trainer, five new fields, five old fields (empty when none are given) and the
    // mode; QStringList(5) yields five empty strings.
    auto edu = [&](const QStringList& newer, const QStringList& older, const QString& mode) {
        QStringList args{kOrg, QStringLiteral("T1")};
        args << newer << (older.isEmpty() ? QStringList(5) : older) << mode;
        return Call("sp_kv_insUpdDelProfileEdu", args);
    };
    // a uses unpadded dates and b padded ones; the read-back below shows both kinds stored as
    // two-digit day and month.
    const QStringList a{QStringLiteral("Uni"), QStringLiteral("BSc"), QStringLiteral("Maths"), QStringLiteral("1/1/2000"), QStringLiteral("1/1/2000")};
    const QStringList b{QStringLiteral("Uni"), QStringLiteral("MSc"), QStringLiteral("Maths"), QStringLiteral("01/01/2001"), QStringLiteral("31/12/2002")};
    ASSERT_TRUE(edu(a, {}, QStringLiteral("ADD")));
    ASSERT_TRUE(edu(b, {}, QStringLiteral("ADD")));
    // Adding a again repeats the same values and hits the unique key.
    EXPECT_FALSE(edu(a, {}, QStringLiteral("ADD")));
    EXPECT_EQ(gLastState, "23505");
    // Changing b into a copy of a is refused by the key; b stays.
    EXPECT_FALSE(edu(a, b, QStringLiteral("UPD")));
    EXPECT_EQ(gLastState, "23505");
    // The check gets a's values with other case, a trailing blank and the dates 01/01/2000 and
    // 1-1-2000, plus four empty experience fields, and still finds a, so it compares normalised
    // text and dates.
    QStringList chk{kOrg, QStringLiteral("T1")};
    chk << QStringLiteral("uni ") << QStringLiteral("bsc") << QStringLiteral("MATHS") << QStringLiteral("01/01/2000")
        << QStringLiteral("1-1-2000") << QStringList(4) << QStringLiteral("EDU");
    EXPECT_EQ(Rows("sp_kv_chkProfileEduExp", chk).size(), 1);
    // c is b with Maths turned into Physics; updating b to c succeeds because no row holds c's
    // values.
    QStringList c = b;
    c[2] = QStringLiteral("Physics");
    ASSERT_TRUE(edu(c, b, QStringLiteral("UPD")));
    // The EDU read puts the trainer id first and gives 1/1/2000 back as 01/01/2000.
    EXPECT_EQ(Rows("sp_kv_selProfileEduExp", {kOrg, QStringLiteral("T1"), QStringLiteral("EDU")}),
              (QStringList{QStringLiteral("T1|Uni|BSc|Maths|01/01/2000|01/01/2000"),
                           QStringLiteral("T1|Uni|MSc|Physics|01/01/2001|31/12/2002")}));
    // Updating or deleting a row that is no longer there says so.
    EXPECT_FALSE(edu(c, b, QStringLiteral("UPD")));
    EXPECT_EQ(gLastState, "P0002");
    // DEL passes the row's values as the new fields and nothing as the old.
    ASSERT_TRUE(edu(a, {}, QStringLiteral("DEL")));
    // Invalid dates and an end before the start.
    QStringList bad = c;
    // 31 February is no date and is refused with the invalid-parameter state.
    bad[3] = QStringLiteral("31/02/2001");
    EXPECT_FALSE(edu(bad, {}, QStringLiteral("ADD")));
    EXPECT_EQ(gLastState, "22023");
    bad = c;
    // A start of 02/01/2003, read day first as 2 January 2003, falls after the end 31/12/2002 and
    // is refused the same way.
    bad[3] = QStringLiteral("02/01/2003");
    EXPECT_FALSE(edu(bad, {}, QStringLiteral("ADD")));
    EXPECT_EQ(gLastState, "22023");

    // Experience rows have four fields each: start, end, position and a description.
    auto exp = [&](const QStringList& newer, const QStringList& older, const QString& mode) {
        QStringList args{kOrg, QStringLiteral("T1")};
        args << newer << (older.isEmpty() ? QStringList(4) : older) << mode;
        return Call("sp_kv_insUpdDelProfileExp", args);
    };
    // A 500-character description must come back whole, not cut short.
    const QString longText = QString(500, u'r');
    const QStringList x{QStringLiteral("1/1/2005"), QStringLiteral("1/1/2006"), QStringLiteral("Lead"), longText};
    ASSERT_TRUE(exp(x, {}, QStringLiteral("ADD")));
    EXPECT_FALSE(exp(x, {}, QStringLiteral("ADD")));
    EXPECT_EQ(gLastState, "23505");
    EXPECT_EQ(Rows("sp_kv_selProfileEduExp", {kOrg, QStringLiteral("T1"), QStringLiteral("EXP")}),
              QStringList{QStringLiteral("T1|01/01/2005|01/01/2006|Lead|") + longText});
    // Deleting by the same values empties the trainer's experience list.
    ASSERT_TRUE(exp(x, {}, QStringLiteral("DEL")));
    EXPECT_TRUE(Rows("sp_kv_selProfileEduExp", {kOrg, QStringLiteral("T1"), QStringLiteral("EXP")}).isEmpty());
}

// An internal trainer's profile is his employee's: a user who may not see the employee stored
// in the trainer's row reads, checks and writes none of it (the no-access message, as for a
// change of the trainer), also when another workstation links the trainer while the write
// waits for it.  The profile of a trainer whose employee the user sees, or of an external
// trainer, is the user's to read and write.
TEST_F(ProviderDb, TheProfileOfATrainerOfAnEmployeeOutOfSightIsKeptFromWhoMayNotSeeHim)
{
    // As in the trainer test above, under SALES E1 is out of sight and E10 in sight; T3 names no
    // employee.
    AddProvidersAndEmployeesOfSales();
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), QStringLiteral("E10"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T3"), QStringLiteral("Cid"), {}, QStringLiteral("PE"));
    // school and renamed differ only in the school name, post and moved only in the position, so
    // each change step has old and new values that differ.
    const QStringList school{QStringLiteral("Clerk School"), QStringLiteral("Diploma"), QStringLiteral("Forged"),
                             QStringLiteral("01/01/2000"), QStringLiteral("31/12/2001")};
    const QStringList renamed{QStringLiteral("Night School"), QStringLiteral("Diploma"), QStringLiteral("Forged"),
                              QStringLiteral("01/01/2000"), QStringLiteral("31/12/2001")};
    const QStringList post{QStringLiteral("01/01/2002"), QStringLiteral("31/12/2003"), QStringLiteral("Forged post"),
                           QStringLiteral("none")};
    const QStringList moved{QStringLiteral("01/01/2002"), QStringLiteral("31/12/2003"), QStringLiteral("Other post"),
                            QStringLiteral("none")};
    struct Step { const char* what; const char* proc; QStringList args; };
    // One of each read and write, in an order in which each goes through on a trainer whose
    // employee the user sees, from a profile of one education and one experience row.
    const auto steps = [&](const QString& trainer) {
        const QStringList key{kOrg, trainer};
        // Change turns school into renamed, delete removes renamed and add puts school back, and
        // likewise for post, so after all ten steps a trainer again has one row of each.
        return std::vector<Step>{
            {"education read", "sp_kv_selProfileEduExp", key + QStringList{QStringLiteral("EDU")}},
            {"experience read", "sp_kv_selProfileEduExp", key + QStringList{QStringLiteral("EXP")}},
            {"education check", "sp_kv_chkProfileEduExp", key + school + QStringList(4) + QStringList{QStringLiteral("EDU")}},
            {"experience check", "sp_kv_chkProfileEduExp", key + QStringList(5) + post + QStringList{QStringLiteral("EXP")}},
            {"education change", "sp_kv_insUpdDelProfileEdu", key + renamed + school + QStringList{QStringLiteral("UPD")}},
            {"education delete", "sp_kv_insUpdDelProfileEdu", key + renamed + QStringList(5) + QStringList{QStringLiteral("DEL")}},
            {"education add", "sp_kv_insUpdDelProfileEdu", key + school + QStringList(5) + QStringList{QStringLiteral("ADD")}},
            {"experience change", "sp_kv_insUpdDelProfileExp", key + moved + post + QStringList{QStringLiteral("UPD")}},
            {"experience delete", "sp_kv_insUpdDelProfileExp", key + moved + QStringList(4) + QStringList{QStringLiteral("DEL")}},
            {"experience add", "sp_kv_insUpdDelProfileExp", key + post + QStringList(4) + QStringList{QStringLiteral("ADD")}},
        };
    };
    // Seeds each trainer with one education and one experience row before gUserAccess is narrowed,
    // so the steps start from the profile they expect.
    for (const char* trainer : {"T1", "T2", "T3"}) {
        const QStringList key{kOrg, QString::fromLatin1(trainer)};
        ASSERT_TRUE(Call("sp_kv_insUpdDelProfileEdu", key + school + QStringList(5) + QStringList{QStringLiteral("ADD")}));
        ASSERT_TRUE(Call("sp_kv_insUpdDelProfileExp", key + post + QStringList(4) + QStringList{QStringLiteral("ADD")}));
    }
    // Reads both profile tables directly, one line per row, so the comparison does not pass
    // through the access being tested.
    const auto stored = [] {
        return QueryRows(QStringLiteral(
            "SELECT trainerid || '|' || schoolname || '|' || periodstart FROM kv_trainereducation UNION ALL"
            " SELECT trainerid || '|' || position || '|' || periodstart FROM kv_trainerexperience ORDER BY 1"));
    };
    const QStringList before = stored();
    gUserAccess = QStringLiteral("SALES");
    // Every step on T1 is refused, the reads and checks included, and each refusal maps to the
    // no-access message.
    for (const Step& step : steps(QStringLiteral("T1"))) {
        EXPECT_FALSE(Call(step.proc, step.args)) << step.what << " answered";
        EXPECT_EQ(MeaningOfFailure(gLastState, gLastError).msgId, MsgNoEmployeeAccess)
            << step.what << ": " << gLastState.toStdString() << " " << gLastError.toStdString();
    }
    EXPECT_EQ(stored(), before);
    // For the trainer of the visible E10 and for the external trainer every step goes through, and
    // the education list ends with its one row.
    for (const char* trainer : {"T2", "T3"}) {
        for (const Step& step : steps(QString::fromLatin1(trainer)))
            EXPECT_TRUE(Call(step.proc, step.args)) << trainer << " " << step.what << ": " << gLastError.toStdString();
        EXPECT_EQ(Rows("sp_kv_selProfileEduExp", {kOrg, QString::fromLatin1(trainer), QStringLiteral("EDU")}).size(), 1);
    }

    // Another workstation links the external trainer to the employee out of sight while the
    // user's write waits for the trainer: the link it stored is the one checked.
    testdb::OpenTransaction other;
    // The other session links T3 to the out-of-sight E2 and holds the change open while the
    // profile write below is issued.
    ASSERT_EQ(other.run(QStringLiteral("UPDATE kv_trainer SET empid = 'E2' WHERE trainerid = 'T3'")), "ok");
    QString committed;
    std::thread commit([&] { committed = other.commitWhenWaitedFor(); });
    // An ADD of the renamed school row, which the steps above showed going through on T3 while it
    // was unlinked.
    EXPECT_FALSE(Call("sp_kv_insUpdDelProfileEdu", QStringList{kOrg, QStringLiteral("T3")} + renamed + QStringList(5)
                                                       + QStringList{QStringLiteral("ADD")}));
    commit.join();
    EXPECT_EQ(committed, "ok");
    EXPECT_EQ(gLastState, "42501");
    // T3 still has just its one education row, so the refused ADD wrote nothing.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_trainereducation WHERE trainerid = 'T3'")), "1");
}

// Adding states and countries reports success for any text, but a repeat ignoring case and blanks,
// or an empty string, adds no row.
TEST_F(ProviderDb, StatesAndCountriesGrowWithoutBlanksOrRepeats)
{
    // Of these four, only Perak, trimmed and spelled as first added, and Johor are kept.
    for (const QString& s : {QStringLiteral(" Perak "), QStringLiteral("PERAK"), QStringLiteral(""), QStringLiteral("Johor")})
        ASSERT_TRUE(Call("sp_ox_AddState", {s}));
    ASSERT_TRUE(Call("sp_ox_AddCountry", {QStringLiteral("Malaysia")}));
    ASSERT_TRUE(Call("sp_ox_AddCountry", {QStringLiteral("malaysia ")}));
    // States come back sorted by name, with no blank entry.
    EXPECT_EQ(Rows("sp_ox_selState", {}), (QStringList{QStringLiteral("Johor"), QStringLiteral("Perak")}));
    // "malaysia " counts as the same country, so Malaysia stays the single entry, spelled as first
    // added.
    EXPECT_EQ(Rows("sp_ox_selCountry", {}), QStringList{QStringLiteral("Malaysia")});
}

} // namespace
