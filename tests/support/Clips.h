#pragma once

// Clips made with ffmpeg from its own sources (never through a shell).

#include <QString>

namespace testing {

// What to make, set in a chain: Clip().picture("color=c=red").size("64x48").seconds(2).
class Clip {
public:
    // The picture: an ffmpeg source ("testsrc", "color=c=green"), given the size, rate and
    // length below, then `filters` if any ("drawbox=...,vflip").
    Clip& picture(const QString& source)
    {
        m_picture = source;
        return *this;
    }
    Clip& size(const QString& wxh)
    {
        m_size = wxh;
        return *this;
    }
    Clip& rate(int perSecond)
    {
        m_rate = perSecond;
        return *this;
    }
    Clip& seconds(int length)
    {
        m_seconds = length;
        return *this;
    }
    Clip& filters(const QString& chain)
    {
        m_filters = chain;
        return *this;
    }
    // A 440 Hz tone as the sound track, mono.
    Clip& sound(bool on = true)
    {
        m_sound = on;
        return *this;
    }
    // ffmpeg's options for the streams, blank separated ("-c:v mjpeg -an", the default).
    Clip& options(const QString& blankSeparated)
    {
        m_options = blankSeparated;
        return *this;
    }

private:
    friend QString makeClip(const QString& path, const Clip& clip);
    QString m_picture = QStringLiteral("testsrc");
    QString m_size = QStringLiteral("160x120");
    int m_rate = 15;
    int m_seconds = 1;
    QString m_filters;
    bool m_sound = false;
    QString m_options = QStringLiteral("-c:v mjpeg -an");
};

// Makes the clip at `path`. Returns what went wrong (ffmpeg's complaint), empty when made.
[[nodiscard]] QString makeClip(const QString& path, const Clip& clip = {});

} // namespace testing
