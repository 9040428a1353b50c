// The arithmetic that fits screens to the display: exact, or every screen is off by a pixel.
#include "core/math/Scaling.h"

#include <QtTest>
#include <climits>

using namespace presentation;

// Lets the geometry types be stored in the test tables, which keep their values in Qt's metatype
// system; addColumn<Bounds> and QFETCH(Bounds, ...) depend on it.
Q_DECLARE_METATYPE(Bounds)
Q_DECLARE_METATYPE(Size)
Q_DECLARE_METATYPE(Point)

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    // The rows pin a * b / c rounded to the nearest int, halves going away from zero: 5 / 2 = 2.5
    // gives 3, and -2.5 gives -3. A zero divisor and a result beyond int both answer -1, so a
    // caller cannot tell failure from a true quotient of -1.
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
        // The product, 6000000000, does not fit in 32 bits although the quotient does, so the
        // multiplication has to be done in a wider type.
        QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
        QTest::newRow("result too large") << INT_MAX << 2 << 1 << -1;
        QTest::newRow("divide by zero") << 1 << 1 << 0 << -1;
        // INT_MIN has no positive counterpart in int, so rounding by way of an int absolute value
        // would overflow on this row.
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

    // The rows follow width * 100 / 1024, with halves going to the even neighbour, unlike MulDiv:
    // 1152 gives 112.5 and so 112, while 1408 gives 137.5 and so 138. Widths up to 1024 give no
    // value, but 1025 gives a value of 100.
    void wideScreenScale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected"); // 0: not scaled
        const int rows[][2]
            = {{800, 0}, {1024, 0}, {1025, 100}, {1029, 100}, {1030, 101}, {1152, 112}, {1280, 125},
                {1366, 133}, {1408, 138}, {1440, 141}, {1600, 156}, {1664, 162}, {1680, 164},
                {1920, 188}, {2048, 200}, {2560, 250}, {3440, 336}, {3840, 375}};
        for (const auto& r : rows)
            QTest::newRow(QByteArray::number(r[0]).constData()) << r[0] << r[1];
    }
    void wideScreenScale()
    {
        QFETCH(int, width);
        QFETCH(int, expected);
        const auto m = WideScreenScale(width);
        // Presence is compared first, so a missing value fails here or ends the test, and the
        // optional is read only when it holds something.
        QCOMPARE(m.has_value(), expected != 0);
        if (m)
            QCOMPARE(*m, expected);
    }

    // The width's percentage capped by the height's, on the display measured in design pixels.
    void cappedWideScreenScale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("expected"); // 0: not scaled
        struct Row {
            const char* name;
            int w, h, t, m;
        };
        // With a text height of 13 the smaller of width / 1024 and height / 768 decides: 1920 x
        // 1080 gives min(187.5, 140.6), so 141. Taller text first shrinks the display: at 16, 1080
        // * 13 / 16 = 877.5, and 877.5 / 768 is 114 percent. A result of 100 or less counts as not
        // scaled, so 1025 x 769 expects 0 here where the width alone gives 100.
        const Row rows[] = {
            {"800x600", 800, 600, 13, 0},
            {"1024x768", 1024, 768, 13, 0},
            {"1025x769, width's 100", 1025, 769, 13, 0},
            {"4:3 1152x864, half to even", 1152, 864, 13, 112},
            {"5:4 1280x1024", 1280, 1024, 13, 125},
            {"4:3 1400x1050", 1400, 1050, 13, 137},
            {"4:3 1600x1200", 1600, 1200, 13, 156},
            {"4:3 2048x1536", 2048, 1536, 13, 200},
            {"16:9 1280x720, lower than designed", 1280, 720, 13, 0},
            {"16:9 1366x768", 1366, 768, 13, 0},
            {"16:9 1600x900", 1600, 900, 13, 117},
            {"16:9 1920x1080", 1920, 1080, 13, 141},
            {"16:9 2560x1440, half to even", 2560, 1440, 13, 188},
            {"16:9 3840x2160", 3840, 2160, 13, 281},
            {"16:10 1280x800", 1280, 800, 13, 104},
            {"16:10 1440x900", 1440, 900, 13, 117},
            {"16:10 1680x1050", 1680, 1050, 13, 137},
            {"16:10 1920x1200", 1920, 1200, 13, 156},
            {"16:10 2560x1600", 2560, 1600, 13, 208},
            {"21:9 2560x1080", 2560, 1080, 13, 141},
            {"21:9 3440x1440", 3440, 1440, 13, 188},
            {"height's half goes down to even", 1920, 1248, 13, 162},
            {"120 dpi 1366x768", 1366, 768, 16, 0},
            {"120 dpi 1920x1080", 1920, 1080, 16, 114},
            {"144 dpi 2560x1440", 2560, 1440, 19, 128},
            {"144 dpi 2048x1536, 4:3", 2048, 1536, 19, 137},
            {"192 dpi 3840x2160", 3840, 2160, 26, 141},
            {"192 dpi 2560x1440, under the design size", 2560, 1440, 26, 0},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.w << r.h << r.t << r.m;
    }
    void cappedWideScreenScale()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, textHeight);
        QFETCH(int, expected);
        const auto m = CappedWideScreenScale(width, height, textHeight);
        // An empty optional becomes the table's 0, so one column covers both outcomes.
        QCOMPARE(m.value_or(0), expected);
    }

    void cappedScaleKeepsTheWidthsOn43And54()
    {
        // Widths go up in fours so that w * 3 / 4 is a whole number; the 5:4 check waits for
        // multiples of five for the same reason. At 4:3 both percentages are equal, and at 5:4 the
        // height's is the larger, so the width has to decide in both.
        for (int w = 1028; w <= 4096; w += 4) {
            const auto byWidth = WideScreenScale(w);
            // The capped function gives nothing at 100, where the plain one still gives 100, as at
            // width 1028; the expectation evens out that difference.
            const int expected = byWidth && *byWidth > 100 ? *byWidth : 0;
            QCOMPARE(CappedWideScreenScale(w, w * 3 / 4, 13).value_or(0), expected);
            if (w % 5 == 0)
                QCOMPARE(CappedWideScreenScale(w, w * 4 / 5, 13).value_or(0), expected);
        }
    }

    void boxes_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<Bounds>("box");
        QTest::addColumn<Bounds>("expected");
        QTest::newRow("browser view at 188")
            << 188 << Bounds{0, 41, 1020, 670} << Bounds{0, 77, 1918, 1260};
        QTest::newRow("header strip at 188")
            << 188 << Bounds{0, 0, 1025, 41} << Bounds{0, 0, 1927, 77};
        // Edges are scaled and the size is what lies between them. Top 5 becomes 9 and bottom 35
        // becomes 66, so the height is 57; scaling the height 30 by itself would give 56.
        QTest::newRow("back button moves at 188")
            << 188 << Bounds{425, 5, 196, 30} << Bounds{799, 9, 368, 57};
        QTest::newRow("negative top at 188")
            << 188 << Bounds{0, -109, 1020, 711} << Bounds{0, -205, 1918, 1337};
        // The right edge, 650 * 1.33 = 864.5, rounds to 865, and 865 - 529 = 336. The width scaled
        // alone would be 335 and leave a gap before a neighbour that starts at 650.
        QTest::newRow("plates touch at 133")
            << 133 << Bounds{398, 168, 252, 30} << Bounds{529, 223, 336, 40};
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
            // The first box ends at 10 + 33 = 43 and 20 + 17 = 37, which is the second one's
            // corner. Scaling widths separately would already fail at 105 percent: 11 + 35 = 46
            // against a left edge of 45.
            const Bounds a = scaleBox({10, 20, 33, 17}, m, 100);
            const Bounds b = scaleBox({43, 37, 21, 9}, m, 100);
            QCOMPARE(a.right(), b.left);
            QCOMPARE(a.bottom(), b.top);
        }
    }

    // Heights pass through whole points, rounding at each step. At 188, 19 pixels are 14.25
    // points, so 14; scaled 26.32, so 26; back in pixels 34.67, so 35. Direct scaling would give
    // 36.
    void charHeights_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("expected");
        const int at188[][2] = {{11, 20}, {16, 31}, {19, 35}, {21, 40}, {24, 45}, {27, 51},
            {35, 65}, {64, 120}, {96, 180}};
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
        // 17 pixels at 144 dpi are 8.5 points, rounded up to 9; 9 * 1.5 = 13.5 becomes 14 points,
        // which are 28 pixels.
        QCOMPARE(scaleCharHeight(17, 150, 100, 144), 28);
    }

    void authorClientArea_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<Size>("expected");
        QTest::newRow("188") << 188 << Size{1293, 838};
        QTest::newRow("250") << 250 << Size{1720, 1115};
        QTest::newRow("336") << 336 << Size{2312, 1499};
        // 446 * 3.75 = 1672.5 goes up to 1673, so sizes round their halves as MulDiv does and not
        // to even.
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
        // 700 + 1920 = 2620 would put the right edge of the 1024 wide window at 3644, past the
        // display's 3200, so the left becomes 3200 - 1024 = 2176. The next row does the same
        // downwards: 1024 - 730 = 294.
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

    // A window that keeps its own size, centred on a work area.
    void centredOnTheWorkArea_data()
    {
        QTest::addColumn<Bounds>("area");
        QTest::addColumn<Size>("window");
        QTest::addColumn<Point>("expected");
        QTest::newRow("splash card on 1366 x 768, panel below")
            << Bounds{0, 0, 1366, 728} << Size{705, 373} << Point{330, 177};
        QTest::newRow("odd room rounds down")
            << Bounds{0, 0, 1920, 1040} << Size{971, 630} << Point{474, 205};
        // The area's own origin is added after halving the free room: 60 + (1860 - 1024) / 2 = 478
        // and 30 + (1050 - 728) / 2 = 191.
        QTest::newRow("a panel on the left and on top")
            << Bounds{60, 30, 1860, 1050} << Size{1024, 728} << Point{478, 191};
        // The free room is negative here, and halving it would push the title bar off the area, so
        // the offset stops at zero.
        QTest::newRow("larger than the area: its corner on the area's")
            << Bounds{0, 0, 800, 560} << Size{1024, 728} << Point{0, 0};
    }
    void centredOnTheWorkArea()
    {
        QFETCH(Bounds, area);
        QFETCH(Size, window);
        QFETCH(Point, expected);
        QCOMPARE(centreOn(area, window), expected);
    }
};

// No application object is created; the tests call plain arithmetic and need no event loop. The
// moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestScaling)
#include "tst_scaling.moc"
