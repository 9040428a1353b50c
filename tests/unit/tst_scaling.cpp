// The arithmetic that fits screens to the display: exact, or every screen is off by a pixel.
#include "Scaling.h"

#include <QtTest>
#include <climits>

using namespace presentation;

Q_DECLARE_METATYPE(Bounds)
Q_DECLARE_METATYPE(Size)
Q_DECLARE_METATYPE(Point)

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void mulDiv_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("half away from zero, negative") << -5 << 1 << 2 << -3;
        QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
        QTest::newRow("below half") << 7 << 1 << 3 << 2;
        QTest::newRow("above half") << 8 << 1 << 3 << 3;
        QTest::newRow("exact") << 425 << 188 << 100 << 799;
        QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
        QTest::newRow("result too large") << INT_MAX << 2 << 1 << -1;
        QTest::newRow("divide by zero") << 1 << 1 << 0 << -1;
        QTest::newRow("most negative fits") << INT_MIN << 1 << 1 << INT_MIN;
    }
    void mulDiv()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(a, b, c), expected);
    }

    void wideScreenScale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected"); // 0: not scaled
        const int rows[][2] = {{800, 0},    {1024, 0},   {1025, 100}, {1029, 100}, {1030, 101},
                               {1152, 112}, {1280, 125}, {1366, 133}, {1408, 138}, {1440, 141},
                               {1600, 156}, {1664, 162}, {1680, 164}, {1920, 188}, {2048, 200},
                               {2560, 250}, {3440, 336}, {3840, 375}};
        for (const auto& r : rows)
            QTest::newRow(QByteArray::number(r[0]).constData()) << r[0] << r[1];
    }
    void wideScreenScale()
    {
        QFETCH(int, width);
        QFETCH(int, expected);
        const auto m = WideScreenScale(width);
        QCOMPARE(m.has_value(), expected != 0);
        if (m)
            QCOMPARE(*m, expected);
    }

    void boxes_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<Bounds>("box");
        QTest::addColumn<Bounds>("expected");
        QTest::newRow("browser view at 188") << 188 << Bounds{0, 41, 1020, 670}
                                             << Bounds{0, 77, 1918, 1260};
        QTest::newRow("header strip at 188") << 188 << Bounds{0, 0, 1025, 41}
                                             << Bounds{0, 0, 1927, 77};
        QTest::newRow("back button moves at 188") << 188 << Bounds{425, 5, 196, 30}
                                                  << Bounds{799, 9, 368, 57};
        QTest::newRow("negative top at 188") << 188 << Bounds{0, -109, 1020, 711}
                                             << Bounds{0, -205, 1918, 1337};
        QTest::newRow("plates touch at 133") << 133 << Bounds{398, 168, 252, 30}
                                             << Bounds{529, 223, 336, 40};
        QTest::newRow("identity") << 100 << Bounds{3, 4, 5, 6} << Bounds{3, 4, 5, 6};
    }
    void boxes()
    {
        QFETCH(int, m);
        QFETCH(Bounds, box);
        QFETCH(Bounds, expected);
        QCOMPARE(scaleBox(box, m, 100), expected);
    }

    void edgesStayShared()
    {
        // Two boxes that touch still touch after scaling, whatever the factor.
        for (int m = 101; m <= 400; ++m) {
            const Bounds a = scaleBox({10, 20, 33, 17}, m, 100);
            const Bounds b = scaleBox({43, 37, 21, 9}, m, 100);
            QCOMPARE(a.right(), b.left);
            QCOMPARE(a.bottom(), b.top);
        }
    }

    void charHeights_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("expected");
        const int at188[][2] = {{11, 20}, {16, 31}, {19, 35}, {21, 40}, {24, 45},
                                {27, 51}, {35, 65}, {64, 120}, {96, 180}};
        for (const auto& r : at188)
            QTest::addRow("%d at 188", r[0]) << 188 << r[0] << r[1];
        const int at133[][2] = {{16, 21}, {21, 28}, {24, 32}, {27, 36}};
        for (const auto& r : at133)
            QTest::addRow("%d at 133", r[0]) << 133 << r[0] << r[1];
    }
    void charHeights()
    {
        QFETCH(int, m);
        QFETCH(int, height);
        QFETCH(int, expected);
        QCOMPARE(scaleCharHeight(height, m, 100, 96), expected);
        // Descriptions store heights negated; the rule is symmetric.
        QCOMPARE(scaleCharHeight(-height, m, 100, 96), -expected);
    }

    void charHeightsAtOtherResolutions()
    {
        // Through whole points at the display's own resolution.
        QCOMPARE(scaleCharHeight(14, 188, 100, 120), 25);
        QCOMPARE(scaleCharHeight(17, 150, 100, 144), 28);
    }

    void authorClientArea_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<Size>("expected");
        QTest::newRow("188") << 188 << Size{1293, 838};
        QTest::newRow("250") << 250 << Size{1720, 1115};
        QTest::newRow("336") << 336 << Size{2312, 1499};
        QTest::newRow("375") << 375 << Size{2580, 1673};
    }
    void authorClientArea()
    {
        QFETCH(int, m);
        QFETCH(Size, expected);
        QCOMPARE(scaleSize({688, 446}, m, 100), expected);
    }

    void moveOntoAnotherDisplay_data()
    {
        QTest::addColumn<Point>("from");
        QTest::addColumn<Point>("expected");
        // Second display to the right of a 1920 x 1080 primary, 1280 x 1024.
        QTest::newRow("keeps its offset") << Point{209, 139} << Point{2129, 139};
        QTest::newRow("pulled left to fit") << Point{700, 100} << Point{2176, 100};
        QTest::newRow("pulled up to fit") << Point{100, 600} << Point{2020, 294};
    }
    void moveOntoAnotherDisplay()
    {
        QFETCH(Point, from);
        QFETCH(Point, expected);
        QCOMPARE(moveOntoDisplay(from, {1024, 730}, {0, 0, 1920, 1080}, {1920, 0, 1280, 1024}),
                 expected);
    }
};

QTEST_APPLESS_MAIN(TestScaling)
#include "tst_scaling.moc"
