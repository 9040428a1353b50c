#pragma once

#include "core/desktop/Application.h"
#include "core/desktop/Desktop.h"
#include "core/desktop/DocumentOpener.h"
#include "core/desktop/Error.h"

#include <QImage>
#include <QStringList>
#include <memory>

class QWidget;

namespace testing {

// Records what the default error report would have shown.
class RecordingReport final : public platform::ErrorReport {
public:
    void show(const QString& caption, const QString& text) override
    {
        captions << caption;
        texts << text;
    }
    QStringList captions;
    QStringList texts;
};

// A desktop of any size, with a work area the test can move.
class FakeDesktop final : public platform::Desktop {
    Q_OBJECT
public:
    int width = 1024;
    int height = 0; // 0: three quarters of the width, a 4:3 display
    QRect area{0, 0, 1024, 728};
    int dpi = 96;
    QVector<QRect> screens;

    int primaryWidth() const override { return width; }
    int primaryHeight() const override { return height ? height : width * 3 / 4; }
    QRect workArea() const override { return area; }
    int logicalDpi() const override { return dpi; }
    QVector<QRect> displays() const override
    {
        return screens.isEmpty() ? QVector<QRect>{QRect(0, 0, width, primaryHeight())} : screens;
    }
    void moveWorkArea(const QRect& r)
    {
        area = r;
        emit workAreaChanged();
    }
};

// Records the documents and addresses handed to the desktop, and the files it was asked
// about.
class RecordingOpener final : public platform::DocumentOpener {
public:
    bool open(const QString& path) override
    {
        opened << path;
        return answer;
    }
    bool openAddress(const QUrl& address) override
    {
        addresses << address;
        return answer;
    }
    // Answers at once.
    void findProgram(const QString& path, ProgramAnswer reply) override
    {
        asked << path;
        reply(program);
    }
    QStringList opened;
    QList<QUrl> addresses;
    QStringList asked;
    bool answer = true;
    std::optional<QString> program = QStringLiteral("slides.desktop");
};

// The application object on fakes, for one test.
struct TestApp {
    RecordingReport report;
    FakeDesktop desktop;
    RecordingOpener shell;
    std::unique_ptr<platform::Application> app;

    TestApp();
    ~TestApp();
};

// Grabs what a widget shows on the screen (its window's pixels in the widget's rectangle).
QImage grab(QWidget* w);

// Pointer movement over a widget as the window system delivers it, one event at a time.
// Moving the real pointer instead reaches whichever window is in front at that moment,
// and the X server may merge quick moves into one.
void moveTo(QWidget* w, const QPoint& pos);

// A temporary current directory, restored afterwards.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString& path);
    ~ScopedCurrentDir();

private:
    QString m_previous;
};

} // namespace testing
