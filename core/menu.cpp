/*
 * Keeps the menu tree as one fixed table in menu order. A row's parent is the nearest earlier row
 * with a lower level, and a row is a submenu when the row after it is nested deeper, so every
 * lookup here works by walking the table by position. A hash built once maps each task code to its
 * row for grant. MenuRights keeps one task switch per row, seeded from each row's TaskOff flag.
 * canChoose climbs the parent chain, so an item can be chosen only when it and every item above it
 * have both switches on.
 */
#include "core/menu.h"

#include <QHash>
#include <array>

namespace {

// The menu tree, in menu order.
constexpr std::array<MenuEntry, 102> kTree = {{
    {1, "mnuQUOR", "&Setup", "", "", SwitchesOn},
    {2, "mnuMainTrain", "&Training Module", "", "", SwitchesOn},
    {3, "mnuPolicy", "Policy", "frmDevPolicyDetail", "253", TaskOff | FixedOff},
    {3, "mnuSkillType", "Course Category && Code", "frmSkillType1", "280", TaskOff},
    {3, "mnuCertificateType", "Certificate Type", "frmCertificateType1", "281", TaskOff},
    {3, "mnuC", "Course", "", "", SwitchesOn},
    {4, "mnuCourse", "Setup Course &&  ID", "frmCourse", "282", TaskOff},
    {4, "mnuCourseComp", "Course --> Competency Structure", "frmGrpCourseComp", "259", TaskOff},
    {4, "mnuCourMatMain", "Course Material", "", "", FixedOff},
    {5, "mnuMaterial", "Material", "frmMaterial", "", FixedOff},
    {5, "mnuGrpMaterial", "Material -> Course", "frmGrpMaterialCourse", "", SwitchesOn},
    {4, "mnuCost", "Training Cost", "frmCostType", "", FixedOff},
    {3, "mnuJL", "Job Level", "", "", SwitchesOn},
    {4, "mnuJobLevel", "Setup Job Level && Level ID", "frmJoblevel", "250", TaskOff},
    {4, "mnulGrpLevel", "Grouping Job Level", "frmGrpLevel", "251", TaskOff},
    {4, "mnuLevelCourse", "Job Level -> Course", "frmGrpCourseLevel", "257", TaskOff},
    {4, "mnuGrpCourseLevel", "Course -> Job Level", "frmGrpLevelCourse", "299", TaskOff | FixedOff},
    {3, "mnuTrainingPolicy", "Policy", "frmTrainingPolicyDetail", "258", TaskOff},
    {3, "mnuTraProMain", "Training Provider", "", "", SwitchesOn},
    {4, "mnuTrainProvider", "Provider", "frmTrainProvider", "283", TaskOff},
    {4, "mnuGrpTrain", "Provider -> Course", "frmGrpTrainCourse", "286", TaskOff},
    {4, "mnuTraMain", "Trainer", "", "", SwitchesOn},
    {5, "mnuTrainer", "Trainer ", "frmTrainer", "285", TaskOff},
    {5, "mnuTrainerProfile", "Trainer Profile", "frmTrainerProfile", "526", TaskOff},
    {5, "mnuGrpTrainer", "Trainer -> Training Provider", "frmGrpTrainTrainer", "", TaskOff | FixedOff},
    {5, "mnuTrainerItem", "Trainer Evaluation Item", "frmTrainerItem", "", FixedOff},
    {3, "mnuTEvaluaioun", "Training Evaluation", "", "", SwitchesOn},
    {4, "mnuAnswerType", "Type Of Answer", "frmAnswerType1", "294", TaskOff},
    {4, "mnuQuestionType", "Type Of Question", "frmQuestionType1", "295", TaskOff},
    {3, "mnuTNA", "Training Needs", "", "", SwitchesOn},
    {4, "mnuTrainSecurity", "User -->Cost Center", "frmUserAssignFinance", "524", TaskOff},
    {4, "mnuUnlockUser", "Unlock User", "frmUnlockUser", "TS06", TaskOff},
    {4, "mnuTNSPeriod", "TNA Period", "frmTNAPeriod", "525", TaskOff},
    {2, "mnuMainDevelopment", "&Development", "", "", SwitchesOn},
    {3, "mnuCompFrame", "Competency Framework", "frmCompFrame", "246", TaskOff},
    {3, "mnuCompStructure", "Competency Structure", "frmCompStructure", "247", TaskOff},
    {3, "mnuCompMinScore", "Competency Structure Score", "frmCompMinScore", "279", TaskOff},
    {3, "mnuCompGrp", "Competency Grouping", "", "", SwitchesOn},
    {4, "mnuGrpCompMainSub", "Default Grouping", "frmGrpCompMainSub", "260", TaskOff},
    {4, "mnuGrpComp", "By Organization Level", "frmGrpCompetency", "248", TaskOff},
    {3, "mnuPos", "Position", "", "", SwitchesOn},
    {4, "mnuPosition", "Setup", "frmPosition1", "267", TaskOff},
    {4, "mnuGrpPositionComp", "Competency Structure -> Position", "frmGrpPositionComp", "271", TaskOff},
    {4, "mnuPositionCompScore", "Score", "frmPositionCompScore", "272", TaskOff},
    {4, "mnuEmpTargetPosition", "Employee Target Position", "frmGrpEmpTargetPosition", "274", TaskOff | FixedOff},
    {3, "mnuCompGrade", "Competency Grading", "frmLevelCompGrade", "252", TaskOff | FixedOff},
    {3, "mnuRevision", "Revision Period", "frmRevision", "249", TaskOff | FixedOff},
    {3, "mnuLevel", "Score Setting", "frmLevelSetting", "254", TaskOff | FixedOff},
    {1, "mnuTran", "&Maintenance", "", "", SwitchesOn},
    {2, "mnuTranTrain", "&Training ", "", "", TaskOff | FixedOff},
    {3, "mnuTNATrans", "Training Needs", "frmTNATransaction", "530", TaskOff},
    {3, "mnuMCourse", "Course", "", "", SwitchesOn},
    {4, "mnuSchedule", "Course Information", "frmSchedule", "287", TaskOff},
    {4, "mnuBatchSchedule", "Scheduling", "frmScheduleBatchDetail", "288", TaskOff, ScreenWindow::TopLevel},
    {4, "mnuGrpEmpCourse", "Assign Employee to Course Schedule", "frmAutoAssignEmployee", "289", TaskOff},
    {4, "mnuTransfer", "Transfering", "frmtransfering", "", TaskOff},
    {4, "mnuApprove", "Approval By HRD", "frmApprove", "TS07", TaskOff},
    {4, "mnuTrainingCalendar", "Training Calendar", "frmCalendar", "529", TaskOff},
    {3, "mnuAtt", "Attendance", "", "", SwitchesOn},
    {4, "mnuEmpAtten", "By Employee", "frmTrainAtten", "290", TaskOff},
    {4, "mnuCourseAtt", "By Course", "frmTrainAttenByCourse", "291", TaskOff},
    {3, "mnuEmpTrainingData1", "Training Data", "", "", SwitchesOn},
    {4, "mnuEmpTrainingData", "By Individual", "frmEmployeeTrainingData", "527", TaskOff},
    {4, "mnuTrainingbyCC", "By Course Type", "frmtrainingbycc", "TS08", TaskOff},
    {3, "mnuDeptTrainingData1", "Department Training Data", "", "", SwitchesOn},
    {4, "mnuDeptTrainingData", "By Individual", "frmDeptTrainingData", "528", TaskOff},
    {4, "mnuTrainingbyCCDept", "By Course Type", "frmtrainingbyccdept", "TS09", TaskOff, ScreenWindow::TopLevel},
    {3, "mnuTrainEvaluation", "Training Evaluation", "frmRptEmpTrainEvaluation", "298", TaskOff},
    {3, "mnuTrainerEvaluate", "Trainer Evaluation", "frmTrainerEvaluationTran", "", FixedOff},
    {2, "mnuTranDevelopment", "&Development", "", "", SwitchesOn},
    {3, "mnuGrpEmpCompSub", "Employee -> Competency Structure", "frmGrpEmpCompSub", "255", TaskOff | FixedOff},
    {3, "mnuGrpEmpObjective", "Employee -> Key Result Area", "frmGrpEmpObjective", "256", TaskOff | FixedOff},
    {3, "mnuEmpComp", "Competency", "frmEmpCompetency", "261", TaskOff | FixedOff},
    {3, "mnuObjective", "Objective", "frmEmpObjective", "265", TaskOff | FixedOff},
    {3, "mnuEmpPosition", "Employee's Position", "frmGrpEmpPosition", "273", TaskOff},
    {3, "mnuGapAnalysis", "Gap Analysis", "frmGapAnalysis", "275", TaskOff},
    {1, "mnuReport", "&Report", "", "", SwitchesOn},
    {2, "mnuRepTrain", "&Training", "", "", TaskOff | FixedOff},
    {3, "mnuRptCourse", "Course", "frmRptCourse", "301", TaskOff},
    {3, "mnuPlanConfirmed", "Course Schedule", "frmRptPlanConfirm", "302", TaskOff},
    {3, "mnuRptEmpTrainAtt", "Attendance", "frmRptEmpTrainAtt", "292", TaskOff},
    {3, "mnuRptTrainingDetail", "Training Hours By Employees", "frmRptEmpTrainDetail", "293", TaskOff},
    {3, "mnuEvaluation", "Training Evaluation Report", "frmRptTrainEvaluation", "296", TaskOff},
    {3, "mnuTNData", "Training Data", "", "", SwitchesOn},
    {4, "mnuTNDataByEmp", "Training Data by Employee", "frmRptEmpTrainingData", "TS04", TaskOff},
    {4, "mnuTNCostCenter", "Training Data by Cost Center", "frmRptEmpTrainingData2", "TS05", TaskOff},
    {3, "mnuTrainingTran", "Training Transaction", "frmRptTrainTran", "", TaskOff | FixedOff},
    {3, "mnuHRDF", "HRDF Application Form", "frmRptHRDF", "", TaskOff | FixedOff},
    {3, "mnuRptTrainerEvaluate", "Trainer Evaluation", "frmRptTrainerEvaluate", "", TaskOff | FixedOff},
    {3, "mnuRptTrainingPlan", "Overall Training Plan Report", "frmRptTrainingPlan", "TS01", TaskOff},
    {3, "mnuRptCourseDetail1", "Training Course Registration Report", "frmRptCourseDetail", "TS03", TaskOff},
    {3, "mnuRptTrainingNeeds", "Training Needs Report", "frmRptTrainNeeds", "TS02", TaskOff | FixedOff},
    {3, "mnuhrdapp", "HRD Approval  Report", "frmrpthrdapprove", "TS10", TaskOff},
    {2, "mnuRepDevelopment", "&Development", "", "", SwitchesOn},
    {3, "mnuRptCompetency", "Competency", "frmRptCompetency", "264", TaskOff},
    {3, "mnuRptGapAnalysis", "Gap Analysis", "frmRptGapAnalysisD", "300", TaskOff},
    {3, "mnuDevTran", "Development Transaction", "frmRptDevTrans", "", FixedOff},
    {1, "mnuSecurity", "&Security", "", "", SwitchesOn},
    {2, "mnuPassword", "Change Password", "frmChangePassword", "", SwitchesOn},
    {1, "mnuHelp", "&Help", "", "", SwitchesOn},
    {2, "mnuAbout", "&About...", "frmAbout", "", SwitchesOn},
    {1, "mnuExit", "E&xit", "", "", SwitchesOn},
}};

// The task code of each row, looked up once.
const QHash<QString, int>& taskIndex()
{
    // The lambda runs once, on the first call, as a function-local static, so the table is scanned
    // a single time however often grant is called.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // Only rows whose task string has a first character go in, so an empty code never maps to
        // a row and grant of an empty code fails.
        for (int i = 0; i < int(kTree.size()); ++i)
            if (*kTree[size_t(i)].task)
                h.insert(QString::fromLatin1(kTree[size_t(i)].task), i);
        return h;
    }();
    return index;
}

} // namespace

// Only meaningful for an entry that lives inside kTree, because it reads its neighbour by pointer
// arithmetic.
bool MenuEntry::isSubmenu() const
{
    const auto* next = this + 1;
    // The bound check keeps the last row (Exit) from reading past the array. For example, mnuC at
    // level 3 is followed by mnuCourse at level 4, so it is a submenu. mnuCourseComp at level 4 is
    // followed by mnuCourMatMain, also at level 4, so it is not.
    return next < kTree.data() + kTree.size() && next->level > level;
}

// The span views the static array itself, so it stays valid for the whole run and holds rows in
// the same order as the indices used by MenuIndex and MenuParent.
std::span<const MenuEntry> MenuTree() { return kTree; }

const QStringList& SilentTaskCodes()
{
    // No row of kTree carries these codes, so grant returns false for them even though they are
    // known codes.
    static const QStringList codes = {QStringLiteral("276"), QStringLiteral("277"), QStringLiteral("278")};
    return codes;
}

// This is a linear, case-sensitive scan in which the first matching name wins. With 102 rows,
// MenuIndex("mnuExit") returns 101, the last row.
int MenuIndex(const QString& name)
{
    for (int i = 0; i < int(kTree.size()); ++i)
        if (name == QLatin1String(kTree[size_t(i)].name))
            return i;
    return -1;
}

// Precondition: index is a valid row from 0 to 101; it is not checked here.
int MenuParent(int index)
{
    const int level = kTree[size_t(index)].level;
    // The first earlier row with a smaller level is the parent. For example, mnuMaterial (level 5)
    // walks back past nothing deeper and stops at mnuCourMatMain (level 4). A level-1 row finds no
    // smaller level and yields -1.
    for (int i = index - 1; i >= 0; --i)
        if (kTree[size_t(i)].level < level)
            return i;
    return -1;
}

// There is one switch per row, indexed like kTree. For example, mnuPolicy (TaskOff | FixedOff)
// starts false, while mnuQUOR (SwitchesOn) starts true.
MenuRights::MenuRights() : taskOn_(kTree.size())
{
    for (size_t i = 0; i < kTree.size(); ++i)
        taskOn_[i] = !(kTree[i].switches & TaskOff);
}

// A grant only ever turns a switch on. Granting the same code twice, or a code whose row was
// already on, changes nothing but still returns true.
bool MenuRights::grant(const QString& taskCode)
{
    const auto it = taskIndex().constFind(taskCode);
    // An unknown code, an empty one, or one that differs only in case or blanks is not in the hash
    // and leaves every switch as it was.
    if (it == taskIndex().constEnd())
        return false;
    taskOn_[size_t(*it)] = true;
    return true;
}

// No method changes FixedOff, so this answer is fixed at load for the whole life of the object.
bool MenuRights::fixedOn(int index) const { return !(kTree[size_t(index)].switches & FixedOff); }

bool MenuRights::canChoose(int index) const
{
    // The loop starts at the item itself and follows MenuParent until it reaches -1 after a
    // level-1 row, so any switch off along the way blocks the item. For example, mnuBatchSchedule
    // has its task code granted, and its parent mnuMCourse has both switches on. Its grandparent
    // mnuTranTrain is FixedOff, however, so canChoose still returns false.
    for (int i = index; i >= 0; i = MenuParent(i))
        if (!taskOn(i) || !fixedOn(i))
            return false;
    // Reaching this line means every item from this row up to the menu bar passed both checks.
    return true;
}

// Leaves are the rows with no deeper row straight after them, which includes Exit and About. Names
// come out in table order, and each leaf pays for its own climb up the parent chain.
QStringList MenuRights::choosableLeaves() const
{
    QStringList names;
    // A submenu row is never listed even when it can be chosen. A leaf under a blocked submenu is
    // also left out, because canChoose checks its ancestors.
    for (int i = 0; i < int(kTree.size()); ++i)
        if (!kTree[size_t(i)].isSubmenu() && canChoose(i))
            names << QString::fromLatin1(kTree[size_t(i)].name);
    return names;
}
