#include "media/VideoPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVideoSink>

namespace platform {

namespace {
void drawPicture(QPainter& p, const QRect& target, const QImage& image)
{
    // Bilinear: a screen recording stays legible when enlarged, edges are not stepped.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
}
} // namespace

VideoPicture::VideoPicture()
    : m_sink(new QVideoSink(this))
{
    setObjectName(QStringLiteral("video"));
    // Every pixel is painted here: nothing beneath needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoPicture::frameArrived);
}

VideoPicture::~VideoPicture()
{
    // The sink is a child, deleted after this object has stopped being a VideoPicture; the
    // player it leaves may still hand it a last frame then.
    m_sink->disconnect(this);
}

void VideoPicture::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    if (mode == m_aspect)
        return;
    m_aspect = mode;
    update();
}

void VideoPicture::frameArrived(const QVideoFrame& frame)
{
    if (!frame.isValid() || m_held)
        return;
    m_frame = frame;
    update();
}

QImage VideoPicture::picture() const
{
    if (m_frame.isValid()) {
        QImage image = m_frame.toImage();
        // The frame's buffer goes back to its pipeline at once.
        m_frame = QVideoFrame();
        if (!image.isNull())
            m_image = image.format() == QImage::Format_ARGB32_Premultiplied
                    || image.format() == QImage::Format_RGB32
                ? image
                : image.convertToFormat(QImage::Format_RGB32);
    }
    return m_image;
}

QRect VideoPicture::pictureRect() const
{
    const QSize own = m_image.isNull() && !m_frame.isValid()
        ? size()
        : (m_frame.isValid() ? m_frame.size() : m_image.size());
    if (m_aspect == Qt::IgnoreAspectRatio || own.isEmpty())
        return rect();
    const QSize fitted = own.scaled(size(), m_aspect);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void VideoPicture::keep()
{
    picture();
    m_held = true;
    m_sink->setVideoFrame(QVideoFrame());
}

void VideoPicture::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QImage image = picture();
    if (image.isNull()) {
        p.fillRect(e->rect(), Qt::black);
        return;
    }
    const QRect target = pictureRect();
    if (target != rect()) {
        QRegion bars = QRegion(e->rect()) - target;
        for (const QRect& r : bars)
            p.fillRect(r, Qt::black);
    }
    p.setClipRect(e->rect());
    drawPicture(p, target, image);
}

QImage smoothlyScaled(const QImage& picture, const QSize& target)
{
    QImage out(target, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    drawPicture(p, out.rect(), picture);
    return out;
}

} // namespace platform
