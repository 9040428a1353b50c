#include "core/forms/Control.h"

#include "core/forms/Form.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace platform {

namespace {
constexpr int kWrapSlackPercent = 3;
} // namespace

Control::Control(Form& owner, QString name)
    : m_owner(owner)
    , m_name(std::move(name))
{
}

Control::~Control() = default;

void Control::setBounds(const QRect& r)
{
    if (m_align == Align::Client) {
        storeBounds(m_owner.clientRect());
    } else if (m_growth != Growth::None) {
        m_laidOut = constrain(r);
        storeBounds(grown(m_laidOut));
    } else {
        storeBounds(constrain(r));
    }
}

void Control::setGrowth(Growth g)
{
    const QRect laidOut = layoutBounds();
    m_growth = g;
    setBounds(laidOut);
}

QRect Control::grown(const QRect& r) const
{
    const QRect client = m_owner.clientRect();
    const int right = client.right() + 1 - r.left();
    if (m_growth == Growth::Width)
        return QRect(r.topLeft(), QSize(qMax(r.width(), right), r.height()));
    return QRect(r.topLeft(), QSize(qMax(0, right), qMax(0, client.bottom() + 1 - r.top())));
}

void Control::storeBounds(const QRect& r)
{
    if (r == m_bounds)
        return;
    const QRect old = paintedRect();
    m_bounds = r;
    boundsChanged();
    if (!isWindowed() && m_visible) {
        m_owner.clientWidget()->update(old);
        m_owner.clientWidget()->update(paintedRect());
    }
    m_owner.controlBoundsChanged(*this);
}

void Control::setCutToClient(bool cut)
{
    m_cutToClient = cut;
    m_owner.controlBoundsChanged(*this);
}

QRect Control::shownBounds() const
{
    if (!m_cutToClient)
        return m_bounds;
    const QRect client = m_owner.clientRect();
    return QRect(m_bounds.topLeft(),
        QSize(qMax(0, qMin(m_bounds.width(), client.right() + 1 - m_bounds.left())),
            qMax(0, qMin(m_bounds.height(), client.bottom() + 1 - m_bounds.top()))));
}

void Control::setAlign(Align a)
{
    if (a == Align::Client && m_align != Align::Client)
        m_laidOut = m_bounds;
    m_align = a;
    if (a == Align::Client)
        followClientArea();
}

void Control::followClientArea()
{
    if (m_align == Align::Client)
        storeBounds(m_owner.clientRect());
    else if (m_growth != Growth::None)
        storeBounds(grown(m_laidOut));
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    visibilityChanged();
    if (!isWindowed())
        m_owner.clientWidget()->update(paintedRect());
}

void Control::setCursor(Cursor c)
{
    m_cursor = c;
    if (QWidget* w = widget())
        w->setCursor(c == Cursor::HandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Control::repaint() const
{
    if (m_visible && !isWindowed())
        m_owner.clientWidget()->update(paintedRect());
}

void Picture::setImage(const QImage& image)
{
    m_image = image;
    setBounds(bounds());
    repaint();
}

// A backdrop that follows the client area keeps the proportions it was laid out with: it
// covers the whole area from its top-left corner, and what lies past the area is cut,
// instead of being squashed to the window's shape.
QRect Picture::coverRect() const
{
    const QSize laid = laidOutSize();
    if (align() != Align::Client || laid.isEmpty() || bounds().isEmpty())
        return bounds();
    const QSize area = bounds().size();
    const QSize cover = laid.scaled(area, Qt::KeepAspectRatioByExpanding);
    return QRect(bounds().topLeft(), cover.expandedTo(area));
}

void Picture::setStretch(bool s)
{
    m_stretch = s;
    repaint();
}

void Picture::setAutoSize(bool a)
{
    m_autoSize = a;
    setBounds(bounds());
}

void Picture::scalePicture(int m, int d)
{
    if (d != 0)
        m_scale = m_scale * m / d;
}

QSize Picture::drawnSize() const
{
    if (m_scale == 1.0)
        return m_image.size();
    return QSize(qRound(m_image.width() * m_scale), qRound(m_image.height() * m_scale));
}

QRect Picture::constrain(const QRect& r) const
{
    // An AutoSize picture keeps its picture's size (grown with its screen); only its
    // position moves.
    if (m_autoSize && !m_image.isNull())
        return QRect(r.topLeft(), drawnSize());
    return r;
}

void Picture::paint(QPainter& p) const
{
    if (m_image.isNull())
        return;
    p.setClipRect(bounds(), Qt::IntersectClip);
    if (m_stretch) {
        // Enlarged screens stretch their pictures far: filtered, not blocky.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(coverRect(), m_image);
    } else if (m_scale == 1.0) {
        p.drawImage(bounds().topLeft(), m_image);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(bounds().topLeft(), drawnSize()), m_image);
    }
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    fitToText();
    repaint();
}

void Label::setFont(const Font& f)
{
    m_font = f;
    fitToText();
    repaint();
}

void Label::setTransparent(bool t)
{
    m_transparent = t;
    repaint();
}

void Label::setWordWrap(bool w)
{
    m_wordWrap = w;
    fitToText();
}

void Label::fitToText()
{
    setBounds(bounds());
}

QRect Label::constrain(const QRect& r) const
{
    return measured(r);
}

QRect Label::measured(const QRect& r) const
{
    const QFontMetrics fm(m_font.toQFont());
    // Until it has a caption a label keeps the width it was given, which is what a word
    // wrap will use.
    if (m_caption.isEmpty())
        return QRect(r.topLeft(), QSize(r.width(), fm.height()));
    if (!m_wordWrap)
        return QRect(r.topLeft(), QSize(fm.horizontalAdvance(m_caption), fm.height()));
    // The stand-in faces come within a few per cent of the designed widths, not to the
    // pixel: a line laid out to fill its box must not break for that.
    m_wrapWidth = qMax(1, r.width() + r.width() * kWrapSlackPercent / 100);
    const QRect text = fm.boundingRect(QRect(0, 0, m_wrapWidth, 1 << 20),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_caption);
    return QRect(r.topLeft(), text.size());
}

// Italic glyphs lean past the measured advance; let them show, the box stays the
// clickable area.
int Label::overhang() const
{
    return m_font.styles & Italic ? m_font.charHeight() / 4 : 0;
}

QRect Label::paintedRect() const
{
    return bounds().adjusted(0, 0, overhang(), 0);
}

void Label::paint(QPainter& p) const
{
    const QRect box = bounds();
    if (!m_transparent)
        p.fillRect(box, resolveColor(owner().color()));
    p.setFont(m_font.toQFont());
    p.setPen(resolveColor(m_font.color));
    p.setClipRect(paintedRect(), Qt::IntersectClip);
    const int flags
        = Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    const int width = m_wordWrap ? qMax(m_wrapWidth, box.width()) : box.width() + overhang();
    const QRect text(box.left(), box.top(), width, box.height());
    p.drawText(text, flags, m_caption);
    // A face without bold is emboldened by drawing it again a little to the right.
    if (const int extra = m_font.syntheticBold())
        p.drawText(text.translated(extra, 0), flags, m_caption);
}

} // namespace platform
