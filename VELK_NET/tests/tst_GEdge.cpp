// Guide lines of the editing tools (GEdge, GTwoEdge) and the identified
// graphics object base.

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/area/GTwoEdge.h"
#include "VELK_NET/items/area/GraphicsObject.h"
#include "VELK_NET/items/road/GVertex.h"

#include <QtWidgets/QStyleOptionGraphicsItem>

#include <type_traits>

using namespace AreasFixture;

namespace {

// Two free handles and the guide line between them; the handles' records are
// made by the handles and freed here.
struct GuideLine {
    GVertex source;
    GVertex dest;
    std::unique_ptr<GEdge> edge;
    GuideLine(QPointF a, QPointF b)
        : source(a.x(), a.y(), true, nullptr)
        , dest(b.x(), b.y(), true, nullptr)
    {
        edge.reset(new GEdge(&source, &dest));
        source.mpGEdge = edge.get();
        dest.mpGEdge = edge.get();
    }
    ~GuideLine()
    {
        edge.reset();
        delete source.mpVertex;
        delete dest.mpVertex;
    }
};

class Identified : public GraphicsObject
{
public:
    using GraphicsObject::GraphicsObject;
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    int type() const override { return UserType + 999; }
};

class MissingType : public GraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

} // namespace

class TestGEdge : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }
    void cleanup() { RoadFixture::setScale(1.0); }

    void constructionMarksHandlesAsLineEnds();
    void followsItsHandles();
    void pointLineDrawsNothing();
    void lengthLabel_data();
    void lengthLabel();
    void lineAndArrowInRed();
    void twoEdgeMovesOnlyOnAdjust();
    void twoEdgeDrawsOutlinedArrow();
    void identifiedObjectBase();
};

void TestGEdge::constructionMarksHandlesAsLineEnds()
{
    GVertex a(0, 0, true, nullptr);
    GVertex b(10, 0, true, nullptr);
    a.mVertexKind = GVertex::kFirstOfLink;
    {
        GEdge edge(&a, &b);
        QCOMPARE(a.mVertexKind, GVertex::kGuideLineEnd);
        QCOMPARE(b.mVertexKind, GVertex::kGuideLineEnd);
        QCOMPARE(edge.sourceNode(), &a);
        QCOMPARE(edge.destNode(), &b);
        QCOMPARE(edge.acceptedMouseButtons(), Qt::MouseButtons(Qt::NoButton));
        QCOMPARE(edge.mDestPoint, QPointF(10, 0));
    }
    delete a.mpVertex;
    delete b.mpVertex;
}

void TestGEdge::followsItsHandles()
{
    GuideLine line(QPointF(0, 0), QPointF(10, 0));
    // Moving a handle makes the line re-read its ends; the handle's record stays put.
    line.dest.setPos(30, 40);
    QCOMPARE(line.edge->mDestPoint, QPointF(30, 40));
    QCOMPARE(line.dest.mpVertex->x, 10.0);
}

void TestGEdge::pointLineDrawsNothing()
{
    RoadFixture::setScale(0.5);
    GuideLine line(QPointF(5, 7), QPointF(5, 7));
    RecordingDevice device;
    record(line.edge.get(), device);
    QVERIFY(device.engine.calls.isEmpty());
    // a = 20 / 0.5 = 40 px: 40 to the left and top, 80 to the right and bottom.
    QCOMPARE(line.edge->boundingRect(), QRectF(QPointF(5 - 40, 7 - 40), QPointF(5 + 80, 7 + 80)));
}

void TestGEdge::lengthLabel_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("angle");

    QTest::newRow("100 px eastward at 0.5 m/px") << QPointF(0, 0) << QPointF(100, 0) << 0.5 << "50.00m" << 0.0;
    // bearing 270 - 90 = 180, turned a further -180 to stay upright
    QTest::newRow("westward line reads upright") << QPointF(100, 0) << QPointF(0, 0) << 1.0 << "100.00m" << 0.0;
    QTest::newRow("southward line") << QPointF(0, 0) << QPointF(0, 30) << 1.0 << "30.00m" << 90.0;
}

void TestGEdge::lengthLabel()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, scale);
    QFETCH(QString, text);
    QFETCH(double, angle);
    RoadFixture::setScale(scale);
    GuideLine line(from, to);
    RecordingDevice device;
    record(line.edge.get(), device);

    const QList<DrawCall> paths = device.calls(DrawCall::Path);
    QCOMPARE(paths.size(), 1);
    const DrawCall label = paths.first();
    QCOMPARE(label.brush.color(), QColor(Qt::gray));
    QFont font(QString::fromUtf8("宋体"));
    font.setPointSize(20);
    QPainterPath expected;
    expected.addText(-QFontMetricsF(font).boundingRect(text).center(), font, text);
    QCOMPARE(label.path.boundingRect(), expected.boundingRect());
    // Translated to the middle of the line and turned by the angle.
    const QPointF middle = (from + to) / 2.0;
    QCOMPARE(label.transform.map(QPointF(0, 0)), middle);
    const QPointF unitX = label.transform.map(QPointF(1, 0)) - middle;
    QUOREL_COMPARE_NEAR(std::atan2(unitX.y(), unitX.x()) * 180.0 / M_PI, angle, 1e-9);
}

void TestGEdge::lineAndArrowInRed()
{
    SceneWithView scene;
    scene.view.setScaleValue(2.0);
    GuideLine line(QPointF(0, 0), QPointF(100, 0));
    RecordingDevice device;
    record(line.edge.get(), device);

    const QList<DrawCall> lines = device.calls(DrawCall::Line);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().pen.color(), QColor(Qt::red));
    QCOMPARE(lines.first().pen.widthF(), 0.5);   // 1 / zoom
    const QList<DrawCall> heads = device.calls(DrawCall::Polygon);
    QCOMPARE(heads.size(), 1);
    QCOMPARE(heads.first().brush.color(), QColor(Qt::red));
    // Eastward: theta = 2 pi, barbs at (sin(-pi/3), cos(-pi/3)) h and (sin(-2pi/3), cos(-2pi/3)) h, h = 5 / 2.
    const QPolygonF head = heads.first().points;
    QCOMPARE(head.at(0), QPointF(100, 0));
    QUOREL_COMPARE_NEAR(head.at(1).x(), 100 - 2.5 * std::sqrt(3.0) / 2.0, 1e-9);
    QUOREL_COMPARE_NEAR(head.at(1).y(), 1.25, 1e-9);
    QUOREL_COMPARE_NEAR(head.at(2).x(), 100 - 2.5 * std::sqrt(3.0) / 2.0, 1e-9);
    QUOREL_COMPARE_NEAR(head.at(2).y(), -1.25, 1e-9);
}

void TestGEdge::twoEdgeMovesOnlyOnAdjust()
{
    RoadFixture::setScale(0.5);
    QGraphicsScene qscene;
    auto* guide = new GTwoEdge;
    qscene.addItem(guide);
    QCOMPARE(guide->mFromPoint, QPointF());
    guide->setFromAndToPoint(QPointF(0, 0), QPointF(10, 0));
    guide->setMidPoint(QPointF(5, 5));
    guide->adjust();
    // 4 / 0.5 = 8 px left and top, 16 px right and bottom.
    QCOMPARE(guide->boundingRect(), QRectF(QPointF(-8, -8), QPointF(26, 21)));
    QCOMPARE(qscene.itemsBoundingRect(), QRectF(QPointF(-8, -8), QPointF(26, 21)));
}

void TestGEdge::twoEdgeDrawsOutlinedArrow()
{
    GTwoEdge guide;
    guide.setFromAndToPoint(QPointF(0, 0), QPointF(10, 10));
    guide.setMidPoint(QPointF(10, 0));
    RecordingDevice device;
    record(&guide, device);
    const QList<DrawCall> lines = device.calls(DrawCall::Line);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).points, QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0)}));
    QCOMPARE(lines.at(1).points, QPolygonF(QVector<QPointF>{QPointF(10, 0), QPointF(10, 10)}));
    const QList<DrawCall> heads = device.calls(DrawCall::Polygon);
    QCOMPARE(heads.size(), 1);
    QCOMPARE(heads.first().points.first(), QPointF(10, 10));
    QCOMPARE(heads.first().brush.style(), Qt::NoBrush);
    QCOMPARE(heads.first().pen.color(), QColor(Qt::red));
}

void TestGEdge::identifiedObjectBase()
{
    static_assert(std::is_abstract<GraphicsObject>::value, "the base needs its derived items");
    static_assert(std::is_abstract<MissingType>::value, "an item without type cannot be made");
    Identified parent;
    Identified item(&parent);
    QCOMPARE(item.id(), 0L);
    item.setId(17);
    QCOMPARE(item.id(), 17L);
    QCOMPARE(item.parentItem(), static_cast<QGraphicsItem*>(&parent));
    QCOMPARE(Identified().parentItem(), static_cast<QGraphicsItem*>(nullptr));
}

QUOREL_TEST_MAIN(TestGEdge)
#include "tst_GEdge.moc"
