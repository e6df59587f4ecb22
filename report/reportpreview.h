#pragma once
// The preview window of a report: page view with zoom and page navigation, search, refresh
// (lays out the rows in memory again), page setup, print and export to PDF; every tool shows
// on the smallest display.
#include "report/reportlayout.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<ReportRun> run, QWidget* parent = nullptr);

    const PageDocument& document() const { return doc_; }
    int pageCount() const { return int(doc_.pages.size()); }
    int currentPage() const { return page_; }         // from 0
    double zoom() const { return zoom_; }

    void showPage(int page);
    void setZoom(double zoom);
    bool find(const QString& text);                   // next match after the current one
    void refresh();
    void print();
    void pageSetup();
    void exportPdf();
    QImage renderPage(int page, double scale) const;  // for the view and for tests

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QString notFound();
    std::optional<int> pageForKey(const QKeyEvent* event) const;
    void render();
    void updateNavigation();

    std::shared_ptr<ReportRun> run_;
    QPageLayout layout_;
    PageDocument doc_;
    int page_ = 0;
    double zoom_ = 1.0;
    int matchPage_ = -1;
    int matchOp_ = -1;
    QToolBar* bar_ = nullptr;       // the page's tools
    QToolBar* findBar_ = nullptr;   // the search's, and Close
    QBoxLayout* tools_ = nullptr;   // the two bars, in one row or in two
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QLineEdit* txtPage_ = nullptr;
    QLabel* lblPages_ = nullptr;
    QComboBox* cboZoom_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QAction* closeAction_ = nullptr;
};
