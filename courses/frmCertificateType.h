/*
 * Builds the certificate-type list and edit screens from the shared status-master base. Both are
 * fed the same names from CertificateTypeNames: the grid, id box and caption, and the select,
 * check and write procedures the base uses. The list is handed a factory lambda that builds the
 * edit screen.
 */
#pragma once
// Certificate types: the list screen frmCertificateType1 and the edit screen frmCertificateType2.
#include "core/ui/statusmaster.h"

// Returned by value on each call, so the list and the edit screen each get their own copy of the
// names.
inline StatusMasterNames CertificateTypeNames()
{
    return {QStringLiteral("frmCertificateType1"), QStringLiteral("frmCertificateType2"),
            QStringLiteral("Certificate type"), QStringLiteral("grdCert"), QStringLiteral("cboCertID"),
            QStringLiteral("lblCertID"), QStringLiteral("CertID"), QStringLiteral("sp_kv_selCertType"),
            QStringLiteral("sp_kv_chkCertType"), QStringLiteral("sp_kv_insUpdDelCertType")};
}

class frmCertificateType2 : public StatusMasterEdit {
public:
    explicit frmCertificateType2(QWidget* parent = nullptr) : StatusMasterEdit(CertificateTypeNames(), parent) {}
};

class frmCertificateType1 : public StatusMasterList {
public:
    explicit frmCertificateType1(QWidget* parent = nullptr)
        : StatusMasterList(CertificateTypeNames(), [] { return new frmCertificateType2; }, parent) {}
};
