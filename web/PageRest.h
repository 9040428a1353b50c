#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <chrono>
#include <memory>

class QWebEngineView;
class QQuickWidget;
class QWidget;

namespace platform {

class Form;

// A picture kept small: runs of equal pixels, then deflated. A page's picture is mostly
// runs of its background, so it keeps in a few hundred kilobytes and unpacks in a few
// milliseconds; any picture comes back pixel for pixel.
namespace PackedPicture {
QByteArray pack(const QImage& picture);
// A null image when `packed` does not hold a picture of that size.
QImage unpack(const QByteArray& packed, QSize pixelSize, qreal devicePixelRatio);
} // namespace PackedPicture

// While its screen is hidden, a browser view gives back what only drawing needs: the
// engine's frames of the page and the view's own picture of it, three full-size images per
// view. The page itself stays as it is: its document, scroll position, history and scripts.
//
// A screen that stays hidden a moment has its view shrunk to one row of its width, the
// layout's width, so the page keeps its lines and place; the engine then draws and keeps
// frames of that row only. The view's last picture is packed away first (off the GUI
// thread). When the screen is shown again, the view gets its size back and the picture
// covers it until the engine's new frame shows the same. A page that changed meanwhile (an
// animation) never does: the cover gives way after a second at most. None is put up for a
// page that went to another document or place while hidden: its picture would be of the
// old one.
class PageRest final : public QObject {
public:
    PageRest(Form& owner, QWebEngineView* view);
    ~PageRest() override;

    // How long a screen stays hidden before its view rests (1.5 s unless set).
    void setDelay(std::chrono::milliseconds delay) { m_delay.setInterval(delay); }
    // The view is shrunk (from a moment after the screen is hidden until it is shown).
    bool isResting() const { return m_resting; }
    // The engine has handed over its frames of the shrunk view and the picture is packed:
    // what they held is given back.
    bool isAtRest() const { return m_resting && m_framesGiven && m_held.isNull(); }
    // The kept picture covers the view (from the show until the engine's frame is there).
    bool isCovering() const;

private:
    void screenShownChanged(bool shown);
    void rest();
    void packed(quint64 generation, const QByteArray& packed);
    void wake();
    void checkCover();
    void uncover();
    QQuickWidget* drawing() const;

    Form& m_owner;
    QWebEngineView* m_view; // this object's parent
    QTimer m_delay;
    QTimer m_coverLimit;
    bool m_resting = false;
    bool m_framesGiven = false;
    // Another document, or another place in it, since the screen was last shown.
    bool m_moved = false;
    bool m_checkQueued = false;
    // What a packing off the GUI thread reports to; emptied when this object goes.
    struct PackingOwner;
    std::shared_ptr<PackingOwner> m_packingOwner;
    // Counts rests, so that a packing that ends after the next show is dropped.
    quint64 m_generation = 0;
    // The view's picture from before it rested: held as it is until packed.
    QImage m_held;
    QByteArray m_packed;
    QSize m_packedSize;
    qreal m_packedRatio = 1.0;
    // Set while the picture covers the view.
    QPointer<QWidget> m_cover;
    QImage m_coverPicture;
    QMetaObject::Connection m_frames;
};

} // namespace platform
