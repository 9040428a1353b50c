/*
 * Reports the primary screen's size, work area and DPI from Qt, with fixed fallbacks while there
 * is no screen, and signals when the work area may have changed. A separate function picks the Qt
 * platform through the environment.
 */
#include "Desktop.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

// Must run before the QGuiApplication is constructed, since Qt reads QT_QPA_PLATFORM then. A
// platform already chosen is kept, and xcb needs a DISPLAY; under Wayland a client cannot place
// its own top-level windows.
void preferPlaceableWindows()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QtDesktop::QtDesktop(QObject* parent)
    : Desktop(parent)
{
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        emit workAreaChanged();
    });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Desktop::workAreaChanged);
}

void QtDesktop::watch(QScreen* screen)
{
    // The primary screen is looked up when the signal arrives, because it may have changed since
    // the connection was made.
    connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] {
        if (screen == QGuiApplication::primaryScreen())
            emit workAreaChanged();
    });
}

int QtDesktop::primaryWidth() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int QtDesktop::primaryHeight() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

QRect QtDesktop::workArea() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

int QtDesktop::logicalDpi() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

// The primary screen comes first, the others in Qt's order.
QVector<QRect> QtDesktop::displays() const
{
    QVector<QRect> out;
    if (const QScreen* p = QGuiApplication::primaryScreen())
        out.push_back(p->geometry());
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            out.push_back(s->geometry());
    return out;
}

} // namespace platform
