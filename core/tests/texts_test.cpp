// Database messages and labels.
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/testing/testdb.h"
#include "core/texts.h"
#include "core/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class Texts : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gAppName = QStringLiteral("Training");
        gModule = QStringLiteral("TRN");
        gLanguage = QStringLiteral("Eng");
    }
};

TEST_F(Texts, MessageTypesGiveTheirBoxAndAnswer)
{
    const QString text200 = QueryValue(QStringLiteral("SELECT msgtext FROM ox_message WHERE msgid = '200' AND langcode = 'Eng'"));
    struct Case {
        const char* type;
        BoxButtons buttons;
        BoxIcon icon;
        bool defaultNo;
        int answer;     // what the user presses
        int result;     // what ShowMessage returns
    } cases[] = {
        {"1", BoxButtons::YesNo, BoxIcon::Question, false, AnswerYes, AnswerYes},
        {"2", BoxButtons::YesNo, BoxIcon::Question, true, AnswerNo, AnswerNo},
        {"2", BoxButtons::YesNo, BoxIcon::Question, true, AnswerYes, AnswerYes},
        {"3", BoxButtons::Ok, BoxIcon::Exclamation, false, AnswerOk, 0},
        {"4", BoxButtons::Ok, BoxIcon::Critical, false, AnswerOk, 0},
        {"5", BoxButtons::Ok, BoxIcon::Information, false, AnswerOk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ui->shown.clear();
        ui->expectMessage(MsgRequiredField, c.answer);
        EXPECT_EQ(ShowMessage(MsgRequiredField, QStringLiteral(" Course ID"), QString(), QString::fromLatin1(c.type)), c.result);
        ASSERT_EQ(ui->shown.size(), 1);
        const BoxRequest& box = ui->shown[0];
        EXPECT_EQ(box.text, text200 + QStringLiteral(" Course ID"));
        EXPECT_EQ(box.title, QStringLiteral("Training"));
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.defaultNo, c.defaultNo);
    }
    // Any other type shows nothing.
    ui->shown.clear();
    EXPECT_EQ(ShowMessage(MsgRequiredField, QString(), QString(), QStringLiteral("9")), 0);
    EXPECT_TRUE(ui->shown.isEmpty());
}

TEST_F(Texts, TitleLosesItsFirstAmpersandBehindTheAppName)
{
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {{"", "Training"}, {"Error", "TrainingError"}, {"&Error", "TrainingError"}, {"A&B&C", "TrainingAB&C"}};
    for (const auto& c : cases) {
        ui->shown.clear();
        ui->expectMessage(MsgNotFound);
        ShowMessage(MsgNotFound, QString(), QString::fromLatin1(c.title), MsgTypeExclamation);
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_EQ(ui->shown[0].title, QString::fromLatin1(c.shown));
    }
}

// A text that leads into a list ends in a colon; shown with nothing after it, as a single
// delete refused as in use is, it ends as a sentence instead.
TEST_F(Texts, AColonStandsOnlyWhenItsListFollows)
{
    const struct {
        const char* extra;
        const char* shown;
    } cases[] = {
        {"", "This record is in use and cannot be deleted."},
        {" ", "This record is in use and cannot be deleted."},
        {"\r", "This record is in use and cannot be deleted."},
        {"\r\rCategory B2", "This record is in use and cannot be deleted:\r\rCategory B2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        ui->shown.clear();
        ui->expectMessage(MsgInUse);
        ShowMessage(MsgInUse, QString::fromLatin1(c.extra), QString(), MsgTypeExclamation);
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_EQ(ui->shown[0].text, QString::fromLatin1(c.shown));
    }
    // A text of its own without a colon is left as it is.
    ui->shown.clear();
    ui->expectMessage(MsgNotFound);
    ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
    ASSERT_EQ(ui->shown.size(), 1);
    EXPECT_EQ(ui->shown[0].text, QStringLiteral("Record not found."));
}

TEST_F(Texts, UnknownMessageShowsNoBoxAndCountsAsNo)
{
    EXPECT_EQ(ShowMessage(QStringLiteral("999"), QString(), QString(), MsgTypeYesNoDefaultNo), 0);
    EXPECT_TRUE(ui->shown.isEmpty());
}

// A language that lacks some texts still gets every message, hint, label and list entry:
// its own text where it has one, else the first language's.  Without that, a user of the
// second language saw no refusal at all and every delete question counted as No.
TEST_F(Texts, LanguageWithoutItsOwnTextFallsBackToTheFirstLanguage)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_message (msgid, langcode, msgtext) VALUES ('200', 'BM', 'Medan ini wajib:');"
        "INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
        " VALUES ('MONTH', '1', '1', 'BM', 'Januari', 1)"));
    gLanguage = QStringLiteral("BM");

    ui->expectMessage(MsgRequiredField);
    ShowMessage(MsgRequiredField, QStringLiteral(" Kod"), QString(), MsgTypeExclamation);
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    EXPECT_EQ(ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo), AnswerYes);
    ASSERT_EQ(ui->shown.size(), 2);
    EXPECT_EQ(ui->shown[0].text, QStringLiteral("Medan ini wajib: Kod"));
    EXPECT_EQ(ui->shown[1].text,
              QueryValue(QStringLiteral("SELECT msgtext FROM ox_message WHERE msgid = '103' AND langcode = 'Eng'")));

    EXPECT_EQ(QueryRows(QStringLiteral("SELECT (sp_ox_selSpecifiedLabel('012', 'BM', 'Global'))[1]")),
              QStringList{QStringLiteral("Saved.")});

    QComboBox cbo;
    FillReferenceCombo(QStringLiteral("MONTH"), &cbo, QStringLiteral("1"), false);
    ASSERT_EQ(cbo.count(), 12);
    EXPECT_TRUE(cbo.itemText(0).startsWith(QStringLiteral("Januari")));
    EXPECT_EQ(CodeRight(cbo.itemText(1), 10), "2");
    FillReferenceCombo(QStringLiteral("ALLPROVIDER"), &cbo, QStringLiteral("1"), true);
    EXPECT_EQ(CodeRight(cbo.currentText(), 10), "~~ALL~~");

    // One text of a reference code for every caller, whatever the code's type: the asked
    // language, else the first language; nothing for a code the list lacks.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'kv_ref_text'")), "1");
    EXPECT_EQ(QueryRows(QStringLiteral(
                  "SELECT coalesce(kv_ref_text('MONTH', c, 'BM'), '<none>') FROM (VALUES ('1'), ('2'), ('13')) v(c)"
                  " UNION ALL SELECT coalesce(kv_ref_text('MONTH', '1'::citext, 'BM'), '<none>')")),
              QStringList({"Januari", "February", "<none>", "Januari"}));

    testdb::psql(QStringLiteral(
        "INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES "
        "('TRN','FRMLANGTEST','Eng',1,'Course'),('TRN','FRMLANGTEST','Eng',2,'Remark'),"
        "('TRN','FRMLANGTEST','BM',1,'Kursus')"));
    QLabel one, two;
    LabelTable().caption(1, &one).caption(2, &two).apply(QStringLiteral("frmLangTest"));
    EXPECT_EQ(one.text(), QStringLiteral("Kursus"));
    EXPECT_EQ(two.text(), QStringLiteral("Remark"));

    // An id that has no text in any language still shows nothing.
    EXPECT_EQ(ShowMessage(QStringLiteral("999"), QString(), QString(), MsgTypeYesNoDefaultNo), 0);
    EXPECT_EQ(ui->shown.size(), 2);
}

TEST_F(Texts, LabelTableAppliesKnownNumbersAndSkipsTheRest)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext) VALUES "
        "('TRN','FRMLABELTEST','Eng',1,'Caption one'),('TRN','FRMLABELTEST','Eng',2,'Tip two'),"
        "('TRN','FRMLABELTEST','Eng',3,'Screen title'),('TRN','FRMLABELTEST','Eng',4,'Header four'),"
        "('TRN','FRMLABELTEST','Eng',5,'Check five'),('TRN','FRMLABELTEST','Eng',12,'Unknown twelve')"));
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("design title"));
    auto* lbl = new QLabel(QStringLiteral("design label"), &screen);
    auto* cmd = new QPushButton(QStringLiteral("&Save"), &screen);
    auto* chk = new QCheckBox(QStringLiteral("design check"), &screen);
    auto* grd = new Grid(&screen);
    grd->setMaxCols(3);
    grd->setText(2, 0, QStringLiteral("design header"));
    QStringList custom;

    LabelTable labels;
    labels.caption(1, lbl).tooltip(2, cmd).screenCaption(3, &screen).gridHeader(4, grd, 2).caption(5, chk)
        .custom(10, [&](const QString& t) { custom << t; });
    labels.apply(QStringLiteral("frmLabelTest"));

    EXPECT_EQ(lbl->text(), QStringLiteral("Caption one"));
    EXPECT_EQ(cmd->toolTip(), QStringLiteral("Tip two"));
    EXPECT_EQ(cmd->text(), QStringLiteral("&Save"));         // a button's caption never changes
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Screen title"));
    EXPECT_EQ(grd->text(2, 0), QStringLiteral("Header four"));
    EXPECT_EQ(chk->text(), QStringLiteral("Check five"));
    EXPECT_TRUE(custom.isEmpty());                           // number 10 has no row; 12 is unknown

    // A screen without label rows keeps its design texts.
    QLabel other(QStringLiteral("kept"));
    LabelTable().caption(1, &other).apply(QStringLiteral("frmNoLabels"));
    EXPECT_EQ(other.text(), QStringLiteral("kept"));
}
