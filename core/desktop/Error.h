#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// An error raised by a platform component inside a creation hook or an event handler.
// It ends that handler and travels to the one place that reports it (Application::run).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Raised while a screen is built from its description: start-up cannot go on.
class BuildError : public Error {
public:
    using Error::Error;
};

// The text the default error report shows: a full stop is appended unless the message is
// empty or already ends in a full stop or a character of lower code (blank, "!", ")", ",").
QString withFullStop(const QString& message);

// The one place that shows errors. The real one puts up a message box; tests record.
class ErrorReport {
public:
    virtual ~ErrorReport() = default;
    virtual void show(const QString& caption, const QString& text) = 0;
};

// Stop icon, one OK button, every other window of the program disabled while it is up.
class MessageBoxReport final : public ErrorReport {
public:
    void show(const QString& caption, const QString& text) override;
};

} // namespace platform
