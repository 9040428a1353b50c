#include "web/BackgroundSound.h"

#include "files/ContentNames.h"
#include "web/ContentPage.h"

#include <QAudioOutput>
#include <QEvent>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace platform {

namespace {
// The address of the page's first background sound as written, or "": in the page and in
// the frames of the same course that it holds.
const char* const kFindSound = R"JS(
(function () {
  function find(w, depth) {
    try {
      const s = w.document.getElementsByTagName('bgsound')[0];
      if (s && s.getAttribute('src')) return new URL(s.getAttribute('src'), w.document.baseURI).href;
      if (depth > 8) return '';
      for (let i = 0; i < w.frames.length; ++i) {
        const found = find(w.frames[i], depth + 1);
        if (found) return found;
      }
    } catch (e) {}
    return '';
  }
  return find(window, 0);
})()
)JS";

// Only what a sound can be: the player would else be handed any file of the course.
bool isSound(const QByteArray& path)
{
    const QString suffix = QFileInfo(QFile::decodeName(path)).suffix().toLower();
    for (const char* s : {"wav", "mp3", "mid", "midi", "rmi", "wma", "au", "snd", "aif", "aiff"})
        if (suffix == QLatin1String(s))
            return true;
    return false;
}

// The file a sound's address stands for inside its content folder, found as the views find
// files; nothing when it lies outside every content folder.
std::optional<QByteArray> soundFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const QByteArray path = files::localPath(url);
    const QByteArray root = ContentInterceptor::rootOf(path);
    if (root.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> found;
    if (QFileInfo(QFile::decodeName(path)).isFile())
        found = path;
    else
        found = files::resolveContentPath(root, path.mid(root.size()));
    if (!found || !files::isInside(root, *found) || !isSound(*found))
        return std::nullopt;
    return found;
}
} // namespace

BackgroundSound::BackgroundSound(QWebEngineView* view)
    : QObject(view)
    , m_view(view)
    , m_viewObject(view)
{
    connect(view, &QWebEngineView::loadStarted, this, [this] {
        ++m_visit;
        m_waiting = false;
        m_source.clear();
        stop();
    });
    connect(view, &QWebEngineView::loadFinished, this, &BackgroundSound::pageLoaded);
    view->installEventFilter(this);
}

BackgroundSound::~BackgroundSound()
{
    stop();
}

bool BackgroundSound::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as objects: a view being destroyed is no longer a QWebEngineView.
    const QObject* view = m_viewObject;
    if (watched == view && event->type() == QEvent::Hide)
        stop();
    else if (watched == view && event->type() == QEvent::Show && m_waiting)
        start();
    return false;
}

void BackgroundSound::pageLoaded(bool ok)
{
    if (!ok || !m_view || !m_view->page())
        return;
    const int visit = m_visit;
    QPointer<BackgroundSound> self(this);
    const QUrl pageUrl = m_view->url();
    m_view->page()->runJavaScript(QString::fromLatin1(kFindSound),
        QWebEngineScript::ApplicationWorld, [self, visit, pageUrl](const QVariant& src) {
            if (!self || self->m_visit != visit)
                return;
            if (!src.toString().isEmpty())
                self->play(pageUrl, src.toString());
            emit self->lookedUp();
        });
}

void BackgroundSound::play(const QUrl& pageUrl, const QString& src)
{
    const QUrl url(src);
    if (!pageUrl.isLocalFile())
        return;
    const std::optional<QByteArray> file = soundFile(url);
    if (!file)
        return;
    m_source = files::fileUrl(*file);
    // A hidden screen's page loads in the background: its sound waits for the screen.
    m_waiting = m_view && !m_view->isVisible();
    if (!m_waiting)
        start();
}

void BackgroundSound::start()
{
    m_waiting = false;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
        // No sound device, a broken file: the page stays silent, as the old reader's did.
        connect(m_player, &QMediaPlayer::errorOccurred, m_player, [this] { stop(); });
    }
    // Once a visit, whatever the element's loop asks for.
    m_player->setLoops(1);
    m_player->setSource(m_source);
    m_player->play();
}

void BackgroundSound::stop()
{
    if (m_player) {
        m_player->stop();
        m_player->setSource({});
    }
}

} // namespace platform
