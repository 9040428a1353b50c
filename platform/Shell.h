#pragma once

#include <QString>

namespace platform {

// The desktop's "open" for a document: its registered program shows it.
class Shell {
public:
    virtual ~Shell() = default;
    // Hands the file over and returns at once; false when the desktop said at once that it
    // could not. The path is never put on a command line.
    virtual bool open(const QString& path) = 0;
};

class DesktopShell final : public Shell {
public:
    bool open(const QString& path) override;
};

} // namespace platform
