// A browser view whose screen stays hidden gives back its drawing memory: its kept picture
// comes back pixel for pixel, the page is on the display from the first frame of the show
// on (never blank while the engine draws afresh), a page that changed meanwhile comes
// through, and a page that loaded another document meanwhile gets no picture of the old one.
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"

#include "core/forms/Form.h"
#include "core/startup/ScreenRegistry.h"
#include "screens/AllScreens.h"
#include "tests/support/BrowserDriving.h"
#include "tests/support/TestSupport.h"
#include "web/PageRest.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
using testing::browser;

constexpr QRgb kBackground = 0xff203060;

// Lines of large light text on a dark ground, tall enough to scroll: a view that shows the
// page blank shows the ground alone.
QByteArray stripedPage()
{
    QByteArray body = "<style>body{background:#203060;color:#f0e060;font:bold 28px sans-serif;"
                      "margin:0} p{margin:0 0 6px 0}</style>";
    for (int i = 0; i < 200; ++i)
        body += "<p>Line " + QByteArray::number(i) + " of the page: MMMMMMMMMMMMMMMM</p>";
    return body;
}

// The ground's share of a picture of the view.
double groundShare(const QImage& shot)
{
    return testing::share(shot, QColor::fromRgb(kBackground));
}

QImage noise(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    auto* rng = QRandomGenerator::global();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qPremultiply(QRgb(rng->generate())));
    return image;
}

// Columns of one colour each, `run` pixels wide: runs that end at, across and far beyond the
// longest packet.
QImage columns(QSize size, int run)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / run) % 2 ? 0xff102030 : 0xffe0d0c0);
    return image;
}
} // namespace

class TestPageRest : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    std::unique_ptr<testing::ScreensFixture> m_screens;

    platform::Form* lab5() const { return Screens().find(QStringLiteral("Form17")); }

    // The lab screen shown with the striped page scrolled down, then hidden until its view
    // rests. The view's picture just before it was hidden comes back.
    QImage restScrolled()
    {
        platform::Form* f = lab5();
        platform::BrowserView* v = browser(f);
        if (!testing::showsPage(v, QStringLiteral("lab5.htm")) || !testing::show(f)
            || !testing::drawn(v))
            return {};
        testing::evaluate(v, QStringLiteral("window.scrollTo(0, 1500); window.kept = 7"));
        if (!testing::waitUntil([&] { return testing::drawn(v); }))
            return {};
        QImage before = testing::onScreen(v->view());
        v->rest()->setDelay(50ms);
        f->setShown(false);
        if (!testing::waitUntil([&] { return v->rest()->isAtRest(); }, 5000))
            return {};
        return before;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(testing::writeContent(m_content.path()));
        QVERIFY(testing::writePage(m_content.path(), QStringLiteral("lab5.htm"), stripedPage()));
        QVERIFY(testing::writePage(m_content.path(), QStringLiteral("other.htm")));
        m_screens = std::make_unique<testing::ScreensFixture>(m_content.path());
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
    }

    void cleanupTestCase() { m_screens.reset(); }

    void cleanup()
    {
        if (platform::Form* f = lab5())
            f->setShown(false);
    }

    void packedPictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::newRow("one pixel") << columns(QSize(1, 1), 1);
        QTest::newRow("noise") << noise(QSize(301, 97));
        for (int run : {1, 2, 127, 128, 129, 256, 1000})
            QTest::newRow(qPrintable(QStringLiteral("runs of %1").arg(run)))
                << columns(QSize(1031, 7), run);
        QImage page(640, 480, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).drawText(page.rect(), Qt::AlignCenter, QStringLiteral("Тема 1"));
        QTest::newRow("text on white, another format") << page;
    }

    void packedPictures()
    {
        QFETCH(QImage, picture);
        const QByteArray packed = platform::PackedPicture::pack(picture);
        const QImage back = platform::PackedPicture::unpack(packed, picture.size(), 2.0);
        QCOMPARE(back.size(), picture.size());
        QCOMPARE(back.devicePixelRatio(), 2.0);
        QImage expected = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(2.0);
        QCOMPARE(back, expected);
        // Another size, cut or foreign bytes: no picture rather than a wrong one.
        const QSize s = picture.size();
        QVERIFY(platform::PackedPicture::unpack(packed, s + QSize(1, 0), 1).isNull());
        QVERIFY(platform::PackedPicture::unpack(packed, s + QSize(0, 1), 1).isNull());
        if (s.height() > 1)
            QVERIFY(platform::PackedPicture::unpack(packed, s - QSize(0, 1), 1).isNull());
        QVERIFY(platform::PackedPicture::unpack(packed.left(packed.size() - 1), s, 1).isNull());
        QVERIFY(platform::PackedPicture::unpack(QByteArray("not a picture"), s, 1).isNull());
        QVERIFY(platform::PackedPicture::unpack({}, s, 1).isNull());
    }

    // From the first frame the window shows after the show, the page is there: the kept
    // picture first, then the engine's own frame.
    void comesBackWithoutBlank()
    {
        const QImage before = restScrolled();
        QVERIFY(!before.isNull());
        QVERIFY2(groundShare(before) < 0.8, qPrintable(QString::number(groundShare(before))));
        platform::Form* f = lab5();
        platform::BrowserView* v = browser(f);

        f->setShown(true);
        QVERIFY(v->rest()->isCovering());
        QVERIFY(testing::waitUntil([&] { return f->windowHandle()->isExposed(); }, 5000));
        QList<QImage> shots;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1500) {
            shots.append(testing::onScreen(v->view()));
            testing::waitUntil([] { return false; }, 5);
        }
        QVERIFY(!v->rest()->isCovering());
        int blank = 0;
        // Halfway between the page's share of its ground and the ground alone.
        const double blankFrom = (groundShare(before) + 1.0) / 2;
        for (const QImage& shot : shots)
            blank += groundShare(shot) > blankFrom;
        QCOMPARE(blank, 0);
        QCOMPARE(shots.last(), before);
        QCOMPARE(testing::evaluate(v, QStringLiteral("window.scrollY")).toInt(), 1500);
        QCOMPARE(testing::evaluate(v, QStringLiteral("window.kept")).toInt(), 7);
    }

    // A page that changed while the view rested never matches its picture: the cover gives
    // way to it within a second or so.
    void changedMeanwhileComesThroughAtLast()
    {
        QVERIFY(!restScrolled().isNull());
        platform::Form* f = lab5();
        platform::BrowserView* v = browser(f);
        testing::evaluate(v, QStringLiteral("document.body.style.background = '#ffffff'"));
        f->setShown(true);
        QVERIFY(v->rest()->isCovering());
        QVERIFY(testing::waitUntil([&] { return !v->rest()->isCovering(); }, 3000));
        QVERIFY(testing::waitUntil(
            [&] { return groundShare(testing::onScreen(v->view())) < 0.01; }, 5000));
        testing::evaluate(v, QStringLiteral("document.body.style.background = ''"));
    }

    // Another document loaded while the view rested: no picture of the old one goes up.
    void loadedMeanwhileGetsNoOldPicture()
    {
        QVERIFY(!restScrolled().isNull());
        platform::Form* f = lab5();
        platform::BrowserView* v = browser(f);
        v->navigate(m_content.path() + QStringLiteral("/1/other.htm"));
        QVERIFY(testing::showsPage(v, QStringLiteral("other.htm")));
        f->setShown(true);
        QVERIFY(!v->rest()->isCovering());
        QVERIFY(testing::show(f));
        QVERIFY(testing::waitUntil(
            [&] { return groundShare(testing::onScreen(v->view())) < 0.01; }, 5000));
        v->navigate(m_content.path() + QStringLiteral("/1/lab5.htm"));
        QVERIFY(testing::showsPage(v, QStringLiteral("lab5.htm")));
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestPageRest>(argc, argv);
}

#include "tst_page_rest.moc"
