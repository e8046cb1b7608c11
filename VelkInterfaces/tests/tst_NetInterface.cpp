#include "tests/common/QuorelTest.h"
#include "tst_VtableSlot.h"

#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QVector3D>

#include <functional>

// One call through the interface, its answer reduced to something QCOMPARE
// can print.
using NetCall = std::function<QVariant(NetInterface&)>;
Q_DECLARE_METATYPE(NetCall)

namespace {

QVariant pointer(const void* object)
{
    return object ? QStringLiteral("object") : QStringLiteral("null");
}

template <typename Distribution>
QVariant distribution(const Distribution& record)
{
    return QVariantList{record.id, record.name, record.items.size()};
}

QVariant flowInterval(const Online::Junction::FlowTimeInterval& interval)
{
    return QVariantList{interval.timeId, interval.startTime, interval.endTime};
}

QVariant callResult(const Online::CallResult& result)
{
    return QVariantList{result.success, result.message, result.value.isValid(), result.values.size()};
}

const QVariant kNull = QStringLiteral("null");
const QVariant kEmptyDistribution = QVariantList{-1, QString(), 0};
const QVariant kZeroInterval = QVariantList{0, 0, 0};
const QVariant kEmptyCallResult = QVariantList{false, QString(), false, 0};

// An implementation that overrides a few operations spread over the whole
// table, among them one of each overload pair and one of each pair of
// same-meaning names, and records which body ran.
class RecordingNet : public NetInterface
{
public:
    QStringList calls;

    double sceneWidth(UnitOfMeasure unit) override
    {
        calls << QStringLiteral("sceneWidth(%1)").arg(unit);
        return 1.0;
    }
    ILaneConnector* findLaneConnector(long id) override
    {
        calls << QStringLiteral("findLaneConnector(%1)").arg(id);
        return nullptr;
    }
    ILink* createLinkWithLanesWidth(QList<QPointF>, QList<double> laneWidths, QString, bool, UnitOfMeasure) override
    {
        calls << QStringLiteral("createLinkWithLanesWidth(%1 lanes)").arg(laneWidths.size());
        return nullptr;
    }
    ILink* createLink3DWithLanesWidth(QList<QVector3D>, QList<double> laneWidths, QString, bool, UnitOfMeasure) override
    {
        calls << QStringLiteral("createLink3DWithLanesWidth(%1 lanes)").arg(laneWidths.size());
        return nullptr;
    }
    bool initSequence(QString tableName) override
    {
        calls << QStringLiteral("initSequence(%1)").arg(tableName);
        return false;
    }
    long getAreaIdByConnectorId(long connectorId) override
    {
        calls << QStringLiteral("getAreaIdByConnectorId(%1)").arg(connectorId);
        return 0;
    }
    QString stopScreenRecording() override
    {
        calls << QStringLiteral("stopScreenRecording");
        return {};
    }
};

} // namespace

class TestNetInterface : public QObject
{
    Q_OBJECT

private slots:
    void defaultAnswers_data();
    void defaultAnswers();
    void overridesReachTheirOwnOperation_data();
    void overridesReachTheirOwnOperation();
    void operationPositions_data();
    void operationPositions();
};

// What a caller gets from a host that implements nothing: the scene falls back
// to 1024 x 768 scene units at scale 1, creating fails with null, removing
// with false, and the record answers carry their "nothing" markers.
void TestNetInterface::defaultAnswers_data()
{
    QTest::addColumn<NetCall>("call");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("scale") << NetCall([](NetInterface& n) { return QVariant(n.sceneScale()); }) << QVariant(1.0);
    QTest::newRow("width in scene units") << NetCall([](NetInterface& n) { return QVariant(n.sceneWidth()); }) << QVariant(1024.0);
    QTest::newRow("width in metres") << NetCall([](NetInterface& n) { return QVariant(n.sceneWidth(Metric)); }) << QVariant(1024.0);
    QTest::newRow("height in scene units") << NetCall([](NetInterface& n) { return QVariant(n.sceneHeigth()); }) << QVariant(768.0);
    QTest::newRow("height in metres") << NetCall([](NetInterface& n) { return QVariant(n.sceneHeigth(Metric)); }) << QVariant(768.0);
    QTest::newRow("no network file open") << NetCall([](NetInterface& n) { return QVariant(n.netFilePath()); }) << QVariant(QString());
    QTest::newRow("bounding rectangle") << NetCall([](NetInterface& n) { return QVariant(n.boundingRect()); }) << QVariant(QRectF());

    QTest::newRow("create link") << NetCall([](NetInterface& n) {
        return pointer(n.createLink({QPointF(0, 0), QPointF(10, 0)}, 2, QStringLiteral("a"), true));
    }) << kNull;
    QTest::newRow("create connector") << NetCall([](NetInterface& n) {
        return pointer(n.createConnector(3, 7, {1}, {1}, QString(), true));
    }) << kNull;
    QTest::newRow("create signal controller") << NetCall([](NetInterface& n) {
        return pointer(n.createSignalController(QStringLiteral("c")));
    }) << kNull;
    QTest::newRow("create junction") << NetCall([](NetInterface& n) {
        return pointer(n.createJunction(QPointF(0, 0), QPointF(5, 5), QStringLiteral("j")));
    }) << kNull;
    QTest::newRow("create vehicle composition") << NetCall([](NetInterface& n) {
        return QVariant(static_cast<int>(n.createVehicleComposition(QStringLiteral("mix"), {})));
    }) << QVariant(0);
    QTest::newRow("remove lane connector") << NetCall([](NetInterface& n) { return QVariant(n.removeLaneConnector(nullptr)); }) << QVariant(false);
    QTest::newRow("remove main line") << NetCall([](NetInterface& n) { return QVariant(n.delTrafficLightMainline(1)); }) << QVariant(false);
    QTest::newRow("remove junction") << NetCall([](NetInterface& n) { return QVariant(n.removeJunction(1)); }) << QVariant(false);

    QTest::newRow("re-initialise id sequence") << NetCall([](NetInterface& n) { return QVariant(n.initSequence(QStringLiteral("Link"))); }) << QVariant(true);
    QTest::newRow("store interaction settings") << NetCall([](NetInterface& n) { return QVariant(n.setIntersectionRelationshipParam({})); }) << QVariant(true);
    QTest::newRow("connector area of a connector") << NetCall([](NetInterface& n) {
        return QVariant(static_cast<int>(n.getAreaIdByConnectorId(5)));
    }) << QVariant(-1);

    QTest::newRow("add layer") << NetCall([](NetInterface& n) {
        const Online::Pedestrian::LayerInfo layer = n.addLayerInfo(QStringLiteral("upper"), 4.5, false, true);
        return QVariant(QVariantList{layer.name, layer.height, layer.visible, layer.locked, layer.regions.size()});
    }) << QVariant(QVariantList{QStringLiteral("图层"), 0.0, true, false, 0});
    QTest::newRow("start point settings") << NetCall([](NetInterface& n) {
        const auto info = n.findPedestrianStartPointConfigInfo(4);
        return QVariant(QVariantList{info.pedestrianPathStartPointId, info.genPedestrianInfos.size(),
                                     info.trafficDistributionInfos.size()});
    }) << QVariant(QVariantList{0, 0, 0});

    QTest::newRow("create toll service times") << NetCall([](NetInterface& n) {
        Online::TollStation::DynaTollParkingTimeDis given{};
        given.id = 9;
        given.name = QStringLiteral("given");
        return distribution(n.createTollParkingTimeDis(given));
    }) << kEmptyDistribution;
    QTest::newRow("update toll service times") << NetCall([](NetInterface& n) {
        return distribution(n.updateTollParkingTimeDis({}));
    }) << kEmptyDistribution;
    QTest::newRow("create parking times") << NetCall([](NetInterface& n) {
        Online::ParkingLot::DynaParkingTimeDis given;
        given.id = 9;
        return distribution(n.createParkingTimeDis(given));
    }) << kEmptyDistribution;
    QTest::newRow("update parking times") << NetCall([](NetInterface& n) {
        return distribution(n.updateParkingTimeDis({}));
    }) << kEmptyDistribution;

    QTest::newRow("add flow interval") << NetCall([](NetInterface& n) { return flowInterval(n.addFlowTimeInterval()); }) << kZeroInterval;
    QTest::newRow("update flow interval") << NetCall([](NetInterface& n) {
        return flowInterval(n.updateFlowTimeInterval(2, 100, 200));
    }) << kZeroInterval;
    QTest::newRow("junction turns") << NetCall([](NetInterface& n) { return callResult(n.updateJunctionTurnInfo(1, {})); }) << kEmptyCallResult;
    QTest::newRow("junction controller") << NetCall([](NetInterface& n) {
        return callResult(n.updateJunctionSignalController(1, 2));
    }) << kEmptyCallResult;
}

void TestNetInterface::defaultAnswers()
{
    QFETCH(NetCall, call);
    QFETCH(QVariant, expected);

    NetInterface net;
    QCOMPARE(call(net), expected);
}

// Called through the base, each operation must run its own body: an override
// of one overload or of one of two same-meaning names must not capture the
// other, and defaulted units must arrive as scene units.
void TestNetInterface::overridesReachTheirOwnOperation_data()
{
    QTest::addColumn<NetCall>("call");
    QTest::addColumn<QStringList>("expectedCalls");

    const QList<QPointF> line{QPointF(0, 0), QPointF(10, 0)};
    const QList<QVector3D> line3D{QVector3D(0, 0, 0), QVector3D(10, 0, 1)};

    QTest::newRow("defaulted unit") << NetCall([](NetInterface& n) { return QVariant(n.sceneWidth()); })
                                    << QStringList{QStringLiteral("sceneWidth(0)")};
    QTest::newRow("metric unit") << NetCall([](NetInterface& n) { return QVariant(n.sceneWidth(Metric)); })
                                 << QStringList{QStringLiteral("sceneWidth(2)")};
    QTest::newRow("overridden height untouched") << NetCall([](NetInterface& n) { return QVariant(n.sceneHeigth()); })
                                                 << QStringList();
    QTest::newRow("lane connector by id") << NetCall([](NetInterface& n) { return pointer(n.findLaneConnector(3)); })
                                          << QStringList{QStringLiteral("findLaneConnector(3)")};
    QTest::newRow("lane connector by lanes") << NetCall([](NetInterface& n) { return pointer(n.findLaneConnector(3, 4)); })
                                             << QStringList();
    QTest::newRow("lanes width") << NetCall([line](NetInterface& n) {
        return pointer(n.createLinkWithLanesWidth(line, {3.5, 3.0}, QString(), true));
    }) << QStringList{QStringLiteral("createLinkWithLanesWidth(2 lanes)")};
    QTest::newRow("lane width") << NetCall([line](NetInterface& n) {
        return pointer(n.createLinkWithLaneWidth(line, {3.5, 3.0}, QString(), true));
    }) << QStringList();
    QTest::newRow("3D lanes width") << NetCall([line3D](NetInterface& n) {
        return pointer(n.createLink3DWithLanesWidth(line3D, {3.5}, QString(), true));
    }) << QStringList{QStringLiteral("createLink3DWithLanesWidth(1 lanes)")};
    QTest::newRow("3D lane width") << NetCall([line3D](NetInterface& n) {
        return pointer(n.createLink3DWithLaneWidth(line3D, {3.5}, QString(), true));
    }) << QStringList();
    QTest::newRow("id sequence") << NetCall([](NetInterface& n) { return QVariant(n.initSequence(QStringLiteral("Lane"))); })
                                 << QStringList{QStringLiteral("initSequence(Lane)")};
    QTest::newRow("connector area") << NetCall([](NetInterface& n) {
        return QVariant(static_cast<int>(n.getAreaIdByConnectorId(12)));
    }) << QStringList{QStringLiteral("getAreaIdByConnectorId(12)")};
    QTest::newRow("priority type beside it") << NetCall([](NetInterface& n) {
        return QVariant(n.getInitialPriorityType(QStringLiteral("1,2,3,4")));
    }) << QStringList();
    QTest::newRow("stop recording") << NetCall([](NetInterface& n) { return QVariant(n.stopScreenRecording()); })
                                    << QStringList{QStringLiteral("stopScreenRecording")};
    QTest::newRow("start recording beside it") << NetCall([](NetInterface& n) {
        return QVariant(n.Recordvideo(QStringLiteral("/tmp")));
    }) << QStringList();
}

void TestNetInterface::overridesReachTheirOwnOperation()
{
    QFETCH(NetCall, call);
    QFETCH(QStringList, expectedCalls);

    RecordingNet recording;
    NetInterface* net = &recording;
    call(*net);
    QCOMPARE(recording.calls, expectedCalls);
}

// Plug-ins call by table position. The first and last operation of each
// stretch of the table, and both members of each overload and same-meaning
// pair, sit where they must; an operation lost or added anywhere before one
// of them moves it.
void TestNetInterface::operationPositions_data()
{
    if (!VtableSlot::abiSupported())
        QSKIP("table positions are read with the Itanium C++ ABI only");
    VtableSlot::addColumns();
    constexpr int destructor = 0;

    VTABLE_ROW(NetInterface, 1, void, (QString), openNetFle);
    VTABLE_ROW(NetInterface, 9, double, (), sceneScale);
    VTABLE_ROW(NetInterface, 12, double, (UnitOfMeasure), sceneHeigth);
    VTABLE_ROW(NetInterface, 26, ILaneConnector*, (long, long), findLaneConnector);
    VTABLE_ROW(NetInterface, 27, ILaneConnector*, (long), findLaneConnector);
    VTABLE_ROW(NetInterface, 59, bool, (int, QString&, double, double, double, int, QList<double>, QList<double>),
               arterialTrafficSignalOptimization);
    VTABLE_ROW(NetInterface, 60, QList<IDispatchPoint*>, (), dispatchPoints);
    VTABLE_ROW(NetInterface, 88, ILink*, (QList<QPointF>, QList<double>, QString, bool, UnitOfMeasure), createLinkWithLaneWidth);
    VTABLE_ROW(NetInterface, 89, ILink*, (QList<QPointF>, QList<double>, QString, bool, UnitOfMeasure), createLinkWithLanesWidth);
    VTABLE_ROW(NetInterface, 90, ILink*, (QList<QVector3D>, QList<double>, QString, bool, UnitOfMeasure), createLink3DWithLanesWidth);
    VTABLE_ROW(NetInterface, 91, ILink*, (QList<QVector3D>, QList<double>, QString, bool, UnitOfMeasure), createLink3DWithLaneWidth);
    VTABLE_ROW(NetInterface, 133, bool, (IVehicleTravelDetector*), removeVehicleTravelDetector);
    VTABLE_ROW(NetInterface, 134, ISignalPhase*, (ISignalPlan*, QString, QList<Online::ColorInterval>), createSignalPlanSignalPhase);
    VTABLE_ROW(NetInterface, 195, double, (Online::DynaReconstructionParam, UnitOfMeasure), reCalcPassagewayLength);
    VTABLE_ROW(NetInterface, 196, QList<IPedestrianType>, (), pedestrianTypes);
    VTABLE_ROW(NetInterface, 267, long, (long), getAreaIdByConnectorId);
    VTABLE_ROW(NetInterface, 268, QList<ITollLane*>, (), tollLanes);
    VTABLE_ROW(NetInterface, 337, QString, (), stopScreenRecording);
}

void TestNetInterface::operationPositions()
{
    QFETCH(int, expected);
    QFETCH(int, actual);
    QCOMPARE(actual, expected);
}

QUOREL_TEST_MAIN(TestNetInterface)
#include "tst_NetInterface.moc"
