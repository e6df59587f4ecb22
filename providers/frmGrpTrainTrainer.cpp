/*
 * Builds the screen that assigns trainers to a training provider on the shared AssignScreen. It
 * binds no labels of its own and sorts both lists.
 */
#include "providers/frmGrpTrainTrainer.h"

namespace {

AssignScreen::Setup setup()
{
    // The key procedure reads providers, the list procedure fills the available and selected
    // trainers, and the write procedure stores the links. Positions are off here, unlike the
    // course screen.
    return {.screenName = QStringLiteral("frmGrpTrainTrainer"),
            .title = QStringLiteral("Assign Trainer To Training Provider"),
            .keyComboName = QStringLiteral("cboGrpProviderID"),
            .keyLabelName = QStringLiteral("lblProviderID"),
            .keyCaption = QStringLiteral("Provider ID"),
            .descCaption = QStringLiteral("Description"),
            .leftListName = QStringLiteral("lstATrainer"),
            .leftLabelName = QStringLiteral("lblATrainer"),
            .leftCaption = QStringLiteral("Available Trainer"),
            .rightListName = QStringLiteral("lstSTrainer"),
            .rightLabelName = QStringLiteral("lblSTrainer"),
            .rightCaption = QStringLiteral("Selected Trainer"),
            .keyProc = QStringLiteral("sp_kv_selTrainProvider"),
            .listProc = QStringLiteral("sp_kv_SelGrpTrainerProvider"),
            .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpTrainerPro"),
            .sorted = true,
            .positions = false};
}

} // namespace

frmGrpTrainTrainer::frmGrpTrainTrainer(QWidget* parent)
    : AssignScreen(setup(), parent)
{
    finishSetup();
}
