#pragma once

#include "core/forms/Control.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// A control that is a widget of its own, lying above every picture and label.
class WindowedControl : public Control {
public:
    WindowedControl(Form& owner, QString name, QWidget* w);
    ~WindowedControl() override;
    QWidget* widget() const override { return m_widget; }

protected:
    void visibilityChanged() override;

private:
    QPointer<QWidget> m_widget;
};

} // namespace platform
