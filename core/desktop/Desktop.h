#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>
#include <optional>

class QScreen;

namespace platform {

// What the program needs to know of the desktop it runs on. The real one asks Qt;
// tests put in a display of any size or move the taskbar.
class Desktop : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Width of the primary display in pixels, read afresh at each call.
    virtual int primaryWidth() const = 0;
    virtual int primaryHeight() const = 0;
    // The part of the primary display that panels and taskbars leave free.
    virtual QRect workArea() const = 0;
    // Logical resolution in pixels per inch (96 on a standard display).
    virtual int logicalDpi() const = 0;
    // Every display's rectangle in desktop coordinates, the primary first.
    virtual QVector<QRect> displays() const = 0;

signals:
    void workAreaChanged();
};

// On a Wayland session the toolkit would run the program as a Wayland client, whose
// windows cannot be placed; through the session's X server (XWayland) every screen keeps
// its place. Called before the application object exists; a platform the user chose stays.
void preferPlaceableWindows();

// Whether the toolkit will find the display it is to show the windows on: on X11 (the
// program's own platform wherever an X display is named) one connection is tried, as the
// toolkit would make it. Empty when it will; else the one line to tell the user, where
// the toolkit would abort the program. Called before the application object exists.
QString missingDisplay();

// The name the running window manager gives itself on its check window ("GNOME Shell",
// "Mutter", "Openbox"), empty where there is none or no X display.
QString windowManagerName();

// The work area of the primary display, from what the desktop publishes: the per-monitor
// work areas where there are any (the one on the primary display), else the desktop-wide
// one cut to the primary display, else the toolkit's own reading.
QRect chooseWorkArea(const QRect& primary, const QVector<QRect>& perMonitor,
    const std::optional<QRect>& desktopWide, const QRect& toolkits);

class QtDesktop final : public Desktop, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit QtDesktop(QObject* parent = nullptr);
    ~QtDesktop() override;
    int primaryWidth() const override;
    int primaryHeight() const override;
    QRect workArea() const override;
    int logicalDpi() const override;
    QVector<QRect> displays() const override;

private:
    void watch(QScreen* screen);
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
};

} // namespace platform
