#pragma once
// Main document titles: the list screen frmDocTitle1 and the edit screen frmDocTitle2.  A main
// title has a type, kept in a hidden list that is always written empty.
#include "core/ui/statusmaster.h"

inline StatusMasterNames DocTitleNames()
{
    return {.listForm = QStringLiteral("frmDocTitle1"),
            .editForm = QStringLiteral("frmDocTitle2"),
            .title = QStringLiteral("Doc Title"),
            .gridName = QStringLiteral("grdDocTitle"),
            .idName = QStringLiteral("cboTitleID"),
            .idCaptionName = QStringLiteral("lblTitleID"),
            .idCaption = QStringLiteral("TitleID"),
            .selectProc = QStringLiteral("sp_kv_selDocTitleMain"),
            .checkProc = QStringLiteral("sp_kv_chkDocTitleMain"),
            .writeProc = QStringLiteral("sp_kv_insUpdDelDocTitleMain"),
            .editPrint = true,
            .listPrint = true,
            .listPrintHidden = true,
            .typeField = true,
            .searchTabStops = true};
}

class frmDocTitle2 : public StatusMasterEdit {
public:
    explicit frmDocTitle2(QWidget* parent = nullptr) : StatusMasterEdit(DocTitleNames(), parent) {}
};

class frmDocTitle1 : public StatusMasterList {
public:
    explicit frmDocTitle1(QWidget* parent = nullptr)
        : StatusMasterList(DocTitleNames(), [] { return new frmDocTitle2; }, parent) {}
};
