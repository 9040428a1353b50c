#pragma once

#include <QString>

namespace platform {

// Where a clip failed: its open was refused, it opened without the picture it has, or it
// stopped while playing.
enum class ClipStage { Opening, NoPicture, Playing };

// What is wrong with a clip, in Russian for the student, found from the file itself: it is
// missing, not a file, unreadable, empty, cut off, not a video, or of a codec nothing here
// decodes. The media layer's own text, when it has one, follows in parentheses.
QString clipRefusal(const QString& path, const QString& layerText, ClipStage stage);

} // namespace platform
