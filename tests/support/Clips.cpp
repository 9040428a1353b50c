/*
 * Turns a Clip into an ffmpeg argument list, runs it and waits for the end. Each way to fail
 * returns its own message, so an empty string means a file with content exists.
 */
#include "tests/support/Clips.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace testing {

QString makeClip(const QString& path, const Clip& clip)
{
    // "testsrc=size=..." or "color=c=red:size=...".
    const QChar joint
        = clip.m_picture.contains(QLatin1Char('=')) ? QLatin1Char(':') : QLatin1Char('=');
    // The default clip gives "testsrc=size=160x120:rate=15:duration=1"; a source that already has
    // an option is continued with a colon instead.
    QString picture = QStringLiteral("%1%2size=%3:rate=%4:duration=%5")
                          .arg(clip.m_picture, joint, clip.m_size)
                          .arg(clip.m_rate)
                          .arg(clip.m_seconds);
    if (!clip.m_filters.isEmpty())
        picture += QLatin1Char(',') + clip.m_filters;
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", picture};
    if (clip.m_sound)
        args << QStringLiteral("-f lavfi -i sine=frequency=440:sample_rate=22050:duration=%1 "
                               "-map 0:v -map 1:a -ac 1")
                    .arg(clip.m_seconds)
                    .split(QLatin1Char(' '));
    // ffmpeg applies options to the output named after them, so they precede the path. An -an
    // among them leaves out the tone too.
    args << clip.m_options.split(QLatin1Char(' '), Qt::SkipEmptyParts) << path;
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"), args);
    if (!ff.waitForStarted(10000))
        return QStringLiteral("ffmpeg did not start: ") + ff.errorString();
    if (!ff.waitForFinished(60000)) {
        ff.kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        ff.waitForFinished();
        return QStringLiteral("ffmpeg took over a minute for ") + path;
    }
    if (ff.exitStatus() != QProcess::NormalExit || ff.exitCode() != 0)
        return QStringLiteral("ffmpeg failed for %1: %2")
            .arg(path, QString::fromLocal8Bit(ff.readAllStandardError()));
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("ffmpeg made an empty ") + path;
    return {};
}

} // namespace testing
