#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QAudioOutput;
class QMediaPlayer;
class QWebEnginePage;
class QWebEngineView;

namespace platform {

// A page's background sound (<bgsound src=…>, WAV, MP3 or MIDI), played once each time the
// page is visited, through Qt Multimedia: the engine knows no such element. The file is
// read only from inside the content folder, as every other file of a page; the sound stops
// when the page goes or its view is hidden. A sound that cannot be played (no sound device,
// a broken file) is left silent.
class BackgroundSound final : public QObject {
    Q_OBJECT
public:
    // Watches the view's page; a child of the view.
    explicit BackgroundSound(QWebEngineView* view);
    ~BackgroundSound() override;

    // The file of the sound the page asked for, once it was found in the content folder;
    // empty when there is none.
    QUrl source() const { return m_source; }
    QMediaPlayer* player() const { return m_player; }

signals:
    // The page was looked through for its sound, whether it had one or not.
    void lookedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageLoaded(bool ok);
    void play(const QUrl& pageUrl, const QString& src);
    void start();
    void stop();

    QPointer<QWebEngineView> m_view;
    QPointer<QObject> m_viewObject;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QUrl m_source;
    bool m_waiting = false;
    // Which load's answer counts: one that comes after the next load began is dropped.
    int m_visit = 0;
};

} // namespace platform
