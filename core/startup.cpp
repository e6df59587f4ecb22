/*
 * Runs the start-up steps in a fixed order. The display check runs in a constructor and may end
 * the program, then a modal splash is shown, then the language dialog, and last a login window
 * that outlives Main.
 */
#include "core/startup.h"

#include "core/appinfo.h"
#include "core/frmLanguague.h"
#include "core/frmLogin.h"
#include "core/frmSplash.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/querylayer.h"

#include <QComboBox>

bool ChangeResolution(float width, float height, short bitsPerPel)
{
    return platform().changeDisplayMode(qRound(width), qRound(height), bitsPerPel);
}

frmChkResolution::frmChkResolution()
{
    const DisplayInfo d = platform().display();
    if (d.width >= 800 && d.height >= 600 && d.bitsPerPixel > 4)
        return;
    if (ChangeResolution(800, 600, 24))
        return;
    BoxRequest box;
    box.text = QStringLiteral("Sorry, Your system can not meet")
             + QStringLiteral(" minimum system requirement (800 x 600 x 256 colours)");
    box.title = ProgramTitle();
    platform().showBox(box);
    platform().endProgram(1);
}

void Main()
{
    { frmChkResolution check; }

    {
        frmSplash splash;
        platform().execModal(&splash);
    }

    auto* language = new frmLanguague;
    const int count = language->cboLanguague->count();
    if (count == 0) {
        delete language;
        DisconnectDB();
        platform().endProgram(0);
    }
    // A single language is taken without asking; only a choice among several opens the dialog
    // modally.
    if (count > 1)
        platform().execModal(language);
    delete language;

    if (gLanguage.trimmed().isEmpty())
        platform().endProgram(0);

    auto* login = new frmLogin;
    // The login window is shown modeless and deletes itself when closed, so no pointer to it is
    // kept.
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
}
