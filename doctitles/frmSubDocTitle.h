/*
 * Builds both sub-title screens from one name set, so the list and the edit screen it opens share
 * the grid and the sub-title procedures.
 */
#pragma once
// Sub document titles: the list screen frmSubDocTitle1 and the edit screen frmSubDocTitle2.
#include "core/ui/statusmaster.h"

// Unlike the main-title set, typeField is not set here, so the sub edit screen has no type
// control; the tests expect its cboType to be null.
inline StatusMasterNames SubDocTitleNames()
{
    return {.listForm = QStringLiteral("frmSubDocTitle1"),
            .editForm = QStringLiteral("frmSubDocTitle2"),
            .title = QStringLiteral("Sub Doc Title"),
            .gridName = QStringLiteral("grdDocTitle"),
            .idName = QStringLiteral("cboTitleID"),
            .idCaptionName = QStringLiteral("lblTitleID"),
            .idCaption = QStringLiteral("TitleID"),
            .selectProc = QStringLiteral("sp_kv_selDocTitleSub"),
            .checkProc = QStringLiteral("sp_kv_chkDocTitleSub"),
            .writeProc = QStringLiteral("sp_kv_insUpdDelDocTitleSub"),
            .editPrint = true,
            .listPrint = true,
            .listPrintHidden = true,
            .searchTabStops = true};
}

class frmSubDocTitle2 : public StatusMasterEdit {
public:
    explicit frmSubDocTitle2(QWidget* parent = nullptr) : StatusMasterEdit(SubDocTitleNames(), parent) {}
};

class frmSubDocTitle1 : public StatusMasterList {
public:
    // The list gets a factory, not a screen, so it builds a fresh edit screen each time one is
    // opened.
    explicit frmSubDocTitle1(QWidget* parent = nullptr)
        : StatusMasterList(SubDocTitleNames(), [] { return new frmSubDocTitle2; }, parent) {}
};
