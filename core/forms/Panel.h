#pragma once

#include "core/forms/Windowed.h"

namespace platform {

// A rectangle with a caption centred in it and a one-pixel raised bevel; it paints its
// own background.
class Panel final : public WindowedControl {
public:
    Panel(Form& owner, QString name);
    void setCaption(const QString& c);
    QString caption() const { return m_caption; }
    bool hasOwnFont() const override { return true; }
    Font font() const override { return m_font; }
    void setFont(const Font& f) override;
    void setColor(ColorName c);
    ColorName color() const { return m_color; }
    // The area inside the panel that a child may use: origin 0, 0 and the size it shows.
    QRect clientRect() const;

private:
    QString m_caption;
    Font m_font;
    ColorName m_color = ColorName::BtnFace;
};

} // namespace platform
