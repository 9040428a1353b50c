#pragma once

#include <QDir>
#include <QString>
#include <chrono>
#include <string_view>

namespace checker {

enum class Status { Ok, Missing, Unreadable, Broken };

struct Finding {
    Status status = Status::Ok;
    QString detail; // what is wrong; for a clip that plays, its length
};

// "\1\lab5.htm" -> "1/lab5.htm"
QString relativePath(std::string_view literal);

// Whether the file is there, is a file, can be read and is not empty.
Finding checkFile(const QDir& root, const QString& relative);

// A file under the root whose path differs from the wanted one only in letter case or
// blanks ("video/2.avi" for "Video/2 .avi"), as copies from another system often do;
// empty when there is none.
QString lookalike(const QDir& root, const QString& relative);

// Whether the media layer the textbook uses plays a clip: it opens, shows a picture, and
// plays through its last second to the end.
class ClipProbe {
public:
    explicit ClipProbe(std::chrono::milliseconds stageTimeout = std::chrono::seconds(20));
    ~ClipProbe();
    ClipProbe(const ClipProbe&) = delete;
    ClipProbe& operator=(const ClipProbe&) = delete;

    Finding probe(const QString& path);

private:
    std::chrono::milliseconds m_timeout;
    QtMessageHandler m_previousHandler;
};

} // namespace checker
