// A loaded provider or trainer is the one its Update and Delete write, whatever reaches its id
// box after the load: a paste, a drop, or a text set from elsewhere.
#include "providers/tests/providersfixture.h"

#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/pickers.h"
#include "providers/frmTrainProviderType.h"
#include "providers/frmTrainerType.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

class LoadedKey : public ProvidersFixture {
protected:
    static QStringList Providers()
    {
        return QueryRows("SELECT providerid || ':' || providername FROM kv_trainingprovider WHERE regisno = 'ORGP'"
                         " ORDER BY 1");
    }
    static QStringList Trainers()
    {
        return QueryRows("SELECT trainerid || ':' || trainername FROM kv_trainer WHERE regisno = 'ORGP' ORDER BY 1");
    }
    // Loads `id` as the user does: typed into the id box and searched.
    static void Load(MasterEdit& f, const QString& id)
    {
        ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
        f.cboID->setEditText(id);
        f.cmdSrcID->click();
        ASSERT_EQ(f.EditMode, "UPD");
        ASSERT_EQ(f.cboID->currentText(), id);
    }
};

TEST_F(LoadedKey, APastedOrDroppedIdNeitherReachesTheBoxNorMovesTheSave)
{
    AddProvider("PA", "ALPHA", "I");
    AddProvider("PB", "BETA", "E");
    AddProvider("PC", "GAMMA", "E");
    AddTrainer("TA", "ANN", QString(), "PC");
    AddTrainer("TB", "BOB", QString(), "PC");
    struct Case {
        const char* what;
        std::function<MasterEdit*()> make;
        const char* loaded;
        const char* other;
        std::function<QStringList()> stored;
        QStringList renamed;   // after the loaded record's description was changed and saved
        QStringList deleted;   // after the loaded record was deleted
    };
    const Case cases[] = {
        {"provider", [] { return new frmTrainProviderType; }, "PA", "PB", Providers,
         {"PA:RENAMED", "PB:BETA", "PC:GAMMA"}, {"PB:BETA", "PC:GAMMA"}},
        {"trainer", [] { return new frmTrainerType; }, "TA", "TB", Trainers, {"TA:RENAMED", "TB:BOB"}, {"TB:BOB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MasterEdit> f(c.make());
        Load(*f, c.loaded);
        EXPECT_EQ(testui::pasteInto(f->cboID, c.other), c.loaded);
        f->cboDescription->setEditText("RENAMED");
        // A text set from elsewhere is not the record either: Update writes the loaded one.
        f->cboID->setEditText(c.other);
        f->cmdUpdate->click();
        EXPECT_EQ(c.stored(), c.renamed);
        EXPECT_EQ(f->EditMode, "");

        Load(*f, c.loaded);
        f->cboID->setEditText(c.other);
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        f->cmdDelete->click();
        ui->verify();
        EXPECT_EQ(c.stored(), c.deleted);
    }
}

} // namespace
