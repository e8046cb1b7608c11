#include "VelkInterfaces/model/IModelGui.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/model/ModelTypes.h"
#include "tests/common/QuorelTest.h"
#include "tst_VtableSlot.h"

#include <QtCore/QObject>

class TestModelInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void modelTypeKey_data();
    void modelTypeKey();
    void copiedModelKeepsType();
    void osmSceneRefusedByDefault_data();
    void osmSceneRefusedByDefault();
    void simulationPartThatOverridesNothingChangesNothing();
    void operationOrder_data();
    void operationOrder();
};

void TestModelInterfaces::modelTypeKey_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");

    QTest::newRow("tools") << 0 << "toolsModel";
    QTest::newRow("interaction") << 1 << "interactionModel";
    QTest::newRow("toll station") << 2 << "tollStation";
    QTest::newRow("pedestrian") << 3 << "pedestrianModel";
    QTest::newRow("road work zone") << 4 << "roadWorkZoneModel";
    QTest::newRow("emissions") << 5 << "emissionsModel";
    QTest::newRow("junction") << 6 << "junctionModel";
    QTest::newRow("general statistics") << 7 << "generalStatisticsModel";
    QTest::newRow("parking") << 8 << "parkingGarage";
    QTest::newRow("3D display") << 9 << "velk3DModel";
    QTest::newRow("expansion") << 10 << "expandModel";
    QTest::newRow("one past the last kind") << 11 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestModelInterfaces::modelTypeKey()
{
    QFETCH(int, type);
    QFETCH(QString, key);

    const QString actual = ModelTypes::modelTypeToString(static_cast<ModelTypes::ModelType>(type));
    QCOMPARE(actual, key);
    QCOMPARE(actual.isEmpty(), key.isEmpty());
}

void TestModelInterfaces::copiedModelKeepsType()
{
    IVelkModel parking;
    parking.setType(ModelTypes::parkingGarage);

    IVelkModel copy(parking);
    QCOMPARE(copy.type(), ModelTypes::parkingGarage);

    IVelkModel assigned;
    assigned.setType(ModelTypes::junctionModel);
    assigned = parking;
    QCOMPARE(assigned.type(), ModelTypes::parkingGarage);
}

void TestModelInterfaces::osmSceneRefusedByDefault_data()
{
    QTest::addColumn<bool>("withError");

    QTest::newRow("error wanted") << true;
    QTest::newRow("null error pointer") << false;
}

void TestModelInterfaces::osmSceneRefusedByDefault()
{
    QFETCH(bool, withError);

    IVelkModel model;
    QString error = QStringLiteral("left over");
    const bool taken = model.loadOsmSceneFromJson(QStringLiteral("/tmp/scene.json"),
                                                  withError ? &error : nullptr, true);
    QVERIFY(!taken);
    QCOMPARE(error, withError ? QStringLiteral("OSM 3D scene loading is not supported by this model.")
                              : QStringLiteral("left over"));
}

void TestModelInterfaces::simulationPartThatOverridesNothingChangesNothing()
{
    IModelSimu simu;
    IVehicle* const vehicle = nullptr;
    // Only passed through and compared, never dereferenced.
    auto* const chosen = reinterpret_cast<ILaneConnector*>(quintptr(0x1000));

    bool keepOn = true;
    simu.beforeStart(keepOn);
    QVERIFY(keepOn);
    simu.beforeNextPoint(vehicle, keepOn);
    QVERIFY(keepOn);

    QCOMPARE(simu.candidateLaneConnector(vehicle, chosen), chosen);
    QCOMPARE(simu.candidateLaneConnector(vehicle, nullptr), static_cast<ILaneConnector*>(nullptr));

    bool allowed = true;
    simu.beforeToLeftFreely(vehicle, allowed);
    QVERIFY(allowed);
    simu.beforeToRightFreely(vehicle, allowed);
    QVERIFY(allowed);

    double value = 12.5;
    QVERIFY(!simu.calcAcce(vehicle, value));
    QVERIFY(!simu.reSetAcce(vehicle, value));
    QVERIFY(!simu.reSetSpeed(vehicle, value));
    QVERIFY(!simu.calcChangeLaneSafeDist(vehicle, value));
    QVERIFY(!simu.reCalcAngle(vehicle, value));
    QVERIFY(!simu.leaveOffChangingTrace(vehicle, 3.0, value));
    QCOMPARE(value, 12.5);

    long laneNumber = -1;
    QVERIFY(!simu.shouldHookUpPedestrian(vehicle, laneNumber));
    QCOMPARE(laneNumber, -1L);

    bool leave = true;
    QVERIFY(!simu.beforeLeaveCurrRoad(vehicle, leave));
    QVERIFY(leave);

    QVERIFY(simu.calcLimitedLaneNumber(vehicle).isEmpty());
}

void TestModelInterfaces::operationOrder_data()
{
    if (!VtableSlot::abiSupported())
        QSKIP("virtual-table positions are read only under the Itanium ABI");
    VtableSlot::addColumns();

    {
        constexpr int destructor = 0;
        VTABLE_ROW(IVelkModel, 1, void, (bool), init);
        VTABLE_ROW(IVelkModel, 2, ModelTypes::ModelType, (), type);
        VTABLE_ROW(IVelkModel, 3, void, (ModelTypes::ModelType), setType);
        VTABLE_ROW(IVelkModel, 4, IModelGui*, (), modelGui);
        VTABLE_ROW(IVelkModel, 5, IModelNet*, (), modelNet);
        VTABLE_ROW(IVelkModel, 6, IModelSimu*, (), modelSimu);
        VTABLE_ROW(IVelkModel, 7, void, (), unload);
        VTABLE_ROW(IVelkModel, 8, bool, (const QString&, QString*, bool), loadOsmSceneFromJson);
        VTABLE_ROW(IVelkModel, 9, void, (), clearOsmSceneCache);
    }
    {
        constexpr int destructor = 1;
        VTABLE_ROW(IModelGui, 0, void, (bool), init);
        VTABLE_ROW(IModelGui, 2, QList<QAction*>, (), actions);
    }
    {
        constexpr int destructor = 0;
        VTABLE_ROW(IModelNet, 1, void, (), afterLoadNet);
        VTABLE_ROW(IModelNet, 2, bool, (QGraphicsItem*), removeItemFromScene);
        VTABLE_ROW(IModelNet, 3, void, (), deleteCustomerData);
        VTABLE_ROW(IModelNet, 4, bool, (ILaneObject*, QPainter*), paintLaneObject);
    }
    {
        constexpr int destructor = 0;
        VTABLE_ROW(IModelSimu, 1, void, (bool&), beforeStart);
        VTABLE_ROW(IModelSimu, 2, void, (), afterStop);
        VTABLE_ROW(IModelSimu, 3, void, (), afterOneStep);
        VTABLE_ROW(IModelSimu, 4, void, (IVehicle*), afterStep);
        VTABLE_ROW(IModelSimu, 5, bool, (IVehicle*, double&), calcAcce);
        VTABLE_ROW(IModelSimu, 6, bool, (IVehicle*, double&), reSetAcce);
        VTABLE_ROW(IModelSimu, 7, bool, (IVehicle*, double&), reSetSpeed);
        VTABLE_ROW(IModelSimu, 8, void, (IVehicle*), initVehicle);
        VTABLE_ROW(IModelSimu, 9, void, (IVehicle*, bool&), beforeNextPoint);
        VTABLE_ROW(IModelSimu, 10, ILaneConnector*, (IVehicle*, ILaneConnector*), candidateLaneConnector);
        VTABLE_ROW(IModelSimu, 11, void, (IVehicle*, bool&), beforeToLeftFreely);
        VTABLE_ROW(IModelSimu, 12, void, (IVehicle*, bool&), beforeToRightFreely);
        VTABLE_ROW(IModelSimu, 13, QList<int>, (IVehicle*), calcLimitedLaneNumber);
        VTABLE_ROW(IModelSimu, 14, bool, (IVehicle*, double&), calcChangeLaneSafeDist);
        VTABLE_ROW(IModelSimu, 15, void, (QString), writeSimuResult);
        VTABLE_ROW(IModelSimu, 16, bool, (IVehicle*, double, double&), leaveOffChangingTrace);
        VTABLE_ROW(IModelSimu, 17, void, (IVehicle*, IBusStationLine*, int, int, int, int), busArriving);
        VTABLE_ROW(IModelSimu, 18, void, (IVehicle*, IBusStationLine*), busOnLeaving);
        VTABLE_ROW(IModelSimu, 19, bool, (IVehicle*, double&), reCalcAngle);
        VTABLE_ROW(IModelSimu, 20, bool, (IVehicle*, long&), shouldHookUpPedestrian);
        VTABLE_ROW(IModelSimu, 21, void, (IVehicle*, ILaneObject*, ILaneObject*), leaveForNextLaneObj);
        VTABLE_ROW(IModelSimu, 22, bool, (IVehicle*, bool&), beforeLeaveCurrRoad);
        VTABLE_ROW(IModelSimu, 23, void, (IVehicle*, IDecisionPoint*, IRouting*), afterDistriRouting);
        VTABLE_ROW(IModelSimu, 24, void, (), duringOneStep);
    }
}

void TestModelInterfaces::operationOrder()
{
    VtableSlot::compareRow();
}

QUOREL_TEST_MAIN(TestModelInterfaces)
#include "tst_ModelInterfaces.moc"
