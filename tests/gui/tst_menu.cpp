// The main menu: each caption, clicked where it is drawn, shows its own screen.
#include "tests/support/ContentFixture.h"

#include "core/startup/ScreenRegistry.h"
#include "screens/AllScreens.h"
#include "shell/Unit2.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// Clicks the captions of one live Form2 and checks which forms are shown afterwards, then measures
// some of the captions. Qt Test calls initTestCase once, runs each test function once per row of
// its matching _data function, and ends with cleanupTestCase. The rows share a single set of
// screens, so a row that opens a form has to hide it again before the next one starts.
class TestMenu : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    // Declared after m_content, so it is destroyed first and the directory outlives the screens
    // built on its path.
    std::unique_ptr<testing::ScreensFixture> m_screens;
    // Points into *m_screens and is valid only while that object lives.
    testing::TestApp* m_app = nullptr;

    static QStringList shownScreens()
    {
        // Names follow the registry's order, not the order of showing. The expected lists in
        // captions therefore need Form2 to stand before the form it opens.
        QStringList shown;
        for (platform::Form* f : Screens().order)
            if (f->isShown())
                shown << f->name();
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(testing::writeContent(m_content.path()));
        // The splash's timer runs as in the program.
        m_screens = std::make_unique<testing::ScreensFixture>(
            m_content.path(), nullptr, testing::ScreensFixture::Splash::Running);
        m_app = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
        // Form2 stays shown for the whole run: captions clicks on it and expects its name in every
        // list.
        QVERIFY(testing::show(Screens().Form2));
    }

    // Each row pairs a control's name on Form2 with the name of the form its click shows. Two rows
    // may share a form, as "middle №1" and "right №1" do with Form10.
    void captions_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("opens");
        // Left column.
        QTest::newRow("Тезисы лекций") << "Label3"
                                       << "Form16";
        QTest::newRow("Видеоуроки") << "Label30"
                                    << "Form29";
        QTest::newRow("Презентации") << "Label28"
                                     << "Form31";
        // clang-format off
        // Middle column: 3D графика и анимация.
        QTest::newRow("middle №1") << "Label12" << "Form10";
        QTest::newRow("middle №2") << "Label15" << "Form14";
        QTest::newRow("middle №3") << "Label16" << "Form30";
        QTest::newRow("middle № 4") << "Label17" << "Form15";
        QTest::newRow("middle № 5") << "Label10" << "Form17";
        QTest::newRow("middle № 6") << "Label13" << "Form18";
        QTest::newRow("middle № 7") << "Label14" << "Form19";
        QTest::newRow("middle № 8") << "Label18" << "Form20";
        QTest::newRow("middle № 9") << "Label19" << "Form21";
        QTest::newRow("middle № 10") << "Label20" << "Form22";
        QTest::newRow("middle № 11") << "Label21" << "Form23";
        QTest::newRow("middle № 12") << "Label22" << "Form24";
        QTest::newRow("middle № 13") << "Label23" << "Form25";
        QTest::newRow("middle № 14") << "Label26" << "Form26";
        QTest::newRow("middle № 15") << "Label27" << "Form27";
        // Right column: 3D моделирование.
        QTest::newRow("right №1") << "Label2" << "Form10";
        QTest::newRow("right №2") << "Label5" << "Form9";
        QTest::newRow("right №3") << "Label4" << "Form6";
        QTest::newRow("right №4") << "Label6" << "Form12";
        QTest::newRow("right №5") << "Label7" << "Form13";
        QTest::newRow("right №6") << "Label9" << "Form7";
        // Bottom row.
        QTest::newRow("Методические указания") << "Label29" << "Form28";
        // clang-format on
    }
    void captions()
    {
        QFETCH(QString, label);
        QFETCH(QString, opens);
        TForm2* menu = Screens().Form2;
        const platform::Control* caption = menu->find(label);
        QVERIFY(caption);
        // The point comes from the caption's current bounds, so the click follows the layout
        // instead of fixed coordinates.
        QTest::mouseClick(menu->clientWidget(), Qt::LeftButton, {}, caption->bounds().center());
        // Compared at once, without waiting, so the form must be shown by the time the click
        // returns. The exact list also fails if the menu hides or a further form appears.
        QCOMPARE(shownScreens(), (QStringList{QStringLiteral("Form2"), opens}));
        // Left shown, this form would turn up as an extra name in the next row's list.
        Screens().find(opens)->setShown(false);
        QVERIFY(m_app->report.texts.isEmpty());
    }

    // The stand-in for the chancery face has its own proportions: fitted to the designed
    // widths, each caption takes the room it was laid out in (and sits centred on its plate).
    void captionWidths_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("designed");
        QTest::newRow("Разделы учебника") << "Label1" << 177;
        QTest::newRow("Тезисы лекций") << "Label3" << 169;
        QTest::newRow("Видеоуроки") << "Label30" << 127;
        QTest::newRow("Презентации") << "Label28" << 145;
        QTest::newRow("№1") << "Label12" << 176;
        QTest::newRow("№3") << "Label16" << 176;
        QTest::newRow("№ 4") << "Label17" << 181;
        QTest::newRow("№ 9") << "Label19" << 181;
        QTest::newRow("№ 10") << "Label20" << 189;
        QTest::newRow("№ 15") << "Label27" << 189;
        QTest::newRow("Методические указания") << "Label29" << 407;
    }
    void captionWidths()
    {
        QFETCH(QString, label);
        QFETCH(int, designed);
        const platform::Control* caption = Screens().Form2->find(label);
        QVERIFY(caption);
        const int width = caption->bounds().width();
        // Allows 3% either way, multiplied out to avoid integer division. For 177 the limit is
        // 531: 5 px off gives 500 and passes, 6 px gives 600 and fails.
        QVERIFY2(qAbs(width - designed) * 100 <= designed * 3,
            qPrintable(QStringLiteral("%1 px wide, designed %2").arg(width).arg(designed)));
    }

    void cleanupTestCase()
    {
        // Cleared first because the next line destroys the object it points into.
        m_app = nullptr;
        m_screens.reset();
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestMenu>(argc, argv);
}

#include "tst_menu.moc"
