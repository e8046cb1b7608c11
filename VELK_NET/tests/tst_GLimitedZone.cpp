// The limited zone: control and cognition lengths, the interface without a
// road, the label a plug-in chooses and the label hidden during a run.

#include "tst_zones_fixture.h"

#include "tests/common/QuorelTest.h"

using namespace ZonesFixture;

namespace {

const QList<double> kThreeLanes{3.5, 3.5, 3.5};

int whitePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestGLimitedZone : public QObject
{
    Q_OBJECT

private slots:
    void lengths_data();
    void lengths();
    void withoutRoad();
    void pluginLabel();
    void paint_data();
    void paint();
};

void TestGLimitedZone::lengths_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("control");
    QTest::addColumn<double>("expectedControl");
    QTest::addColumn<double>("expectedCognition");

    QTest::newRow("below the zone's length: the zone's length") << 1.0 << 10.0 << 30.0 << 50.0;
    QTest::newRow("above it: taken") << 1.0 << 80.0 << 80.0 << 50.0;
    QTest::newRow("cognition is 50 m at any scale") << 0.5 << 80.0 << 80.0 << 100.0;
}

void TestGLimitedZone::lengths()
{
    QFETCH(double, scale);
    QFETCH(double, control);
    QFETCH(double, expectedControl);
    QFETCH(double, expectedCognition);

    ZoneScene scene(scale);
    scene.addLink(1, RoadFixture::eastward(200.0), kThreeLanes);
    auto* zone = scene.add(new GLimitedZone(limitedRecord(4, 1, 10.0, 30.0, {1})));
    QCOMPARE(zone->getControlLength(), 30.0);
    QCOMPARE(zone->getCoginitionLength(), expectedCognition);
    zone->setControlLength(control);
    QCOMPARE(zone->getControlLength(), expectedControl);
    QUOREL_COMPARE_NEAR(zone->limitSpeed(UnitOfMeasure::Metric), 10.0 * 3.6 * scale, 1e-9);
}

void TestGLimitedZone::withoutRoad()
{
    ZoneScene scene;
    auto* zone = scene.add(new GLimitedZone(limitedRecord(4, 99, 10.0, 30.0, {1})));
    QCOMPARE(zone->road(), nullptr);
    QCOMPARE(zone->sectionId(), -1L);
    QCOMPARE(zone->sectionName(), QString());
    QCOMPARE(zone->sectionType(), QString());
    QVERIFY(zone->mPolygon.isEmpty());
    QCOMPARE(zone->type(), 66540);
    QCOMPARE(zone->identification(), -1L);
    QCOMPARE(GLimitedZone::iToGLimitedZone(zone), zone);
}

void TestGLimitedZone::pluginLabel()
{
    // A long name against the id 4: the label shows one or the other.
    ZoneScene scene(0.1);
    scene.addLink(1, RoadFixture::eastward(1000.0), kThreeLanes);
    LimitedZone* record = limitedRecord(4, 1, 100.0, 800.0, {1});
    record->name = QStringLiteral("long-limited-zone-name");
    auto* zone = scene.add(new GLimitedZone(record));
    const QRectF area(0, -50, 1000, 100);

    const QImage name = render(zone, area);
    Plugin plugin;
    const QImage asked = render(zone, area);
    QCOMPARE(plugin.net.askedType, 66540);
    QCOMPARE(plugin.net.askedId, 4L);
    plugin.net.mode = 0;
    const QImage none = render(zone, area);
    plugin.net.mode = 2;
    const QImage named = render(zone, area);
    plugin.net.mode = 7;
    const QImage other = render(zone, area);

    QVERIFY(whitePixels(name) > 0);
    // A plug-in that leaves the mode alone shows the id.
    QVERIFY(whitePixels(asked) > 0 && whitePixels(asked) < whitePixels(name));
    QCOMPARE(whitePixels(none), 0);
    // Its font size is not used.
    QCOMPARE(named, name);
    QCOMPARE(other, name);
}

void TestGLimitedZone::paint_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("label");

    QTest::newRow("dark grey with its label") << false << false << QColor(Qt::darkGray) << true;
    QTest::newRow("during a run: no label") << false << true << QColor(Qt::darkGray) << false;
    QTest::newRow("selected: yellow") << true << false << QColor(Qt::yellow) << false;
}

void TestGLimitedZone::paint()
{
    QFETCH(bool, selected);
    QFETCH(bool, running);
    QFETCH(QColor, fill);
    QFETCH(bool, label);

    Root root;
    root.simu.running = running;
    ZoneScene scene(0.1);
    scene.addLink(1, RoadFixture::eastward(1000.0), kThreeLanes);
    auto* zone = scene.add(new GLimitedZone(limitedRecord(4, 1, 100.0, 800.0, {1})));
    zone->setSelected(selected);
    const QImage image = render(zone, QRectF(0, -50, 1000, 100));
    QCOMPARE(pixel(image, QPointF(200, 50)), fill);
    // The label is white; selected it is red.
    QCOMPARE(whitePixels(image) > 0, label);
}

QUOREL_TEST_MAIN(TestGLimitedZone)
#include "tst_GLimitedZone.moc"
