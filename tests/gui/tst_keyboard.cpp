// Every screen by keyboard and screen reader: the order Tab takes through a screen's
// clickable controls, Enter and Space doing what a click does, Escape doing what the way
// back does, the frame on the focused caption's plate, and what the accessibility tree
// says of the painted controls.
#include "tests/support/ContentFixture.h"

#include "core/forms/FocusRing.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "player/MediaPlayer.h"
#include "screens/AllScreens.h"
#include "shell/Unit2.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"
#include "web/BrowserComforts.h"
#include "web/BrowserFind.h"
#include "web/BrowserView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList names(const std::vector<platform::Control*>& controls)
{
    QStringList n;
    for (const platform::Control* c : controls)
        n << c->name();
    return n;
}

// Gives an empty name when no control is focused, so a Tab that lands nowhere shows up as a gap in
// a compared list.
QString focusedName(platform::Form& f)
{
    const platform::Control* c = f.focusRing().current();
    return c ? c->name() : QString();
}

// Empty parts are dropped, so the string literals joined in the tables may meet at a blank without
// adding a nameless control.
QStringList seq(const char* names)
{
    return QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts);
}

// A name and role as the tree gives them, "name|role".
QString entry(QAccessibleInterface* i)
{
    // Only the two roles the tables expect have a word of their own. A control with any other role
    // becomes "other" and fails the comparison.
    const char* role = i->role() == QAccessible::Button ? "button"
        : i->role() == QAccessible::StaticText          ? "text"
                                                        : "other";
    return i->text(QAccessible::Name) + QLatin1Char('|') + QLatin1String(role);
}
} // namespace

// One set of screens serves every test, so what a test leaves behind is met by the next. The
// helper show() therefore brings a screen to a known start, up, active, keyboard on the canvas and
// no control focused, and cleanup() hides the screens and empties the reports. Tab counts in the
// tables are counted from that start.
class TestKeyboard : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    std::unique_ptr<testing::ScreensFixture> m_screens;
    // Points into the fixture held by m_screens and is valid only as long as that is.
    testing::TestApp* m_app = nullptr;

    // Returns null when the window is not taken away, activated or given the keyboard in time.
    // Callers check the result before using it, so such a failure ends the test at that point.
    platform::Form* show(const QString& name)
    {
        platform::Form* f = Screens().find(name);
        // Shown again before the window system has taken it away, it would not be exposed.
        if (!f->isShown() && f->windowHandle()
            && !QTest::qWaitFor([f] { return !f->windowHandle()->isExposed(); }))
            return nullptr;
        f->setShown(true);
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            return nullptr;
        // The ring may still hold the control an earlier test stopped on. Without this the first
        // Tab would go to the one after it, and every count of Tabs would be off.
        f->focusRing().setCurrent(nullptr);
        // The canvas has to be asked for, since a document viewer opens with the keyboard in its
        // page. The reason matters as well: focus that arrives as a Tab backwards picks a control,
        // as viewerOpensInItsPage shows, and the ring would not start empty.
        f->clientWidget()->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitFor([f] { return f->clientWidget()->hasFocus(); }))
            return nullptr;
        return f;
    }
    // The key goes to the canvas whether or not it has the keyboard. Tests that need the key to
    // reach whatever is focused send it to the window or to the focus widget instead.
    static void key(platform::Form* f, Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(f->clientWidget(), k, m);
    }
    // Form2 stays up because initTestCase shows it once for the whole run; Form1 is left as it is.
    // The list holds base pointers, hence the casts before comparing.
    void hideAll()
    {
        for (platform::Form* f : Screens().order)
            if (f != static_cast<platform::Form*>(Screens().Form2)
                && f != static_cast<platform::Form*>(Screens().Form1))
                f->setShown(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        // The content is written before the screens exist, since their views ask for pages on
        // creation. The page for lab12.htm comes after it, so that the tall one is what the viewer
        // loads.
        QVERIFY(testing::writeContent(m_content.path()));
        // A title, then a link well below the first screenful.
        QVERIFY(testing::writePage(m_content.path(), QStringLiteral("lab12.htm"),
            "<h1>lab12</h1><div style=\"height:3000px\"></div><a href=\"#end\">end</a>"
            "<div style=\"height:3000px\"></div>"));
        // The splash's timer runs as in the program.
        m_screens = std::make_unique<testing::ScreensFixture>(
            m_content.path(), nullptr, testing::ScreensFixture::Splash::Running);
        m_app = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
        QVERIFY(testing::show(Screens().Form2));
    }

    // Runs after every test and every row of a table, failed ones included. The reports must be
    // emptied here because several tests check that their own actions reported nothing.
    void cleanup()
    {
        hideAll();
        m_app->report.texts.clear();
    }

    // Captions first, then the picture buttons, each in the order they were laid out; the
    // about-author screen's exit caption is reached though only its yellow twin shows.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        // These are 25 stops, with Label29 the last; enterDoesWhatAClickDoes counts on that
        // number.
        QTest::newRow("main menu")
            << "Form2"
            << seq("Label3 Label30 Label28 Label12 Label15 Label16 Label17 Label10 Label13 "
                   "Label14 Label18 Label19 Label20 Label21 Label22 Label23 Label26 Label27 "
                   "Label2 Label5 Label4 Label6 Label7 Label9 Label29");
        QTest::newRow("lecture theses")
            << "Form16"
            << seq("Label1 Label2 Label3 Label4 Label5 Label6 Label7 Label8 Label9 Label10 "
                   "Label11 Image13");
        QTest::newRow("video lessons")
            << "Form29"
            << seq("Label1 Label2 Label3 Label4 Label5 Label6 Label7 Label8 Label9 Label10 "
                   "image2 image3");
        QTest::newRow("presentations")
            << "Form31" << seq("Label6 Label1 Label2 Label3 Label28 Label4");
        QTest::newRow("about the author") << "Form11" << seq("Label14");
        QTest::newRow("a document viewer") << "Form17" << seq("image3");
    }
    void tabOrder()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        platform::Form* f = show(form);
        QVERIFY(f);
        // The ring's own list is checked before the keys are, so a failure tells a wrong order
        // from a key that does not follow it.
        QCOMPARE(names(f->focusRing().stops()), order);
        QStringList forward;
        for (int i = 0; i < order.size(); ++i) {
            key(f, Qt::Key_Tab);
            forward << focusedName(*f);
        }
        QCOMPARE(forward, order);
        QStringList backward;
        // The walk forward ended on the last control, so one step fewer leads back to the first.
        // For the presentations five steps give Label28, Label3, Label2, Label1, Label6; each is
        // put in front, which yields the order again without its last, Label4. With a single stop
        // the loop does not run and both lists are empty.
        for (int i = 1; i < order.size(); ++i) {
            key(f, Qt::Key_Tab, Qt::ShiftModifier);
            backward.prepend(focusedName(*f));
        }
        QCOMPARE(backward, order.mid(0, order.size() - 1));
        // Nothing here is a click: no screen opened, none closed.
        QVERIFY(f->isShown());
        QVERIFY(m_app->report.texts.isEmpty());
    }

    // Past the last control Tab goes round to the first again, or on to the page where the
    // screen has one.
    void tabWrapsOrEntersThePage()
    {
        platform::Form* menu = show(QStringLiteral("Form2"));
        QVERIFY(menu);
        const int n = int(menu->focusRing().stops().size());
        // One Tab more than there are stops: with 25, the 25th reaches Label29 and the 26th has to
        // come round to Label3.
        for (int i = 0; i < n + 1; ++i)
            key(menu, Qt::Key_Tab);
        QCOMPARE(focusedName(*menu), QStringLiteral("Label3"));
        QVERIFY(menu->clientWidget()->hasFocus());

        platform::Form* theses = show(QStringLiteral("Form16"));
        QVERIFY(theses);
        // The theses have 12 stops, eleven topics and Image13, so the 13th Tab is the one that
        // leaves the canvas.
        for (int i = 0; i < 13; ++i)
            key(theses, Qt::Key_Tab);
        QVERIFY(!theses->clientWidget()->hasFocus());
        QVERIFY(theses->focusRing().current() == nullptr);
        auto* view = theses->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"));
        QWidget* focus = QApplication::focusWidget();
        // The web view may hold the keyboard in a widget inside it, so both the view and anything
        // below it count as the page.
        QVERIFY(focus && (focus == view->widget() || view->widget()->isAncestorOf(focus)));
    }

    // A document viewer has nothing to Tab to but its back button: it opens with the
    // keyboard in its page, for reading, at the page's top with nothing of the page focused;
    // Tab from the back button goes on to the page's first link; shown again, the page is
    // where the reader left it.
    void viewerOpensInItsPage()
    {
        // The helper show() is not used here: it moves the keyboard to the canvas, and where the
        // keyboard goes by itself is what this test is about.
        platform::Form* f = Screens().find(QStringLiteral("Form24"));
        auto* view = f->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"));
        // Waiting for the page first makes sure the focus and scroll position read later are those
        // of lab12.htm and not of a page still loading.
        QVERIFY(testing::showsPage(view, QStringLiteral("lab12.htm")));
        f->setShown(true);
        QVERIFY(QTest::qWaitForWindowActive(f));
        const auto inPage = [view] {
            return QApplication::focusWidget()
                && (QApplication::focusWidget() == view->widget()
                    || view->widget()->isAncestorOf(QApplication::focusWidget()));
        };
        QTRY_VERIFY(inPage());
        // One string holds both facts, the focused element's tag and the scroll position. "BODY 0"
        // means that no element is focused and the page is at its top.
        const QString state
            = QStringLiteral("(document.activeElement ? document.activeElement.tagName : '') + ' ' "
                             "+ window.scrollY");
        QVERIFY(testing::waitUntil([&] { return testing::evaluate(view, state).isValid(); }));
        QCOMPARE(testing::evaluate(view, state).toString(), QStringLiteral("BODY 0"));

        // Comes in from behind, as Shift+Tab out of the page would, so the ring takes its last
        // stop, which here is the only one.
        f->clientWidget()->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(focusedName(*f), QStringLiteral("image3"));
        key(f, Qt::Key_Tab);
        QTRY_VERIFY(inPage());
        // Only the tag is compared. The link lies below 3000 pixels of empty space, so focusing it
        // scrolls the page by an amount that depends on the view's height.
        QVERIFY(testing::waitUntil(
            [&] { return testing::evaluate(view, state).toString().startsWith("A "); }));

        // 1234 is neither the top nor the link's place, so finding it again can only mean the
        // position was kept. The two tall blocks make the page over 6000 pixels high, enough to
        // scroll that far. The blur puts the focus back on the body.
        testing::evaluate(view, QStringLiteral("document.activeElement.blur(); scrollTo(0, 1234)"));
        QVERIFY(testing::waitUntil([&] {
            return testing::evaluate(view, state).toString() == QStringLiteral("BODY 1234");
        }));
        f->setShown(false);
        // The window has to be really gone before it is shown again, as in show(); otherwise the
        // second opening would not be one.
        QVERIFY(testing::waitUntil([f] { return !f->windowHandle()->isExposed(); }));
        f->setShown(true);
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTRY_VERIFY(inPage());
        // A reset to the top or a focused link could arrive a little late. Checked at once, the
        // old state might still be read and the test would pass too early.
        QTest::qWait(200);
        QCOMPARE(testing::evaluate(view, state).toString(), QStringLiteral("BODY 1234"));
    }

    // The menu bar by keyboard: Alt or F10 highlights its first item, the arrows move along
    // it, Escape gives the keyboard back to the screen, Enter chooses.
    void menuBarByKeyboard_data()
    {
        QTest::addColumn<int>("enter");
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
    }
    void menuBarByKeyboard()
    {
        QFETCH(int, enter);
        platform::Form* menu = show(QStringLiteral("Form2"));
        QVERIFY(menu);
        QMenuBar* bar = menu->menuBar();
        const auto active
            = [bar] { return bar->activeAction() ? bar->activeAction()->objectName() : QString(); };
        const QRect item = bar->actionGeometry(bar->actions().first());
        // Taken before the key is sent, as the plain look to compare with. The highlighted picture
        // is grabbed from the same rectangle, so a difference comes from the item alone.
        const QImage plain = bar->grab(item).toImage();
        // Sent to whatever has the keyboard, as a real key press would be, and not to the bar,
        // which must take the focus by itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(enter));
        QTRY_COMPARE(active(), QStringLiteral("N2"));
        QVERIFY(bar->hasFocus());
        // The item is drawn highlighted.
        QVERIFY(bar->grab(item).toImage() != plain);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(active(), QStringLiteral("N3"));
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(active(), QStringLiteral("N2"));
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->hasFocus());
        QVERIFY(menu->isShown());

        // The bar is entered a second time, which also shows that Escape left it in a state it can
        // be opened from again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(enter));
        QTRY_COMPARE(active(), QStringLiteral("N2"));
        QTest::keyClick(bar, Qt::Key_Return);
        platform::Form* author = Screens().find(QStringLiteral("Form11"));
        QTRY_VERIFY(author->isShown());
        QVERIFY(menu->isShown());
    }

    // An empty "opened" means that no other screen is expected, and "stays" says whether the
    // starting screen is still up after the key. The number of Tabs is the place of the control in
    // the order that tabOrder checks, counted from one.
    void enterDoesWhatAClickDoes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("stays");
        QTest::newRow("Return on Видеоуроки")
            << "Form2" << 2 << int(Qt::Key_Return) << "Form29" << true;
        QTest::newRow("Space on Тезисы лекций")
            << "Form2" << 1 << int(Qt::Key_Space) << "Form16" << true;
        // All 25 stops of the menu are walked, so this key falls on Label29, the last one, just
        // before the ring would go round.
        QTest::newRow("keypad Enter on the methodological instructions")
            << "Form2" << 25 << int(Qt::Key_Enter) << "Form28" << true;
        // Label4 is the sixth and last stop of the presentations, after the five shows.
        QTest::newRow("Return on Закрыть") << "Form31" << 6 << int(Qt::Key_Return) << "" << false;
        QTest::newRow("Space on the yellow Выход")
            << "Form11" << 1 << int(Qt::Key_Space) << "" << false;
        QTest::newRow("Return on a viewer's back button")
            << "Form17" << 1 << int(Qt::Key_Return) << "" << false;
    }
    void enterDoesWhatAClickDoes()
    {
        QFETCH(QString, form);
        QFETCH(int, tabs);
        // This local hides the helper of the same name, which is why the calls below are written
        // with the class in front.
        QFETCH(int, key);
        QFETCH(QString, opened);
        QFETCH(bool, stays);
        platform::Form* f = show(form);
        QVERIFY(f);
        for (int i = 0; i < tabs; ++i)
            TestKeyboard::key(f, Qt::Key_Tab);
        TestKeyboard::key(f, Qt::Key(key));
        QCOMPARE(f->isShown(), stays);
        if (!opened.isEmpty())
            QVERIFY(Screens().find(opened)->isShown());
        QVERIFY(m_app->report.texts.isEmpty());
    }

    void topicByKeyboard()
    {
        platform::Form* f = show(QStringLiteral("Form16"));
        QVERIFY(f);
        // Five Tabs from an empty ring stop on Label5, whose topic is t5.htm.
        for (int i = 0; i < 5; ++i)
            key(f, Qt::Key_Tab);
        key(f, Qt::Key_Return);
        auto* view = f->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"));
        // Only the request is checked, which is made at once; the test does not wait for the page
        // to load.
        QVERIFY(view->requestedUrl().toLocalFile().endsWith(QStringLiteral("/1/t5.htm")));
    }

    // Escape does what each section's way back does, with nothing focused; the main menu
    // is no section.
    void escape_data()
    {
        // "error" is the one text the screen is expected to report on its way out, or empty for
        // none.
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("error");
        QTest::newRow("lecture theses") << "Form16" << false << "";
        QTest::newRow("video lessons: hides, then the stop finds no clip")
            << "Form29" << false << "No MCI device open.";
        QTest::newRow("presentations") << "Form31" << false << "";
        QTest::newRow("about the author, caption still yellow") << "Form11" << false << "";
        QTest::newRow("a document viewer") << "Form21" << false << "";
        QTest::newRow("main menu") << "Form2" << true << "";
    }
    void escape()
    {
        QFETCH(QString, form);
        QFETCH(bool, stays);
        QFETCH(QString, error);
        platform::Form* f = show(form);
        QVERIFY(f);
        key(f, Qt::Key_Escape);
        QCOMPARE(f->isShown(), stays);
        // The whole list is compared, so a second report would fail the row as surely as a missing
        // one.
        QCOMPARE(m_app->report.texts, error.isEmpty() ? QStringList() : QStringList{error});
        // The caption has to be left as it was: Label15 still counts as visible after Escape has
        // hidden the screen.
        if (form == QLatin1String("Form11"))
            QVERIFY(f->find(QStringLiteral("Label15"))->isVisible());
    }

    // In the find bar Escape closes the bar only; back in the page, it is the way back.
    void escapeInTheFindBar()
    {
        platform::Form* f = show(QStringLiteral("Form18"));
        QVERIFY(f);
        auto* view = f->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"));
        platform::BrowserFindBar* bar = view->comforts()->findBar();
        bar->open();
        QTRY_VERIFY(bar->field()->hasFocus());
        // Sent to the window, so that Qt hands the key to the widget holding the focus: first the
        // find bar's field, later the page. Sent to the canvas it would pass the bar by.
        QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(f->isShown());
        // The second Escape must wait until the keyboard is back in the page, or it would test
        // some other place than the one meant.
        QTRY_VERIFY(QApplication::focusWidget()
            && view->widget()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!f->isShown());
    }

    // The frame lies on the focused caption's plate, comes with the keyboard and goes with
    // the mouse.
    void frameOnThePlate()
    {
        platform::Form* f = show(QStringLiteral("Form2"));
        QVERIFY(f);
        // image28 is the plate that Label30 lies on. The ring has to answer with the plate's
        // rectangle, not with the caption's own.
        const QRect plate = f->find(QStringLiteral("image28"))->bounds();
        QCOMPARE(f->focusRing().frameRect(*f->find(QStringLiteral("Label30"))), plate);
        // Looks at one point, half way along the plate and 3 pixels below its top edge, where the
        // frame's upper line runs. The limits leave room for a yellow that is slightly blended:
        // red and green above 200, blue below 80.
        auto yellowAt = [&](const QImage& img) {
            const QColor c = img.pixelColor(plate.center().x(), plate.top() + 3);
            return c.red() > 200 && c.green() > 200 && c.blue() < 80;
        };
        QImage shot = testing::grab(f->clientWidget());
        // The point must not be yellow to begin with, or the check after the Tabs would prove
        // nothing.
        QVERIFY(!yellowAt(shot));
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        QCOMPARE(focusedName(*f), QStringLiteral("Label30"));
        QTRY_VERIFY(yellowAt(testing::grab(f->clientWidget())));
        // The neighbouring plate has none.
        const QRect other = f->find(QStringLiteral("Image14"))->bounds();
        shot = testing::grab(f->clientWidget());
        const QColor c = shot.pixelColor(other.center().x(), other.top() + 3);
        QVERIFY(!(c.red() > 200 && c.green() > 200 && c.blue() < 80));
        // A press anywhere on the canvas takes the frame away and opens nothing.
        QTest::mouseClick(f->clientWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(f->focusRing().current() == nullptr);
        QTRY_VERIFY(!yellowAt(testing::grab(f->clientWidget())));
        // Form29 is what Label30 opens, so the click did not set off the control that had the
        // focus.
        QVERIFY(!Screens().Form29->isShown());
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("children");
        // The shadowed title once; the heads of the columns.
        QStringList menu{QStringLiteral("Разделы учебника|text"),
            QStringLiteral("Тезисы лекций и Видеоуроки|text"),
            QStringLiteral("Лабораторный практикум 3D графика и анимация|text"),
            QStringLiteral("Лабораторный практикум 3D моделирование|text"),
            QStringLiteral("Тезисы лекций|button"), QStringLiteral("Видеоуроки|button"),
            QStringLiteral("Презентации|button"),
            QStringLiteral("Лабораторная работа №1, 3D графика и анимация|button")};
        QTest::newRow("main menu") << "Form2" << menu;
        QStringList video;
        video << QStringLiteral("Видео 1|button");
        for (int i = 2; i <= 10; ++i)
            video << QStringLiteral("Видео %1|button").arg(i);
        // The tree lists the pictures among the captions. The list starts as clips 1 to 10;
        // putting the pause picture at 0 moves clip 1 to 1, and putting the back button at 2 sets
        // it between clip 1 and clip 2, which makes 12 entries.
        video.insert(0, QStringLiteral("Пауза и продолжение|button"));
        video.insert(2, QStringLiteral("Переход назад|button"));
        QTest::newRow("video lessons") << "Form29" << video;
        QTest::newRow("presentations")
            << "Form31"
            << QStringList{"Презентация 1|button", "Презентация 2|button", "Презентация 3|button",
                   "Презентация 4|button", "Презентация 5|button", "Закрыть|button"};
        QTest::newRow("about the author: one Выход, the clickable one")
            << "Form11"
            << QStringList{"Об Авторе: Ведилана студент Тарвельского Государственного "
                           "Университета им. Ольдерова Факультет информационных технологий. "
                           "Специальность: Вычислительная техника и программное обеспечение 4 "
                           "курс 2011 год|text",
                   "Выход|button"};
        QTest::newRow("a document viewer") << "Form17" << QStringList{"Переход назад|button"};
    }
    void accessibleNames()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, children);
        platform::Form* f = show(form);
        QVERIFY(f);
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(f->clientWidget());
        QVERIFY(canvas);
        QStringList got;
        for (int i = 0; i < canvas->childCount(); ++i) {
            QAccessibleInterface* c = canvas->child(i);
            QVERIFY(c);
            if (c->object())
                continue; // the screen's own widgets
            // The index counts the skipped widgets too, so it is compared with i and not with the
            // size of the collected list. Child, index and parent must agree, because screen
            // readers walk the tree in both directions.
            QCOMPARE(canvas->indexOfChild(c), i);
            QCOMPARE(c->parent(), canvas);
            got << entry(c);
        }
        // Only the beginning is compared: the main menu's row names its first eight entries and
        // leaves the rest open.
        QCOMPARE(got.mid(0, children.size()), children);
    }

    // The pause picture says what its hint says; the bar's buttons say whether they work.
    void videoControlsDescribed()
    {
        platform::Form* f = show(QStringLiteral("Form29"));
        QVERIFY(f);
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(f->clientWidget());
        // The pause picture is the first child, as accessibleNames expects for this screen.
        QAccessibleInterface* pause = canvas->child(0);
        QCOMPARE(pause->text(QAccessible::Description),
            QStringLiteral("Один щелчек \"Пауза\" Двойной щелчек \"Воспроизведение\""));
        // Only sizes are compared: the tree gives rectangles in screen coordinates, the control
        // gives its bounds within the form.
        QCOMPARE(pause->rect().size(), f->find(QStringLiteral("image2"))->bounds().size());
        auto* mp1 = f->findAs<platform::MediaPlayer>(QStringLiteral("mp1"));
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(mp1->widget());
        QCOMPARE(bar->childCount(), 2);
        QCOMPARE(entry(bar->child(0)), QStringLiteral("Воспроизведение|button"));
        QCOMPARE(entry(bar->child(1)), QStringLiteral("Пауза|button"));
        // No clip: both greyed, and a press on them does nothing.
        QVERIFY(bar->child(0)->state().disabled);
        QVERIFY(bar->child(1)->state().disabled);
        // A greyed button offers no action at all, so a screen reader has nothing to press.
        QVERIFY(bar->child(0)->actionInterface()->actionNames().isEmpty());
    }

    // A screen reader's press is a click: the presentations' "Закрыть" hides the screen.
    void pressAction()
    {
        platform::Form* f = show(QStringLiteral("Form31"));
        QVERIFY(f);
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(f->clientWidget());
        QAccessibleInterface* close = nullptr;
        // Looks the button up by name, so the test does not depend on its place among the
        // children. If no child has the name, the pointer stays null and the next check fails.
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->text(QAccessible::Name) == QStringLiteral("Закрыть"))
                close = canvas->child(i);
        QVERIFY(close && close->actionInterface());
        close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!f->isShown());
    }

    // The focused control is the canvas's focused child.
    void focusInTheTree()
    {
        platform::Form* f = show(QStringLiteral("Form31"));
        QVERIFY(f);
        // The first Tab stops on Label6, the second on Label1, which is the caption of the second
        // presentation.
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(f->clientWidget());
        QAccessibleInterface* focused = canvas->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Презентация 2"));
        QVERIFY(focused->state().focused);
    }

    // The borrowed pointer is cleared before its owner goes. Dropping the screens here also takes
    // them down while the content folder still exists, as m_content removes it only when the test
    // object is destroyed.
    void cleanupTestCase()
    {
        m_app = nullptr;
        m_screens.reset();
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestKeyboard>(argc, argv);
}

#include "tst_keyboard.moc"
