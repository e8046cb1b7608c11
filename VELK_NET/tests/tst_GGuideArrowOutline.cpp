// Guide arrow outlines: the settled outline of each type in multiples of the
// arrow length, linear scaling, the mapping to scene coordinates, types
// outside the enumeration, and outlines of the combined U-turn types that
// lie around what is painted.

#include "tests/common/QuorelTest.h"
#include "tst_arrow_fixture.h"

#include "VELK_NET/items/arrow/GuideArrowDrawer.h"

#include <QtGui/QPainter>

#include <cmath>

using namespace ArrowFixture;
using namespace RoadFixture;

using Points = QList<QPointF>;

namespace {

// Places the arrow at the origin unturned, so that scene and local coordinates agree.
void atOrigin(GGuideArrow* arrow)
{
    arrow->mLocation = QPointF(0, 0);
    arrow->mRotation = 0.0;
}

bool samePoints(const QPolygonF& actual, const Points& expectedInL, double L, double tolerance, QString& why)
{
    if (actual.size() != expectedInL.size()) {
        why = QStringLiteral("%1 vertices, expected %2").arg(actual.size()).arg(expectedInL.size());
        return false;
    }
    for (int i = 0; i < actual.size(); ++i) {
        const QPointF want = expectedInL.at(i) * L;
        if (std::abs(actual.at(i).x() - want.x()) > tolerance || std::abs(actual.at(i).y() - want.y()) > tolerance) {
            why = QStringLiteral("vertex %1 is (%2, %3) L, expected (%4, %5) L")
                      .arg(i)
                      .arg(actual.at(i).x() / L, 0, 'f', 5)
                      .arg(actual.at(i).y() / L, 0, 'f', 5)
                      .arg(expectedInL.at(i).x(), 0, 'f', 5)
                      .arg(expectedInL.at(i).y(), 0, 'f', 5);
            return false;
        }
    }
    return true;
}

} // namespace

class TestGGuideArrowOutline : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }
    void cleanup() { setScale(1.0); }

    void settledOutlines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Points>("vertices");
        QTest::newRow("Straight") << 0 << Points{{-0.02555, 0.5}, {-0.02555, -0.1}, {-0.07154, -0.1}, {0, -0.50062},
                                                 {0.07154, -0.1}, {0.02555, -0.1}, {0.02555, 0.5}, {-0.02555, 0.5}};
        QTest::newRow("Left") << 1 << Points{{0.12606, 0.4977}, {0.19045, 0.4977}, {0.19045, -0.1953},
                                             {-0.0671, -0.4759}, {-0.0671, -0.60467}, {-0.17333, -0.36323},
                                             {-0.0671, -0.12178}, {-0.0671, -0.25055}, {0.12606, -0.0252},
                                             {0.12606, 0.4977}};
        QTest::newRow("Right") << 2 << Points{{-0.19045, 0.4977}, {-0.12606, 0.4977}, {-0.12606, -0.0252},
                                              {0.0671, -0.25055}, {0.0671, -0.12178}, {0.17333, -0.36323},
                                              {0.0671, -0.60467}, {0.0671, -0.4759}, {-0.19045, -0.1953},
                                              {-0.19045, 0.4977}};
        QTest::newRow("StraightLeft")
            << 3 << Points{{0.10005, 0.5},     {0.15115, 0.5},      {0.15115, -0.1},    {0.19714, -0.1},
                           {0.1256, -0.50062}, {0.05406, -0.1},     {0.10005, -0.1},    {0.10005, 0.25445},
                           {-0.05325, 0.0756}, {-0.05325, -0.0266}, {-0.13757, 0.16502}, {-0.05325, 0.35665},
                           {-0.05325, 0.25445}, {0.10005, 0.4333},  {0.10005, 0.5}};
        QTest::newRow("StraightRight")
            << 4 << Points{{-0.15115, 0.5},    {-0.10005, 0.5},    {-0.10005, 0.4333}, {0.05325, 0.25445},
                           {0.05325, 0.35665}, {0.13757, 0.16503}, {0.05325, -0.0266}, {0.05325, 0.0756},
                           {-0.10005, 0.25445}, {-0.10005, -0.1},  {-0.05406, -0.1},   {-0.1256, -0.50062},
                           {-0.19714, -0.1},   {-0.15115, -0.1},   {-0.15115, 0.5}};
        QTest::newRow("StraightLeftRight")
            << 5 << Points{{-0.02555, 0.5},    {0.02555, 0.5},      {0.02555, 0.4333},   {0.17885, 0.25445},
                           {0.17885, 0.35665}, {0.26316, 0.16503},  {0.17885, -0.0266},  {0.17885, 0.0756},
                           {0.02555, 0.25445}, {0.02555, -0.1},     {0.07154, -0.1},     {0, -0.50062},
                           {-0.07154, -0.1},   {-0.02555, -0.1},    {-0.02555, 0.25445}, {-0.17885, 0.0756},
                           {-0.17885, -0.0266}, {-0.26316, 0.16502}, {-0.17885, 0.35665}, {-0.17885, 0.25445},
                           {-0.02555, 0.4333}, {-0.02555, 0.5}};
        QTest::newRow("LeftRight")
            << 6 << Points{{-0.02555, 0.49995}, {0.02555, 0.49995},  {0.02555, 0.0344},   {0.17885, -0.14445},
                           {0.17885, -0.04225}, {0.26316, -0.23387}, {0.17885, -0.4255},  {0.17885, -0.3233},
                           {0, -0.15115},       {-0.17885, -0.3233}, {-0.17885, -0.4255}, {-0.26316, -0.23388},
                           {-0.17885, -0.04225}, {-0.17885, -0.14445}, {-0.02555, 0.0344}, {-0.02555, 0.49995}};
        QTest::newRow("Uturn") << 7 << Points{{0.10005, 0.4472}, {0.10005, -0.4328}, {-0.0744, -0.4328},
                                              {-0.09995, -0.3528}, {-0.0744, -0.27615}, {-0.04885, -0.3528},
                                              {0.15115, -0.4328}, {0.15115, 0.4472}, {0.10005, 0.4472}};
        QTest::newRow("LeftRightUturn")
            << 12 << Points{{-0.02555, 0.5},     {0.02555, 0.5},       {0.02555, 0.06},      {0.17885, -0.11885},
                            {0.17885, -0.01665}, {0.26316, -0.20827},  {0.17885, -0.3999},   {0.17885, -0.2977},
                            {0.02555, -0.14},    {-0.17885, -0.2977},  {-0.17885, -0.3999},  {-0.26316, -0.20828},
                            {-0.17885, -0.01665}, {-0.17885, -0.11885}, {-0.02555, 0.06},    {-0.08846, 0.217},
                            {-0.16, 0.53178},    {-0.23154, 0.217},    {-0.02555, 0.5}};
    }
    void settledOutlines()
    {
        QFETCH(int, type);
        QFETCH(Points, vertices);
        // L = 20 pixels at scale 0.5; the outline holds whatever the arrow's place.
        setScale(0.5);
        ArrowOnLane on(eastward(400.0), 10.0, 50.0, type);
        atOrigin(on.arrow);
        const double L = 20.0;
        QString why;
        QVERIFY2(samePoints(GuideArrowDrawer(on.arrow, nullptr).buildOutline(), vertices, L, 1e-4 * L, why),
                 qPrintable(why));
    }

    // Doubling the length, or halving the scale, doubles every vertex.
    void scalesWithLengthOverScale_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 0; type < 15; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void scalesWithLengthOverScale()
    {
        QFETCH(int, type);
        ArrowOnLane on(eastward(400.0), 6.0, 50.0, type);
        atOrigin(on.arrow);
        const QPolygonF base = GuideArrowDrawer(on.arrow, nullptr).buildOutline();
        QVERIFY(!base.isEmpty());
        on.arrow->mpGuideArrow->length = 12.0;
        const QPolygonF longer = GuideArrowDrawer(on.arrow, nullptr).buildOutline();
        on.arrow->mpGuideArrow->length = 6.0;
        setScale(0.5);
        const QPolygonF finer = GuideArrowDrawer(on.arrow, nullptr).buildOutline();
        QCOMPARE(longer.size(), base.size());
        QCOMPARE(finer.size(), base.size());
        for (int i = 0; i < base.size(); ++i) {
            QUOREL_COMPARE_NEAR(longer.at(i).x(), 2.0 * base.at(i).x(), 1e-9);
            QUOREL_COMPARE_NEAR(longer.at(i).y(), 2.0 * base.at(i).y(), 1e-9);
            QUOREL_COMPARE_NEAR(finer.at(i).x(), 2.0 * base.at(i).x(), 1e-9);
            QUOREL_COMPARE_NEAR(finer.at(i).y(), 2.0 * base.at(i).y(), 1e-9);
        }
    }

    // x' = P.x + x cos θ - y sin θ, y' = P.y + x sin θ + y cos θ.
    void mappedToScene_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPointF>("tip");
        QTest::newRow("unturned") << 0.0 << QPointF(10, 20 - 0.50062 * 20);
        QTest::newRow("turned 90") << 90.0 << QPointF(10 + 0.50062 * 20, 20);
        QTest::newRow("turned 180") << 180.0 << QPointF(10, 20 + 0.50062 * 20);
        QTest::newRow("turned 270") << 270.0 << QPointF(10 - 0.50062 * 20, 20);
    }
    void mappedToScene()
    {
        QFETCH(double, rotation);
        QFETCH(QPointF, tip);
        ArrowOnLane on(eastward(400.0), 20.0, 50.0, 0);
        on.arrow->mLocation = QPointF(10, 20);
        on.arrow->mRotation = rotation;
        const QPolygonF outline = GuideArrowDrawer(on.arrow, nullptr).buildOutline();
        QUOREL_COMPARE_NEAR(outline.at(3).x(), tip.x(), 1e-3);
        QUOREL_COMPARE_NEAR(outline.at(3).y(), tip.y(), 1e-3);
    }

    // An item on a lane gets its outline where it stands: on an eastward lane the arrow points east.
    void itemOutlineFollowsItsPlace()
    {
        ArrowOnLane on(eastward(400.0), 20.0, 100.0, 0);
        const QPolygonF outline = on.arrow->polygon();
        QCOMPARE(outline.size(), 8);
        QUOREL_COMPARE_NEAR(outline.at(3).x(), 300.0 + 0.50062 * 20, 1e-3);
        QUOREL_COMPARE_NEAR(outline.at(3).y(), 0.0, 1e-3);
    }

    void typeOutsideTheEnumeration_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("15") << 15;
        QTest::newRow("-1") << -1;
        QTest::newRow("1000") << 1000;
    }
    void typeOutsideTheEnumeration()
    {
        QFETCH(int, type);
        ArrowOnLane on(eastward(400.0), 20.0, 100.0, type);
        QVERIFY(on.arrow->validate());
        QVERIFY(on.arrow->polygon().isEmpty());
        QVERIFY(GuideArrowDrawer(on.arrow, nullptr).buildOutline().isEmpty());
        RecordingDevice device;
        QPainter painter(&device);
        GuideArrowDrawer drawer(on.arrow, &painter);
        drawer.paintArrow();
        painter.end();
        QVERIFY(drawer.polygon().isEmpty());
        QVERIFY(device.drawn().isEmpty());
    }

    // The outlines of the combined U-turn types lie around the painted parts:
    // stem, straight head, side heads and the U-turn hook with its head.
    void combinedUturnOutlinesAroundPaintedParts_data()
    {
        QTest::addColumn<int>("type");
        for (int type : {8, 9, 10, 11, 13, 14})
            QTest::addRow("type %d", type) << type;
    }
    void combinedUturnOutlinesAroundPaintedParts()
    {
        QFETCH(int, type);
        ArrowOnLane on(eastward(400.0), 100.0, 150.0, type);
        atOrigin(on.arrow);
        const QPolygonF outline = GuideArrowDrawer(on.arrow, nullptr).buildOutline();
        QVERIFY(outline.size() > 8);
        QCOMPARE(outline.first(), outline.last());

        RecordingDevice device;
        QPainter painter(&device);
        GuideArrowDrawer drawer(on.arrow, &painter);
        drawer.paintArrow();
        painter.end();
        int checked = 0;
        for (const Drawn& part : device.drawn()) {
            // The interior of every filled part (heads, bands) and the middle of
            // every stroke lie inside the outline.
            QPointF inner;
            if (part.kind == Drawn::Polygon) {
                for (const QPointF& p : part.points)
                    inner += p;
                inner /= part.points.size();
            } else if (part.kind == Drawn::Line) {
                inner = (part.points.at(0) + part.points.at(1)) / 2.0;
            } else {
                inner = part.path.pointAtPercent(0.5);
            }
            QVERIFY2(outline.containsPoint(inner, Qt::OddEvenFill),
                     qPrintable(QStringLiteral("part %1 at (%2, %3) lies outside")
                                    .arg(checked)
                                    .arg(inner.x())
                                    .arg(inner.y())));
            ++checked;
        }
        QVERIFY(checked >= 5);
    }

    void noPainterDrawsNothing()
    {
        ArrowOnLane on(eastward(400.0), 20.0, 100.0, 7);
        GuideArrowDrawer drawer(on.arrow, nullptr);
        QCOMPARE(drawer.mpPainter, static_cast<QPainter*>(nullptr));
        drawer.paintArrow();
        QCOMPARE(drawer.polygon(), on.arrow->polygon());
    }
};

QUOREL_TEST_MAIN(TestGGuideArrowOutline)
#include "tst_GGuideArrowOutline.moc"
