// The road work zone: section lengths by scene type and speed, their fit to
// the road, the cognition coefficient, the edge test, where the seven signs
// go, the sign names and types, the message box and the colours it paints.

#include "tst_zones_fixture.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/LogoManager.h"

#include "tests/common/QuorelTest.h"

using namespace ZonesFixture;

namespace {

const QList<double> kThreeLanes{3.5, 3.5, 3.5};

// Section lengths in metres: caution, transition up, buffer, transition down, termination.
using Sections = QList<double>;

Sections sectionsOf(const RoadWorkZone& zone, double scale)
{
    return {zone.upCautionLength * scale, zone.upTransitionLength * scale, zone.upBufferLength * scale,
            zone.downTransitionLength * scale, zone.downTerminationLength * scale};
}

void setSections(RoadWorkZone& zone, const Sections& s)
{
    zone.upCautionLength = s.at(0);
    zone.upTransitionLength = s.at(1);
    zone.upBufferLength = s.at(2);
    zone.downTransitionLength = s.at(3);
    zone.downTerminationLength = s.at(4);
}

QStringList signNames(const GRoadWorkZone* zone)
{
    QStringList names;
    for (const LogoInfo* info : zone->mlLogoInfo) {
        if (!info->name.startsWith(QLatin1String("broach_")))
            names << info->name;
    }
    names.sort();
    return names;
}

// Shows the detail (zones are drawn only then) for one test.
struct Detail {
    bool old = gNetDisplayConfig.mbShowDetail;
    Detail() { gNetDisplayConfig.mbShowDetail = true; }
    ~Detail() { gNetDisplayConfig.mbShowDetail = old; }
};

} // namespace

class TestGRoadWorkZone : public QObject
{
    Q_OBJECT

private slots:
    void generatedSections_data();
    void generatedSections();
    void fittedSections_data();
    void fittedSections();
    void cognition_data();
    void cognition();
    void edge_data();
    void edge();
    void signs_data();
    void signs();
    void signItems();
    void signsFollowTheLink();
    void logoIndexes_data();
    void logoIndexes();
    void logoItemTypes_data();
    void logoItemTypes();
    void noControlAreaPlugin();
    void messageBox_data();
    void messageBox();
    void paintColours_data();
    void paintColours();
};

void TestGRoadWorkZone::generatedSections_data()
{
    QTest::addColumn<int>("sceneType");
    QTest::addColumn<double>("kmh");
    QTest::addColumn<double>("scale");
    QTest::addColumn<Sections>("expected");

    QTest::newRow("city, any speed") << 1 << 80.0 << 1.0 << Sections{0, 5, 0, 5, 0};
    QTest::newRow("highway below 1 km/h: none") << 2 << 0.5 << 1.0 << Sections{0, 0, 0, 0, 0};
    QTest::newRow("highway at 20 km/h") << 2 << 20.0 << 1.0 << Sections{40, 20, 15, 20, 10};
    QTest::newRow("highway at 30 km/h") << 2 << 30.0 << 1.0 << Sections{40, 25, 15, 25, 10};
    QTest::newRow("highway at 39.9 km/h") << 2 << 39.9 << 1.0 << Sections{40, 30, 15, 30, 10};
    QTest::newRow("highway at exactly 40 km/h") << 2 << 40.0 << 1.0 << Sections{40, 35, 40, 35, 10};
    QTest::newRow("highway at 40 km/h, half a metre per unit") << 2 << 40.0 << 0.5 << Sections{40, 35, 40, 35, 10};
    QTest::newRow("highway at 50 km/h") << 2 << 50.0 << 1.0 << Sections{40, 35, 40, 35, 10};
    QTest::newRow("highway at 60 km/h") << 2 << 60.0 << 1.0 << Sections{40, 40, 110, 40, 30};
    QTest::newRow("highway at 70 km/h") << 2 << 70.0 << 1.0 << Sections{40, 70, 110, 70, 30};
    QTest::newRow("highway at 80 km/h") << 2 << 80.0 << 1.0 << Sections{100, 85, 160, 85, 30};
    QTest::newRow("highway at 81 km/h") << 2 << 81.0 << 1.0 << Sections{300, 100, 160, 100, 35};
}

void TestGRoadWorkZone::generatedSections()
{
    QFETCH(int, sceneType);
    QFETCH(double, kmh);
    QFETCH(double, scale);
    QFETCH(Sections, expected);

    ZoneScene scene(scale);
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(5, 99, 10.0, 20.0, {0}), false));
    zone->mpRoadWorkZone->workZoneSceneType = sceneType;
    // 40 km/h as the record keeps it by default: 11.11111111111111 m/s.
    zone->mpRoadWorkZone->limitSpeed = (kmh == 40.0 ? 11.11111111111111 : kmh / 3.6) / scale;
    zone->generateControlAreaLength();
    const Sections actual = sectionsOf(*zone->mpRoadWorkZone, scale);
    for (int i = 0; i < 5; ++i)
        QUOREL_COMPARE_NEAR(actual.at(i), expected.at(i), 1e-9);
}

void TestGRoadWorkZone::fittedSections_data()
{
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("roadLength");
    QTest::addColumn<Sections>("given");
    QTest::addColumn<Sections>("expected");
    QTest::addColumn<QList<bool>>("inUse");

    QTest::newRow("buffer and transition share 10 m too little")
        << 30.0 << 20.0 << 500.0 << Sections{40, 25, 15, 0, 0} << Sections{20, 8.75, 1.25, 0, 0}
        << QList<bool>{true, true, true, false, false};
    QTest::newRow("both shares at 10 m or less: both go") << 15.0 << 20.0 << 500.0 << Sections{0, 15, 15, 0, 0}
                                                         << Sections{0, 0, 0, 0, 0}
                                                         << QList<bool>{false, false, false, false, false};
    QTest::newRow("no buffer and no transition: nothing to share")
        << 10.0 << 20.0 << 500.0 << Sections{40, 0, 0, 0, 0} << Sections{0, 0, 0, 0, 0}
        << QList<bool>{false, false, false, false, false};
    QTest::newRow("5 m of road after the downstream transition of 30 m")
        << 300.0 << 100.0 << 435.0 << Sections{0, 0, 0, 30, 0} << Sections{0, 0, 0, 15, 0}
        << QList<bool>{false, false, false, true, false};
    QTest::newRow("5 m of road after a downstream transition of 10 m")
        << 300.0 << 100.0 << 415.0 << Sections{0, 0, 0, 10, 0} << Sections{0, 0, 0, 0, 0}
        << QList<bool>{false, false, false, false, false};
    QTest::newRow("termination that fits stays") << 300.0 << 100.0 << 500.0 << Sections{0, 0, 0, 30, 40}
                                                 << Sections{0, 0, 0, 30, 40}
                                                 << QList<bool>{false, false, false, true, true};
    QTest::newRow("termination shortened to the road's end") << 300.0 << 100.0 << 460.0
                                                             << Sections{0, 0, 0, 30, 40} << Sections{0, 0, 0, 30, 30}
                                                             << QList<bool>{false, false, false, true, true};
    QTest::newRow("termination that would fall under 19.9 m goes") << 300.0 << 100.0 << 415.0
                                                                   << Sections{0, 0, 0, 0, 30}
                                                                   << Sections{0, 0, 0, 0, 0}
                                                                   << QList<bool>{false, false, false, false, false};
}

void TestGRoadWorkZone::fittedSections()
{
    QFETCH(double, location);
    QFETCH(double, length);
    QFETCH(double, roadLength);
    QFETCH(Sections, given);
    QFETCH(Sections, expected);
    QFETCH(QList<bool>, inUse);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(roadLength), kThreeLanes);
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(5, 1, location, length, {0}), false));
    RoadWorkZone& record = *zone->mpRoadWorkZone;
    setSections(record, given);
    zone->adjustControlLength();
    const Sections actual = sectionsOf(record, 1.0);
    for (int i = 0; i < 5; ++i)
        QUOREL_COMPARE_NEAR(actual.at(i), expected.at(i), 1e-9);
    QCOMPARE((QList<bool>{record.dispUpCautionLogo, record.dispUpTransitionLogo, record.dispBufferLogo,
                          record.dispDownTransitionLogo, record.dispTerminationLogo}),
             inUse);
}

void TestGRoadWorkZone::cognition_data()
{
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<double>("transition");
    QTest::addColumn<double>("coefficient");

    QTest::newRow("edge, taper 150 m") << QList<int>{0} << 150.0 << 2.0 / 3.0;
    QTest::newRow("edge, taper 175 m") << QList<int>{0} << 175.0 << 0.75;
    QTest::newRow("edge, taper 300 m") << QList<int>{2} << 300.0 << 0.8;
    QTest::newRow("edge, taper 350 m") << QList<int>{0, 1} << 350.0 << 5.0 / 6.0;
    QTest::newRow("edge, taper 500 m") << QList<int>{0} << 500.0 << 6.0 / 7.0;
    QTest::newRow("edge, taper 501 m") << QList<int>{0} << 501.0 << 1.0;
    QTest::newRow("middle lane: 1") << QList<int>{1} << 150.0 << 1.0;
}

void TestGRoadWorkZone::cognition()
{
    QFETCH(QList<int>, lanes);
    QFETCH(double, transition);
    QFETCH(double, coefficient);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(2000.0), kThreeLanes);
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(5, 1, 1000.0, 100.0, lanes), false));
    RoadWorkZone& record = *zone->mpRoadWorkZone;
    setSections(record, {0, transition, 30, 20, 0});
    zone->mbEdge = zone->isEdgeRWZ();
    zone->adjustCognitionCoefficient();
    QUOREL_COMPARE_NEAR(zone->mCognitionCoefficient, coefficient, 1e-12);
    QUOREL_COMPARE_NEAR(zone->getCognitionLength(), transition * coefficient + 30.0, 1e-9);
    QUOREL_COMPARE_NEAR(zone->getControlLength(), 100.0 + transition * coefficient + 30.0 + 20.0, 1e-9);
    QUOREL_COMPARE_NEAR(zone->totalLength(), 30.0 + transition + 100.0 + 20.0, 1e-9);
}

void TestGRoadWorkZone::edge_data()
{
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<bool>("innermost");

    QTest::newRow("rightmost lane") << QList<int>{0} << true << false;
    QTest::newRow("two right lanes") << QList<int>{0, 1} << true << false;
    QTest::newRow("leftmost lane") << QList<int>{2} << true << true;
    QTest::newRow("middle lane") << QList<int>{1} << false << false;
    QTest::newRow("every lane") << QList<int>{0, 1, 2} << false << true;
}

void TestGRoadWorkZone::edge()
{
    QFETCH(QList<int>, lanes);
    QFETCH(bool, edge);
    QFETCH(bool, innermost);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(500.0), kThreeLanes);
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(5, 1, 100.0, 100.0, lanes), false));
    QCOMPARE(zone->isEdgeRWZ(), edge);
    QCOMPARE(zone->isContainedInnermostLane(), innermost);
    QCOMPARE(zone->laneObjects().size(), lanes.size());
    QCOMPARE(zone->laneObjectIds().first(), long(10 + lanes.first() + 1));
}

void TestGRoadWorkZone::signs_data()
{
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("length");
    QTest::addColumn<Sections>("given");
    QTest::addColumn<QList<bool>>("inUse");
    QTest::addColumn<bool>("borrowed");
    QTest::addColumn<QStringList>("expectedSigns");
    QTest::addColumn<Sections>("expected");
    QTest::addColumn<QString>("placedSign");
    QTest::addColumn<double>("placedAt");

    const QList<bool> cautionOnly{true, false, false, false, false};
    QTest::newRow("start sign 0.05 before the road's start: at W/2")
        << 60.05 << 50.0 << Sections{60.1, 0, 0, 0, 0} << cautionOnly << false << QStringList{"roadWorkZoneStart"}
        << Sections{60.1, 0, 0, 0, 0} << "roadWorkZoneStart" << 1.75;
    QTest::newRow("start sign 0.2 before the road's start: caution dropped")
        << 60.0 << 50.0 << Sections{60.2, 0, 0, 0, 0} << cautionOnly << false << QStringList{}
        << Sections{0, 0, 0, 0, 0} << QString() << 0.0;
    QTest::newRow("buffer: drive sign and barrier")
        << 100.0 << 50.0 << Sections{0, 0, 20, 0, 0} << QList<bool>{false, false, true, false, false} << false
        << QStringList{"fence", "leftDrive"} << Sections{0, 0, 20, 0, 0} << "leftDrive" << 80.0;
    QTest::newRow("borrowed zone: no drive sign, buffer kept")
        << 100.0 << 50.0 << Sections{0, 0, 20, 0, 0} << QList<bool>{false, false, true, false, false} << true
        << QStringList{} << Sections{0, 0, 20, 0, 0} << QString() << 0.0;
    QTest::newRow("transition: merge and limit signs")
        << 200.0 << 50.0 << Sections{40, 50, 20, 0, 0} << QList<bool>{true, true, true, false, false} << false
        << QStringList{"confluence", "fence", "leftDrive", "limitSpeed", "roadWorkZoneStart"}
        << Sections{40, 50, 20, 0, 0} << "confluence" << 110.0;
    QTest::newRow("less than 19.9 after the downstream transition: end sign and section go")
        << 200.0 << 50.0 << Sections{0, 0, 0, 40, 0} << QList<bool>{false, false, false, true, false} << false
        << QStringList{} << Sections{0, 0, 0, 0, 0} << QString() << 0.0;
    QTest::newRow("end sign after the downstream transition")
        << 200.0 << 50.0 << Sections{0, 0, 0, 20, 0} << QList<bool>{false, false, false, true, false} << false
        << QStringList{"roadWorkZoneEnd"} << Sections{0, 0, 0, 20, 0} << "roadWorkZoneEnd" << 273.5;
    QTest::newRow("termination ending near the lane's end: sign at its end less W/2")
        << 200.0 << 50.0 << Sections{0, 0, 0, 10, 39} << QList<bool>{false, false, false, true, true} << false
        << QStringList{"removeLimitedSpeed", "roadWorkZoneEnd"} << Sections{0, 0, 0, 10, 39}
        << "removeLimitedSpeed" << 298.25;
}

void TestGRoadWorkZone::signs()
{
    QFETCH(double, location);
    QFETCH(double, length);
    QFETCH(Sections, given);
    QFETCH(QList<bool>, inUse);
    QFETCH(bool, borrowed);
    QFETCH(QStringList, expectedSigns);
    QFETCH(Sections, expected);
    QFETCH(QString, placedSign);
    QFETCH(double, placedAt);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(300.0), kThreeLanes);
    RoadWorkZone* record = roadWorkRecord(5, 1, location, length, {1});
    record->borrowed = borrowed;
    setSections(*record, given);
    record->dispUpCautionLogo = inUse.at(0);
    record->dispUpTransitionLogo = inUse.at(1);
    record->dispBufferLogo = inUse.at(2);
    record->dispDownTransitionLogo = inUse.at(3);
    record->dispTerminationLogo = inUse.at(4);
    auto* zone = scene.add(new GRoadWorkZone(record, false));

    QCOMPARE(signNames(zone), expectedSigns);
    const Sections actual = sectionsOf(*record, 1.0);
    for (int i = 0; i < 5; ++i)
        QUOREL_COMPARE_NEAR(actual.at(i), expected.at(i), 1e-9);
    if (!placedSign.isEmpty()) {
        const LogoInfo* info = zone->findLogoInfo(placedSign);
        QVERIFY(info);
        QUOREL_COMPARE_NEAR((info->topLeft.x() + info->bottomRight.x()) / 2.0, placedAt, 1e-6);
        // Heading east: 90 degrees clockwise from scene up.
        QUOREL_COMPARE_NEAR(info->angle, 90.0, 1e-9);
    }
}

void TestGRoadWorkZone::signItems()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(300.0), kThreeLanes);
    RoadWorkZone* record = roadWorkRecord(5, 1, 100.0, 50.0, {1});
    record->upBufferLength = 20.0;
    record->dispBufferLogo = true;
    record->driveName = QStringLiteral("rightDrive_2");
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    LogoManager* manager = zone->mpLogoManager;
    GLogoItem* drive = manager->findImageByName(QStringLiteral("leftDrive"));
    QVERIFY(drive);
    QCOMPARE(drive->mLogoItemType, GLogoItem::rightDrive_2);
    QCOMPARE(drive->mpOwnerZone, zone);
    QCOMPARE(drive->road(), zone->road());
    QCOMPARE(drive->parentItem(), static_cast<QGraphicsItem*>(zone));
    QVERIFY(gpScene->mlCustomerItem.contains(drive));
    QVERIFY(!drive->mPixmap.isNull());
    // The sign's picture is the project's drawing, compiled in.
    QCOMPARE(drive->getImageItemData().imagePath,
             QStringLiteral(":/Resources/images/images/roadWorkZone/rightDrive_2.svg"));

    zone->setLogosRemoved(true);
    QVERIFY(drive->mbLogoRemoved);
    emit zone->sigShowLogo(false);
    QVERIFY(!drive->isVisible());
    QCOMPARE(manager->mlLogoItem.size(), zone->mlLogoInfo.size());

    // A sign whose section goes is taken out of the scene and freed.
    record->dispBufferLogo = false;
    zone->adjust();
    QVERIFY(!manager->findImageByName(QStringLiteral("leftDrive")));
    QVERIFY(!gpScene->mlCustomerItem.contains(drive));
    QVERIFY(!gpScene->mlParkedCustomerItem.contains(drive));
}

void TestGRoadWorkZone::signsFollowTheLink()
{
    ZoneScene scene;
    GLink* link = scene.addLink(1, {QVector3D(0, 0, 0), QVector3D(150, 0, 0), QVector3D(300, 0, 0)}, kThreeLanes);
    RoadWorkZone* record = roadWorkRecord(5, 1, 100.0, 100.0, {1});
    record->upTransitionLength = 40.0;
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    const int straightCones = zone->mlBroachPoint.size();
    // The link bends: the ring around the closure grows, and so does its row of cones.
    link->mpLink->mlVertex.at(1)->y = 80.0;
    link->adjust(true);
    QVERIFY(zone->mlBroachPoint.size() > straightCones);
    LogoManager* manager = zone->mpLogoManager;
    QCOMPARE(manager->mlLogoItem.size(), zone->mlLogoInfo.size());
    for (GLogoItem* item : manager->mlLogoItem)
        QVERIFY(gpScene->mlCustomerItem.contains(item));
}

void TestGRoadWorkZone::logoIndexes_data()
{
    QTest::addColumn<QString>("driveName");
    QTest::addColumn<QList<int>>("indexes");

    QTest::newRow("a new zone: the first of every group") << QStringLiteral("leftDrive")
                                                          << QList<int>{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("rightDrive_2 as the drive sign") << QStringLiteral("rightDrive_2")
                                                    << QList<int>{0, 0, 0, 2, 0, 0, 0};
    QTest::newRow("a picture missing from the group") << QStringLiteral("noSuchSign")
                                                      << QList<int>{0, 0, 0, 0, 0, 0, 0};
}

void TestGRoadWorkZone::logoIndexes()
{
    QFETCH(QString, driveName);
    QFETCH(QList<int>, indexes);
    ZoneScene scene;
    RoadWorkZone* record = roadWorkRecord(5, 99, 100.0, 50.0, {1});
    record->driveName = driveName;
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    QCOMPARE(zone->logoIndexs(), indexes);
}

void TestGRoadWorkZone::logoItemTypes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");

    QTest::newRow("leftrightDrive") << ":/Resources/images/images/roadWorkZone/leftrightDrive.svg" << 42;
    QTest::newRow("fence_2") << ":/Resources/images/images/roadWorkZone/fence_2.svg" << 51;
    QTest::newRow("roadWorkZoneLength900") << "roadWorkZoneLength900.svg" << 108;
    QTest::newRow("LeftDrive_2") << "LeftDrive_2.svg" << 45;
    QTest::newRow("no such key: broach") << "noSuchSign.svg" << 0;
}

void TestGRoadWorkZone::logoItemTypes()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QCOMPARE(int(GLogoItem::stringToLogoItemType(LogoManager::extractLogoName(path))), type);
}

void TestGRoadWorkZone::noControlAreaPlugin()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(500.0), kThreeLanes);
    RoadWorkZone* record = roadWorkRecord(5, 1, 200.0, 50.0, {1});
    setSections(*record, {40, 35, 40, 35, 10});
    record->dispUpCautionLogo = true;
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    Plugin plugin(QStringLiteral("LumaroSaas"));
    zone->adjust();
    QCOMPARE(sectionsOf(*record, 1.0), (Sections{0, 0, 0, 0, 0}));
}

void TestGRoadWorkZone::messageBox_data()
{
    QTest::addColumn<bool>("view");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");

    QTest::newRow("warning") << true << "warning" << QStringLiteral("警告") << int(QMessageBox::Warning);
    QTest::newRow("information") << true << "information" << QStringLiteral("提示")
                                 << int(QMessageBox::Information);
    QTest::newRow("critical") << true << "critical" << QStringLiteral("错误") << int(QMessageBox::Critical);
    QTest::newRow("another kind: nothing") << true << "question" << QString() << 0;
    QTest::newRow("no view: nothing") << false << "warning" << QString() << 0;
}

void TestGRoadWorkZone::messageBox()
{
    QFETCH(bool, view);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(int, icon);
    std::unique_ptr<View> networkView(view ? new View : nullptr);
    // The one message seam, answered here.
    QList<MessageSeam::Message> shown;
    const MessageSeam::Handler old = MessageSeam::setHandler([&shown](const MessageSeam::Message& message) {
        shown << message;
        return int(QMessageBox::Ok);
    });
    GRoadWorkZone::execMessageBox(nullptr, QStringLiteral("text"), kind);
    MessageSeam::setHandler(old);
    QCOMPARE(shown.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(shown.first().title, title);
        QCOMPARE(shown.first().text, QStringLiteral("text"));
        QCOMPARE(int(shown.first().icon), icon);
        QCOMPARE(shown.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

void TestGRoadWorkZone::paintColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("workArea");
    QTest::addColumn<QColor>("buffer");

    QTest::newRow("work area dark grey, buffer light grey") << false << QColor(Qt::darkGray) << QColor("#A6A6A6");
    QTest::newRow("selected: only the work area, yellow") << true << QColor(Qt::yellow) << QColor(Qt::black);
}

void TestGRoadWorkZone::paintColours()
{
    QFETCH(bool, selected);
    QFETCH(QColor, workArea);
    QFETCH(QColor, buffer);

    Detail detail;
    ZoneScene scene(0.1);
    scene.addLink(1, RoadFixture::eastward(3000.0), kThreeLanes);
    RoadWorkZone* record = roadWorkRecord(5, 1, 1000.0, 1000.0, {1});
    setSections(*record, {0, 0, 200, 0, 0});
    record->dispBufferLogo = true;
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    zone->setSelected(selected);
    const QImage image = render(zone, QRectF(0, -50, 3000, 100));
    QCOMPARE(pixel(image, QPointF(1100, 50)), workArea);
    QCOMPARE(pixel(image, QPointF(810, 50)), buffer);
}

QUOREL_TEST_MAIN(TestGRoadWorkZone)
#include "tst_GRoadWorkZone.moc"
