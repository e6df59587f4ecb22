// The main and the sub title edit screens: one table of cases, run on both.
#include "doctitles/frmDocTitle.h"
#include "doctitles/frmSubDocTitle.h"
#include "doctitles/tests/doctitlesfixture.h"

#include "core/testing/uikeys.h"
#include "core/ui/choice.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

namespace {

struct Kind {
    const char* name;
    std::function<StatusMasterEdit*()> edit;
    const char* table;
    const char* checkProc;
};

const Kind kKinds[] = {
    {"main", [] { return new frmDocTitle2; }, "kv_doctitlemain", "sp_kv_chkDocTitleMain"},
    {"sub", [] { return new frmSubDocTitle2; }, "kv_doctitlesub", "sp_kv_chkDocTitleSub"},
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

void adding(StatusMasterEdit& e, const QString& id, const QString& desc)
{
    e.cmdAdd_Click();
    e.cboID->setEditText(id);
    e.cboDescription->setEditText(desc);
}
void byId(StatusMasterEdit& e, const QString& typed)
{
    e.cboID->setEditText(typed);
    e.cmdSrcID->click();
}
void byDescription(StatusMasterEdit& e, const QString& typed)
{
    e.cboDescription->setEditText(typed);
    e.cmdSrcDesc->click();
}
// id|description|status as the screen shows them.
QString shown(const StatusMasterEdit& e)
{
    return e.cboID->currentText() + u'|' + e.cboDescription->currentText() + u'|'
           + (e.optActive->isChecked() ? u'1' : u'0');
}

// Adds a title whose id and description are the hostile text, then finds it by each as a
// typed prefix: only the title itself matches (the bait "XANY" / "xAny bait" would match a
// wildcard).
void hostile(StatusMasterEdit& e, const QString& text)
{
    adding(e, text, text);
    e.cmdUpdate_Click();
    byId(e, text);
    EXPECT_EQ(e.cboID->count(), 1);
    byDescription(e, text);
    EXPECT_EQ(e.cboDescription->count(), 1);
}

struct Message { QString id; int answer = AnswerOk; };

struct Case {
    const char* name;
    std::function<void(StatusMasterEdit&)> act;
    QVector<Message> messages;   // the boxes, in order
    QString focus;               // "id" / "desc": the field a refusal names and focuses
    QString mode;                // EditMode afterwards
    QString shown;               // id|description|status shown afterwards
    QString hint;                // the status-bar hint's code afterwards
    QStringList added = {}, removed = {};  // the table's rows against the seeded ones
};

const QString kTen = QStringLiteral("ABCDEFGHIJ");
const QString kFifty(50, u'd');

const Case kCases[] = {
    {"add", [](auto& e) { adding(e, " NEW1 ", " New one "); Choose(e.optInActive); e.cmdUpdate_Click(); },
     {}, "", "", "||0", "012", {"NEW1|New one|0"}},
    {"load by id", [](auto& e) { byId(e, "o"); }, {}, "", "UPD", "OFF|Off title|0", ""},
    {"load by description", [](auto& e) { byDescription(e, "free"); }, {}, "", "UPD", "FREE|Free title|1", ""},
    {"update", [](auto& e) {
         byId(e, "FREE");
         e.cboDescription->setEditText("Freed ");
         Choose(e.optInActive);
         e.cmdUpdate_Click();
     }, {}, "", "", "||0", "012", {"FREE|Freed|0"}, {"FREE|Free title|1"}},
    {"update keeping its own description", [](auto& e) {
         byId(e, "FREE");
         e.cboDescription->setEditText("free TITLE");
         e.cmdUpdate_Click();
     }, {}, "", "", "||1", "012", {"FREE|free TITLE|1"}, {"FREE|Free title|1"}},
    {"delete declined", [](auto& e) { byId(e, "FREE"); e.cmdDelete_Click(); },
     {{"103", AnswerNo}}, "", "UPD", "FREE|Free title|1", "010"},
    {"delete confirmed", [](auto& e) { byId(e, "FREE"); e.cmdDelete_Click(); },
     {{"103", AnswerYes}}, "", "", "||1", "012", {}, {"FREE|Free title|1"}},
    {"delete of a title in use", [](auto& e) { byId(e, "USED"); e.cmdDelete_Click(); },
     {{"103", AnswerYes}, {"210"}}, "id", "UPD", "USED|Used title|1", ""},
    {"blank id", [](auto& e) { adding(e, "   ", "Some"); e.cmdUpdate_Click(); },
     {{"200"}}, "id", "ADD", "   |Some|1", ""},
    {"blank description", [](auto& e) { adding(e, "N1", "  "); e.cmdUpdate_Click(); },
     {{"200"}}, "desc", "ADD", "N1|  |1", ""},
    {"id of 10", [](auto& e) { adding(e, kTen, "Ten"); e.cmdUpdate_Click(); },
     {}, "", "", "||1", "012", {kTen + "|Ten|1"}},
    {"id of 11", [](auto& e) { adding(e, kTen + "K", "Eleven"); e.cmdUpdate_Click(); },
     {{"211"}}, "id", "ADD", kTen + "K|Eleven|1", ""},
    {"id of 11 by a trailing blank", [](auto& e) { adding(e, kTen + " ", "Eleven"); e.cmdUpdate_Click(); },
     {{"211"}}, "id", "ADD", kTen + " |Eleven|1", ""},
    {"description of 50", [](auto& e) { adding(e, "D50", kFifty); e.cmdUpdate_Click(); },
     {}, "", "", "||1", "012", {"D50|" + kFifty + "|1"}},
    {"description of 51", [](auto& e) { adding(e, "D51", kFifty + "d"); e.cmdUpdate_Click(); },
     {{"211"}}, "desc", "ADD", "D51|" + kFifty + "d|1", ""},
    {"duplicate id", [](auto& e) { adding(e, "free ", "Other"); e.cmdUpdate_Click(); },
     {{"202"}}, "", "ADD", "free |Other|1", ""},
    {"duplicate description", [](auto& e) { adding(e, "N2", "FREE TITLE "); e.cmdUpdate_Click(); },
     {{"216"}}, "", "ADD", "N2|FREE TITLE |1", ""},
    {"double quote", [](auto& e) { hostile(e, "A\"B"); }, {}, "", "UPD", "A\"B|A\"B|1", "012", {"A\"B|A\"B|1"}},
    {"single quote", [](auto& e) { hostile(e, "O'Brien"); }, {}, "", "UPD", "O'Brien|O'Brien|1", "012",
     {"O'Brien|O'Brien|1"}},
    {"wildcards", [](auto& e) { hostile(e, "x%_"); }, {}, "", "UPD", "x%_|x%_|1", "012", {"x%_|x%_|1"}},
};

class DocTitleEdit : public DocTitleScreens, public ::testing::WithParamInterface<Kind> {
protected:
    QStringList titles() const { return Titles(QString::fromLatin1(GetParam().table)); }
};

} // namespace

TEST_P(DocTitleEdit, EachActionEndsWithItsMessagesModeFieldsAndRows)
{
    const QStringList seeded = titles();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Seed();
        ShowStatusLabel(QString());
        std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
        e->show();
        for (const Message& m : c.messages)
            ui->expectMessage(m.id, m.answer);
        const qsizetype before = ui->shown.size();
        c.act(*e);
        ui->verify();
        ASSERT_EQ(ui->shown.size() - before, c.messages.size());

        EXPECT_EQ(e->EditMode, c.mode);
        EXPECT_EQ(shown(*e), c.shown);
        EXPECT_EQ(ShownHint(), c.hint.isEmpty() ? QString() : HintText(c.hint));
        QStringList expected = seeded;
        for (const QString& r : c.removed)
            expected.removeOne(r);
        expected << c.added;
        expected.sort();
        EXPECT_EQ(titles(), expected);
        if (!c.focus.isEmpty()) {
            // A field's own message names the field by its caption; the check's name nothing.
            QComboBox* field = c.focus == "desc" ? e->cboDescription : e->cboID;
            EXPECT_TRUE(e->focusWidget() == field || e->focusWidget() == field->lineEdit());
            if (c.messages.last().id != "210") {
                QLabel* caption = c.focus == "desc" ? e->lblDesc : e->lblID;
                // A text too long also names the most characters its field takes.
                const QString limit = c.messages.last().id != "211" ? QString()
                                    : QStringLiteral(" (at most %1 characters)").arg(c.focus == "desc" ? 50 : 10);
                EXPECT_TRUE(ui->shown.last().text.endsWith(u' ' + caption->text() + limit))
                    << ui->shown.last().text.toStdString();
            }
        }
    }
}

// Another workstation stored the same id, or grouped the title, after this one's check: the
// keys refuse the write with the check's message, and the screen keeps what was typed.
TEST_P(DocTitleEdit, AWriteTheKeysRefuseKeepsTheTitleTheModeAndNoSavedHint)
{
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION %1(p_regisno text, p_id text, p_desc text, p_mode text) "
                                "RETURNS SETOF text[] LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$")
                     .arg(QString::fromLatin1(GetParam().checkProc)));
    const QStringList seeded = titles();
    std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
    adding(*e, "free", "Other");
    ui->expectMessage("202");
    e->cmdUpdate_Click();
    adding(*e, "NEW", "used TITLE");
    ui->expectMessage("216");
    e->cmdUpdate_Click();
    EXPECT_EQ(e->EditMode, "ADD");
    EXPECT_EQ(shown(*e), "NEW|used TITLE|1");
    EXPECT_EQ(ShownHint(), "");   // the box ended the save

    byId(*e, "USED");
    ui->expectMessage("103", AnswerYes).expectMessage("210");
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(shown(*e), "USED|Used title|1");
    EXPECT_EQ(ShownHint(), "");   // the box ended the save
    EXPECT_EQ(titles(), seeded);
    EXPECT_EQ(Grouped("USED"), QStringList{"USED"});
}

// The labels land on their controls (the main screen's hidden type takes label 5), the type
// and Print stay hidden, and Tab runs through both search buttons.
TEST_P(DocTitleEdit, LabelsHiddenControlsAndTabOrder)
{
    const bool main = QString::fromLatin1(GetParam().name) == "main";
    std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
    e->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(e->windowTitle(), main ? "Doc Title" : "Sub Doc Title");
    EXPECT_EQ(e->lblID->text(), "TitleID");
    EXPECT_EQ(e->fraStatus->title(), "Status");
    EXPECT_EQ(e->optInActive->text(), "Inactive");
    EXPECT_EQ(e->cmdAdd->toolTip(), "Add");
    EXPECT_EQ(e->cmdExit->toolTip(), "Exit");
    EXPECT_EQ(e->cmdSrcDesc->toolTip(), "Search");
    ASSERT_TRUE(e->cmdPrint);
    EXPECT_EQ(e->cmdPrint->toolTip(), "Print");
    EXPECT_TRUE(e->cmdPrint->isHidden());
    EXPECT_EQ(e->cboType != nullptr, main);
    if (main) {
        EXPECT_EQ(e->lblType->text(), "Type");
        EXPECT_TRUE(e->lblType->isHidden());
        EXPECT_TRUE(e->cboType->isHidden());
    }
    e->cboOrgan->setFocus();
    QStringList chain = testui::tabChain(e.get(), 9);
    chain.removeAll("optInActive");   // Tab enters the status options at the chosen one
    EXPECT_EQ(chain.mid(0, 8), QStringList({"cboTitleID", "cmdSrcID", "cboDescription", "cmdSrcDesc", "optActive",
                                            "cmdAdd", "cmdCancel", "cmdExit"}));
}

INSTANTIATE_TEST_SUITE_P(Both, DocTitleEdit, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });
