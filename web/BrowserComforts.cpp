#include "web/BrowserComforts.h"

#include "core/desktop/Application.h"
#include "core/presentation/ScreenScaling.h"
#include "web/BrowserFind.h"
#include "web/ContentPage.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace platform {

namespace {
constexpr std::array<qreal, 17> kZoomSteps{
    0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0};
// The engine prints pages as pictures at the printer's resolution; finer than this takes
// minutes and gigabytes for a page of text and looks no better on paper.
constexpr int kMaxPrintDpi = 300;

bool isSideButton(Qt::MouseButton b)
{
    return b == Qt::BackButton || b == Qt::ForwardButton;
}

// The reader's text size and the views that follow it.
qreal& readerZoom()
{
    static qreal zoom = 1.0;
    return zoom;
}
std::vector<BrowserComforts*>& everyView()
{
    static std::vector<BrowserComforts*> views;
    return views;
}
} // namespace

BrowserComforts::BrowserComforts(QWebEngineView* view)
    : QObject(view)
    , m_view(view)
    , m_findBar(new BrowserFindBar(view))
    , m_displayZoom(presentation::displayFactor())
{
    everyView().push_back(this);
    applyZoom();
    auto shortcut = [this, view](const QKeySequence& keys, auto action) {
        auto* s = new QShortcut(keys, view);
        // Also while the find field has the focus, as in a browser.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Find, [this] { m_findBar->open(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] { m_findBar->openTextbook(); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { resetZoom(); });
    shortcut(QKeySequence::Back, [view] { view->back(); });
    shortcut(QKeySequence::Forward, [view] { view->forward(); });

    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = createContextMenu(m_view);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->mapToGlobal(pos));
    });
    // A page's own print button (window.print()) gets the same dialog, at the reader's
    // word only: a page on view, just after their key or click on it. A hidden page, or
    // one that asks again as soon as the dialog is closed, gets nothing.
    connect(view, &QWebEngineView::printRequested, this, [this] {
        const auto* page = m_view ? qobject_cast<ContentPage*>(m_view->page()) : nullptr;
        if (page && m_view->isVisible() && page->readerActed())
            showPrintDialog();
    });
    connect(view, &QWebEngineView::printFinished, this, &BrowserComforts::printDone);

    // The page's render surface, which takes the mouse and the keys, is a child of the view
    // that the engine makes when it needs one and may replace.
    view->installEventFilter(this);
    for (QObject* child : view->children())
        watchChild(child);
}

BrowserComforts::~BrowserComforts()
{
    std::erase(everyView(), this);
    delete m_dialog.data();
    delete m_findBar.data();
    // The engine's printing thread may still be drawing on the printer: better to leave it
    // than to pull it away under the thread as the program ends.
    if (m_printer)
        (void)m_printer.release();
}

BrowserFindBar* BrowserComforts::findBar() const
{
    return m_findBar;
}

void BrowserComforts::watchChild(QObject* child)
{
    if (child->isWidgetType() && child != m_findBar)
        child->installEventFilter(this);
}

QMenu* BrowserComforts::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QWebEngineView* view = m_view;
    QWebEngineHistory* history = view->history();

    QAction* back = menu->addAction(QStringLiteral("Назад"), view, &QWebEngineView::back);
    back->setEnabled(history->canGoBack());
    QAction* forward = menu->addAction(QStringLiteral("Вперёд"), view, &QWebEngineView::forward);
    forward->setEnabled(history->canGoForward());
    menu->addAction(QStringLiteral("Обновить"), view, &QWebEngineView::reload);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Выделить всё"), view, [view] {
        // The engine selects in the focused frame, and a menu not opened by a click on the
        // page leaves none focused.
        view->setFocus(Qt::OtherFocusReason);
        view->triggerPageAction(QWebEnginePage::SelectAll);
    });
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), view,
        [view] { view->triggerPageAction(QWebEnginePage::Copy); });
    copy->setEnabled(view->hasSelection());
    menu->addSeparator();
    // The text size of every page, as the keys set it.
    QAction* larger = menu->addAction(QStringLiteral("Крупнее"), this, &BrowserComforts::zoomIn);
    larger->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    larger->setEnabled(readerZoom() < kZoomSteps.back() - 0.001);
    QAction* smaller = menu->addAction(QStringLiteral("Мельче"), this, &BrowserComforts::zoomOut);
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    smaller->setEnabled(readerZoom() > kZoomSteps.front() + 0.001);
    QAction* usual
        = menu->addAction(QStringLiteral("Обычный размер"), this, &BrowserComforts::resetZoom);
    usual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    usual->setEnabled(qAbs(readerZoom() - 1.0) > 0.001);
    menu->addSeparator();
    QAction* print
        = menu->addAction(QStringLiteral("Печать…"), this, &BrowserComforts::showPrintDialog);
    print->setEnabled(!isPrinting());
    return menu;
}

qreal BrowserComforts::zoomFactor() const
{
    return readerZoom();
}

qreal BrowserComforts::pageZoom() const
{
    return m_view ? m_view->zoomFactor() : m_displayZoom * readerZoom();
}

void BrowserComforts::zoomIn()
{
    stepZoom(1);
}

void BrowserComforts::zoomOut()
{
    stepZoom(-1);
}

void BrowserComforts::resetZoom()
{
    setTextSize(1.0);
}

void BrowserComforts::stepZoom(int steps)
{
    qreal zoom = readerZoom();
    for (; steps > 0; --steps) {
        const auto next = std::find_if(
            kZoomSteps.begin(), kZoomSteps.end(), [zoom](qreal s) { return s > zoom + 0.001; });
        if (next != kZoomSteps.end())
            zoom = *next;
    }
    for (; steps < 0; ++steps) {
        const auto next = std::find_if(
            kZoomSteps.rbegin(), kZoomSteps.rend(), [zoom](qreal s) { return s < zoom - 0.001; });
        if (next != kZoomSteps.rend())
            zoom = *next;
    }
    setTextSize(zoom);
}

void BrowserComforts::setTextSize(qreal zoom)
{
    readerZoom() = zoom;
    for (BrowserComforts* c : everyView())
        c->applyZoom();
}

void BrowserComforts::applyZoom()
{
    // The engine draws between 25 % and 500 %.
    if (m_view)
        m_view->setZoomFactor(std::clamp(m_displayZoom * readerZoom(), 0.25, 5.0));
}

void BrowserComforts::showPrintDialog()
{
    if (!m_view || isPrinting() || m_dialog)
        return;
    m_dialogPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Opened, not executed: no nested event loop runs under the screens while it is up.
    m_dialog = new QPrintDialog(m_dialogPrinter.get(), m_view->window());
    m_dialog->setObjectName(QStringLiteral("printDialog"));
    m_dialog->setWindowTitle(QStringLiteral("Печать"));
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this] { print(std::move(m_dialogPrinter)); });
    // A printer the dialog was cancelled on goes only once the dialog no longer needs it.
    connect(m_dialog, &QObject::destroyed, this, [this] { m_dialogPrinter.reset(); });
    m_dialog->open();
}

bool BrowserComforts::print(std::unique_ptr<QPrinter> printer)
{
    if (!m_view || isPrinting() || !printer)
        return false;
    m_printer = std::move(printer);
    // Into a PDF file the engine writes the page itself, its text as text; on paper it
    // prints pictures of the pages.
    if (m_printer->outputFormat() == QPrinter::PdfFormat
        && !m_printer->outputFileName().isEmpty()) {
        QWebEnginePage* page = m_view->page();
        auto* once = new QObject(this);
        connect(page, &QWebEnginePage::pdfPrintingFinished, once,
            [this, once](const QString&, bool success) {
                delete once;
                printDone(success);
            });
        page->printToPdf(
            m_printer->outputFileName(), m_printer->pageLayout(), m_printer->pageRanges());
        return true;
    }
    if (m_printer->resolution() > kMaxPrintDpi)
        m_printer->setResolution(kMaxPrintDpi);
    m_view->print(m_printer.get());
    return true;
}

void BrowserComforts::printDone(bool success)
{
    m_printer.reset();
    if (!success && Application::exists())
        Application::instance().report(QStringLiteral("Не удалось напечатать страницу"));
    emit printFinished(success);
}

bool BrowserComforts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded)
            watchChild(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        m_wheelZoom += wheel->angleDelta().y();
        const int notches = m_wheelZoom / QWheelEvent::DefaultDeltasPerStep;
        m_wheelZoom -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches)
            stepZoom(notches);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (!isSideButton(button))
            return false;
        // One step per press; the page never sees these buttons, so it cannot step again.
        if (event->type() == QEvent::MouseButtonPress && m_view) {
            if (button == Qt::BackButton)
                m_view->back();
            else
                m_view->forward();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform
