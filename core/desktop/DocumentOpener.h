#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

// The desktop's "open" for a document, and for an address on the web: its registered
// program (the browser, the mail program) shows it.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Hands the file over and returns at once; false when the desktop said at once that it
    // could not. The path is never put on a command line.
    virtual bool open(const QString& path) = 0;
    // Hands an external address (http, https, mailto, ftp) over, as open() does a file.
    virtual bool openAddress(const QUrl& address) = 0;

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
    bool openAddress(const QUrl& address) override;
    void findProgram(const QString& path, ProgramAnswer answer) override;
};

} // namespace platform
