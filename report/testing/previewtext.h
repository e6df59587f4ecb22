#pragma once
// For print tests: the report previews that printing opened, and the text of the one it
// opened, read back from a PDF.  Header only: a test binary that prints links the report
// library and the test harness already.
#include "core/testing/testdb.h"
#include "report/reportlayout.h"
#include "report/reportpreview.h"

#include <QApplication>
#include <QList>

inline QList<ReportPreview*> OpenReportPreviews()
{
    QList<ReportPreview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w))
            list << p;
    return list;
}

inline void CloseReportPreviews()
{
    for (ReportPreview* p : OpenReportPreviews())
        delete p;
}

// Writes the one open preview to pdfPath, closes it and answers its text; fails the test (and
// answers "") when not exactly one preview is open.
inline QString PrintedPreviewText(const QString& pdfPath)
{
    const QList<ReportPreview*> list = OpenReportPreviews();
    if (list.size() != 1) {
        ADD_FAILURE() << list.size() << " previews open";
        return {};
    }
    WritePdf(list.first()->document(), pdfPath, list.first()->windowTitle());
    delete list.first();
    return PdfText(pdfPath);
}
