// Guide arrow painting: the parts each of the fifteen shapes draws and their
// order, the corner points they reach, pens and colours, and the pixels an
// item paints into an image.

#include "tests/common/QuorelTest.h"
#include "tst_arrow_fixture.h"

#include "VELK_NET/items/arrow/GuideArrowDrawer.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

using namespace ArrowFixture;
using namespace RoadFixture;

using Points = QList<QPointF>;

namespace {

constexpr double kW = 0.0511;   // stem width per arrow length

// Everything drawn by paintArrow for an arrow of the type, 100 m long at scale 1 (L = 100 px).
QList<Drawn> drawnParts(int type, bool selected = false, double length = 100.0)
{
    ArrowOnLane on(eastward(800.0), length, 300.0, type);
    on.arrow->setSelected(selected);
    RecordingDevice device;
    QPainter painter(&device);
    GuideArrowDrawer drawer(on.arrow, &painter);
    drawer.paintArrow();
    painter.end();
    return device.drawn();
}

bool isTriangle(const Drawn& part)
{
    return part.kind == Drawn::Polygon && part.points.size() == 3;
}

bool isBand(const Drawn& part)
{
    return part.kind == Drawn::Polygon && part.points.size() == 4;
}

// One letter per part: L line, A arc, T head triangle, B arm band.
QString sequenceOf(const QList<Drawn>& parts)
{
    QString out;
    for (const Drawn& part : parts)
        out += part.kind == Drawn::Line ? QLatin1Char('L')
               : part.kind == Drawn::Path ? QLatin1Char('A')
               : isTriangle(part)          ? QLatin1Char('T')
                                           : QLatin1Char('B');
    return out;
}

bool near(const QPointF& actual, const QPointF& expectedInL, double L)
{
    return std::abs(actual.x() - expectedInL.x() * L) <= 1e-4 * L
           && std::abs(actual.y() - expectedInL.y() * L) <= 1e-4 * L;
}

QString inL(const QPointF& p, double L)
{
    return QStringLiteral("(%1, %2) L").arg(p.x() / L, 0, 'f', 5).arg(p.y() / L, 0, 'f', 5);
}

// The painting table in multiples of the base length (1.26 L for the pure turn types).
struct Painted {
    bool enlarged;
    double stemX, stemY, stemLength;
    bool head;
    bool left, right;
    double junction;
    bool hook;
    double hookStart, radius, down;   // hookStart < 0: at the stem top
};

const Painted kPainted[15] = {
    {false, 0, 0.15, 0.7, true, false, false, 0, false, 0, 0, 0},
    {true, 0.1256, 0.12, 0.55, false, true, false, 0, false, 0, 0, 0},
    {true, -0.1256, 0.12, 0.55, false, false, true, 0, false, 0, 0, 0},
    {false, 0.1256, 0.15, 0.7, true, true, false, 0.42, false, 0, 0, 0},
    {false, -0.1256, 0.15, 0.7, true, false, true, 0.42, false, 0, 0, 0},
    {false, 0, 0.15, 0.7, true, true, true, 0.42, false, 0, 0, 0},
    {false, 0, 0.18, 0.64, false, true, true, 0.06, false, 0, 0, 0},
    {false, 0.1256, 0.06, 0.88, false, false, false, 0, true, -1, 0.1, 0.08},
    {false, 0.1256, 0.15, 0.7, true, false, false, 0, true, 0.25, 0.08, 0.08},
    {true, 0.1256, 0.12, 0.55, false, true, false, 0, true, 0.25, 0.08, 0.08},
    {false, 0.1256, 0.15, 0.7, true, true, false, 0.25, true, 0.1, 0.08, 0.067},
    {true, -0.0256, 0.12, 0.55, false, false, true, 0, true, 0.35, 0.08, 0.067},
    {false, 0, 0.18, 0.64, false, true, true, 0.06, true, 0.35, 0.08, 0.067},
    {false, -0.0256, 0.15, 0.7, true, false, true, 0.42, true, 0.35, 0.08, 0.067},
    {false, 0, 0.15, 0.7, true, true, true, 0.12, true, 0.35, 0.08, 0.067},
};

} // namespace

class TestGGuideArrowPaint : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }
    void cleanup() { setScale(1.0); }

    // The outline's stem is stroked first (not for types 8 and 9), then the
    // stem, the straight head, the arms left before right (band, side head)
    // and the hook (arc, down-stroke, head).
    void partsAndOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("sequence");
        QTest::newRow("Straight") << 0 << "LLT";
        QTest::newRow("Left") << 1 << "LLBT";
        QTest::newRow("Right") << 2 << "LLBT";
        QTest::newRow("StraightLeft") << 3 << "LLTBT";
        QTest::newRow("StraightRight") << 4 << "LLTBT";
        QTest::newRow("StraightLeftRight") << 5 << "LLTBTBT";
        QTest::newRow("LeftRight") << 6 << "LLBTBT";
        QTest::newRow("Uturn: two arcs") << 7 << "LALALT";
        QTest::newRow("StraightUturn") << 8 << "LTALT";
        QTest::newRow("LeftUturn") << 9 << "LBTALT";
        QTest::newRow("StraightLeftUturn") << 10 << "LLTBTALT";
        QTest::newRow("RightUturn") << 11 << "LLBTALT";
        QTest::newRow("LeftRightUturn") << 12 << "LLBTBTALT";
        QTest::newRow("StraightRightUturn") << 13 << "LLTBTALT";
        QTest::newRow("StraightLeftRightUturn") << 14 << "LLTBTBTALT";
    }
    void partsAndOrder()
    {
        QFETCH(int, type);
        QFETCH(QString, sequence);
        const QList<Drawn> parts = drawnParts(type);
        QCOMPARE(sequenceOf(parts), sequence);
        // Left arm before right arm.
        QList<double> bandOuterX;
        for (const Drawn& part : parts) {
            if (isBand(part))
                bandOuterX << part.points.at(2).x() - part.points.at(0).x();
        }
        if (bandOuterX.size() == 2) {
            QVERIFY(bandOuterX.at(0) < 0.0);
            QVERIFY(bandOuterX.at(1) > 0.0);
        }
    }

    // The stroked outline stem of the combined U-turn types (other than 8 and 9)
    // is the painted stem itself.
    void openOutlinesStrokeOnlyThePaintedStem_data()
    {
        QTest::addColumn<int>("type");
        for (int type : {10, 11, 13, 14})
            QTest::addRow("type %d", type) << type;
    }
    void openOutlinesStrokeOnlyThePaintedStem()
    {
        QFETCH(int, type);
        const QList<Drawn> parts = drawnParts(type);
        QCOMPARE(parts.at(0).kind, Drawn::Line);
        QCOMPARE(parts.at(0).points, parts.at(1).points);
        QCOMPARE(parts.at(0).pen, parts.at(1).pen);
    }

    // The corner points each shape reaches, in multiples of L.
    void cornerPoints_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Points>("straightTip");   // empty or one point
        QTest::addColumn<Points>("firstBand");     // J, B, C, D of the first arm
        QTest::addColumn<Points>("sideTips");
        QTest::addColumn<Points>("hook");          // arc centre, head base (y), head tip
        const Points none;
        QTest::newRow("Straight") << 0 << Points{{0, -0.60062}} << none << none << none;
        QTest::newRow("Left") << 1 << none
                              << Points{{0.15826, 0}, {0.15826, -0.22535}, {-0.0671, -0.4507}, {-0.0671, -0.22535}}
                              << Points{{-0.17333, -0.33803}} << none;
        QTest::newRow("StraightLeft")
            << 3 << Points{{0.1256, -0.60062}}
            << Points{{0.1256, 0.42}, {0.1256, 0.24115}, {-0.05325, 0.0623}, {-0.05325, 0.24115}}
            << Points{{-0.13757, 0.15172}} << none;
        QTest::newRow("Uturn") << 7 << none << none << none
                               << Points{{0.0256, -0.38}, {0, -0.3}, {-0.0744, 0.10062}};
        QTest::newRow("StraightUturn") << 8 << Points{{0.1256, -0.60062}} << none << none
                                       << Points{{0.0456, 0.25}, {0, 0.33}, {-0.0344, 0.73062}};
        QTest::newRow("LeftUturn")
            << 9 << none << Points{{0.15826, 0}, {0.15826, -0.22535}, {-0.0671, -0.4507}, {-0.0671, -0.22535}}
            << Points{{-0.17333, -0.33803}} << Points{{0.05746, 0.1827}, {0, 0.2835}, {-0.04334, 0.78829}};
        QTest::newRow("StraightLeftUturn")
            << 10 << Points{{0.1256, -0.60062}}
            << Points{{0.1256, 0.25}, {0.1256, 0.07115}, {-0.05325, -0.1077}, {-0.05325, 0.07115}}
            << Points{{-0.13757, -0.01828}} << Points{{0.0456, 0.4}, {0, 0.467}, {-0.0344, 0.86762}};
        QTest::newRow("RightUturn")
            << 11 << none << Points{{-0.03226, 0}, {-0.03226, -0.22535}, {0.1931, -0.4507}, {0.1931, -0.22535}}
            << Points{{0.29933, -0.33803}} << Points{{-0.13306, 0.0567}, {0, 0.14112}, {-0.23386, 0.64591}};
        QTest::newRow("StraightLeftRightUturn")
            << 14 << Points{{0, -0.60062}}
            << Points{{0, 0.12}, {0, -0.05885}, {-0.17885, -0.2377}, {-0.17885, -0.05885}}
            << Points{{-0.26316, -0.14828}, {0.26316, -0.14828}}
            << Points{{-0.08, 0.15}, {0, 0.217}, {-0.16, 0.61762}};
    }
    void cornerPoints()
    {
        QFETCH(int, type);
        QFETCH(Points, straightTip);
        QFETCH(Points, firstBand);
        QFETCH(Points, sideTips);
        QFETCH(Points, hook);
        const double L = 100.0;
        const QList<Drawn> parts = drawnParts(type);

        QList<Drawn> triangles;
        QList<Drawn> bands;
        QList<Drawn> arcs;
        for (const Drawn& part : parts) {
            if (isTriangle(part))
                triangles << part;
            else if (isBand(part))
                bands << part;
            else if (part.kind == Drawn::Path)
                arcs << part;
        }
        if (!straightTip.isEmpty()) {
            const QPointF tip = triangles.takeFirst().points.at(2);
            QVERIFY2(near(tip, straightTip.first(), L), qPrintable(inL(tip, L)));
        }
        if (!firstBand.isEmpty()) {
            for (int i = 0; i < 4; ++i)
                QVERIFY2(near(bands.first().points.at(i), firstBand.at(i), L),
                         qPrintable(QStringLiteral("band point %1: %2").arg(i).arg(inL(bands.first().points.at(i), L))));
        }
        for (const QPointF& expected : sideTips) {
            const QPointF tip = triangles.takeFirst().points.at(2);
            QVERIFY2(near(tip, expected, L), qPrintable(inL(tip, L)));
        }
        if (!hook.isEmpty()) {
            // The painted arc is the last one (the U-turn's outline strokes its own before).
            QCOMPARE(arcs.size(), type == 7 ? 2 : 1);
            const QPointF start = arcs.last().path.pointAtPercent(0.0);
            const QPointF end = arcs.last().path.pointAtPercent(1.0);
            // A half turn counter-clockwise on screen: it rises from its start over the top.
            QVERIFY2(near((start + end) / 2.0, hook.at(0), L), qPrintable(inL((start + end) / 2.0, L)));
            QVERIFY(arcs.last().path.pointAtPercent(0.5).y() < start.y());
            QVERIFY(end.x() < start.x());
            const Drawn head = triangles.takeFirst();
            QUOREL_COMPARE_NEAR(head.points.at(0).y(), hook.at(1).y() * L, 1e-4 * L);
            QVERIFY2(near(head.points.at(2), hook.at(2), L), qPrintable(inL(head.points.at(2), L)));
        }
        QVERIFY(triangles.isEmpty());
    }

    // "Uturn" shows two overlapping arcs: the outline's (centre y -0.4328 L)
    // first, then the painter's (centre y -0.38 L).
    void uturnShowsTwoArcs()
    {
        const double L = 100.0;
        QList<QPointF> centres;
        for (const Drawn& part : drawnParts(7)) {
            if (part.kind == Drawn::Path)
                centres << (part.path.pointAtPercent(0.0) + part.path.pointAtPercent(1.0)) / 2.0;
        }
        QCOMPARE(centres.size(), 2);
        QVERIFY2(near(centres.at(0), QPointF(0.0256, -0.4328), L), qPrintable(inL(centres.at(0), L)));
        QVERIFY2(near(centres.at(1), QPointF(0.0256, -0.38), L), qPrintable(inL(centres.at(1), L)));
    }

    // Stem and strokes W wide, bands W / 1.5, triangles 0.1 pixel whatever the
    // arrow's length; every part in one colour, white or yellow when selected.
    void pensAndColours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("selected");
        QTest::newRow("6 m StraightLeftRight") << 5 << 6.0 << false;
        QTest::newRow("100 m StraightLeftRight, selected") << 5 << 100.0 << true;
        QTest::newRow("30 m LeftRightUturn") << 12 << 30.0 << false;
        QTest::newRow("30 m RightUturn (on 1.26 L), selected") << 11 << 30.0 << true;
    }
    void pensAndColours()
    {
        QFETCH(int, type);
        QFETCH(double, length);
        QFETCH(bool, selected);
        const QColor colour = selected ? Qt::yellow : Qt::white;
        const double W = kW * length * (kPainted[type].enlarged ? 1.26 : 1.0);
        for (const Drawn& part : drawnParts(type, selected, length)) {
            QCOMPARE(part.pen.color(), colour);
            QCOMPARE(part.pen.style(), Qt::SolidLine);
            QCOMPARE(part.pen.capStyle(), Qt::SquareCap);
            QCOMPARE(part.pen.joinStyle(), Qt::BevelJoin);
            if (part.kind == Drawn::Polygon) {
                QCOMPARE(part.brush.color(), colour);
                QCOMPARE(part.brush.style(), Qt::SolidPattern);
                QCOMPARE(part.mode, QPaintEngine::OddEvenMode);
                QUOREL_COMPARE_NEAR(part.pen.widthF(), isTriangle(part) ? 0.1 : W / 1.5, 1e-9);
            } else {
                QUOREL_COMPARE_NEAR(part.pen.widthF(), W, 1e-9);
            }
        }
    }

    // Each part puts the painter's pen back; the brush is left in the arrow's colour.
    void painterPenRestored()
    {
        ArrowOnLane on(eastward(800.0), 100.0, 300.0, 14);
        RecordingDevice device;
        QPainter painter(&device);
        const QPen entry(Qt::green, 3.0, Qt::DashLine);
        painter.setPen(entry);
        painter.scale(4.0, 4.0);
        GuideArrowDrawer drawer(on.arrow, &painter);
        drawer.paintArrow();
        QCOMPARE(painter.pen(), entry);
        QCOMPARE(painter.brush().color(), QColor(Qt::white));
        painter.end();
        // A zoomed painter still gets 0.1-pixel triangle edges (in item coordinates).
        for (const Drawn& part : device.drawn()) {
            if (isTriangle(part))
                QCOMPARE(part.pen.widthF(), 0.1);
        }
    }

    void invalidArrowPaintsNothing()
    {
        DisplaySwitches switches;
        ArrowOnLane on(eastward(800.0), 100.0, 8.0, 5);
        RecordingDevice device;
        QPainter painter(&device);
        on.arrow->paint(&painter, nullptr, nullptr);
        painter.end();
        QVERIFY(device.drawn().isEmpty());
        QVERIFY(on.arrow->polygon().isEmpty());
    }

    void switchesForbidPainting_data()
    {
        QTest::addColumn<bool>("arrowsShown");
        QTest::addColumn<bool>("linksHidden");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("painted");
        QTest::newRow("all on") << true << false << true << true;
        QTest::newRow("arrows off") << false << false << true << false;
        QTest::newRow("links hidden") << true << true << true << false;
        QTest::newRow("view wider than 2000 m") << true << false << false << false;
    }
    void switchesForbidPainting()
    {
        QFETCH(bool, arrowsShown);
        QFETCH(bool, linksHidden);
        QFETCH(bool, detail);
        QFETCH(bool, painted);
        DisplaySwitches switches(arrowsShown);
        gNetDisplayConfig.mbLink_HideOrNot = linksHidden;
        gNetDisplayConfig.mbShowDetail = detail;
        ArrowOnLane on(eastward(800.0), 100.0, 300.0, 0);
        RecordingDevice device;
        QPainter painter(&device);
        on.arrow->paint(&painter, nullptr, nullptr);
        painter.end();
        QCOMPARE(!device.drawn().isEmpty(), painted);
    }

    // Rendered through the item: the parts of each shape are painted in
    // white, and where a shape has no straight head or no hook nothing is.
    void pixels_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 0; type < 15; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void pixels()
    {
        QFETCH(int, type);
        DisplaySwitches switches;
        const double L = 200.0;
        ArrowOnLane on(eastward(800.0), L, 300.0, type);
        QImage image(700, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(350, 350);
        on.arrow->paint(&painter, nullptr, nullptr);
        painter.end();

        const Painted& p = kPainted[type];
        const double Lb = p.enlarged ? 1.26 * L : L;
        const double W = kW * Lb;
        const double sx = p.stemX * Lb;
        const double tail = p.stemY * Lb + p.stemLength * Lb / 2.0;
        const double top = p.stemY * Lb - p.stemLength * Lb / 2.0;
        const double j = p.junction * Lb;
        QList<QPointF> painted{{sx, (tail + top) / 2.0}};
        QList<QPointF> empty;
        if (p.head)
            painted << QPointF(sx, top - 7.84 * W / 3.0);
        else
            empty << QPointF(sx, top - 0.2 * Lb);
        for (int sign : {-1, 1}) {
            if ((sign < 0 && !p.left) || (sign > 0 && !p.right))
                continue;
            painted << QPointF(sx + sign * 1.75 * W, j - 3.5 * W)             // band
                    << QPointF(sx + sign * (3.5 + 0.55) * W, j - 5.25 * W);   // side head
        }
        if (p.hook) {
            const double r = p.radius * Lb;
            const double qy = p.hookStart < 0 ? top : tail - p.hookStart * Lb;
            const double e = p.down * Lb;
            painted << QPointF(sx - r, qy - r)                                // arc top
                    << QPointF(sx - 2 * r, qy + e / 2.0)                      // down-stroke
                    << QPointF(sx - 2 * r, qy + e + 7.84 * W / 3.0);          // head
        } else {
            empty << QPointF(sx - 0.16 * L, tail + 0.1 * L);
        }
        for (const QPointF& at : painted) {
            const QColor c = image.pixelColor((at + QPointF(350, 350)).toPoint());
            QVERIFY2(c == QColor(Qt::white), qPrintable(QStringLiteral("(%1, %2) is not painted").arg(at.x()).arg(at.y())));
        }
        for (const QPointF& at : empty) {
            const QColor c = image.pixelColor((at + QPointF(350, 350)).toPoint());
            QVERIFY2(c == QColor(Qt::black), qPrintable(QStringLiteral("(%1, %2) is painted").arg(at.x()).arg(at.y())));
        }
    }

    void selectedArrowIsYellow()
    {
        DisplaySwitches switches;
        ArrowOnLane on(eastward(800.0), 200.0, 300.0, 3);
        on.arrow->setSelected(true);
        QImage image(700, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(350, 350);
        on.arrow->paint(&painter, nullptr, nullptr);
        painter.end();
        int yellow = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY(c == QColor(Qt::black) || c.blue() < c.red());
                if (c == QColor(Qt::yellow))
                    ++yellow;
            }
        }
        QVERIFY(yellow > 1000);
    }
};

QUOREL_TEST_MAIN(TestGGuideArrowPaint)
#include "tst_GGuideArrowPaint.moc"
