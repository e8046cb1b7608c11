// The reduced-speed area's outline across its lane or lane connector, its
// bounds, and its drawing: style by run state and selection, and the id label
// laid along the centre line.

#include "tests/common/QuorelTest.h"
#include "tst_GReduceSpeedArea_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"

using namespace ReduceSpeedFixture;
using namespace RoadFixture;

namespace {

// The display flags read by the painter, restored after each test.
struct DisplayFlags {
    bool running = gNetDisplayConfig.mbSimuRunning;
    bool showInRun = gNetDisplayConfig.mbRS_Simu_DispOrNot;
    ~DisplayFlags()
    {
        gNetDisplayConfig.mbSimuRunning = running;
        gNetDisplayConfig.mbRS_Simu_DispOrNot = showInRun;
    }
};

const QColor kOutline(QStringLiteral("#cdcd00"));

} // namespace

class TestGReduceSpeedAreaPaint : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setScale(1.0); }

    // One 4 m lane along y = 0: the band covers the lane's width between the handles.
    void outlineOnLane()
    {
        setScale(0.5);   // 1 m = 2 pixels
        Areas areas;
        GLink* link = areas.net.addLink(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0), QVector3D(200, 0, 0)}, {4.0});
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(9, 1, 1, 0, 40, 120));
        const QRectF outline = area->shape().boundingRect();
        QVERIFY(qAbs(outline.left() - 40.0) < 1e-6);
        QVERIFY(qAbs(outline.right() - 160.0) < 1e-6);
        QVERIFY(qAbs(outline.top() + 4.0) < 1e-6);
        QVERIFY(qAbs(outline.bottom() - 4.0) < 1e-6);
        // The break point between the handles is part of both borders.
        const QPolygonF polygon = area->polygon();
        QVERIFY(polygon.contains(QPointF(100, 4)) && polygon.contains(QPointF(100, -4)));
        QVERIFY(polygon.containsPoint(QPointF(100, 0), Qt::OddEvenFill));
        QVERIFY(!polygon.containsPoint(QPointF(30, 0), Qt::OddEvenFill));
        // Bounds: 1 m more on the left and top, 2 m more on the right and bottom.
        QCOMPARE(area->boundingRect(), outline.adjusted(-2.0, -2.0, 4.0, 4.0));
    }

    void outlineOnLaneConnector()
    {
        Areas areas;
        GLink* from = areas.net.addLink(1, eastward(100.0), {4.0});
        GLink* to = areas.net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {4.0});
        GConnector* connector = areas.net.addConnector(7, from, to, {{1, 1}});
        GLaneConnector* laneConnector = connector->mlGLaneConnector.at(0);
        GReduceSpeedArea* area = areas.stored(areas.record(9, 7, 1, 1, 5, 10));
        QVERIFY(area->mpLaneObject);
        const QRectF outline = area->shape().boundingRect();
        QVERIFY(!outline.isEmpty());
        QVERIFY(qAbs(outline.height() - 4.0) < 0.1);

        // A right border longer than the centre line: the end projects past its
        // last index and the outline stays empty.
        QList<QPointF> right = laneConnector->mlRightBreakPoint;
        const QPointF tail = right.last();
        for (int k = 1; k <= laneConnector->mlCenterPoint.size() + 1; ++k)
            right.append(tail + QPointF(k, 0));
        laneConnector->mlRightBreakPoint = right;
        area->mpEndVertex->mpVertex->x = right.last().x();
        area->mpEndVertex->mpVertex->y = right.last().y();
        QVERIFY(area->shape().isEmpty());
        QVERIFY(area->polygon().isEmpty());
    }

    // Drawn onto black, looking at a point inside the band away from the label
    // and at the colours present.
    void styles_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("showInRun");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QColor>("outline");
        QTest::addColumn<QColor>("label");
        QTest::newRow("editing") << false << true << false << true << false << kOutline << QColor(Qt::white);
        QTest::newRow("editing, selected") << false << true << true << true << true << QColor(Qt::yellow)
                                           << QColor(Qt::red);
        QTest::newRow("run, shown") << true << true << false << true << false << kOutline << QColor(Qt::gray);
        QTest::newRow("run, shown, selected") << true << true << true << true << false << kOutline
                                              << QColor(Qt::gray);
        QTest::newRow("run, hidden") << true << false << true << false << false << QColor() << QColor();
    }
    void styles()
    {
        QFETCH(bool, running);
        QFETCH(bool, showInRun);
        QFETCH(bool, selected);
        QFETCH(bool, drawn);
        QFETCH(bool, filled);
        QFETCH(QColor, outline);
        QFETCH(QColor, label);
        DisplayFlags flags;
        gNetDisplayConfig.mbSimuRunning = running;
        gNetDisplayConfig.mbRS_Simu_DispOrNot = showInRun;
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(9, 1, 1, 0, 40, 20));
        area->setSelected(selected);
        QCOMPARE(area->isSelected(), selected);

        // Scene (50, 0) at the centre, 5 image pixels per scene pixel (the pen is 1 image pixel wide).
        const QImage image = render(area, QPointF(50, 0), 5.0, Qt::black);
        if (!drawn) {
            QCOMPARE(countNear(image, Qt::black, 0), image.width() * image.height());
            return;
        }
        QVERIFY2(countNear(image, outline, 40) > 20, qPrintable(QStringLiteral("outline drawn in its colour: %1 pixels").arg(countNear(image, outline, 40))));
        // The band's inside at scene x = 42, away from the label in the middle.
        const QColor inside = image.pixelColor(60, 100);
        QCOMPARE(inside.rgb(), filled ? QColor(Qt::yellow).rgb() : QColor(Qt::black).rgb());
        QVERIFY2(countNear(image, label, 30) > 10, "label drawn in its colour");
    }

    // Characters laid along a line that runs to the east and to the west give
    // the same picture: the label reads left to right and upright either way.
    void labelReadsLeftToRight()
    {
        QImage east;
        QImage west;
        {
            Areas areas;
            GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
            GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(12, 1, 1, 0, 30, 40));
            east = render(area, QPointF(50, 0), 4.0, Qt::black, 240);
        }
        {
            Areas areas;
            GLink* link = areas.net.addLink(1, {QVector3D(100, 0, 0), QVector3D(0, 0, 0)}, {4.0});
            GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(12, 1, 1, 0, 30, 40));
            west = render(area, QPointF(50, 0), 4.0, Qt::black, 240);
        }
        QVERIFY(countNear(east, Qt::white, 30) > 10);
        // Label pixels (white) of one picture that the other lacks.
        auto isLabel = [](QRgb c) { return qRed(c) > 225 && qGreen(c) > 225 && qBlue(c) > 225; };
        int differing = 0;
        for (int y = 0; y < east.height(); ++y) {
            for (int x = 0; x < east.width(); ++x) {
                if (isLabel(east.pixel(x, y)) != isLabel(west.pixel(x, y)))
                    ++differing;
            }
        }
        // A few edge pixels may round differently.
        QVERIFY2(differing < 20, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    // A long label at either end of the lane: before the start the characters
    // go on the backward extension, past the end they are left out.
    void labelAtTheEnds_data()
    {
        QTest::addColumn<double>("location");
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<bool>("afterEnd");
        QTest::newRow("area at the start") << 0.0 << true << false;
        QTest::newRow("area at the end") << 98.0 << false << false;
    }
    void labelAtTheEnds()
    {
        QFETCH(double, location);
        QFETCH(bool, beforeStart);
        QFETCH(bool, afterEnd);
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GReduceSpeedArea* area =
            areas.onLaneObject(link->mlGLane.at(0), areas.record(123456789, 1, 1, 0, location, 2.0));
        // Scene x = location + 1 at the image centre, 4 image pixels per scene pixel.
        const double middle = location + 1.0;
        const QImage image = render(area, QPointF(middle, 0), 4.0, Qt::black, 300);
        // Image column of scene x.
        auto column = [&](double x) { return int((x - middle) * 4.0 + 150.0); };
        const int before = column(-0.5) < 0 ? 0 : countNear(image, Qt::white, 30, 0, column(-0.5));
        const int after = countNear(image, Qt::white, 30, column(102.0));
        QCOMPARE(before > 0, beforeStart);
        QCOMPARE(after > 0, afterEnd);
        QVERIFY(countNear(image, Qt::white, 30) > 10);
    }
};

QUOREL_TEST_MAIN(TestGReduceSpeedAreaPaint)
#include "tst_GReduceSpeedAreaPaint.moc"
