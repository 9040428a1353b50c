/*
 * Shows a position within a range as a row of blocks. The control keeps the position inside the
 * range, and the private widget turns it into pixels at each paint.
 */
#include "core/forms/ProgressBar.h"

#include <QPainter>
#include <QStyleOption>

namespace platform {

namespace {
class BarWidget final : public QWidget {
public:
    explicit BarWidget(const ProgressBar& bar)
        : m_bar(bar)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        // A sunken well with blocks, as the desktop of the era drew it.
        p.fillRect(r, QColor(255, 255, 255));
        p.setPen(QColor(104, 104, 104));
        // A one-pixel outline reaches one past the given size, hence the shrink.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QColor(190, 190, 190));
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        const QRect well = r.adjusted(3, 3, -3, -3);
        const int span = m_bar.maximum() - m_bar.minimum();
        // An empty range would divide by zero below; the well stays empty.
        if (span <= 0 || well.width() <= 0)
            return;
        // Multiplied before dividing, to keep the fraction: 37 of 0 to 100 in a 200-pixel well
        // gives 74.
        const int filled = well.width() * (m_bar.position() - m_bar.minimum()) / span;
        const int block = qMax(4, well.height() * 2 / 3);
        const int gap = 2;
        QLinearGradient g(0, well.top(), 0, well.bottom());
        g.setColorAt(0.0, QColor(160, 236, 160));
        g.setColorAt(0.45, QColor(40, 200, 40));
        g.setColorAt(1.0, QColor(20, 150, 20));
        // Blocks are drawn whole: with 74 filled and a well 15 high, blocks of 10 start every 12
        // pixels, and the seventh, at 72, runs to 82.
        for (int x = 0; x < filled; x += block + gap) {
            const int w = qMin(block, well.width() - x);
            if (w <= 0)
                break;
            p.fillRect(QRect(well.left() + x, well.top(), w, well.height()), g);
        }
    }

private:
    const ProgressBar& m_bar;
};
} // namespace

ProgressBar::ProgressBar(Form& owner, QString name)
    : WindowedControl(owner, std::move(name), new BarWidget(*this))
{
}

void ProgressBar::setPosition(int p)
{
    const int held = qBound(m_min, p, m_max);
    if (held == m_position)
        return;
    m_position = held;
    widget()->update();
}

void ProgressBar::setRange(int min, int max)
{
    m_min = min;
    m_max = qMax(min, max);
    // Pulls the old position into the new range: 80 becomes 50 under 0 to 50.
    setPosition(m_position);
    // Needed even when the position held, since its share of the range may differ.
    widget()->update();
}

} // namespace platform
