/*
 * Paints a captioned, bevelled rectangle through a private widget that keeps no copy of the text,
 * font or colour. The setters store a value in the control and request a repaint, and the widget
 * reads everything back through its reference when it paints.
 */
#include "core/forms/Panel.h"

#include <QPainter>

namespace platform {

namespace {
class PanelWidget final : public QWidget {
public:
    explicit PanelWidget(const Panel& panel)
        : m_panel(panel)
    {
        // Qt skips erasing the background, so paintEvent must fill the whole rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, resolveColor(m_panel.color()));
        p.setFont(m_panel.font().toQFont());
        p.setPen(resolveColor(m_panel.font().color));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_panel.caption());
        // Raised bevel: light on the top and left, dark on the bottom and right.
        p.setPen(QColor(255, 255, 255));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

private:
    const Panel& m_panel;
};
} // namespace

// The widget is built before the panel's own members exist, so its constructor may only keep the
// reference.
Panel::Panel(Form& owner, QString name)
    : WindowedControl(owner, std::move(name), new PanelWidget(*this))
{
}

void Panel::setCaption(const QString& c)
{
    m_caption = c;
    widget()->update();
}

void Panel::setFont(const Font& f)
{
    m_font = f;
    widget()->update();
}

void Panel::setColor(ColorName c)
{
    m_color = c;
    widget()->update();
}

QRect Panel::clientRect() const
{
    return QRect(QPoint(0, 0), shownBounds().size());
}

} // namespace platform
