// Exit on the screens that leave no hint behind: the status bar's hint is emptied as the
// screen closes, on the list screen and on the edit screen it opens.
#include "app/screens.h"
#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/testing/scriptedplatform.h"
#include "core/testing/testdb.h"
#include "core/texts.h"
#include "core/ui/masterlist.h"

#include <QDialog>
#include <QPushButton>

namespace {

// The fixture opens a bare main window on the test database with every screen registered, and the
// test runs four screens through the same steps: put the "Saved." hint on the status bar, press
// the screen's Exit, and expect the hint to be empty. A list screen first has Add pressed, and the
// scripted modal handler runs those steps on the edit screen it opens, then answers Rejected as a
// closed dialog would.
class ExitHint : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gModule = QStringLiteral("TRN");
        gUserID = QStringLiteral("nobody");
        // Registration runs only while fewer than three screens are registered, so a later test in
        // the same process does not register them a second time.
        if (RegisteredScreens().size() < 3)
            RegisterAllScreens();
        // TearDown deletes this window through MainWindow().
        new mdiMain;
    }
    void TearDown() override
    {
        delete MainWindow();
        DbTest::TearDown();
    }
};

TEST_F(ExitHint, ExitEmptiesTheHintOnTheListAndTheEditScreen)
{
    for (const char* name : {"frmMaterialType", "frmCompFrame", "frmCompStructure", "frmCompGrading"}) {
        SCOPED_TRACE(name);
        QWidget* screen = ShowScreen(QString::fromLatin1(name));
        ASSERT_TRUE(screen);
        if (auto* list = qobject_cast<MasterList*>(screen)) {
            bool opened = false;
            // The handler stands in for running the edit screen modally; its return value is taken
            // as the dialog's result.
            ui->expectModal([&opened](QDialog* edit) {
                opened = true;
                ShowStatusLabel(HintSaved);
                EXPECT_NE(ShownHint(), QString());
                edit->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
                EXPECT_EQ(ShownHint(), QString()) << edit->objectName().toStdString();
                return int(QDialog::Rejected);
            });
            list->cmdAdd_Click();
            EXPECT_TRUE(opened);
        }
        // The hint is set just before Exit, so an empty hint afterwards can only come from Exit.
        ShowStatusLabel(HintSaved);
        EXPECT_NE(ShownHint(), QString());
        screen->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        EXPECT_EQ(ShownHint(), QString());
    }
}

} // namespace
