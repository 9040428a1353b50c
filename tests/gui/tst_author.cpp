// The about-author screen: its text as laid out, the exit caption's two states and what
// moves it between them, and its size on wide displays at its fixed place.
#include "core/presentation/Builder.h"
#include "screens/Unit11.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace {
// The author screen on its own, created as at start-up on a display of the given width,
// behind a main window of its own (closing the main window would end the program).
struct Session {
    explicit Session(int displayWidth = 1024)
    {
        t.desktop.width = displayWidth;
        presentation::build(form, TForm11::description());
        t.app->run([this] { (form.*TForm11::description().onCreate)(); });
    }
    testing::TestApp t;
    platform::Form mainWindow{QStringLiteral("Form1")};
    TForm11 form;
};

platform::Control* control(platform::Form& f, const char* name)
{
    return f.find(QString::fromLatin1(name));
}

void moveTo(platform::Form& f, const QPoint& clientPos)
{
    testing::moveTo(f.clientWidget(), clientPos);
}

bool armed(platform::Form& f)
{
    return control(f, "Label14")->isVisible();
}

// The leftmost column a label inks in its first line, painted alone on white.
int firstInk(const platform::Label& label)
{
    const QRect box = label.bounds();
    QImage img(box.right() + 40, box.bottom() + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        label.paint(p);
    }
    const int lineHeight = QFontMetrics(label.font().toQFont()).height();
    for (int x = 0; x < img.width(); ++x)
        for (int y = box.top(); y < box.top() + lineHeight; ++y)
            if (img.pixelColor(x, y) != Qt::white)
                return x;
    return -1;
}
} // namespace

class TestAuthor : public QObject {
    Q_OBJECT

    // Where the pointer goes for each name of the state table.
    static QPoint spot(platform::Form& f, const QString& where)
    {
        if (where == "backdrop")
            return QPoint(100, 400);
        if (where == "plate")
            return control(f, "Image9")->bounds().topLeft() + QPoint(5, 5);
        if (where == "blue caption")
            return control(f, "Label14")->bounds().center();
        if (where == "yellow caption")
            return control(f, "Label15")->bounds().center();
        if (where == "text")
            return control(f, "Label1")->bounds().center();
        return control(f, "Image2")->bounds().center(); // portrait
    }

private slots:
    void laidOut()
    {
        Session s;
        QStringList names;
        for (const auto& c : s.form.controls())
            names << c->name();
        QCOMPARE(
            names, (QStringList{"Image1", "Label1", "Image9", "Label14", "Label15", "Image2"}));
        auto* text = s.form.findAs<platform::Label>(QStringLiteral("Label1"));
        QCOMPARE(text->caption(),
            QStringLiteral("     Об Авторе: Ведилана студент Тарвельского Государственного "
                           "Университета им. Ольдерова Факультет информационных технологий. "
                           "Специальность: Вычислительная техника и программное обеспечение "
                           "4 курс 2011 год"));
        // Wrapped within its width, over several lines.
        QVERIFY(text->bounds().width() <= 443);
        QVERIFY(text->bounds().height() >= 3 * QFontMetrics(text->font().toQFont()).height());
        QCOMPARE(control(s.form, "Image2")->bounds(), QRect(24, 23, 153, 210));
        QCOMPARE(control(s.form, "Image1")->bounds(), QRect(0, 0, 688, 446));
        QVERIFY(!armed(s.form));
        QVERIFY(control(s.form, "Label15")->isVisible());
    }

    // Word wrapping must not swallow the paragraph's indent.
    void leadingSpacesShow()
    {
        Session s;
        const auto* text = s.form.findAs<platform::Label>(QStringLiteral("Label1"));
        platform::Label plain(s.form, QStringLiteral("plain"));
        plain.setWordWrap(true);
        plain.setFont(text->font());
        plain.setBounds(QRect(209, 40, 443, 168));
        plain.setCaption(text->caption().trimmed());
        // Glyph positions are fractional; allow a space either way. A space's advance is
        // taken in a run of them: an emboldened face widens every character by its spacing.
        const int space
            = QFontMetrics(text->font().toQFont()).horizontalAdvance(QString(5, QLatin1Char(' ')))
            / 5;
        QVERIFY(space > 0);
        const int shift = firstInk(*text) - firstInk(plain);
        QVERIFY2(shift >= 4 * space && shift <= 6 * space, qPrintable(QString::number(shift)));
    }

    // What the text shows is the caption wrapped in the width it was laid out with: no
    // line is lost below the box.
    void wholeTextShows()
    {
        Session s;
        const auto* text = s.form.findAs<platform::Label>(QStringLiteral("Label1"));
        const QRect box = text->bounds();
        QImage shown(box.right() + 40, box.bottom() + 40, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QImage expected = shown;
        {
            QPainter p(&shown);
            text->paint(p);
        }
        {
            QPainter p(&expected);
            p.setClipRect(text->paintedRect());
            p.setFont(text->font().toQFont());
            p.setPen(Qt::blue);
            const QRect laidOut(box.left(), box.top(), 443, 1000);
            const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
            p.drawText(laidOut, flags, text->caption());
            // A bold caption in a face without bold is overstruck.
            if (const int extra = text->font().syntheticBold())
                p.drawText(laidOut.translated(extra, 0), flags, text->caption());
        }
        QCOMPARE(shown, expected);
    }

    void exitCaptionStates_data()
    {
        QTest::addColumn<QStringList>("path"); // where the pointer moves, in order
        QTest::addColumn<bool>("armed");
        QTest::newRow("idle at start") << QStringList{} << false;
        QTest::newRow("yellow caption arms") << QStringList{"yellow caption"} << true;
        QTest::newRow("backdrop disarms") << QStringList{"yellow caption", "backdrop"} << false;
        QTest::newRow("plate keeps it armed") << QStringList{"yellow caption", "plate"} << true;
        QTest::newRow("blue caption keeps it armed")
            << QStringList{"yellow caption", "blue caption"} << true;
        QTest::newRow("text keeps it armed") << QStringList{"yellow caption", "text"} << true;
        QTest::newRow("portrait keeps it armed")
            << QStringList{"yellow caption", "portrait"} << true;
        QTest::newRow("plate does not arm") << QStringList{"backdrop", "plate", "text"} << false;
        QTest::newRow("armed again")
            << QStringList{"yellow caption", "backdrop", "yellow caption"} << true;
    }
    void exitCaptionStates()
    {
        QFETCH(QStringList, path);
        QFETCH(bool, armed);
        Session s;
        QVERIFY(testing::show(&s.form));
        for (const QString& where : path)
            moveTo(s.form, spot(s.form, where));
        QCOMPARE(::armed(s.form), armed);
        QCOMPARE(control(s.form, "Label15")->isVisible(), !armed);
    }

    // The yellow caption's italic tail reaches past its box; hiding it must take that too.
    void armedCaptionLeavesNoYellowBehind()
    {
        Session s;
        QVERIFY(testing::show(&s.form));
        const QRect painted = control(s.form, "Label15")->paintedRect();
        auto yellowPixels = [&] {
            const QImage img = s.form.screen()
                                   ->grabWindow(s.form.clientWidget()->winId(), painted.x(),
                                       painted.y(), painted.width(), painted.height())
                                   .toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    n += c.red() > 200 && c.green() > 200 && c.blue() < 80;
                }
            return n;
        };
        QTRY_VERIFY(yellowPixels() > 0);
        moveTo(s.form, spot(s.form, "yellow caption"));
        QTRY_COMPARE(yellowPixels(), 0);
    }

    void exitNeedsTheBlueCaptionAndKeepsItsState()
    {
        Session s;
        QVERIFY(testing::show(&s.form));
        QWidget* client = s.form.clientWidget();
        const QPoint caption = spot(s.form, "yellow caption");
        // The yellow caption is not clickable.
        QTest::mouseClick(client, Qt::LeftButton, {}, caption);
        QVERIFY(s.form.isShown());

        moveTo(s.form, caption);
        QVERIFY(armed(s.form));
        s.form.setShown(false);
        QVERIFY(testing::show(&s.form));
        // Hiding did not disarm it.
        QVERIFY(armed(s.form));
        QTest::mouseClick(client, Qt::LeftButton, {}, caption);
        QVERIFY(!s.form.isShown());
        QVERIFY(!s.t.app->isTerminating());
        QVERIFY(s.t.report.texts.isEmpty());
    }

    void wideDisplayEnlargesItInPlace_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("portrait");
        QTest::addColumn<int>("textHeight");
        QTest::newRow("1024") << 1024 << QSize(688, 446) << QRect(24, 23, 153, 210) << 24;
        QTest::newRow("1920") << 1920 << QSize(1293, 838) << QRect(45, 43, 288, 395) << 45;
    }
    void wideDisplayEnlargesItInPlace()
    {
        QFETCH(int, width);
        QFETCH(QSize, client);
        QFETCH(QRect, portrait);
        QFETCH(int, textHeight);
        Session s(width);
        QCOMPARE(s.form.clientSize(), client);
        QCOMPARE(control(s.form, "Image2")->bounds(), portrait);
        QCOMPARE(control(s.form, "Label1")->font().charHeight(), textHeight);
        QVERIFY(testing::show(&s.form));
        QTRY_COMPARE(s.form.frameGeometry().topLeft(), QPoint(209, 139));
        QCOMPARE(s.form.clientWidget()->size(), client);
        QCOMPARE(control(s.form, "Image1")->bounds(), QRect(QPoint(0, 0), client));
    }
};

QTEST_MAIN(TestAuthor)
#include "tst_author.moc"
