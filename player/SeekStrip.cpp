#include "player/SeekStrip.h"

#include "core/desktop/Application.h"
#include "core/forms/FocusRing.h"
#include "core/forms/Form.h"
#include "core/presentation/ScreenScaling.h"
#include "media/VideoPicture.h"
#include "player/MediaPlayer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace platform {

namespace {
constexpr int TickMs = 200;
// A drag seeks again only once it has moved this far along the clip.
constexpr qint64 DragGrain = 100;
} // namespace

SeekStrip::SeekStrip(MediaPlayer& player, QWidget* video)
    : QWidget(video)
    , m_player(player)
{
    setObjectName(QStringLiteral("seekStrip"));
    // Its time label, and the strip with it, at the display's size.
    presentation::fitTextToDisplay(*this);
    // A window of its own above the picture, placed exactly (no window manager frames it)
    // and never taking the keyboard from the screen.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Перемотка"));
    m_tick.setInterval(TickMs);
    connect(&m_tick, &QTimer::timeout, this, [this] { update(); });
    hide();
}

QString SeekStrip::clock(qint64 ms)
{
    const qint64 s = qMax<qint64>(0, ms) / 1000;
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString SeekStrip::text() const
{
    return clock(m_player.position()) + QStringLiteral(" / ") + clock(m_player.length());
}

QRect SeekStrip::track() const
{
    // The text keeps room for the longest it can be at this length.
    const QString widest
        = clock(m_player.length()) + QStringLiteral(" / ") + clock(m_player.length());
    const int textWidth = fontMetrics().horizontalAdvance(widest) + 16;
    const int pad = height() / 2;
    return QRect(pad, 0, qMax(1, width() - textWidth - 2 * pad), height());
}

qint64 SeekStrip::positionAt(int x) const
{
    const QRect t = track();
    const qint64 length = m_player.length();
    if (length <= 0)
        return 0;
    const int dx = qBound(0, x - t.left(), t.width());
    return length * dx / t.width();
}

void SeekStrip::follow()
{
    // Along the bottom of what shows of the picture: a screen taller than the work area
    // shows only its upper part.
    QWidget* video = parentWidget();
    QRect shown = video->visibleRegion().boundingRect();
    if (shown.isEmpty())
        shown = video->rect();
    QRect global(video->mapToGlobal(shown.topLeft()), shown.size());
    if (const QScreen* s = video->screen())
        global &= s->geometry();
    if (const QWidget* w = video->window(); w != video && w->isVisible())
        global &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const int h = qMax(18, fontMetrics().height() + 6);
    setGeometry(global.left(), global.bottom() + 1 - h, global.width(), h);
    raise();
}

void SeekStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 24, 32));
    const QRect t = track();
    const qint64 length = m_player.length();
    const qint64 position = qBound<qint64>(0, m_player.position(), qMax<qint64>(0, length));
    const int y = height() / 2;
    const int played = length > 0 ? int(t.width() * position / length) : 0;
    p.fillRect(t.left(), y - 2, t.width(), 4, QColor(96, 96, 112));
    p.fillRect(t.left(), y - 2, played, 4, QColor(0, 255, 255));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    const int knob = qMax(4, height() / 4);
    p.drawEllipse(QPoint(t.left() + played, y), knob, knob);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(t.right() + 8, 0, width() - t.right() - 8, height()),
        Qt::AlignVCenter | Qt::AlignLeft, text());
}

void SeekStrip::seekTo(int x)
{
    if (!m_player.isOpen() || m_player.length() <= 0)
        return;
    const qint64 target = positionAt(x);
    if (m_dragging && m_lastSeek >= 0 && qAbs(target - m_lastSeek) < DragGrain)
        return;
    m_lastSeek = target;
    Application::instance().run([this, target] { m_player.seek(target); });
    update();
}

void SeekStrip::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_lastSeek = -1;
    seekTo(e->position().toPoint().x());
    m_dragging = true;
}

void SeekStrip::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging && (e->buttons() & Qt::LeftButton))
        seekTo(e->position().toPoint().x());
}

void SeekStrip::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    // The last stretch of a drag lands where it was let go.
    m_lastSeek = -1;
    seekTo(e->position().toPoint().x());
}

void SeekStrip::leaveEvent(QEvent* e)
{
    // Back onto the picture is no leaving; anywhere else is.
    QWidget* video = parentWidget();
    if (!m_dragging && !video->rect().contains(video->mapFromGlobal(QCursor::pos())))
        hide();
    QWidget::leaveEvent(e);
}

void SeekStrip::showEvent(QShowEvent* e)
{
    m_tick.start();
    QWidget::showEvent(e);
}

void SeekStrip::hideEvent(QHideEvent* e)
{
    m_tick.stop();
    m_dragging = false;
    QWidget::hideEvent(e);
}

VideoComforts::VideoComforts(MediaPlayer& player, QObject* parent)
    : QObject(parent)
    , m_player(player)
{
    Form& form = player.owner();
    form.focusRing().addKeyHook(this, [this](QKeyEvent& e) { return key(e); });
    connect(&form, &Form::shownChanged, this, [this](bool shown) {
        if (!shown)
            setFullScreen(false);
    });
}

VideoComforts::~VideoComforts()
{
    // The strip lives in the layer's picture, which may outlast the component.
    delete m_strip.data();
    if (m_video)
        m_video->removeEventFilter(this);
    watchPicture(false);
}

void VideoComforts::attach(QWidget* video)
{
    if (video != m_video) {
        if (m_video)
            m_video->removeEventFilter(this);
        delete m_strip.data();
        m_video = video;
        m_video->installEventFilter(this);
        m_strip = new SeekStrip(m_player, video);
        m_video->setMouseTracking(true);
    }
    watchPicture(true);
    // The strip comes with the pointer's next move over the picture.
    showStrip(false);
}

// The pointer's moves and clicks may go to a window or widget inside the picture rather
// than to the picture itself; while the picture shows they are watched there too.
void VideoComforts::watchPicture(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool VideoComforts::isPicture(QObject* o) const
{
    if (o == m_video)
        return true;
    if (o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        return w != m_strip && m_video->isAncestorOf(w);
    }
    // A window of the video machinery under the pointer, over our picture.
    return o->isWindowType() && o->inherits("QVideoWindow") && m_video->isVisible()
        && m_video->rect().contains(m_video->mapFromGlobal(QCursor::pos()));
}

void VideoComforts::detach()
{
    setFullScreen(false);
    showStrip(false);
    watchPicture(false);
}

void VideoComforts::showStrip(bool shown)
{
    if (!m_strip)
        return;
    if (shown && m_player.isOpen()) {
        m_strip->follow();
        m_strip->show();
        m_strip->raise();
    } else {
        m_strip->hide();
    }
}

void VideoComforts::setFullScreen(bool on)
{
    if (on == m_fullScreen || !m_video)
        return;
    if (on && (!m_player.isOpen() || !m_video->isVisible()))
        return;
    m_fullScreen = on;
    // On the whole display the clip keeps its shape, letterboxed on black; in its panel it
    // is stretched to the panel, as laid out.
    if (auto* picture = dynamic_cast<VideoPicture*>(m_video.data()))
        picture->setAspectRatioMode(on ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    if (on) {
        m_video->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_video->showFullScreen();
        m_video->activateWindow();
    } else {
        m_video->setWindowFlags(Qt::Widget);
        m_video->setGeometry(m_player.displayRect());
        m_video->show();
        m_video->raise();
        Form& form = m_player.owner();
        if (form.isShown()) {
            form.raise();
            form.activateWindow();
        }
    }
    showStrip(false);
}

bool VideoComforts::key(QKeyEvent& e)
{
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool open = m_player.isOpen();
    auto seekBy = [this](qint64 delta) {
        const qint64 length = m_player.length();
        qint64 target = qMax<qint64>(0, m_player.position() + delta);
        if (length > 0)
            target = qMin(target, length);
        Application::instance().run([this, target] { m_player.seek(target); });
        if (m_strip)
            m_strip->update();
    };
    switch (e.key()) {
    case Qt::Key_Space:
        // With no clip it is the focused caption's, as everywhere.
        if (!open)
            return false;
        Application::instance().run([this] { m_player.pause(); });
        return true;
    case Qt::Key_Left:
        if (open)
            seekBy(-Step);
        return open;
    case Qt::Key_Right:
        if (open)
            seekBy(Step);
        return open;
    case Qt::Key_Home:
        if (open)
            seekBy(-m_player.position());
        return open;
    case Qt::Key_F:
        if (open)
            setFullScreen(!m_fullScreen);
        return open;
    case Qt::Key_Escape:
        if (!m_fullScreen)
            return false;
        setFullScreen(false);
        return true;
    default:
        return false;
    }
}

bool VideoComforts::eventFilter(QObject* watched, QEvent* e)
{
    if (!m_video)
        return false;
    if (watched != m_video) {
        const QEvent::Type t = e->type();
        if ((t != QEvent::MouseMove && t != QEvent::MouseButtonDblClick) || !isPicture(watched))
            return false;
    }
    switch (e->type()) {
    case QEvent::MouseMove:
        if (m_strip && !m_strip->isVisible())
            showStrip(true);
        break;
    case QEvent::Leave:
        // Moving onto the strip is no leaving.
        if (!m_video->rect().contains(m_video->mapFromGlobal(QCursor::pos())))
            showStrip(false);
        break;
    case QEvent::Resize:
    case QEvent::Move:
        if (m_strip && m_strip->isVisible())
            m_strip->follow();
        break;
    case QEvent::Hide:
        showStrip(false);
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            setFullScreen(!m_fullScreen);
            return true;
        }
        break;
    case QEvent::KeyPress:
        // On the whole display the picture is a window of its own and gets the keys.
        if (m_fullScreen && key(*static_cast<QKeyEvent*>(e)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace platform
