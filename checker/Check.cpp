#include "Check.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtEndian>
#include <optional>

namespace checker {

QString relativePath(std::string_view literal)
{
    QString path = QString::fromUtf8(literal.data(), qsizetype(literal.size()));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

Finding checkFile(const QDir& root, const QString& relative)
{
    const QString path = root.filePath(relative);
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return {Status::Missing,
            QStringLiteral("ссылка ведёт на несуществующий файл %1").arg(info.symLinkTarget())};
    if (!info.exists())
        return {Status::Missing, {}};
    if (info.isDir())
        return {Status::Unreadable, QStringLiteral("это папка, а не файл")};
    // Opening a pipe or a device could block or read forever.
    if (!info.isFile())
        return {Status::Unreadable, QStringLiteral("это не обычный файл")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Status::Unreadable, file.errorString()};
    char byte = 0;
    const qint64 n = file.read(&byte, 1);
    if (n < 0)
        return {Status::Unreadable, file.errorString()};
    if (n == 0)
        return {Status::Broken, QStringLiteral("файл пуст")};
    return {};
}

namespace {

QString folded(const QString& name)
{
    QString key = name.toCaseFolded();
    key.remove(QRegularExpression(QStringLiteral("\\s")));
    return key;
}

// The first path under dir, depth first, whose components match parts ignoring case and
// blanks; an exact name is tried before its lookalikes.
QString findLookalike(const QDir& dir, const QStringList& parts)
{
    const bool last = parts.size() == 1;
    const QStringList entries = dir.entryList(
        (last ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList candidates;
    if (entries.contains(parts.first()))
        candidates.append(parts.first());
    const QString key = folded(parts.first());
    for (const QString& e : entries) {
        if (e != parts.first() && folded(e) == key)
            candidates.append(e);
    }
    for (const QString& c : candidates) {
        if (last)
            return c;
        const QString rest = findLookalike(QDir(dir.filePath(c)), parts.mid(1));
        if (!rest.isEmpty())
            return c + QLatin1Char('/') + rest;
    }
    return {};
}

} // namespace

QString lookalike(const QDir& root, const QString& relative)
{
    const QString path = findLookalike(root, relative.split(QLatin1Char('/')));
    return path == relative ? QString() : path;
}

namespace {

// The media layer names a missing decoder only in a warning; the error that follows (if
// any) just says the stream failed.
QStringList* g_decoderWarnings = nullptr;

void collectDecoderWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    const bool media = context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0;
    if (media && g_decoderWarnings && text.contains(QLatin1String("No decoder available")))
        g_decoderWarnings->append(text);
}

// "No decoder available for type 'video/x-avi-unknown, fourcc=(int)1364873562'." becomes
// "нет декодера видео (video/x-avi-unknown, кодек ZQZQ)": the type and the fields that name
// the codec, of a description that also lists sizes, rates and codec data.
QString describeDecoderWarning(QString text)
{
    text.remove(QLatin1Char('"'));
    static const QRegularExpression type(QStringLiteral("No decoder available for type '([^']*)'"));
    const QRegularExpressionMatch m = type.match(text);
    if (!m.hasMatch())
        return text;
    const QStringList fields = m.captured(1).split(QStringLiteral(", "));
    QStringList shown{fields.first()};
    static const QRegularExpression field(
        QStringLiteral("^(fourcc|codec_id|[a-z]*version|layer)=(?:\\([a-z]+\\))?(-?\\d+)$"));
    for (const QString& f : fields.mid(1)) {
        const QRegularExpressionMatch fm = field.match(f);
        if (!fm.hasMatch())
            continue;
        const QString name = fm.captured(1);
        const qint64 value = fm.captured(2).toLongLong();
        if (name == QLatin1String("fourcc")) {
            QString letters;
            for (int i = 0; i < 4; ++i) {
                const char c = char((quint32(value) >> (8 * i)) & 0xff);
                letters += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
            }
            shown << QStringLiteral("кодек ") + letters;
        } else if (name == QLatin1String("codec_id")) {
            shown << QStringLiteral("формат 0x%1").arg(value, 4, 16, QLatin1Char('0'));
        } else {
            shown << name + QLatin1Char('=') + QString::number(value);
        }
    }
    const bool audio = fields.first().startsWith(QLatin1String("audio/"));
    QString result = QStringLiteral("нет декодера %1 (%2)")
                         .arg(audio ? QStringLiteral("звука") : QStringLiteral("видео"),
                             shown.join(QStringLiteral(", ")));
    // A type GStreamer names has a decoder in one of its plugin packages; an unknown one has
    // none anywhere.
    if (fields.first().endsWith(QLatin1String("-unknown")))
        result += QStringLiteral(": кодек неизвестен, ролик нужно перекодировать");
    else
        result
            += QStringLiteral(": установите пакеты gstreamer1.0-libav, gstreamer1.0-plugins-good "
                              "и gstreamer1.0-plugins-bad");
    return result;
}

// A RIFF file (AVI) states its length in its first chunk; a copy cut short is shorter. The
// media layer plays such a file up to the cut without complaint.
std::optional<Finding> truncatedRiff(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF"))
        return std::nullopt;
    const qint64 expected = qint64(qFromLittleEndian<quint32>(head.constData() + 4)) + 8;
    if (file.size() >= expected)
        return std::nullopt;
    return Finding{Status::Broken,
        QStringLiteral("файл обрезан: в нём %1 байт, а по его заголовку должно быть %2")
            .arg(file.size())
            .arg(expected)};
}

QString minutesAndSeconds(qint64 ms)
{
    const qint64 s = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

ClipProbe::ClipProbe(std::chrono::milliseconds stageTimeout)
    : m_timeout(stageTimeout)
    , m_previousHandler(qInstallMessageHandler(collectDecoderWarnings))
{
}

ClipProbe::~ClipProbe()
{
    qInstallMessageHandler(m_previousHandler);
}

Finding ClipProbe::probe(const QString& path)
{
    if (std::optional<Finding> cut = truncatedRiff(path))
        return *cut;

    QStringList decoderWarnings;
    g_decoderWarnings = &decoderWarnings;
    struct Reset {
        ~Reset() { g_decoderWarnings = nullptr; }
    } reset;

    QMediaPlayer player;
    QAudioOutput audio;
    audio.setMuted(true);
    QVideoSink sink;
    player.setAudioOutput(&audio);
    player.setVideoSink(&sink);

    QString error;
    int frames = 0;
    QObject::connect(
        &player, &QMediaPlayer::errorOccurred, [&](QMediaPlayer::Error, const QString& text) {
            if (error.isEmpty())
                error = text.isEmpty() ? QStringLiteral("ошибка воспроизведения") : text;
        });
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
        if (frame.isValid())
            ++frames;
    });

    // A stream without a decoder is left out and the rest plays (a picture without sound),
    // so a missing decoder counts as a failure even when no error follows.
    const auto failed = [&] { return !error.isEmpty() || !decoderWarnings.isEmpty(); };
    // Waits until done() holds or the player fails; false when neither happens in time.
    const auto waitUntil = [&](auto done) {
        if (done() || failed())
            return true;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done() || failed())
                loop.quit();
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        poll.start(20);
        limit.start(m_timeout);
        loop.exec();
        return done() || failed();
    };
    const auto failure = [&] {
        QString text
            = decoderWarnings.isEmpty() ? error : describeDecoderWarning(decoderWarnings.first());
        if (!decoderWarnings.isEmpty() && !error.isEmpty())
            text += QStringLiteral(" [%1]").arg(error);
        return Finding{Status::Broken, QStringLiteral("не воспроизводится: %1").arg(text)};
    };
    const auto timedOut = [&](const QString& what) {
        return Finding{Status::Broken,
            QStringLiteral("не воспроизводится: %1 за %2 с")
                .arg(what)
                .arg(double(m_timeout.count()) / 1000.0)};
    };
    const auto status = [&] { return player.mediaStatus(); };

    player.setSource(QUrl::fromLocalFile(path));
    const bool loaded = waitUntil([&] {
        return status() == QMediaPlayer::LoadedMedia || status() == QMediaPlayer::InvalidMedia;
    });
    if (failed())
        return failure();
    if (status() == QMediaPlayer::InvalidMedia)
        return {Status::Broken, QStringLiteral("не воспроизводится: формат файла не распознан")};
    if (!loaded)
        return timedOut(QStringLiteral("файл не открылся"));
    const qint64 duration = player.duration();

    player.play();
    // Without a picture, sound that has started is as far as this stage can get.
    const bool started = waitUntil([&] {
        return frames > 0 || status() == QMediaPlayer::EndOfMedia
            || (!player.hasVideo() && player.position() > 0);
    });
    if (failed())
        return failure();
    if (!started)
        return timedOut(QStringLiteral("не показан ни один кадр"));
    if (frames == 0)
        return {Status::Broken,
            player.hasVideo() ? QStringLiteral("не воспроизводится: не показан ни один кадр")
                              : QStringLiteral("в файле нет видео")};

    if (status() != QMediaPlayer::EndOfMedia) {
        if (duration > 1000)
            player.setPosition(duration - 1000);
        const bool ended = waitUntil([&] { return status() == QMediaPlayer::EndOfMedia; });
        if (failed())
            return failure();
        if (!ended)
            return timedOut(QStringLiteral("не доиграл до конца"));
    }
    return {Status::Ok, minutesAndSeconds(duration)};
}

} // namespace checker
