/*
 * Builds the application on its fakes and gives tests a widget's picture, a pointer move and a
 * current folder that is restored at scope end.
 */
#include "tests/support/TestSupport.h"

#include "core/forms/Types.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace testing {

TestApp::TestApp()
    : app(std::make_unique<platform::Application>(report, desktop, shell))
{
    platform::installFontSubstitutions();
}

TestApp::~TestApp() = default;

QImage grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void moveTo(QWidget* w, const QPoint& pos)
{
    // Sent straight to the widget with no button held, so it reads as hovering and the real
    // pointer stays put.
    QMouseEvent e(
        QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

ScopedCurrentDir::ScopedCurrentDir(const QString& path)
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(path);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    QDir::setCurrent(m_previous);
}

} // namespace testing
