#include "providers/frmGrpTrainTrainer.h"

namespace {

AssignScreen::Setup setup()
{
    AssignScreen::Setup s;
    s.screenName = QStringLiteral("frmGrpTrainTrainer");
    s.title = QStringLiteral("Assign Trainer To Training Provider");
    s.keyComboName = QStringLiteral("cboGrpProviderID");
    s.keyLabelName = QStringLiteral("lblProviderID");
    s.keyCaption = QStringLiteral("Provider ID");
    s.descCaption = QStringLiteral("Description");
    s.leftListName = QStringLiteral("lstATrainer");
    s.leftLabelName = QStringLiteral("lblATrainer");
    s.leftCaption = QStringLiteral("Available Trainer");
    s.rightListName = QStringLiteral("lstSTrainer");
    s.rightLabelName = QStringLiteral("lblSTrainer");
    s.rightCaption = QStringLiteral("Selected Trainer");
    s.keyProc = QStringLiteral("sp_kv_selTrainProvider");
    s.listProc = QStringLiteral("sp_kv_SelGrpTrainerProvider");
    s.writeProc = QStringLiteral("sp_kv_InsUpdDelGrpTrainerPro");
    s.sorted = true;
    s.positions = false;
    return s;
}

} // namespace

frmGrpTrainTrainer::frmGrpTrainTrainer(QWidget* parent)
    : AssignScreen(setup(), parent)
{
    finishSetup();
}
