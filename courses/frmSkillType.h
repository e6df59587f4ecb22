/*
 * Gives course categories the shared status-master list and edit screens, configured by one set of
 * names. Each class hands SkillTypeNames to its base, and the list screen also gets a factory that
 * builds a new frmSkillType2 whenever it needs an edit screen.
 */
#pragma once
// Course categories: the list screen frmSkillType1 and the edit screen frmSkillType2.
#include "core/ui/statusmaster.h"

inline StatusMasterNames SkillTypeNames()
{
    return {QStringLiteral("frmSkillType1"), QStringLiteral("frmSkillType2"), QStringLiteral("Skill type"),
            QStringLiteral("grdSkill"), QStringLiteral("cboSkillID"), QStringLiteral("lblSkillID"),
            QStringLiteral("SkillID"), QStringLiteral("sp_kv_selSkillType"),
            QStringLiteral("sp_kv_chkSkillType"), QStringLiteral("sp_kv_insUpdDelSkillType")};
}

class frmSkillType2 : public StatusMasterEdit {
public:
    explicit frmSkillType2(QWidget* parent = nullptr) : StatusMasterEdit(SkillTypeNames(), parent) {}
};

class frmSkillType1 : public StatusMasterList {
public:
    // The lambda returns a new screen on every call.
    explicit frmSkillType1(QWidget* parent = nullptr)
        : StatusMasterList(SkillTypeNames(), [] { return new frmSkillType2; }, parent) {}
};
