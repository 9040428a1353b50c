#include "player/MediaPlayer.h"

#include "core/desktop/Application.h"
#include "core/desktop/Error.h"
#include "core/forms/Accessibility.h"
#include "core/forms/Form.h"
#include "core/forms/WindowedKinds.h"
#include "media/ClipRefusal.h"
#include "media/MediaLayer.h"
#include "player/MediaBar.h"
#include "player/SeekStrip.h"

#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {
QString notOpen()
{
    return QStringLiteral("No MCI device open");
}
QString unknownError()
{
    return QStringLiteral("Unknown error code");
}

Control& makeMediaPlayer(Form& form, const QString& name, const WindowedOptions& options)
{
    auto& m = form.add<MediaPlayer>(name);
    if (options.mediaButtons)
        m.setVisibleButtons(options.mediaButtons);
    return m;
}
// Made by kind from the screens' descriptions, once this module is loaded.
[[maybe_unused]] const bool registered
    = (registerWindowedKind(WindowedKind::MediaPlayer, &makeMediaPlayer), true);
} // namespace

MediaPlayer::MediaPlayer(Form& owner, QString name)
    : WindowedControl(owner, std::move(name), new Bar(*this))
    , m_bar(static_cast<Bar*>(widget()))
    , m_comforts(new VideoComforts(*this, m_bar))
{
    accessibility::exposeButtonBar(m_bar,
        {.buttons =
                [this] {
                    std::vector<accessibility::PaintedButton> out;
                    for (MediaButton b : {MediaPlay, MediaPause})
                        if (visibleButtons() & b)
                            out.push_back({int(b),
                                b == MediaPlay ? QStringLiteral("Воспроизведение")
                                               : QStringLiteral("Пауза"),
                                buttonRect(b), isButtonEnabled(b)});
                    return out;
                },
            .press = [this](int key) { click(MediaButton(key)); }});
    // The back button hides the screen and then stops the clip: the rest waits for that.
    QObject::connect(&owner, &Form::shownChanged, m_bar, [this](bool shown) {
        if (!shown)
            restSoon();
    });
}

MediaPlayer::~MediaPlayer()
{
    accessibility::forget(m_bar);
    close();
}

QRect MediaPlayer::buttonRect(MediaButton b) const
{
    return m_bar->rectOf(b);
}

void MediaPlayer::setMediaLayer(std::unique_ptr<MediaLayer> layer)
{
    close();
    m_layer = std::move(layer);
    QObject::connect(m_layer.get(), &MediaLayer::finished, m_bar, [this] { layerFinished(); });
    QObject::connect(
        m_layer.get(), &MediaLayer::failed, m_bar, [this](const QString& d) { layerFailed(d); });
}

MediaLayer& MediaPlayer::mediaLayer()
{
    if (!m_layer)
        setMediaLayer(std::make_unique<QtMediaLayer>());
    return *m_layer;
}

void MediaPlayer::setVisibleButtons(unsigned buttons)
{
    m_visible = buttons & AllMediaButtons;
    m_bar->update();
}

void MediaPlayer::setButtonEnabled(MediaButton b, bool on)
{
    setEnabledButtons(on ? m_enabled | b : m_enabled & ~unsigned(b));
}

void MediaPlayer::setEnabledButtons(unsigned buttons)
{
    if (buttons == m_enabled)
        return;
    m_enabled = buttons;
    m_bar->update();
}

void MediaPlayer::click(MediaButton b)
{
    if (!(m_visible & b) || !isButtonEnabled(b))
        return;
    Application::instance().run([this, b] {
        if (b == MediaPlay) {
            play();
            setEnabledButtons(MediaPause);
        } else {
            pause();
            setEnabledButtons(MediaPlay | MediaPause);
        }
    });
}

void MediaPlayer::setDisplay(Control* display)
{
    if (!display || !display->widget()) {
        m_display = nullptr;
        m_displayWidget = nullptr;
        hideVideo();
        return;
    }
    const bool moved = display->widget() != m_displayWidget;
    m_display = display;
    m_displayWidget = display->widget();
    if (moved && isOpen() && clipHasVideo())
        placeVideo(
            m_videoRect.isEmpty() ? QRect(QPoint(0, 0), m_displayWidget->size()) : m_videoRect);
}

void MediaPlayer::setDisplayRect(const QRect& r)
{
    if (isOpen() && clipHasVideo() && m_displayWidget)
        placeVideo(r);
}

QRect MediaPlayer::displayRect() const
{
    return m_videoRect;
}

void MediaPlayer::placeVideo(const QRect& r)
{
    QWidget* v = m_layer->videoOutput();
    m_comforts->setFullScreen(false);
    if (v->parentWidget() != m_displayWidget)
        v->setParent(m_displayWidget);
    v->setGeometry(r);
    v->show();
    v->raise();
    m_video = v;
    m_videoRect = r;
    m_comforts->attach(v);
}

void MediaPlayer::hideVideo()
{
    m_comforts->detach();
    if (m_video)
        m_video->hide();
    m_videoRect = QRect();
}

// Asks the layer for the clip named and waits for its answer.
MediaPlayer::Answer MediaPlayer::loadAndWait(const QString& path, QString& why)
{
    MediaLayer& layer = mediaLayer();
    // Callers go on as if the clip were open once this returns, so it waits for the
    // layer's answer; the user's clicks wait meanwhile.
    Answer answer = Answer::None;
    QEventLoop loop;
    QObject::connect(&layer, &MediaLayer::loaded, &loop, [&] {
        answer = Answer::Loaded;
        loop.quit();
    });
    QObject::connect(&layer, &MediaLayer::failed, &loop, [&](const QString& d) {
        answer = Answer::Refused;
        why = d;
        loop.quit();
    });
    QTimer::singleShot(m_openTimeout, &loop, &QEventLoop::quit);
    m_opening = true;
    layer.load(path);
    if (answer == Answer::None)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_opening = false;
    return answer;
}

void MediaPlayer::open()
{
    close();
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("No file name given"));
    MediaLayer& layer = mediaLayer();

    QString why;
    const Answer answer = loadAndWait(m_fileName, why);
    if (answer != Answer::Loaded) {
        layer.unload();
        setEnabledButtons(0);
        if (answer == Answer::None)
            // What the file itself shows is still worth telling.
            throw Error(clipRefusal(m_fileName, QStringLiteral("проигрыватель не ответил вовремя"),
                ClipStage::Opening));
        throw Error(why.isEmpty() ? unknownError() : why);
    }
    m_mode = Mode::Stopped;
    m_atEnd = false;
    m_openFile = m_fileName;
    if (layer.hasVideo() && m_displayWidget) {
        // Until it is given a rectangle, the video shows at its own size.
        const QSize frame = layer.frameSize();
        placeVideo(QRect(QPoint(0, 0), frame.isEmpty() ? m_displayWidget->size() : frame));
    }
    setEnabledButtons(MediaPlay);
}

void MediaPlayer::close()
{
    if (!isOpen())
        return;
    m_layer->unload();
    hideVideo();
    m_mode = Mode::NotOpen;
    m_resting = false;
    m_atEnd = false;
    m_noticePending = false;
    ++m_clip;
    setEnabledButtons(0);
}

void MediaPlayer::play()
{
    if (!isOpen())
        throw Error(notOpen());
    wake();
    if (m_autoRewind && (m_atEnd || (length() > 0 && position() >= length()))) {
        m_layer->rewind();
        m_atEnd = false;
    }
    requestNotice();
    m_layer->play();
    m_mode = Mode::Playing;
}

void MediaPlayer::pause()
{
    if (!isOpen())
        throw Error(notOpen());
    switch (m_mode) {
    case Mode::Playing:
        // The play's notice stays due: it comes when the clip ends or is stopped.
        m_layer->pause();
        m_mode = Mode::Paused;
        break;
    case Mode::Paused:
        wake();
        requestNotice();
        m_layer->play();
        m_mode = Mode::Playing;
        break;
    default:
        break;
    }
}

void MediaPlayer::stop()
{
    if (!isOpen())
        throw Error(notOpen());
    if (m_mode == Mode::Playing)
        m_layer->pause();
    m_mode = Mode::Stopped;
    deliverNotice();
}

void MediaPlayer::seek(qint64 ms)
{
    if (!isOpen())
        throw Error(notOpen());
    wake();
    const qint64 length = this->length();
    ms = qMax<qint64>(0, ms);
    if (length > 0)
        ms = qMin(ms, length);
    m_layer->seek(ms);
    // Moved back from its end, the clip plays on from there rather than from its beginning.
    if (length <= 0 || ms < length)
        m_atEnd = false;
}

qint64 MediaPlayer::position() const
{
    if (m_resting)
        return m_restPosition;
    return isOpen() ? m_layer->position() : 0;
}

qint64 MediaPlayer::length() const
{
    if (m_resting)
        return m_restLength;
    return isOpen() ? m_layer->duration() : 0;
}

bool MediaPlayer::clipHasVideo() const
{
    return m_resting ? m_restVideo : m_layer->hasVideo();
}

// A hidden screen's clip that is not playing holds a whole pipeline (tens of megabytes)
// for nothing; it is given back once the handler that hid the screen is done.
void MediaPlayer::restSoon()
{
    QTimer::singleShot(0, m_bar, [this] { rest(); });
}

void MediaPlayer::rest()
{
    if (owner().isShown() || !isOpen() || m_resting || m_opening || m_mode == Mode::Playing)
        return;
    m_restPosition = m_layer->position();
    m_restLength = m_layer->duration();
    m_restVideo = m_layer->hasVideo();
    m_layer->release();
    m_resting = true;
}

// The clip comes back where it rested, showing the same picture, in the same mode.
void MediaPlayer::wake()
{
    if (!m_resting)
        return;
    m_resting = false;
    QString why;
    const Answer answer = loadAndWait(m_openFile, why);
    if (answer != Answer::Loaded) {
        // Gone meanwhile: as a clip lost while it plays.
        m_layer->unload();
        hideVideo();
        m_mode = Mode::NotOpen;
        m_atEnd = false;
        m_noticePending = false;
        ++m_clip;
        setEnabledButtons(0);
        throw Error(answer == Answer::None ? clipRefusal(m_openFile,
                        QStringLiteral("проигрыватель не ответил вовремя"), ClipStage::Opening)
                                           : (why.isEmpty() ? unknownError() : why));
    }
    if (!m_atEnd && m_restPosition > 0)
        m_layer->seek(m_restPosition);
}

// A play or resume asks for a notice; one still due from an earlier command is sent as
// superseded.
void MediaPlayer::requestNotice()
{
    deliverNotice();
    m_noticePending = true;
}

// Notices arrive like window messages: later, on the GUI thread, and only for the clip
// that asked for them.
void MediaPlayer::deliverNotice()
{
    if (!m_noticePending)
        return;
    m_noticePending = false;
    QTimer::singleShot(0, m_bar, [this, clip = m_clip] {
        if (clip != m_clip || !isOpen())
            return;
        if (m_mode == Mode::Stopped)
            setEnabledButtons(MediaPlay);
        if (onNotify && Application::exists())
            Application::instance().run(onNotify);
    });
}

void MediaPlayer::layerFinished()
{
    if (m_mode != Mode::Playing)
        return;
    m_mode = Mode::Stopped;
    m_atEnd = true;
    deliverNotice();
    // It ended while its screen was hidden (by the close box, while it played).
    if (!owner().isShown())
        restSoon();
}

// The layer found out after the open that the clip will not play: it is closed and the
// failure reported as a refused open would have been.
void MediaPlayer::layerFailed(const QString& description)
{
    if (!isOpen() || m_opening)
        return;
    QTimer::singleShot(0, m_bar, [this, clip = m_clip, description] {
        if (clip != m_clip)
            return;
        close();
        if (Application::exists())
            Application::instance().report(description.isEmpty() ? unknownError() : description);
    });
}

} // namespace platform
