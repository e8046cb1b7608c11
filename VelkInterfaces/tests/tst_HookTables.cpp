#include "VelkInterfaces/plugin/CustomerGui.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/PyCustomerNet.h"
#include "VelkInterfaces/plugin/PyCustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonObject>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPen>
#include <QtGui/QVector3D>

#include <cstddef>
#include <cstring>

namespace {

// Plug-ins are built separately and call the hooks through the virtual table,
// so each operation must sit in its agreed slot. Under the Itanium C++ ABI a
// pointer to a virtual member holds 1 + the slot's byte offset; the virtual
// destructor takes two slots where it is declared (No. 0 in every table), so
// the operation No. n sits in slot n + 1.
template <typename Pmf>
int vtableSlot(Pmf pmf)
{
    static_assert(sizeof(Pmf) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t words[2];
    std::memcpy(words, &pmf, sizeof words);
    if ((words[0] & 1) == 0)
        return -1; // not virtual
    return int((words[0] - 1) / std::ptrdiff_t(sizeof(void*)));
}

} // namespace

#define HOOK_ROW(Class, no, member) \
    QTest::newRow(#Class " No. " #no " " #member) << vtableSlot(&Class::member) << (no) + 1
#define HOOK_ROW_OF(Class, no, member, Result, Args)                                    \
    QTest::newRow(#Class " No. " #no " " #member)                                       \
        << vtableSlot(static_cast<Result(Class::*) Args>(&Class::member)) << (no) + 1

class TestHookTables : public QObject
{
    Q_OBJECT

private slots:
    void operationSitsInItsSlot_data();
    void operationSitsInItsSlot();
    void hooksThatAnswerOtherThanEmpty();

private:
    static void addPluginRows();
    static void addNetRows();
    static void addSimulatorRows();
    static void addScriptRows();
};

void TestHookTables::addPluginRows()
{
    HOOK_ROW(VelkPlugin, 1, init);
    HOOK_ROW(VelkPlugin, 2, unload);
    HOOK_ROW(VelkPlugin, 3, isChecked);
    HOOK_ROW(VelkPlugin, 4, customerGui);
    HOOK_ROW(VelkPlugin, 5, customerNet);
    HOOK_ROW(VelkPlugin, 6, customerSimulator);
    HOOK_ROW(VelkPlugin, 7, enableActions);
    HOOK_ROW(VelkPlugin, 8, unEnableActions);
    HOOK_ROW(VelkPlugin, 9, callMethod);
    HOOK_ROW(VelkPlugin, 10, projName);

    HOOK_ROW(CustomerGui, 1, menus);
    HOOK_ROW(CustomerGui, 2, toolBars);
    HOOK_ROW(CustomerGui, 3, actions);
}

void TestHookTables::addNetRows()
{
    HOOK_ROW(CustomerNet, 1, netFileSuffix);
    HOOK_ROW(CustomerNet, 2, customerTableDDL);
    HOOK_ROW(CustomerNet, 3, insertCustomerData);
    HOOK_ROW(CustomerNet, 4, deleteCustomerData);
    HOOK_ROW(CustomerNet, 5, beforeLoadNet);
    HOOK_ROW(CustomerNet, 6, afterLoadNet);
    HOOK_ROW(CustomerNet, 7, removeItemFromScene);
    HOOK_ROW(CustomerNet, 8, linkType);
    HOOK_ROW(CustomerNet, 9, laneType);
    HOOK_ROW(CustomerNet, 10, linkBuildGLanes);
    HOOK_ROW(CustomerNet, 11, curvaturePrecision);
    HOOK_ROW(CustomerNet, 12, curvatureMinDist);
    HOOK_ROW(CustomerNet, 13, isPermitForCustDraw);
    HOOK_ROW(CustomerNet, 14, paint);
    HOOK_ROW(CustomerNet, 15, paintLaneObject);
    HOOK_ROW(CustomerNet, 16, linkBrushColor);
    HOOK_ROW(CustomerNet, 17, laneBrushColor);
    HOOK_ROW(CustomerNet, 18, laneBrushAndPen);
    HOOK_ROW(CustomerNet, 19, connectorAreaBrushColor);
    HOOK_ROW(CustomerNet, 20, labelNameAndFont);
    HOOK_ROW(CustomerNet, 21, isDrawLinkCenterLine);
    HOOK_ROW(CustomerNet, 22, isDrawLinkCorner);
    HOOK_ROW(CustomerNet, 23, isDrawLaneCenterLine);
    HOOK_ROW(CustomerNet, 24, afterViewKeyPressEvent);
    HOOK_ROW(CustomerNet, 25, afterViewKeyReleaseEvent);
    HOOK_ROW(CustomerNet, 26, afterViewMouseDoubleClickEvent);
    HOOK_ROW(CustomerNet, 27, afterViewMouseMoveEvent);
    HOOK_ROW(CustomerNet, 28, afterViewMousePressEvent);
    HOOK_ROW(CustomerNet, 29, afterViewMouseReleaseEvent);
    HOOK_ROW(CustomerNet, 30, afterViewResizeEvent);
    HOOK_ROW(CustomerNet, 31, afterViewWheelEvent);
    HOOK_ROW(CustomerNet, 32, afterViewScrollContentsBy);
    HOOK_ROW(CustomerNet, 33, afterLinkVertexMove);
}

void TestHookTables::addSimulatorRows()
{
    using CS = CustomerSimulator;
    HOOK_ROW(CS, 1, beforeStart);
    HOOK_ROW(CS, 2, afterStart);
    HOOK_ROW(CS, 3, afterPause);
    HOOK_ROW(CS, 4, afterStop);
    HOOK_ROW(CS, 5, calcSimuConfig);
    HOOK_ROW(CS, 6, calcDynaDispatchParameters);
    HOOK_ROW(CS, 7, calcDynaFlowRatioParameters);
    HOOK_ROW(CS, 8, calcDynaSignalContralParameters);
    HOOK_ROW(CS, 9, initVehicle);
    HOOK_ROW(CS, 10, beforeCreateGVehiclesForBusLine);
    HOOK_ROW(CS, 11, beforeCalcLampColor);
    HOOK_ROW(CS, 12, calcLampColor);
    HOOK_ROW(CS, 13, signalPhaseOnPeriodBegin);
    HOOK_ROW(CS, 14, reCalcToLeftLane);
    HOOK_ROW(CS, 15, reCalcToRightLane);
    HOOK_ROW(CS, 16, beforeToLeftFreely);
    HOOK_ROW(CS, 17, beforeToRightFreely);
    HOOK_ROW(CS, 18, reCalcToLeftFreely);
    HOOK_ROW(CS, 19, reCalcToRightFreely);
    HOOK_ROW(CS, 20, reCalcDismissChangeLane);
    HOOK_ROW_OF(CS, 21, reCalcdesirSpeed, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 22, reCalcdesirSpeed, bool, (IVehicle*, double&));
    HOOK_ROW(CS, 23, reSetFollowingType);
    HOOK_ROW_OF(CS, 24, reSetFollowingParam, bool, (IVehicle*, double&, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 25, reSetFollowingParam, bool, (IVehicle*, double&, double&));
    HOOK_ROW(CS, 26, reSetFollowingParams);
    HOOK_ROW(CS, 27, reSetFollowingParamsByVehiType);
    HOOK_ROW(CS, 28, reSetVehicleFront);
    HOOK_ROW_OF(CS, 29, reSetDistanceFront, bool, (IVehicle*, double&, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 30, reSetDistanceFront, bool, (IVehicle*, double&, double&));
    HOOK_ROW_OF(CS, 31, reSetSpeed, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 32, reSetSpeed, bool, (IVehicle*, double&));
    HOOK_ROW(CS, 33, beforeMergingToLane);
    HOOK_ROW(CS, 34, afterOneStep);
    HOOK_ROW(CS, 35, duringOneStep);
    HOOK_ROW(CS, 36, beforeNextRoad);
    HOOK_ROW(CS, 37, candidateLaneConnectors);
    HOOK_ROW(CS, 38, candidateLaneConnector);
    HOOK_ROW(CS, 39, beforeNextPoint);
    HOOK_ROW(CS, 40, nextPoint);
    HOOK_ROW(CS, 41, calcLimitedLaneNumber);
    HOOK_ROW_OF(CS, 42, calcSpeedLimitByLane, bool, (ILink*, int, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 43, calcSpeedLimitByLane, bool, (ILink*, int, double&));
    HOOK_ROW_OF(CS, 44, calcMaxLimitedSpeed, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 45, calcMaxLimitedSpeed, bool, (IVehicle*, double&));
    HOOK_ROW_OF(CS, 46, calcDistToEventObj, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 47, calcDistToEventObj, bool, (IVehicle*, double&));
    HOOK_ROW_OF(CS, 48, calcChangeLaneSafeDist, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 49, calcChangeLaneSafeDist, bool, (IVehicle*, double&));
    HOOK_ROW(CS, 50, afterDistriRouting);
    HOOK_ROW(CS, 51, afterStep);
    HOOK_ROW(CS, 52, reCheckIfError);
    HOOK_ROW(CS, 53, checkIfErrorForSelfOrOthers);
    HOOK_ROW(CS, 54, beforeParking);
    HOOK_ROW(CS, 55, busOnArriving);
    HOOK_ROW(CS, 56, busArriving);
    HOOK_ROW(CS, 57, busOnLeaving);
    HOOK_ROW_OF(CS, 58, calcAcce, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 59, calcAcce, bool, (IVehicle*, double&));
    HOOK_ROW(CS, 60, isCalcVehicleVector3D);
    HOOK_ROW(CS, 61, isExportCollecterInfo);
    HOOK_ROW(CS, 62, calcVehicleEuler);
    HOOK_ROW_OF(CS, 63, reSetAcce, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW_OF(CS, 64, reSetAcce, bool, (IVehicle*, double&));
    HOOK_ROW(CS, 65, afterCalcTracingType);
    HOOK_ROW(CS, 66, travelOnChangingTrace);
    HOOK_ROW(CS, 67, leaveOffChangingTrace);
    HOOK_ROW(CS, 68, leaveForNextLaneObj);
    HOOK_ROW(CS, 69, boundingRect);
    HOOK_ROW(CS, 70, shape);
    HOOK_ROW(CS, 71, paintVehicle);
    HOOK_ROW(CS, 72, paintVehicleWithRotation);
    HOOK_ROW(CS, 73, rePaintVehicle);
    HOOK_ROW(CS, 74, reCalcAngle);
    HOOK_ROW(CS, 75, isStopDriving);
    HOOK_ROW(CS, 76, isCalcDistToReduceArea);
    HOOK_ROW(CS, 77, recentTimeOfSpeedAndPos);
    HOOK_ROW(CS, 78, exportVehiTrace);
    HOOK_ROW(CS, 79, beforeStopVehicle);
    HOOK_ROW(CS, 80, afterStopVehicle);
    HOOK_ROW(CS, 81, reSetSimuResultDir);
    HOOK_ROW(CS, 82, writeSimuResult);
    HOOK_ROW(CS, 83, vehiRunInfo);
    HOOK_ROW(CS, 84, recoveredSnapshot);
    HOOK_ROW(CS, 85, catchCustomConfigSnapshot);
    HOOK_ROW(CS, 86, recoverCustomConfigSnapshot);
    HOOK_ROW(CS, 87, updateOnlineCmds);
    HOOK_ROW(CS, 88, getCmdBatch);
    HOOK_ROW(CS, 89, initPedestrian);
    HOOK_ROW(CS, 90, afterPedestrianStep);
    HOOK_ROW(CS, 91, afterStopPedestrian);
}

void TestHookTables::addScriptRows()
{
    // Forwarders stay in the slots of the hooks they replace.
    HOOK_ROW(PyCustomerNet, 1, netFileSuffix);
    HOOK_ROW(PyCustomerNet, 13, isPermitForCustDraw);
    HOOK_ROW(PyCustomerNet, 20, labelNameAndFont);
    HOOK_ROW(PyCustomerNet, 23, isDrawLaneCenterLine);
    HOOK_ROW(PyCustomerNet, 34, ref_netFileSuffix);
    HOOK_ROW(PyCustomerNet, 35, ref_curvaturePrecision);
    HOOK_ROW(PyCustomerNet, 36, ref_curvatureMinDist);
    HOOK_ROW(PyCustomerNet, 37, ref_labelNameAndFont);

    using PS = PyCustomerSimulator;
    HOOK_ROW(PS, 1, beforeStart);
    HOOK_ROW(PS, 38, candidateLaneConnector);
    HOOK_ROW_OF(PS, 63, reSetAcce, bool, (IVehicle*, double&, UnitOfMeasure*));
    HOOK_ROW(PS, 81, reSetSimuResultDir);
    HOOK_ROW(PS, 92, ref_beforeStart);
    HOOK_ROW(PS, 93, ref_beforeCreateGVehiclesForBusLine);
    HOOK_ROW(PS, 94, ref_beforeCalcLampColor);
    HOOK_ROW(PS, 95, ref_beforeToLeftFreely);
    HOOK_ROW(PS, 96, ref_beforeToRightFreely);
    HOOK_ROW(PS, 97, ref_reCalcdesirSpeed);
    HOOK_ROW(PS, 98, ref_reSetFollowingType);
    HOOK_ROW(PS, 99, ref_reSetFollowingParam);
    HOOK_ROW(PS, 100, ref_reSetDistanceFront);
    HOOK_ROW(PS, 101, ref_reSetSpeed);
    HOOK_ROW(PS, 102, ref_beforeMergingToLane);
    HOOK_ROW(PS, 103, ref_beforeNextRoad);
    HOOK_ROW(PS, 104, ref_beforeNextPoint);
    HOOK_ROW(PS, 105, ref_nextPoint);
    HOOK_ROW(PS, 106, ref_calcSpeedLimitByLane);
    HOOK_ROW(PS, 107, ref_calcMaxLimitedSpeed);
    HOOK_ROW(PS, 108, ref_calcDistToEventObj);
    HOOK_ROW(PS, 109, ref_calcChangeLaneSafeDist);
    HOOK_ROW(PS, 110, ref_reCheckIfError);
    HOOK_ROW(PS, 111, ref_calcAcce);
    HOOK_ROW(PS, 112, ref_reSetAcce);
    HOOK_ROW(PS, 113, ref_leaveOffChangingTrace);
    HOOK_ROW(PS, 114, ref_paintVehicleWithRotation);
    HOOK_ROW(PS, 115, ref_reCalcAngle);
    HOOK_ROW(PS, 116, ref_recentTimeOfSpeedAndPos);
    HOOK_ROW(PS, 117, ref_reSetSimuResultDir);
    HOOK_ROW(PS, 118, ref_reCalcdesirSpeed_unit);
    HOOK_ROW(PS, 119, ref_reSetFollowingParam_unit);
    HOOK_ROW(PS, 120, ref_reSetDistanceFront_unit);
    HOOK_ROW(PS, 121, ref_reSetSpeed_unit);
    HOOK_ROW(PS, 122, ref_calcSpeedLimitByLane_unit);
    HOOK_ROW(PS, 123, ref_calcMaxLimitedSpeed_unit);
    HOOK_ROW(PS, 124, ref_calcDistToEventObj_unit);
    HOOK_ROW(PS, 125, ref_calcChangeLaneSafeDist_unit);
    HOOK_ROW(PS, 126, ref_calcAcce_unit);
    HOOK_ROW(PS, 127, ref_reSetAcce_unit);
}

void TestHookTables::operationSitsInItsSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("expectedSlot");
    addPluginRows();
    addNetRows();
    addSimulatorRows();
    addScriptRows();
}

void TestHookTables::operationSitsInItsSlot()
{
#if !defined(__x86_64__) && !defined(__i386__)
    QSKIP("the member-pointer layout read here is that of x86 under the Itanium C++ ABI");
#endif
    QFETCH(int, slot);
    QFETCH(int, expectedSlot);
    QCOMPARE(slot, expectedSlot);
}

void TestHookTables::hooksThatAnswerOtherThanEmpty()
{
    // A loaded plug-in overriding nothing permits drawing, which hides every
    // lane centre line while link centre lines and outline edges stay.
    CustomerNet net;
    QVERIFY(net.isPermitForCustDraw());
    QVERIFY(!net.isDrawLaneCenterLine(1));
    QVERIFY(net.isDrawLinkCenterLine(1));
    QVERIFY(net.isDrawLinkCorner(1));
    int labelKind = 1;
    double fontSize = 5.0;
    net.labelNameAndFont(65540, 1, labelKind, fontSize);
    QCOMPARE(labelKind, 1);
    QCOMPARE(fontSize, 5.0);
    QColor color;
    QVERIFY(!net.linkBrushColor(1, color));
    QVERIFY(!color.isValid());
    QBrush brush(Qt::red);
    QPen pen(Qt::NoPen);
    QVERIFY(!net.laneBrushAndPen(1, brush, pen));
    QCOMPARE(brush.color(), QColor(Qt::red));
    QCOMPARE(pen.style(), Qt::NoPen);

    CustomerSimulator simulator;
    bool create = false;
    simulator.beforeCreateGVehiclesForBusLine(nullptr, create);
    QVERIFY(create);
    bool keepOn = true;
    QVERIFY(!simulator.beforeCalcLampColor(keepOn));
    QVERIFY(keepOn);
    int anyObject = 0;
    auto* connector = reinterpret_cast<ILaneConnector*>(&anyObject);
    const QList<ILaneConnector*> candidates{connector};
    QCOMPARE(simulator.candidateLaneConnectors(nullptr, candidates), candidates);
    QCOMPARE(simulator.candidateLaneConnector(nullptr, connector), connector);
    QCOMPARE(simulator.calcVehicleEuler(nullptr, true), QVector3D(0, 0, 0));
    int time = 1;
    QVERIFY(!simulator.recentTimeOfSpeedAndPos(time));
    QCOMPARE(time, 1);
}

QUOREL_TEST_MAIN(TestHookTables)
#include "tst_HookTables.moc"
