// What every browser view gives its reader: find in the page, zoom, history keys and
// buttons, the context menu and printing. Driven by real key and mouse events on the page's
// render surface, in the screens as the program builds them.
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"

#include "core/presentation/Placement.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "shell/Unit2.h"
#include "tests/support/BrowserDriving.h"
#include "tests/support/TestSupport.h"
#include "web/BrowserComforts.h"
#include "web/BrowserFind.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QtTest>

namespace {
using testing::browser;
using testing::entries;
using testing::entry;
using testing::onScreen;
using testing::share;
using testing::showOnView;
using testing::surface;
using testing::wheel;

const QStringList kMenu{"Назад", "Вперёд", "Обновить", "Выделить всё", "Копировать", "Крупнее",
    "Мельче", "Обычный размер", "Печать…"};
} // namespace

class TestComforts : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    std::unique_ptr<testing::ScreensFixture> m_screens;
    testing::TestApp* m_app = nullptr;

    platform::Form* m_form = nullptr; // Form17, on the fixture page
    platform::BrowserView* m_view = nullptr;

    QUrl page(const QString& name) const
    {
        return QUrl::fromLocalFile(m_content.path() + QStringLiteral("/1/") + name);
    }
    bool showsUrl(const QString& name) const { return testing::showsUrl(m_view, page(name), name); }
    // Follows the page's link as a reader does, with a click: the engine's history skips
    // the pages a script navigated away from without one.
    bool followLink(const QString& to) const
    {
        return testing::clickElement(m_view, QStringLiteral("next")) && showsUrl(to);
    }

    // Back on the fixture page, loaded afresh: a fresh history entry, no selection.
    [[nodiscard]] bool home()
    {
        QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
        m_view->view()->load(page(QStringLiteral("lab5.htm")));
        return testing::waitUntil([&] { return loaded.count() > 0; })
            && showsUrl(QStringLiteral("lab5.htm"));
    }

private slots:
    // A failed case leaves no zoom or open screen to the next.
    void init()
    {
        if (m_view)
            m_view->comforts()->resetZoom();
        if (m_form)
            m_form->setShown(false);
    }

    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(testing::writeContent(m_content.path()));
        const QString root = m_content.path();
        QVERIFY(testing::writePage(root, QStringLiteral("lab5.htm"),
            "<a id=\"next\" href=\"next.htm\">next</a>"
            "<p>apple one</p><p>apple two</p><p>apple three</p>"
            "<div style=\"height:3000px\"></div>"));
        QVERIFY(testing::writePage(
            root, QStringLiteral("next.htm"), "<a id=\"next\" href=\"third.htm\">third</a>"));
        QVERIFY(testing::writePage(root, QStringLiteral("third.htm")));
        // The splash would raise the main menu over the screen under test time and again:
        // the fixture stops it. The menu is shown once instead, as in the program: screens
        // open over it, and it takes the keys whenever one is hidden.
        m_screens = std::make_unique<testing::ScreensFixture>(
            root, [](testing::TestApp& t) { presentation::installPlacement(*t.app); });
        m_app = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
        QVERIFY(testing::show(Screens().Form2));
        m_form = Screens().find(QStringLiteral("Form17"));
        m_view = browser(m_form);
        QVERIFY(testing::showsPage(m_view, QStringLiteral("lab5.htm")));
    }

    // Every view: Ctrl+F lays the field over the page's corner, on top of the page, and moves
    // nothing; Esc closes it; zoom is the view's own and survives hiding the screen.
    void everyView_data()
    {
        QTest::addColumn<QString>("name");
        int views = 0;
        for (platform::Form* f : Screens().order)
            if (browser(f)) {
                QTest::newRow(qPrintable(f->name())) << f->name();
                ++views;
            }
        QCOMPARE(views, testing::kBrowserScreens);
    }
    void everyView()
    {
        QFETCH(QString, name);
        platform::Form* f = Screens().find(name);
        platform::BrowserView* v = browser(f);
        QVERIFY(testing::waitUntil([v] { return !v->view()->title().isEmpty(); }));
        QVERIFY(showOnView(f));
        QVERIFY(surface(v));
        surface(v)->setFocus();
        const QRect bounds = v->bounds();
        const QRect geometry = v->widget()->geometry();
        std::vector<QRect> others;
        for (const auto& c : f->controls())
            others.push_back(c->bounds());

        QTest::keyClick(surface(v), Qt::Key_F, Qt::ControlModifier);
        platform::BrowserFindBar* bar = v->comforts()->findBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->field()->hasFocus());
        const QRect r = bar->geometry();
        QCOMPARE(r.top(), 0);
        QVERIFY(r.left() > v->view()->width() / 2);
        QVERIFY(r.right() < v->view()->width());
        // On top of the page: the display shows the bar's face, not the white page.
        QVERIFY2(
            testing::waitUntil(
                [&] { return share(onScreen(bar), bar->palette().color(QPalette::Window)) > 0.2; },
                5000),
            "the find bar is hidden under the page");
        QCOMPARE(v->bounds(), bounds);
        QCOMPARE(v->widget()->geometry(), geometry);
        for (std::size_t i = 0; i < others.size(); ++i)
            QCOMPARE(f->controls()[i]->bounds(), others[i]);

        QTest::keyClick(bar->field(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(surface(v)->hasFocus());

        QTest::keyClick(surface(v), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(v->comforts()->zoomFactor(), 1.1);
        f->setShown(false);
        QVERIFY(showOnView(f));
        QCOMPARE(v->comforts()->zoomFactor(), 1.1);
        // The text size is the reader's, for every page of the textbook.
        platform::BrowserView* other
            = v == m_view ? browser(Screens().find(QStringLiteral("Form16"))) : m_view;
        QCOMPARE(other->comforts()->zoomFactor(), 1.1);
        QCOMPARE(other->view()->zoomFactor(), 1.1);
        surface(v)->setFocus();
        QTest::keyClick(surface(v), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(v->comforts()->zoomFactor(), 1.0);
        f->setShown(false);
    }

    void find()
    {
        QVERIFY(home());
        QVERIFY(showOnView(m_form));
        surface(m_view)->setFocus();
        QTest::keyClick(surface(m_view), Qt::Key_F, Qt::ControlModifier);
        platform::BrowserFindBar* bar = m_view->comforts()->findBar();
        QLineEdit* field = bar->field();
        QVERIFY(field->hasFocus());
        QPair<int, int> last{-1, -1};
        QObject listening; // ends the connection with this case
        connect(
            bar, &platform::BrowserFindBar::searched, &listening, [&last](int matches, int active) {
                last = {matches, active};
            });
        auto answered = [&](int matches, int active) {
            return testing::waitUntil([&] { return last == qMakePair(matches, active); }, 10000);
        };

        QTest::keyClicks(field, QStringLiteral("apple"));
        QVERIFY(answered(3, 1));
        QVERIFY(!bar->noHit());
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(answered(3, 2));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(answered(3, 3));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(answered(3, 1), "next does not wrap to the first hit");
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY2(answered(3, 3), "previous does not wrap to the last hit");
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(answered(3, 2));

        QTest::keyClicks(field, QStringLiteral("zzz"));
        QVERIFY(answered(0, 0));
        QVERIFY(bar->noHit());
        const QColor pink = field->palette().color(QPalette::Base);
        QCOMPARE(pink, QColor(255, 200, 200));
        // Seen as such, not only set.
        QVERIFY(testing::waitUntil([&] { return share(onScreen(field), pink) > 0.3; }, 5000));

        field->clear();
        QVERIFY(!bar->noHit());
        QTest::keyClicks(field, QStringLiteral("apple"));
        QVERIFY(answered(3, 1));
        QVERIFY(share(onScreen(field), pink) < 0.05);

        // Hiding the screen closes the field; it opens again on the same text.
        m_form->setShown(false);
        QVERIFY(bar->isHidden());
        QVERIFY(showOnView(m_form));
        QVERIFY(!bar->isVisible());
        surface(m_view)->setFocus();
        last = {-1, -1};
        QTest::keyClick(surface(m_view), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QCOMPARE(field->selectedText(), QStringLiteral("apple"));
        // The engine goes on from the hit it showed last.
        QVERIFY(testing::waitUntil([&] { return last.first == 3; }, 10000));
        QTest::keyClick(field, Qt::Key_Escape);
        m_form->setShown(false);
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("times");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("Ctrl+plus") << "plus" << 1 << 1.1;
        QTest::newRow("Ctrl+equal, twice") << "equal" << 2 << 1.25;
        QTest::newRow("Ctrl+minus") << "minus" << 1 << 0.9;
        QTest::newRow("Ctrl and the keypad's plus") << "keypad plus" << 1 << 1.1;
        QTest::newRow("Ctrl and the keypad's minus") << "keypad minus" << 1 << 0.9;
        QTest::newRow("Ctrl+minus down to 25%") << "minus" << 30 << 0.25;
        QTest::newRow("Ctrl+plus up to 500%") << "plus" << 30 << 5.0;
        QTest::newRow("Ctrl+wheel away") << "wheel up" << 3 << 1.5;
        QTest::newRow("Ctrl+wheel towards") << "wheel down" << 1 << 0.9;
        QTest::newRow("half notches add up") << "half notch" << 2 << 1.1;
        QTest::newRow("wheel alone scrolls") << "plain wheel" << 2 << 1.0;
    }
    void zoom()
    {
        QFETCH(QString, input);
        QFETCH(int, times);
        QFETCH(qreal, factor);
        QVERIFY(home());
        QVERIFY(showOnView(m_form));
        QWidget* s = surface(m_view);
        s->setFocus();
        const int width = testing::evaluate(m_view, QStringLiteral("window.innerWidth")).toInt();
        QVERIFY(width > 0);
        for (int i = 0; i < times; ++i) {
            if (input == QLatin1String("plus"))
                QTest::keyClick(s, Qt::Key_Plus, Qt::ControlModifier);
            else if (input == QLatin1String("equal"))
                QTest::keyClick(s, Qt::Key_Equal, Qt::ControlModifier);
            else if (input == QLatin1String("keypad plus"))
                QTest::keyClick(s, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
            else if (input == QLatin1String("keypad minus"))
                QTest::keyClick(s, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
            else if (input == QLatin1String("minus"))
                QTest::keyClick(s, Qt::Key_Minus, Qt::ControlModifier);
            else if (input == QLatin1String("wheel up"))
                wheel(s, 120, Qt::ControlModifier);
            else if (input == QLatin1String("wheel down"))
                wheel(s, -120, Qt::ControlModifier);
            else if (input == QLatin1String("half notch"))
                wheel(s, 60, Qt::ControlModifier);
            else
                wheel(s, -120, Qt::NoModifier);
        }
        QCOMPARE(m_view->comforts()->zoomFactor(), factor);
        // The wheel alone still reaches the page.
        if (input == QLatin1String("plain wheel"))
            QVERIFY(testing::waitUntil(
                [&] { return testing::evaluate(m_view, "window.scrollY").toInt() > 0; }));
        // The page is laid out at that zoom, and stays so across hiding the screen.
        const int zoomed = qRound(width / factor);
        QVERIFY(testing::waitUntil([&] {
            return qAbs(testing::evaluate(m_view, "window.innerWidth").toInt() - zoomed) <= 1;
        }));
        m_form->setShown(false);
        QVERIFY(showOnView(m_form));
        QCOMPARE(m_view->comforts()->zoomFactor(), factor);
        QVERIFY(qAbs(testing::evaluate(m_view, "window.innerWidth").toInt() - zoomed) <= 1);
        // And across following a link, on the page itself too.
        QVERIFY(followLink(QStringLiteral("next.htm")));
        QCOMPARE(m_view->comforts()->zoomFactor(), factor);
        QVERIFY(testing::waitUntil([&] {
            return qAbs(testing::evaluate(m_view, "window.innerWidth").toInt() - zoomed) <= 1;
        }));

        s = surface(m_view);
        s->setFocus();
        QTest::keyClick(s, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(m_view->comforts()->zoomFactor(), 1.0);
        m_form->setShown(false);
    }

    // One step per key or button press, both ways.
    void history()
    {
        QVERIFY(home());
        QVERIFY(showOnView(m_form));
        QVERIFY(followLink(QStringLiteral("next.htm")));
        QVERIFY(followLink(QStringLiteral("third.htm")));

        surface(m_view)->setFocus();
        QTest::keyClick(surface(m_view), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(showsUrl(QStringLiteral("next.htm")));
        QTest::keyClick(surface(m_view), Qt::Key_Right, Qt::AltModifier);
        QVERIFY(showsUrl(QStringLiteral("third.htm")));

        const QPoint middle = surface(m_view)->rect().center();
        QTest::mouseClick(surface(m_view), Qt::BackButton, {}, middle);
        QVERIFY(showsUrl(QStringLiteral("next.htm")));
        QTest::mouseClick(surface(m_view), Qt::BackButton, {}, middle);
        QVERIFY(showsUrl(QStringLiteral("lab5.htm")));
        QTest::mouseClick(surface(m_view), Qt::ForwardButton, {}, middle);
        QVERIFY(showsUrl(QStringLiteral("next.htm")));
        QCOMPARE(
            m_view->view()->history()->currentItemIndex(), m_view->view()->history()->count() - 2);
        m_form->setShown(false);
    }

    void contextMenu()
    {
        QVERIFY(home());
        QVERIFY(showOnView(m_form));
        std::unique_ptr<QMenu> menu(m_view->comforts()->createContextMenu(m_form));
        QCOMPARE(entries(menu.get()), kMenu);
        QVERIFY(!entry(menu.get(), QStringLiteral("Копировать"))->isEnabled());
        // The text size from the menu, for every page; back to the usual size.
        QVERIFY(!entry(menu.get(), QStringLiteral("Обычный размер"))->isEnabled());
        entry(menu.get(), QStringLiteral("Крупнее"))->trigger();
        QCOMPARE(m_view->comforts()->zoomFactor(), 1.1);
        QCOMPARE(browser(Screens().find(QStringLiteral("Form16")))->view()->zoomFactor(), 1.1);
        menu.reset(m_view->comforts()->createContextMenu(m_form));
        entry(menu.get(), QStringLiteral("Обычный размер"))->trigger();
        QCOMPARE(m_view->comforts()->zoomFactor(), 1.0);
        menu.reset(m_view->comforts()->createContextMenu(m_form));

        QVERIFY(followLink(QStringLiteral("next.htm")));
        menu.reset(m_view->comforts()->createContextMenu(m_form));
        QAction* back = entry(menu.get(), QStringLiteral("Назад"));
        QVERIFY(back->isEnabled());
        QVERIFY(!entry(menu.get(), QStringLiteral("Вперёд"))->isEnabled());
        back->trigger();
        QVERIFY(showsUrl(QStringLiteral("lab5.htm")));

        // A right click on the page brings the same menu up; "Выделить всё" there, then
        // "Копировать" takes the text.
        QTest::mouseClick(surface(m_view), Qt::RightButton, {}, QPoint(300, 300));
        QVERIFY(testing::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(entries(popup), kMenu);
        QVERIFY(entry(popup, QStringLiteral("Вперёд"))->isEnabled());
        entry(popup, QStringLiteral("Выделить всё"))->trigger();
        popup->close();
        QVERIFY(testing::waitUntil([&] { return m_view->view()->hasSelection(); }));
        menu.reset(m_view->comforts()->createContextMenu(m_form));
        QAction* copy = entry(menu.get(), QStringLiteral("Копировать"));
        QVERIFY(copy->isEnabled());
        QApplication::clipboard()->clear();
        copy->trigger();
        QVERIFY(testing::waitUntil([] {
            return QApplication::clipboard()->text().contains(QStringLiteral("apple two"));
        }));
        m_form->setShown(false);
    }

    void printToPdf()
    {
        QVERIFY(home());
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("page.pdf"));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        QSignalSpy done(m_view->comforts(), &platform::BrowserComforts::printFinished);
        QVERIFY(m_view->comforts()->print(std::move(printer)));
        QVERIFY(m_view->comforts()->isPrinting());
        // One print at a time.
        QVERIFY(!m_view->comforts()->print(std::make_unique<QPrinter>()));
        QVERIFY(testing::waitUntil([&] { return done.count() > 0; }, 60000));
        QCOMPARE(done.first().first().toBool(), true);
        QVERIFY(!m_view->comforts()->isPrinting());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.size() > 1000);
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Text, not pictures of the pages: a PDF of pictures has no fonts.
        QVERIFY(bytes.contains("/FontFile"));
        QVERIFY(m_app->report.texts.isEmpty());
    }

    // "Печать…" opens the platform's dialog; choosing a PDF file there prints into it.
    void printDialog()
    {
        QVERIFY(home());
        QVERIFY(showOnView(m_form));
        std::unique_ptr<QMenu> menu(m_view->comforts()->createContextMenu(m_form));
        entry(menu.get(), QStringLiteral("Печать…"))->trigger();
        QPrintDialog* dialog = nullptr;
        QVERIFY(testing::waitUntil([&] {
            dialog = m_form->findChild<QPrintDialog*>(QStringLiteral("printDialog"));
            return dialog && dialog->isVisible();
        }));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!fileName || !fileName->isEnabled()) {
            dialog->reject();
            QSKIP("this machine's print dialog offers no PDF file");
        }
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("dialog.pdf"));
        fileName->setText(file);
        QSignalSpy done(m_view->comforts(), &platform::BrowserComforts::printFinished);
        dialog->accept();
        QVERIFY(testing::waitUntil([&] { return done.count() > 0; }, 60000));
        QCOMPARE(done.first().first().toBool(), true);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().contains("/FontFile"));
        m_form->setShown(false);
    }

    // A page's own print button (window.print()) brings the print dialog up only at the
    // reader's word: not from a hidden page, not from a page on view by itself.
    void pagePrints_data()
    {
        QTest::addColumn<bool>("onView");
        QTest::addColumn<bool>("readerClicks");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("hidden page") << false << false << false;
        QTest::newRow("page on view, by itself") << true << false << false;
        QTest::newRow("the reader's click on its print button") << true << true << true;
    }

    void pagePrints()
    {
        QFETCH(bool, onView);
        QFETCH(bool, readerClicks);
        QFETCH(bool, dialog);
        QVERIFY(testing::writePage(m_content.path(), QStringLiteral("prints.htm"),
            "<button id=\"print\" style=\"width:200px;height:60px\" onclick=\"print()\">print"
            "</button><script>window.asked = 0; setTimeout(() => { print(); ++window.asked; }, 0);"
            "</script>"));
        if (onView)
            QVERIFY(showOnView(m_form));
        m_view->view()->load(page(QStringLiteral("prints.htm")));
        QVERIFY(showsUrl(QStringLiteral("prints.htm")));
        QVERIFY(testing::waitUntil(
            [&] { return testing::evaluate(m_view, QStringLiteral("window.asked")) == 1; }));
        if (readerClicks)
            QVERIFY(testing::clickElement(m_view, QStringLiteral("print")));
        const auto shown = [&] {
            const auto* d = m_form->findChild<QPrintDialog*>(QStringLiteral("printDialog"));
            return d && d->isVisible();
        };
        if (dialog) {
            QVERIFY(testing::waitUntil(shown));
            m_form->findChild<QPrintDialog*>(QStringLiteral("printDialog"))->reject();
        } else {
            QVERIFY(!testing::waitUntil(shown, 1500));
        }
        QVERIFY(home());
        m_form->setShown(false);
    }

    // When its renderer has to start again, the engine gives the view a new render surface,
    // over everything on the view. The new one zooms and steps back, under the find field.
    // (The renderer is shared, so every other view's page is gone after this.)
    void rendererRestart()
    {
        QVERIFY(home());
        QVERIFY(showOnView(m_form));
        QPointer<QWidget> before = surface(m_view);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_F, Qt::ControlModifier);
        platform::BrowserFindBar* bar = m_view->comforts()->findBar();
        QVERIFY(bar->isVisible());
        QSignalSpy gone(m_view->view(), &QWebEngineView::renderProcessTerminated);
        m_view->view()->load(QUrl(QStringLiteral("chrome://kill")));
        QVERIFY(testing::waitUntil([&] { return gone.count() > 0; }));
        QVERIFY(home());
        QWidget* now = surface(m_view);
        QVERIFY(now && now != before);
        QVERIFY(bar->isVisible());
        QVERIFY2(
            testing::waitUntil(
                [&] { return share(onScreen(bar), bar->palette().color(QPalette::Window)) > 0.2; },
                5000),
            "the find bar is hidden under the new surface");

        wheel(now, 120, Qt::ControlModifier);
        QCOMPARE(m_view->comforts()->zoomFactor(), 1.1);
        QVERIFY(followLink(QStringLiteral("next.htm")));
        QTest::mouseClick(surface(m_view), Qt::BackButton, {}, QPoint(200, 200));
        QVERIFY(showsUrl(QStringLiteral("lab5.htm")));
        m_form->setShown(false);
    }

    void cleanupTestCase()
    {
        // Screens go with their find field open.
        QVERIFY(showOnView(m_form));
        m_view->comforts()->findBar()->open();
        m_app = nullptr;
        m_screens.reset();
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestComforts>(argc, argv);
}

#include "tst_comforts.moc"
