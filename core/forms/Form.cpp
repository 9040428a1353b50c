#include "core/forms/Form.h"

#include "core/desktop/Application.h"
#include "core/desktop/ProgramEntry.h"
#include "core/forms/Accessibility.h"
#include "core/forms/Canvas.h"
#include "core/forms/FocusRing.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWindow>
#include <map>

namespace platform {

namespace {
// Frame extents learnt from windows the window manager has framed, by border style, so
// that a window shown for the first time is already the right size.
// A frame the reader may size has grips of its own: learnt apart from a fixed one.
using FrameKind = std::pair<BorderStyle, bool>;
std::map<FrameKind, QMargins>& learntFrames()
{
    static std::map<FrameKind, QMargins> frames;
    return frames;
}
} // namespace

Form::Form(const QString& name)
    : QWidget(nullptr)
    , m_name(name)
    , m_canvas(new Canvas(*this))
    , m_focus(std::make_unique<FocusRing>(*this))
{
    setObjectName(name);
    m_canvas->setParent(this);
    m_canvas->setObjectName(QStringLiteral("client"));
    m_screenFont
        = Font{QStringLiteral("MS Sans Serif"), -11, ColorName::WindowText, 0, Charset::Default};
    setBorderStyle(BorderStyle::Sizeable);
    accessibility::exposeCanvas(m_canvas, this);
    if (Application::exists())
        Application::instance().addForm(this);
}

Form::~Form()
{
    if (Application::exists())
        Application::instance().removeForm(this);
    accessibility::forget(m_canvas);
    m_canvas->detach();
    // Controls may own widgets parented to the canvas; release them first.
    m_controls.clear();
}

void Form::setBorderStyle(BorderStyle style, bool minimizeBox)
{
    m_borderStyle = style;
    m_minimizeBox = minimizeBox;
    Qt::WindowFlags f = Qt::Window;
    switch (style) {
    case BorderStyle::None:
        f |= Qt::FramelessWindowHint;
        break;
    case BorderStyle::ToolWindow:
        // A fixed frame whose title bar carries only the close box; one the reader may size
        // can also be maximised again.
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (userResizable())
            f |= Qt::WindowMaximizeButtonHint;
        break;
    case BorderStyle::Sizeable:
        f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint;
        if (minimizeBox)
            f |= Qt::WindowMinimizeButtonHint;
        break;
    }
    setWindowFlags(f);
    applySizePolicy();
}

void Form::setColor(ColorName c)
{
    m_color = c;
    m_canvas->update();
}

void Form::setDesignedPosition(const QPoint& p)
{
    m_designedPosition = p;
    move(p);
}

int Form::menuHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

void Form::setClientSize(const QSize& s)
{
    m_clientSize = s;
    applySizePolicy();
    layoutClient();
}

void Form::setOuterSize(const QSize& s)
{
    m_outerSize = s;
    const QMargins m = frameMarginsKnown();
    m_clientSize
        = QSize(s.width() - m.left() - m.right(), s.height() - m.top() - m.bottom() - menuHeight());
    applySizePolicy();
    layoutClient();
}

void Form::setUserResizable(const QSize& minimumClient)
{
    m_minimumClient = minimumClient;
    setBorderStyle(m_borderStyle, m_minimizeBox);
}

void Form::applySizePolicy()
{
    const QSize whole(m_clientSize.width(), m_clientSize.height() + menuHeight());
    if (m_borderStyle == BorderStyle::Sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(whole);
    } else if (userResizable()) {
        setMinimumSize(m_minimumClient.width(), m_minimumClient.height() + menuHeight());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(whole.expandedTo(minimumSize()));
    } else {
        setFixedSize(whole);
    }
}

void Form::setAutoScroll(bool on)
{
    if (on == autoScroll())
        return;
    if (on) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The keyboard goes to the controls on the canvas, not to the scroll bars.
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setWidgetResizable(false);
        m_scroll->setWidget(m_canvas);
        m_scroll->show();
    } else {
        m_canvas = static_cast<Canvas*>(m_scroll->takeWidget());
        m_canvas->setParent(this);
        delete m_scroll;
        m_scroll = nullptr;
    }
    layoutClient();
}

QSize Form::scrollRange() const
{
    int right = 0;
    int bottom = 0;
    for (const auto& c : m_controls) {
        if (!c->isVisible() || c->align() == Align::Client)
            continue;
        right = qMax(right, c->bounds().right() + 1);
        bottom = qMax(bottom, c->bounds().bottom() + 1);
    }
    return {right, bottom};
}

namespace {
// The menu bar taken by the keyboard as on every desktop: Alt, or F10, highlights its first
// item; the arrows move along it, Enter chooses, Escape leaves it. The toolkit's style draws
// an item highlighted only while its menu is open; these items open none, so while the bar
// has the keyboard its current item is drawn as an open one.
class MenuBarStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && widget && widget->hasFocus()
            && (option->state & State_Selected))
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem current(*item);
                current.state |= State_Sunken;
                QProxyStyle::drawControl(element, &current, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// F10 takes the bar as a lone Alt does: its first item highlighted, the keyboard on it, and
// Escape gives the keyboard back to where it was.
class MenuBarKeys final : public QObject {
public:
    explicit MenuBarKeys(QMenuBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
        bar->installEventFilter(this);
    }
    void enter()
    {
        if (m_bar->activeAction() || m_bar->actions().isEmpty())
            return;
        m_return = QApplication::focusWidget();
        m_bar->setFocus(Qt::MenuBarFocusReason);
        m_bar->setActiveAction(m_bar->actions().constFirst());
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && !m_bar->hasFocus())
            m_return = nullptr;
        if (e->type() != QEvent::KeyPress || !m_return)
            return false;
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
            return false;
        QPointer<QWidget> back = m_return;
        m_return = nullptr;
        m_bar->setActiveAction(nullptr);
        if (back)
            back->setFocus(Qt::MenuBarFocusReason);
        return true;
    }

private:
    QMenuBar* m_bar;
    QPointer<QWidget> m_return;
};
} // namespace

QMenuBar* Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
        auto* style = new MenuBarStyle;
        style->setParent(m_menuBar);
        m_menuBar->setStyle(style);
        auto* keys = new MenuBarKeys(m_menuBar);
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        connect(f10, &QShortcut::activated, keys, &MenuBarKeys::enter);
        m_menuBar->show();
        applySizePolicy();
        layoutClient();
    }
    return m_menuBar;
}

void Form::addMenuItem(const QString& itemName, const QString& caption, Handler onClick)
{
    QAction* a = menuBar()->addAction(caption);
    a->setObjectName(itemName);
    connect(
        a, &QAction::triggered, this, [h = std::move(onClick)] { Application::instance().run(h); });
    applySizePolicy();
    layoutClient();
}

QWidget* Form::clientWidget() const
{
    return m_canvas;
}

QRect Form::clientRect() const
{
    return QRect(QPoint(0, 0), m_canvas->size());
}

void Form::layoutClient()
{
    const int mh = menuHeight();
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), mh);
    const QRect area(0, mh, width(), height() - mh);
    if (m_scroll) {
        m_scroll->setGeometry(area);
        const QSize vp = m_scroll->maximumViewportSize();
        const QSize range = scrollRange();
        // The scroll area first offers its whole size; it takes the bars' room only when
        // the controls need more than that.
        QSize canvas(qMax(vp.width(), range.width()), qMax(vp.height(), range.height()));
        const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (canvas.width() > vp.width())
            canvas.setHeight(qMax(vp.height() - sb, range.height()));
        if (canvas.height() > vp.height())
            canvas.setWidth(qMax(vp.width() - sb, range.width()));
        m_canvas->resize(canvas);
    } else {
        m_canvas->setGeometry(area);
    }
    fitClientAlignedControls();
}

void Form::fitClientAlignedControls()
{
    for (const auto& c : m_controls) {
        c->followClientArea();
        if (c->cutToClient())
            if (QWidget* w = c->widget())
                w->setGeometry(c->shownBounds());
    }
    if (m_canvas->size() != m_lastClientSize) {
        m_lastClientSize = m_canvas->size();
        emit clientAreaChanged();
    }
}

void Form::controlAdded(Control& c)
{
    if (QWidget* w = c.widget()) {
        w->setParent(m_canvas);
        w->setObjectName(c.name());
        w->show();
    }
}

void Form::controlBoundsChanged(Control& c)
{
    if (QWidget* w = c.widget())
        w->setGeometry(c.shownBounds());
    if (m_scroll && c.align() != Align::Client)
        layoutClient();
}

Control* Form::find(const QString& controlName) const
{
    for (const auto& c : m_controls)
        if (c->name() == controlName)
            return c.get();
    return nullptr;
}

Control* Form::controlAt(const QPoint& clientPos) const
{
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        const Control& c = **it;
        if (!c.isWindowed() && c.isVisible() && c.bounds().contains(clientPos))
            return it->get();
    }
    return nullptr;
}

void Form::setShown(bool shown)
{
    Application& app = Application::instance();
    if (shown) {
        if (isVisible()) {
            // Minimised, a screen is still visible but out of sight: asked for again, it
            // comes back in front.
            if (isMinimizedState()) {
                setMinimizedState(false);
                raise();
                activateWindow();
            }
            return;
        }
        // A window laid out by its outer size gets that frame once the window manager has
        // framed it for the first time; later the size is the user's.
        if (m_outerSize.isValid() && !m_outerSizeFramed) {
            m_outerSizeFramed = true;
            placeFrame(QRect(pos(), m_outerSize));
        }
        app.runPlacementPass(this);
        // A screen closed while minimised keeps that state in its window: shown again, it
        // would come back as an icon instead of in front.
        if (isMinimizedState())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        if (ProgramEntry* entry = app.programEntry())
            entry->screenAboutToShow(*this);
        emit aboutToShow();
        show();
        if (ProgramEntry* entry = app.programEntry())
            entry->screenShown(*this);
        app.watchPresses(windowHandle());
        m_focus->watchWindow(windowHandle());
        raise();
        activateWindow();
        emit shownChanged(true);
        app.runPlacementPass();
    } else {
        if (!isVisible())
            return;
        const bool wasActive = isActiveWindow();
        hide();
        if (ProgramEntry* entry = app.programEntry())
            entry->screenHidden();
        // A hidden window gives its picture back; it is painted afresh when shown again.
        if (QBackingStore* store = backingStore())
            store->resize(QSize(1, 1));
        if (wasActive)
            if (Form* next = app.nextVisibleForm(this)) {
                next->raise();
                next->activateWindow();
            }
        emit shownChanged(false);
        app.runPlacementPass();
    }
}

void Form::closeScreen()
{
    Application& app = Application::instance();
    if (app.mainForm() == this)
        app.terminate();
    else
        setShown(false);
}

void Form::setMinimizedState(bool minimized)
{
    if (minimized) {
        m_restoredAt.invalidate();
        setWindowState(windowState() | Qt::WindowMinimized);
    } else {
        // The window manager carries out a minimise on its own time: one that arrives
        // just after this restore must not leave the window minimised.
        m_restoredAt.start();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    Application::instance().runPlacementPass();
}

QMargins Form::frameMarginsKnown() const
{
    if (m_borderStyle == BorderStyle::None)
        return {};
    if (isVisible() && windowHandle()) {
        const QMargins m = windowHandle()->frameMargins();
        if (!m.isNull())
            return m;
    }
    auto& frames = learntFrames();
    auto it = frames.find({m_borderStyle, userResizable()});
    return it == frames.end() ? QMargins() : it->second;
}

void Form::placeFrame(const QRect& frameRect)
{
    m_pendingFrame = frameRect;
    applyFrame(frameRect);
}

void Form::applyFrame(const QRect& frameRect)
{
    const QMargins m = frameMarginsKnown();
    m_clientSize = QSize(frameRect.width() - m.left() - m.right(),
        frameRect.height() - m.top() - m.bottom() - menuHeight());
    m_placing = true;
    applySizePolicy();
    // The toolkit moves a window by the frame it knows of, and it knows none while the
    // window is hidden or not yet framed: it would put the client area where the frame
    // belongs. Where the frame's extents are known, the client area is placed inside it.
    // Until the frame is known, the window manager puts the frame where it was asked and
    // the size is set right once it has framed the window (moveEvent).
    if (m.isNull()) {
        move(frameRect.topLeft());
    } else {
        m_pendingFrame = QRect();
        setGeometry(QRect(frameRect.topLeft() + QPoint(m.left(), m.top()), size()));
    }
    m_placing = false;
    layoutClient();
}

void Form::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (Application::exists() && !Application::instance().isTerminating())
        closeScreen();
}

void Form::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && Application::exists())
        Application::instance().noteActivated(this);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        settlePendingFrame();
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        m_userSized = false;
    if (e->type() == QEvent::WindowStateChange && Application::exists()) {
        constexpr int LateMinimise = 1000;
        if (isMinimizedState() && m_restoredAt.isValid() && !m_restoredAt.hasExpired(LateMinimise))
            QTimer::singleShot(0, this, [this] {
                if (isMinimizedState()) {
                    setWindowState(windowState() & ~Qt::WindowMinimized);
                    showNormal();
                }
            });
        Application::instance().runPlacementPass();
    }
    QWidget::changeEvent(e);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_borderStyle == BorderStyle::Sizeable && !m_placing)
        m_clientSize = QSize(width(), height() - menuHeight());
    // A size the program did not ask for is the reader's (a drag of the frame, the window
    // manager's tiling); a maximised window is back on the whole work area.
    if (userResizable() && !m_placing && isVisible() && !m_pendingFrame.isValid()
        && !(windowState() & Qt::WindowMaximized)
        && e->size() != QSize(m_clientSize.width(), m_clientSize.height() + menuHeight())) {
        m_userSized = true;
        m_clientSize = QSize(width(), height() - menuHeight());
    }
    layoutClient();
}

void Form::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (!isVisible() || !windowHandle())
        return;
    const QMargins m = windowHandle()->frameMargins();
    // A maximised window's frame loses its borders: not the one to learn.
    if (m_borderStyle != BorderStyle::None && !m.isNull() && !(windowState() & Qt::WindowMaximized))
        learntFrames()[{m_borderStyle, userResizable()}] = m;
    settlePendingFrame();
}

// Once the window manager has framed a window its extents are known: bring the frame to the
// rectangle it was meant to have. Later moves are the user's and are kept. A window mapped
// where it was asked is not moved again, so its activation is a chance to look too (a
// window given its native window early is mapped by its client area's position).
void Form::settlePendingFrame()
{
    if (!m_pendingFrame.isValid() || m_placing || !isVisible() || !windowHandle()
        || windowHandle()->frameMargins().isNull())
        return;
    const QRect target = m_pendingFrame;
    m_pendingFrame = QRect();
    if (frameGeometry() != target)
        QTimer::singleShot(0, this, [this, target] {
            if (isVisible() && frameGeometry() != target)
                applyFrame(target);
        });
}

} // namespace platform
