/*
 * Ties a widget's visibility and lifetime to its control, through a QPointer that turns null if
 * the widget dies first.
 */
#include "core/forms/Windowed.h"

namespace platform {

WindowedControl::WindowedControl(Form& owner, QString name, QWidget* w)
    : Control(owner, std::move(name))
    , m_widget(w)
{
}

WindowedControl::~WindowedControl()
{
    delete m_widget.data();
}

void WindowedControl::visibilityChanged()
{
    if (m_widget)
        m_widget->setVisible(isVisible());
}

} // namespace platform
