#include "web/PageRest.h"

#include "core/forms/Form.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QThreadPool>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace PackedPicture {

namespace {
// A packet starts with a byte: 0–127 for that many plus one pixels as they stand, 128–255
// for one pixel repeated that many less 127 times.
constexpr int kLongest = 128;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
} // namespace

QByteArray pack(const QImage& picture)
{
    const QImage image = picture.format() == kFormat ? picture : picture.convertToFormat(kFormat);
    QByteArray runs;
    runs.reserve(qsizetype(image.width()) * image.height() / 8);
    for (int y = 0; y < image.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(image.constScanLine(y));
        const qsizetype n = image.width();
        qsizetype i = 0;
        while (i < n) {
            qsizetype same = 1;
            while (i + same < n && same < kLongest && p[i + same] == p[i])
                ++same;
            if (same >= 2) {
                runs.append(char(127 + same));
                runs.append(reinterpret_cast<const char*>(p + i), 4);
                i += same;
                continue;
            }
            qsizetype plain = 1;
            while (i + plain < n && plain < kLongest
                && !(i + plain + 1 < n && p[i + plain] == p[i + plain + 1]))
                ++plain;
            runs.append(char(plain - 1));
            runs.append(reinterpret_cast<const char*>(p + i), 4 * plain);
            i += plain;
        }
    }
    return qCompress(runs, 1);
}

QImage unpack(const QByteArray& packed, QSize pixelSize, qreal devicePixelRatio)
{
    if (packed.isEmpty() || pixelSize.isEmpty())
        return {};
    const QByteArray runs = qUncompress(packed);
    QImage image(pixelSize, kFormat);
    if (image.isNull())
        return {};
    const auto* s = reinterpret_cast<const uchar*>(runs.constData());
    const auto* end = s + runs.size();
    for (int y = 0; y < image.height(); ++y) {
        auto* o = reinterpret_cast<quint32*>(image.scanLine(y));
        const auto* rowEnd = o + image.width();
        while (o < rowEnd) {
            if (s == end)
                return {};
            const unsigned c = *s++;
            if (c >= 128) {
                const unsigned count = c - 127;
                if (end - s < 4 || rowEnd - o < count)
                    return {};
                quint32 v = 0;
                std::memcpy(&v, s, 4);
                s += 4;
                std::fill(o, o + count, v);
                o += count;
            } else {
                const unsigned count = c + 1;
                const qsizetype bytes = 4 * qsizetype(count);
                if (end - s < bytes || rowEnd - o < count)
                    return {};
                std::memcpy(o, s, size_t(bytes));
                s += bytes;
                o += count;
            }
        }
    }
    if (s != end)
        return {};
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace PackedPicture

namespace {

using namespace std::chrono_literals;

// The engine's frame is taken for the kept picture when they differ in no more pixels than
// a text cursor or a focus mark.
bool samePicture(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const qsizetype allowed = std::max<qsizetype>(64, qsizetype(a.width()) * a.height() / 1000);
    qsizetype differ = 0;
    const qsizetype rowBytes = qsizetype(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
        if (std::memcmp(p, q, rowBytes) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            differ += p[x] != q[x];
        if (differ > allowed)
            return false;
    }
    return true;
}

// The C library keeps freed memory for later use; what the engine's frames and the
// pictures held goes back to the system, once for all views that rest at the same time.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    static QTimer* soon = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(200ms);
        QObject::connect(t, &QTimer::timeout, [] { malloc_trim(0); });
        return t;
    }();
    soon->start();
#endif
}

// A widget's size, applied at once: a hidden widget would otherwise hear of it only when
// shown, and the drawing behind the view reallocates on that notice.
void resizeNow(QWidget* w, QSize size)
{
    const QSize old = w->size();
    if (old == size)
        return;
    w->resize(size);
    if (!w->isVisible()) {
        QResizeEvent e(size, old);
        QCoreApplication::sendEvent(w, &e);
    }
}

// What a view's drawing widget shows, as it paints it: its last picture of the scene, not a
// fresh rendering (which would leave the widget's own picture behind on its next frames).
// Widgets above it, such as the cover, are left out.
QImage painted(QWidget* w)
{
    const qreal ratio = w->devicePixelRatioF();
    QImage image(w->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The engine's ground until its first frame, where the widget has none yet.
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), {});
    return image;
}

// The kept picture over the view, until the engine's own frame is there.
class Cover final : public QWidget {
public:
    Cover(QWidget* parent, const QImage* picture)
        : QWidget(parent)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : e->region()) {
            const qreal ratio = m_picture->devicePixelRatio();
            p.drawImage(r, *m_picture,
                QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        }
    }

private:
    const QImage* m_picture;
};

} // namespace

struct PageRest::PackingOwner {
    explicit PackingOwner(PageRest* r)
        : rest(r)
    {
    }
    QMutex mutex;
    PageRest* rest;
};

PageRest::PageRest(Form& owner, QWebEngineView* view)
    : QObject(view)
    , m_owner(owner)
    , m_view(view)
    , m_packingOwner(std::make_shared<PackingOwner>(this))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(1500ms);
    connect(&m_delay, &QTimer::timeout, this, &PageRest::rest);
    m_coverLimit.setSingleShot(true);
    m_coverLimit.setInterval(1s);
    connect(&m_coverLimit, &QTimer::timeout, this, &PageRest::uncover);
    connect(&owner, &Form::aboutToShow, this, [this] {
        if (m_resting)
            wake();
    });
    connect(&owner, &Form::shownChanged, this, &PageRest::screenShownChanged);
    // A picture of the document or place before is no cover for another one.
    const auto moved = [this] {
        m_moved = true;
        m_packed.clear();
        m_held = QImage();
    };
    connect(view->page(), &QWebEnginePage::loadStarted, this, moved);
    connect(view->page(), &QWebEnginePage::urlChanged, this, moved);
}

PageRest::~PageRest()
{
    {
        QMutexLocker lock(&m_packingOwner->mutex);
        m_packingOwner->rest = nullptr;
    }
    disconnect(m_frames);
    // The cover paints this object's picture.
    delete m_cover.data();
}

bool PageRest::isCovering() const
{
    return m_cover && m_cover->isVisible();
}

QQuickWidget* PageRest::drawing() const
{
    return qobject_cast<QQuickWidget*>(m_view->focusProxy());
}

void PageRest::screenShownChanged(bool shown)
{
    if (shown) {
        m_delay.stop();
        m_moved = false;
    } else {
        m_delay.start();
    }
}

void PageRest::rest()
{
    QQuickWidget* d = drawing();
    if (m_resting || !d || m_owner.isVisible() || !m_view->isVisibleTo(&m_owner)
        || d->height() <= 1)
        return;
    uncover();
    ++m_generation;
    m_packed.clear();
    m_held = QImage();
    if (!m_moved) {
        // What the view showed last, as it painted it. The engine's own frame is no longer
        // that: once hidden, the page is taken out of what the engine draws for the view.
        m_held = painted(d);
        QThreadPool::globalInstance()->start(
            [picture = m_held, owner = m_packingOwner, generation = m_generation] {
                const QByteArray packed = PackedPicture::pack(picture);
                // Posted while the object cannot go; if it goes before the post is
                // delivered, the post goes with it.
                QMutexLocker lock(&owner->mutex);
                if (PageRest* rest = owner->rest)
                    QMetaObject::invokeMethod(
                        rest, [rest, generation, packed] { rest->packed(generation, packed); });
            });
    }
    m_resting = true;
    m_framesGiven = false;
    resizeNow(d, QSize(d->width(), 1));
    // The engine draws its frame of the new size on its own time, and hands it over when the
    // view asks for a picture, which a hidden view does not do by itself.
    for (auto after : {100ms, 400ms, 1000ms})
        QTimer::singleShot(after, this, [this, last = after == 1000ms, generation = m_generation] {
            QQuickWidget* now = drawing();
            if (!now || !m_resting || generation != m_generation)
                return;
            now->grabFramebuffer();
            if (last) {
                m_framesGiven = true;
                giveBackFreedMemory();
            }
        });
}

void PageRest::packed(quint64 generation, const QByteArray& packed)
{
    if (generation != m_generation || !m_resting || m_held.isNull())
        return;
    m_packed = packed;
    m_packedSize = m_held.size();
    m_packedRatio = m_held.devicePixelRatio();
    m_held = QImage();
    giveBackFreedMemory();
}

void PageRest::wake()
{
    m_resting = false;
    QQuickWidget* d = drawing();
    if (!d)
        return;
    resizeNow(d, m_view->size());
    // Packed, or still held as it was when the packing has not ended yet.
    QImage picture = std::exchange(m_held, {});
    if (picture.isNull() && !m_packed.isEmpty())
        picture = PackedPicture::unpack(m_packed, m_packedSize, m_packedRatio);
    m_packed.clear();
    if (picture.isNull() || picture.size() != d->size() * picture.devicePixelRatio())
        return;
    m_coverPicture = picture;
    if (!m_cover)
        m_cover = new Cover(d, &m_coverPicture);
    m_cover->setGeometry(d->rect());
    m_cover->raise();
    m_cover->show();
    if (!m_frames)
        m_frames = connect(d->quickWindow(), &QQuickWindow::afterRendering, this, [this] {
            if (!m_checkQueued && isCovering()) {
                m_checkQueued = true;
                QMetaObject::invokeMethod(this, &PageRest::checkCover, Qt::QueuedConnection);
            }
        });
    m_coverLimit.start();
}

void PageRest::checkCover()
{
    m_checkQueued = false;
    QQuickWidget* d = drawing();
    if (!isCovering() || !d)
        return;
    // The engine's frame is there once the view shows the picture. Frames before it may
    // differ from one another without showing the page (only part of it drawn, or its
    // ground alone), so nothing short of the picture takes the cover down before the limit.
    if (samePicture(painted(d), m_coverPicture))
        uncover();
}

void PageRest::uncover()
{
    m_coverLimit.stop();
    disconnect(m_frames);
    m_frames = {};
    if (m_cover)
        m_cover->hide();
    m_coverPicture = QImage();
}

} // namespace platform
