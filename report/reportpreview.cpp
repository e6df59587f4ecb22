#include "report/reportpreview.h"

#include "core/globals.h"
#include "core/boxup.h"
#include "core/platform.h"
#include "core/ui/named.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
void tell(const QString& text, BoxIcon icon)
{
    BoxRequest box;
    box.text = text;
    box.title = gAppName;
    box.icon = icon;
    platform().showBox(box);
}
} // namespace

ReportPreview::ReportPreview(std::shared_ptr<ReportRun> run, QWidget* parent)
    : QWidget(parent), run_(std::move(run)), layout_(run_->tpl.pageLayout())
{
    setObjectName(QStringLiteral("rptPreview"));
    // Two tool bars: the page's tools, and the search's with Close.  They share a row where it
    // holds them both (resizeEvent).
    const auto toolBar = [this](const char* name) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setIconSize(ButtonPictureSize());
        return bar;
    };
    QToolBar* bar = bar_ = toolBar("tbrPreview");
    // Every button of the tool bars takes the focus by Tab (Space presses it), as its boxes do.
    auto action = [&](const char* name, const QString& text, QStyle::StandardPixmap icon, auto slot) {
        QAction* a = bar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        if (QWidget* button = bar->widgetForAction(a)) {
            button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(name).mid(3));
            button->setFocusPolicy(Qt::TabFocus);
        }
        return a;
    };
    action("actPrint", tr("Print"), QStyle::SP_DialogOkButton, [this] { print(); });
    action("actPageSetup", tr("Page Setup"), QStyle::SP_FileDialogDetailedView, [this] { pageSetup(); });
    action("actExportPdf", tr("Export PDF"), QStyle::SP_DialogSaveButton, [this] { exportPdf(); });
    action("actRefresh", tr("Refresh"), QStyle::SP_BrowserReload, [this] { refresh(); });
    bar->addSeparator();
    action("actFirstPage", QString(), QStyle::SP_MediaSkipBackward, [this] { showPage(0); })->setToolTip(tr("First page"));
    action("actPrevPage", QString(), QStyle::SP_MediaSeekBackward, [this] { showPage(page_ - 1); })->setToolTip(tr("Previous page"));
    txtPage_ = new QLineEdit(bar);
    txtPage_->setObjectName(QStringLiteral("txtPage"));
    txtPage_->setFixedWidth(48);
    txtPage_->setValidator(new QIntValidator(1, 999999, txtPage_));
    connect(txtPage_, &QLineEdit::returnPressed, this, [this] { showPage(txtPage_->text().toInt() - 1); });
    bar->addWidget(txtPage_);
    lblPages_ = new QLabel(bar);
    lblPages_->setObjectName(QStringLiteral("lblPages"));
    bar->addWidget(lblPages_);
    action("actNextPage", QString(), QStyle::SP_MediaSeekForward, [this] { showPage(page_ + 1); })->setToolTip(tr("Next page"));
    action("actLastPage", QString(), QStyle::SP_MediaSkipForward, [this] { showPage(pageCount() - 1); })->setToolTip(tr("Last page"));
    bar->addSeparator();
    cboZoom_ = new QComboBox(bar);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        cboZoom_->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    cboZoom_->setCurrentIndex(2);
    connect(cboZoom_, &QComboBox::activated, this, [this](int i) { setZoom(cboZoom_->itemData(i).toDouble()); });
    bar->addWidget(cboZoom_);
    bar = findBar_ = toolBar("tbrFind");
    txtSearch_ = new QLineEdit(bar);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setPlaceholderText(tr("Search"));
    txtSearch_->setFixedWidth(160);
    connect(txtSearch_, &QLineEdit::returnPressed, this, [this] { find(txtSearch_->text()); });
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] { matchPage_ = matchOp_ = -1; });
    bar->addWidget(txtSearch_);
    action("actFind", tr("Find Next"), QStyle::SP_FileDialogContentsView, [this] { find(txtSearch_->text()); });
    lblStatus_ = new QLabel(bar);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    // As wide as what it says, so that the bar keeps its width whatever the search found.
    lblStatus_->setMinimumWidth(lblStatus_->fontMetrics().horizontalAdvance(notFound()));
    bar->addWidget(lblStatus_);
    bar->addSeparator();
    // Closes the preview's own frame: inside the main window that is its child window, not
    // the main window itself.  Esc closes it too (keyPressEvent).
    closeAction_ = action("actClose", tr("Close"), QStyle::SP_DialogCloseButton, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    view_ = new QLabel;
    view_->setObjectName(QStringLiteral("lblPageView"));
    view_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPages"));
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    tools_ = new QBoxLayout(QBoxLayout::LeftToRight);
    tools_->setSpacing(0);
    tools_->addWidget(bar_);
    tools_->addWidget(findBar_, 1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addLayout(tools_);
    box->addWidget(scroll_, 1);
    // The preview opens with the focus on its pages (the arrow keys scroll them, the paging
    // keys page, Esc closes).
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(scroll_);
    scroll_->installEventFilter(this);
    refresh();
}

QString ReportPreview::notFound() { return tr(" Not found"); }

// The tool bars share one row where it holds both whole; else the search's tools go to a row of
// their own under the page's, so that every tool shows on the smallest display.
void ReportPreview::resizeEvent(QResizeEvent* event)
{
    const bool oneRow = bar_->sizeHint().width() + findBar_->sizeHint().width() <= event->size().width();
    tools_->setDirection(oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

// Tab and Shift+Tab go round the preview's own stops: its pages, then what the tool bars show
// from left to right.
bool ReportPreview::focusNextPrevChild(bool next)
{
    QList<QWidget*> stops{scroll_};
    for (const QToolBar* bar : {bar_, findBar_})
        for (QAction* a : bar->actions())
            if (QWidget* w = bar->widgetForAction(a); w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                stops << w;
    const QWidget* focus = QApplication::focusWidget();
    qsizetype at = 0;
    while (at < stops.size() && !(stops[at] == focus || stops[at]->isAncestorOf(focus)))
        ++at;
    if (at == stops.size())
        at = next ? stops.size() - 1 : 0;
    const qsizetype to = (at + (next ? 1 : stops.size() - 1)) % stops.size();
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The page a paging key pressed on the pages goes to (kept within the report by showPage), or
// none for a key that does not page: Page Down and Page Up (with Ctrl too) the next and the previous page, Home and End (with
// Ctrl too) the first and the last; Right and Left page once the page is scrolled to that
// edge (or fits the width), so a page wider than the view is scrolled across first.
std::optional<int> ReportPreview::pageForKey(const QKeyEvent* event) const
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ControlModifier)
        return std::nullopt;
    const QScrollBar* across = scroll_->horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageDown:
        return page_ + 1;
    case Qt::Key_PageUp:
        return page_ - 1;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return pageCount() - 1;
    case Qt::Key_Right:
        if (mods == Qt::NoModifier && across->value() < across->maximum())
            return std::nullopt;
        return page_ + 1;
    case Qt::Key_Left:
        if (mods == Qt::NoModifier && across->value() > across->minimum())
            return std::nullopt;
        return page_ - 1;
    default:
        return std::nullopt;
    }
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<int> page = pageForKey(key)) {
            // The paging keys are the pages' own, before any shortcut of the main window.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            showPage(*page);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Esc closes the preview from wherever the focus is inside it: the page view, the page number
// and search boxes and the zoom list leave Esc to their window (an open zoom list takes it to
// close itself).
void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeAction_->trigger();
        return;
    }
    QWidget::keyPressEvent(event);
}

QImage ReportPreview::renderPage(int page, double scale) const
{
    const QSize size(qMax(1, int(doc_.pageSize.width() * scale)), qMax(1, int(doc_.pageSize.height() * scale)));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (page == matchPage_ && matchOp_ >= 0 && matchOp_ < doc_.pages[page].ops.size()) {
        const QRectF r = doc_.pages[page].ops[matchOp_].rect;
        p.fillRect(QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale), QColor(255, 230, 0));
    }
    PaintPage(p, doc_, page, scale);
    p.end();
    return img;
}

void ReportPreview::render()
{
    if (doc_.pages.isEmpty())
        return;
    const double scale = zoom_ * logicalDpiX() / kUnitsPerInch;
    view_->setPixmap(QPixmap::fromImage(renderPage(page_, scale)));
    updateNavigation();
}

void ReportPreview::updateNavigation()
{
    txtPage_->setText(QString::number(page_ + 1));
    lblPages_->setText(tr(" of %1 ").arg(pageCount()));
}

// A page reached in any way shows its top (the view keeps its place across).
void ReportPreview::showPage(int page)
{
    page_ = qBound(0, page, qMax(0, pageCount() - 1));
    render();
    scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->minimum());
}

void ReportPreview::setZoom(double zoom)
{
    zoom_ = qBound(0.25, zoom, 4.0);
    const int i = cboZoom_->findData(zoom_);
    if (i >= 0)
        cboZoom_->setCurrentIndex(i);
    render();
}

bool ReportPreview::find(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Search from just after the current match, wrapping around once.
    int p = matchPage_ >= 0 ? matchPage_ : page_;
    int o = matchPage_ >= 0 ? matchOp_ + 1 : 0;
    for (int step = 0; step <= pageCount(); ++step) {
        const auto& ops = doc_.pages[p].ops;
        for (; o < ops.size(); ++o)
            if (ops[o].kind == PageOp::Text && ops[o].text.contains(text, Qt::CaseInsensitive)) {
                matchPage_ = p;
                matchOp_ = o;
                lblStatus_->clear();
                showPage(p);
                return true;
            }
        p = (p + 1) % pageCount();
        o = 0;
    }
    matchPage_ = matchOp_ = -1;
    lblStatus_->setText(notFound());
    render();
    return false;
}

void ReportPreview::refresh()
{
    doc_ = LayoutReport(*run_, layout_);
    matchPage_ = matchOp_ = -1;
    showPage(page_);
}

void ReportPreview::print()
{
    if (platform().printerCount() == 0) {
        tell(tr("No printer is installed on this workstation, so the report cannot be printed. "
                "It can still be previewed and exported to PDF."),
             BoxIcon::Exclamation);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout_);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (ExecDialogBox(&dialog) != QDialog::Accepted)
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!PrintPages(doc_, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        tell(tr("The report could not be sent to the printer."), BoxIcon::Exclamation);
}

void ReportPreview::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    if (platform().printerCount() == 0)
        printer.setOutputFormat(QPrinter::PdfFormat);   // page setup for preview and PDF
    printer.setPageLayout(layout_);
    QPageSetupDialog dialog(&printer, this);
    if (ExecDialogBox(&dialog) != QDialog::Accepted)
        return;
    layout_ = printer.pageLayout();
    refresh();
}

void ReportPreview::exportPdf()
{
    QFileDialog dialog(this, tr("Export to PDF"));
    dialog.setObjectName(QStringLiteral("dlgExportPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilter(tr("PDF files (*.pdf)"));
    QString name = windowTitle().isEmpty() ? QStringLiteral("report") : windowTitle();
    name.replace(u'/', u'-');
    // In the user's documents folder, not wherever the program was started.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
    dialog.selectFile(name + QStringLiteral(".pdf"));
    if (ExecDialogBox(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        WritePdf(doc_, dialog.selectedFiles().first(), windowTitle());
    } catch (const ReportError& e) {
        tell(e.description, BoxIcon::Exclamation);
    }
}
