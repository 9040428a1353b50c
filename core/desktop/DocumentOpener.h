#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

// The desktop's "open" for a document: its registered program shows it.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Hands the file over and returns at once; false when the desktop said at once that it
    // could not. The path is never put on a command line.
    virtual bool open(const QString& path) = 0;

    // The program the desktop has registered for the file's type, by its desktop entry's
    // name; empty when it has none; nothing when the desktop cannot tell.
    using ProgramAnswer = std::function<void(const std::optional<QString>& program)>;
    // Asks, and returns at once: the answer comes later on this thread (or at once, for a
    // shell that knows). The default cannot tell.
    virtual void findProgram(const QString& path, ProgramAnswer answer);
};

// Opens with xdg-open (through Qt) and asks xdg-mime, the same desktop tool, which program
// would take the file: the default program of the type the shared MIME database gives it.
class DesktopDocumentOpener final : public DocumentOpener {
public:
    bool open(const QString& path) override;
    void findProgram(const QString& path, ProgramAnswer answer) override;
};

} // namespace platform
