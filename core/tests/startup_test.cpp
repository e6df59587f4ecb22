// The start-up road: display check, splash, language choice, login screen.
#include "core/frmLanguague.h"
#include "core/querylayer.h"
#include "core/startup.h"
#include "core/testing/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace {

// Makes sp_ox_selSysLanguague answer exactly these items.
void setLanguages(const QStringList& items)
{
    // Each item becomes a one-element text array row. Example: {"Short"} gives "SELECT a FROM
    // (VALUES (ARRAY['Short'])) v(a)". An empty list turns into a query that returns no rows,
    // since VALUES cannot be empty.
    QStringList rows;
    for (const QString& i : items)
        rows << "(ARRAY['" + i + "'])";
    const QString body = items.isEmpty() ? QStringLiteral("SELECT NULL::text[] WHERE false")
                                         : "SELECT a FROM (VALUES " + rows.join(',') + ") v(a)";
    // Replacing the function changes what the program reads at start-up, so each test sets the
    // language list it needs before calling Main.
    testdb::psql("CREATE OR REPLACE FUNCTION sp_ox_selSysLanguague() RETURNS SETOF text[] "
                 "LANGUAGE sql AS $f$ " + body + " $f$");
}

QWidget* topLevel(const char* name)
{
    // Only a visible window counts, so a hidden login screen reads as none.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::prepare();
        // Each test starts from English, so a language the test picks shows up as a change.
        gLanguage = QStringLiteral("Eng");
        // The splash is the first modal Main shows; accepting it lets start-up go on to the
        // language step.
        ui.expectModal([](QDialog* splash) {
            EXPECT_EQ(splash->objectName(), "frmSplash");
            return QDialog::Accepted;
        });
    }
    void TearDown() override
    {
        // Puts back a two-language list so the next test does not inherit this test's list.
        setLanguages({"English        Eng", "Bahasa Melayu          BM"});
        // A successful Main leaves the login screen open; deleting it keeps the next test's
        // topLevel lookups clear.
        if (QWidget* login = topLevel("frmLogin"))
            delete login;
        DisconnectDB();
        ui.verify();
    }
    ScriptedPlatform ui;
};

} // namespace

TEST_F(StartUp, TwoLanguagesAskTheUserWithTheFirstSelected)
{
    setLanguages({"English         Eng", "Bahasa Melayu          BM"});
    ui.expectModal([](QDialog* d) {
        auto* screen = qobject_cast<frmLanguague*>(d);
        EXPECT_EQ(screen->cboLanguague->currentIndex(), 0);
        EXPECT_EQ(gLanguage, "Eng");
        EXPECT_EQ(screen->windowTitle(), "Choose Language");   // its labels are always English
        screen->cboLanguague->setCurrentIndex(1);
        screen->cmdContinue->click();
        // The dialog's own result, set by the Continue click, becomes the answer of the modal
        // call.
        return d->result();
    });
    Main();
    EXPECT_EQ(gLanguage, "BM");
    EXPECT_NE(topLevel("frmLogin"), nullptr);
}

TEST_F(StartUp, ExitOnTheLanguageScreenEndsSilently)
{
    setLanguages({"English         Eng", "Short"});
    ui.expectModal([](QDialog* d) {
        qobject_cast<frmLanguague*>(d)->cmdExit->click();
        return d->result();
    });
    // Exit ends the program through ProgramEnded, with no message box and with the connection
    // closed.
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(topLevel("frmLogin"), nullptr);
}

TEST_F(StartUp, OneLanguageGoesStraightOn)
{
    setLanguages({"Short"});   // an item shorter than 10 characters is its own code
    Main();
    EXPECT_EQ(gLanguage, "Short");
    EXPECT_NE(topLevel("frmLogin"), nullptr);
}

TEST_F(StartUp, NoLanguageEndsSilentlyAndDisconnects)
{
    setLanguages({});
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_FALSE(IsConnected());
}

TEST(DisplayCheck, PassesSwitchesOrEnds)
{
    struct Case { DisplayInfo display; bool acceptSwitch; bool ends; bool triesSwitch; };
    // Each row gives width, height and bits per pixel, then whether the switch is accepted,
    // whether the program ends, and whether a switch is tried. 800x600x8 passes as it is.
    // 1024x768x4 has too few colours, so a switch is tried, and refusing it ends the program.
    const Case cases[] = {
        {{800, 600, 8}, false, false, false},
        {{1024, 768, 4}, true, false, true},
        {{1024, 768, 4}, false, true, true},
        {{640, 480, 32}, false, true, true},
        {{800, 599, 32}, false, true, true},
    };
    for (const Case& c : cases) {
        ScriptedPlatform ui;
        ui.displayInfo = c.display;
        ui.acceptModeChange = c.acceptSwitch;
        if (c.ends)
            ui.expectBox(QStringLiteral("Sorry, Your system can not meet minimum system requirement (800 x 600 x 256 colours)"));
        bool ended = false;
        try {
            // Building the check runs it; a failed check shows the box and throws ProgramEnded.
            frmChkResolution check;
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends) << c.display.width << "x" << c.display.height << "x" << c.display.bitsPerPixel;
        EXPECT_EQ(!ui.modeChanges.isEmpty(), c.triesSwitch);
        if (!ui.modeChanges.isEmpty()) {
            // Every switch tried asks for 800x600 at 24 bits.
            EXPECT_EQ(ui.modeChanges[0].width, 800);
            EXPECT_EQ(ui.modeChanges[0].height, 600);
            EXPECT_EQ(ui.modeChanges[0].bitsPerPixel, 24);
        }
        ui.verify();
    }
}
