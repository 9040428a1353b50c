/*
 * Drives a browser view with mouse and wheel events and reads the outcome from the page by script
 * or from the display as an image. Script results come back asynchronously, so the page helpers go
 * through evaluate() and waitUntil(), which keep an event loop running. clickElement() does not
 * wait for a frame itself, so showOnView() and drawn(), or showsUrl(), belong before it.
 */
#include "tests/support/BrowserDriving.h"

#include "core/forms/Form.h"
#include "tests/support/ContentFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QtTest>

namespace testing {

QWidget* surface(platform::BrowserView* v)
{
    // The view hands its focus to an inner widget that renders the page; mouse events have to go
    // to that one to reach the page.
    return v->view()->focusProxy();
}

bool showOnView(platform::Form* f)
{
    if (!f)
        return false;
    f->setShown(true);
    if (!QTest::qWaitForWindowExposed(f) || !waitUntil([f] { return f->isActiveWindow(); }, 5000))
        return false;
    platform::BrowserView* v = f->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"));
    // A script that gives no result compares unequal, so the wait just asks again.
    return v && waitUntil([v] {
        return evaluate(v, QStringLiteral("document.visibilityState")) == "visible";
    });
}

bool drawn(platform::BrowserView* v)
{
    // Clearing the flag keeps a true left by an earlier call from counting. The inner callback
    // runs one frame after the outer one, hence the second frame.
    evaluate(v,
        QStringLiteral("window.drawn = false; requestAnimationFrame("
                       "() => requestAnimationFrame(() => window.drawn = true))"));
    return waitUntil([&] { return evaluate(v, QStringLiteral("window.drawn")).toBool(); });
}

bool showsUrl(platform::BrowserView* v, const QUrl& url, const QString& title)
{
    QWebEngineView* w = v->view();
    const bool ok = waitUntil(
        [&] { return w->url() == url && w->title() == title && !w->page()->isLoading(); });
    if (!ok) {
        qWarning() << "the view shows" << w->url() << w->title();
        return false;
    }
    return !w->isVisible() || drawn(v);
}

bool clickElement(platform::BrowserView* v, const QString& id)
{
    const QVariantList box = evaluate(v,
        QStringLiteral("(() => { const a = document.getElementById('%1');"
                       "if (!a) return null; a.scrollIntoView();"
                       "const b = a.getBoundingClientRect();"
                       "return [b.x + b.width / 2, b.y + b.height / 2]; })()")
            .arg(id))
                                 .toList();
    // A missing element makes the script return null, which becomes an empty list.
    if (box.size() != 2)
        return false;
    // The rectangle is in CSS pixels, the click in widget pixels: at zoom 1.5 a centre of (100,
    // 40) is clicked at (150, 60).
    const qreal zoom = v->view()->zoomFactor();
    const QPoint at(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom));
    QTest::mouseClick(surface(v), Qt::LeftButton, {}, at);
    return true;
}

QImage onScreen(QWidget* w)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

double share(const QImage& image, QColor colour)
{
    qint64 hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += image.pixelColor(x, y) == colour;
    // The match is exact, alpha included. An empty image divides by 1 and gives 0.
    return double(hits) / double(qMax<qint64>(1, qint64(image.width()) * image.height()));
}

void wheel(QWidget* w, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

QStringList entries(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace testing
