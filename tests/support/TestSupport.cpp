#include "TestSupport.h"

#include "Types.h"

#include <QDir>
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
