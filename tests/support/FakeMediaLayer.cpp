/*
 * Records the calls made on the layer as text and keeps just enough state to answer for loading,
 * playing and position. load() settles its answer at once but delivers it from a zero timer, so
 * the signal does not fire inside the call. A generation number ties the answer to its load: a
 * later load(), unload(), release() or fail() raises it, and the older answer is dropped.
 */
#include "tests/support/FakeMediaLayer.h"

#include <QFileInfo>
#include <QTimer>
#include <QWidget>

namespace testing {

FakeMediaLayer::FakeMediaLayer() = default;

FakeMediaLayer::~FakeMediaLayer()
{
    // The widget is made without a parent, but one that adopts it may delete it first; the
    // QPointer is then null and this does nothing.
    delete m_video.data();
}

QWidget* FakeMediaLayer::videoOutput()
{
    if (!m_video) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("video"));
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(VideoColour));
        w->setPalette(p);
        w->hide();
        m_video = w;
    }
    return m_video;
}

void FakeMediaLayer::load(const QString& path)
{
    calls << QStringLiteral("load ") + path;
    const int generation = ++m_generation;
    m_loaded = false;
    m_playing = false;
    m_position = 0;
    Answer a = answer;
    if (a == Answer::ByFile)
        a = QFileInfo(path).isFile() ? Answer::Load : Answer::Refuse;
    if (a == Answer::Silent)
        return;
    const QString why = answer == Answer::ByFile ? QStringLiteral("Resource not found.") : refusal;
    QTimer::singleShot(0, this, [this, generation, a, why] {
        // After a first load (1) and a second (2) the counter is 2, so the first timer stops here
        // and only the second reports.
        if (generation != m_generation)
            return;
        if (a == Answer::Load) {
            m_loaded = true;
            emit loaded();
        } else {
            emit failed(why);
        }
    });
}

void FakeMediaLayer::unload()
{
    calls << QStringLiteral("unload");
    ++m_generation;
    m_loaded = false;
    m_playing = false;
    m_position = 0;
}

void FakeMediaLayer::release()
{
    calls << QStringLiteral("release");
    ++m_generation;
    m_loaded = false;
    m_playing = false;
    m_position = 0;
}

void FakeMediaLayer::play()
{
    calls << QStringLiteral("play");
    m_playing = true;
}

void FakeMediaLayer::pause()
{
    calls << QStringLiteral("pause");
    m_playing = false;
}

void FakeMediaLayer::rewind()
{
    calls << QStringLiteral("rewind");
    m_position = 0;
}

void FakeMediaLayer::seek(qint64 ms)
{
    calls << QStringLiteral("seek %1").arg(ms);
    m_position = ms;
}

void FakeMediaLayer::finish()
{
    // Position and playing state change before the signal, so its receivers already see the end.
    m_position = m_duration;
    m_playing = false;
    emit finished();
}

void FakeMediaLayer::fail(const QString& description)
{
    ++m_generation;
    m_loaded = false;
    m_playing = false;
    emit failed(description);
}

} // namespace testing
