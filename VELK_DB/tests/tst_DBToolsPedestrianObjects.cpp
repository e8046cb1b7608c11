#include "tests/common/QuorelTest.h"
#include "tst_DBToolsZonespedFixture.h"

#include "VELK_DB/records/pedestrian/GenPedestrianInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianCompositionDetail.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianModelParam.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/records/pedestrian/PedestrianTrafficDistributionInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"

#include <QtGui/QColor>

#include <memory>

using ZonespedTest::hexBytes;
using ZonespedTest::ZonespedFile;

namespace {

constexpr long kNet = 0;

// The heat-map table as the schema upgrade creates it (the template has none).
const QString kHeatmapTable = QStringLiteral(
    "CREATE TABLE PedestrianHeatmapConfigInfo (startRecordTime Bigint NOT NULL DEFAULT 1, endRecordTime Bigint NOT "
    "NULL DEFAULT 3600, dataIntervalTime Bigint NOT NULL DEFAULT 300, enableHeatmap INTEGER NOT NULL DEFAULT 0, "
    "enableGlobalHeatmap INTEGER NOT NULL DEFAULT 0, useLatestAggregation INTEGER NOT NULL DEFAULT 1, "
    "heatmapVisualizationType INTEGER NOT NULL DEFAULT 0, autoCalcHeatmapColor INTEGER NOT NULL DEFAULT 1, "
    "trafficHeatmapColorConfig Blob NULL, densityHeatmapColorConfig Blob NULL, speedHeatmapColorConfig Blob NULL)");

PedestrianCompositionDetail share(int code, double ratio)
{
    PedestrianCompositionDetail detail;
    detail.pedestrianTypeCode = code;
    detail.ratio = ratio;
    return detail;
}

// Start point 5: one generation entry and one distribution over paths 3, 1, 2.
PedestrianPathStartPointConfigInfo startConfig()
{
    PedestrianPathStartPointConfigInfo info;
    info.pedestrianPathStartPointId = 5;
    info.genPedestrianInfos.append(GenPedestrianInfo(60000, 10));
    QMap<int, int> ratios;
    ratios.insert(3, 50);
    ratios.insert(1, 20);
    ratios.insert(2, 30);
    info.trafficDistributionInfos.append(PedestrianTrafficDistributionInfo(30000, ratios));
    return info;
}

const char* const kStartConfigBytes = "00000005"
                                      "00000001 0000EA60 0000000A 00000000 FFFFFFFF"
                                      "00000001 00007530 00000003 00000003 00000032 00000002 0000001E 00000001 00000014";

} // namespace

class TestDBToolsPedestrianObjects : public QObject
{
    Q_OBJECT

private slots:
    void typeRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Chinese name") << QStringLiteral("背包游客");
        QTest::newRow("null name") << QString();
    }

    // The name is stored as entered; a repeated code is refused and recorded.
    void typeRoundTrip()
    {
        QFETCH(QString, name);
        ZONESPED_FILE(file, 5);
        const PedestrianType type(12, 3, name, 0.3, 0.04, 1.4, 0.25, 72.5, 9.5);
        QVERIFY(DBTools::insertPedestrianType(file.db, kNet, type, true));
        QList<long> ids{-1};
        QVERIFY(DBTools::selectPedestrianTypeIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{-1, 1, 2, 3, 4, 12}));
        std::unique_ptr<PedestrianType> read(DBTools::selectPedestrianType(file.db, kNet, 12));
        QVERIFY(read);
        QCOMPARE(read->pedestrianTypeCode, 12);
        QCOMPARE(read->templateCode, 3);
        QCOMPARE(read->pedestrianTypeName, name);
        QCOMPARE(read->radius, 0.3);
        QCOMPARE(read->radiusStandardDeviation, 0.04);
        QCOMPARE(read->desiredSpeed, 1.4);
        QCOMPARE(read->desiredSpeedStandardDeviation, 0.25);
        QCOMPARE(read->weight, 72.5);
        QCOMPARE(read->weightStandardDeviation, 9.5);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());

        QVERIFY(!DBTools::insertPedestrianType(file.db, kNet, type, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.first().sql.startsWith(QLatin1String("insert into PedestrianType(")));
    }

    void compositionBlob_data()
    {
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no entry") << QList<double>{} << hexBytes("00000000");
        QTest::newRow("four equal shares, as the template's default")
            << QList<double>{25, 25, 25, 25}
            << hexBytes("00000004 00000001 4039000000000000 00000002 4039000000000000"
                        "00000003 4039000000000000 00000004 4039000000000000");
    }

    void compositionBlob()
    {
        QFETCH(QList<double>, shares);
        QFETCH(QByteArray, bytes);
        ZONESPED_FILE(file, 5);
        PedestrianComposition composition;
        composition.compositionCode = 2;
        composition.compositionName = QStringLiteral("早高峰");
        for (int i = 0; i < shares.size(); ++i)
            composition.details.append(share(i + 1, shares.at(i)));
        QVERIFY(DBTools::insertPedestrianComposition(file.db, kNet, composition, false));
        QCOMPARE(file.value(QStringLiteral("select compositionDetail from PedestrianComposition where compositionCode = 2"))
                     .toByteArray(),
                 bytes);
        std::unique_ptr<PedestrianComposition> read(DBTools::selectPedestrianComposition(file.db, kNet, 2));
        QVERIFY(read);
        QCOMPARE(read->compositionCode, 2);
        QCOMPARE(read->compositionName, QStringLiteral("早高峰"));
        QCOMPARE(read->details.size(), shares.size());
        for (int i = 0; i < shares.size(); ++i) {
            QCOMPARE(read->details.at(i).pedestrianTypeCode, i + 1);
            QCOMPARE(read->details.at(i).ratio, shares.at(i));
        }
    }

    // The template's composition reads as four types of share 25.
    void templateComposition()
    {
        ZONESPED_FILE(file, 5);
        std::unique_ptr<PedestrianComposition> read(DBTools::selectPedestrianComposition(file.db, kNet, 1));
        QVERIFY(read);
        QCOMPARE(read->details.size(), 4);
        QCOMPARE(read->details.at(3).pedestrianTypeCode, 4);
        QCOMPARE(read->details.at(3).ratio, 25.0);
    }

    // Start, decision, middle and end points, and a path through them.
    void pointsAndPaths()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(DBTools::insertPedestrianPathStartPoint(
            file.db, kNet, PedestrianPathStartPoint(3, 8, QStringLiteral("地铁出口A"), {1.5, -2.5}), false));
        QVERIFY(DBTools::insertPedestrianDecisionPoint(
            file.db, kNet, PedestrianDecisionPoint(4, 9, QStringLiteral("分流点"), {3.5, 4.5}), false));
        QVERIFY(DBTools::insertPedestrianPathMiddlePoint(file.db, kNet, PedestrianPathMiddlePoint(5, 10, {5.5, 6.5}),
                                                         false));
        QVERIFY(DBTools::insertPedestrianPathEndPoint(file.db, kNet, PedestrianPathEndPoint(6, 11, {-7.5, 8.5}), false));
        QVERIFY(DBTools::insertPedestrianPath(file.db, kNet, PedestrianPathData(7, 3, 6, {12, 5, 9}), false));
        QVERIFY(DBTools::insertPedestrianPath(file.db, kNet, PedestrianPathData(8, 3, 6, {}), false));

        std::unique_ptr<PedestrianPathStartPoint> start(DBTools::selectPedestrianPathStartPoint(file.db, kNet, 3));
        QVERIFY(start);
        QCOMPARE(start->pedestrianPathStartPointId, 3);
        QCOMPARE(start->areaId, 8);
        QCOMPARE(start->name, QStringLiteral("地铁出口A"));
        QCOMPARE(start->pos, QPointF(1.5, -2.5));
        std::unique_ptr<PedestrianDecisionPoint> decision(DBTools::selectPedestrianDecisionPoint(file.db, kNet, 4));
        QVERIFY(decision);
        QCOMPARE(decision->pedestrianDecisionPointId, 4);
        QCOMPARE(decision->areaId, 9);
        QCOMPARE(decision->name, QStringLiteral("分流点"));
        QCOMPARE(decision->pos, QPointF(3.5, 4.5));
        std::unique_ptr<PedestrianPathMiddlePoint> middle(DBTools::selectPedestrianPathMiddlePoint(file.db, kNet, 5));
        QVERIFY(middle);
        QCOMPARE(middle->id, 5);
        QCOMPARE(middle->areaId, 10);
        QCOMPARE(middle->pos, QPointF(5.5, 6.5));
        std::unique_ptr<PedestrianPathEndPoint> end(DBTools::selectPedestrianPathEndPoint(file.db, kNet, 6));
        QVERIFY(end);
        QCOMPARE(end->id, 6);
        QCOMPARE(end->areaId, 11);
        QCOMPARE(end->pos, QPointF(-7.5, 8.5));

        QCOMPARE(file.value(QStringLiteral("select pedestrianPathMiddlePointIds from PedestrianPath where "
                                           "pedestrianPathId = 7")).toByteArray(),
                 hexBytes("00000003 0000000C 00000005 00000009"));
        QCOMPARE(file.value(QStringLiteral("select pedestrianPathMiddlePointIds from PedestrianPath where "
                                           "pedestrianPathId = 8")).toByteArray(),
                 hexBytes("00000000"));
        std::unique_ptr<PedestrianPathData> path(DBTools::selectPedestrianPath(file.db, kNet, 7));
        QVERIFY(path);
        QCOMPARE(path->pedestrianPathId, 7);
        QCOMPARE(path->pedestrianPathStartPointId, 3);
        QCOMPARE(path->pedestrianPathEndPointId, 6);
        QCOMPARE(path->pedestrianPathMiddlePointIds, (QList<int>{12, 5, 9}));
        std::unique_ptr<PedestrianPathData> direct(DBTools::selectPedestrianPath(file.db, kNet, 8));
        QVERIFY(direct);
        QVERIFY(direct->pedestrianPathMiddlePointIds.isEmpty());

        QList<long> ids;
        for (auto lister : {&DBTools::selectPedestrianPathStartPointIds, &DBTools::selectPedestrianDecisionPointIds,
                            &DBTools::selectPedestrianPathMiddlePointIds, &DBTools::selectPedestrianPathEndPointIds,
                            &DBTools::selectPedestrianPathIds})
            QVERIFY(lister(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{3, 4, 5, 6, 7, 8}));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // Generation and distribution entries keep their stored integers; the
    // ratio map is written from the highest path id down.
    void startPointConfiguration()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(DBTools::insertPedestrianPathStartPointConfigInfo(file.db, kNet, startConfig(), false));
        PedestrianPathStartPointConfigInfo empty;
        empty.pedestrianPathStartPointId = 9;
        QVERIFY(DBTools::insertPedestrianPathStartPointConfigInfo(file.db, kNet, empty, false));
        QCOMPARE(file.value(QStringLiteral("select configInfo from PedestrianPathStartPointConfigInfo where "
                                           "pedestrianPathStartPointId = 5")).toByteArray(),
                 hexBytes(kStartConfigBytes));
        QCOMPARE(file.value(QStringLiteral("select configInfo from PedestrianPathStartPointConfigInfo where "
                                           "pedestrianPathStartPointId = 9")).toByteArray(),
                 hexBytes("00000009 00000000 00000000"));

        std::unique_ptr<PedestrianPathStartPointConfigInfo> read(
            DBTools::selectPedestrianPathStartPointConfigInfo(file.db, kNet, 5));
        QVERIFY(read);
        QCOMPARE(read->pedestrianPathStartPointId, 5);
        QCOMPARE(read->genPedestrianInfos.size(), 1);
        QCOMPARE(read->genPedestrianInfos.first().timeInterval, 60000);
        QCOMPARE(read->genPedestrianInfos.first().pedestrianCount, 10);
        QCOMPARE(read->genPedestrianInfos.first().workValue1, 0);
        QCOMPARE(read->genPedestrianInfos.first().compositionCode, -1);
        QCOMPARE(read->trafficDistributionInfos.size(), 1);
        QCOMPARE(read->trafficDistributionInfos.first().timeInterval, 30000);
        QCOMPARE(read->trafficDistributionInfos.first().pathRatios, startConfig().trafficDistributionInfos.first().pathRatios);

        QList<long> ids;
        QVERIFY(DBTools::selectPedestrianPathStartPointConfigInfoIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{5, 9}));
    }

    void damagedConfigurationBlobs_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("generations");
        QTest::addColumn<int>("distributions");
        QTest::newRow("id other than the key") << hexBytes("0000004D 00000000 00000000") << 77 << 0 << 0;
        QTest::newRow("cut inside the distributions")
            << hexBytes(kStartConfigBytes).left(40) << 5 << 1 << 0;
        QTest::newRow("cut inside a generation entry") << hexBytes(kStartConfigBytes).left(14) << 5 << 0 << 0;
        QTest::newRow("NULL") << QByteArray() << 0 << 0 << 0;
    }

    // A damaged blob never fails the reader: what was read in full stays,
    // the list being read is emptied.
    void damagedConfigurationBlobs()
    {
        QFETCH(QByteArray, blob);
        QFETCH(int, id);
        QFETCH(int, generations);
        QFETCH(int, distributions);
        ZONESPED_FILE(file, 5);
        QSqlQuery insert(file.db);
        insert.prepare(QStringLiteral("insert into PedestrianPathStartPointConfigInfo values(5, :blob)"));
        insert.bindValue(QStringLiteral(":blob"), blob);
        QVERIFY(insert.exec());
        std::unique_ptr<PedestrianPathStartPointConfigInfo> read(
            DBTools::selectPedestrianPathStartPointConfigInfo(file.db, kNet, 5));
        QVERIFY(read);
        QCOMPARE(read->pedestrianPathStartPointId, id);
        QCOMPARE(read->genPedestrianInfos.size(), generations);
        QCOMPARE(read->trafficDistributionInfos.size(), distributions);
    }

    void decisionPointConfiguration()
    {
        ZONESPED_FILE(file, 5);
        PedestrianDecisionPointConfigInfo info;
        info.pedestrianDecisionPointId = 4;
        QMap<int, int> ratios;
        ratios.insert(2, 1);
        info.pathDistributions.insert(7, {PedestrianTrafficDistributionInfo(1000, ratios)});
        info.pathDistributions.insert(8, {});
        QVERIFY(DBTools::insertPedestrianDecisionPointConfigInfo(file.db, kNet, info, false));
        QCOMPARE(file.value(QStringLiteral("select configInfo from PedestrianDecisionPointConfigInfo")).toByteArray(),
                 hexBytes("00000004 00000002 00000008 00000000 00000007 00000001 000003E8 00000001 00000002 00000001"));
        std::unique_ptr<PedestrianDecisionPointConfigInfo> read(
            DBTools::selectPedestrianDecisionPointConfigInfo(file.db, kNet, 4));
        QVERIFY(read);
        QCOMPARE(read->pedestrianDecisionPointId, 4);
        QCOMPARE(read->pathDistributions.keys(), (QList<int>{7, 8}));
        QCOMPARE(read->pathDistributions.value(7).size(), 1);
        QCOMPARE(read->pathDistributions.value(7).first().timeInterval, 1000);
        QCOMPARE(read->pathDistributions.value(7).first().pathRatios, ratios);
        QVERIFY(read->pathDistributions.value(8).isEmpty());
        QList<long> ids;
        QVERIFY(DBTools::selectPedestrianDecisionPointConfigInfoIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{4});
    }

    void travelDetectorRoundTrip()
    {
        ZONESPED_FILE(file, 5);
        PedestrianTravelDetector detector;
        detector.pedestrianTravelDetectorId = 3;
        detector.name = QStringLiteral("换乘通道");
        detector.startRegionId = 11;
        detector.endRegionId = 12;
        detector.startRecordTime = 60;
        detector.endRecordTime = 7200;
        detector.dataInterval = 120;
        detector.startPos = QPointF(-1.25, 2.5);
        detector.endPos = QPointF(300.75, -4.5);
        QVERIFY(DBTools::insertPedestrianTravelDetector(file.db, kNet, &detector, false));
        std::unique_ptr<PedestrianTravelDetector> read(DBTools::selectPedestrianTravelDetector(file.db, kNet, 3));
        QVERIFY(read);
        QCOMPARE(read->pedestrianTravelDetectorId, 3);
        QCOMPARE(read->name, detector.name);
        QCOMPARE(read->startRegionId, 11);
        QCOMPARE(read->endRegionId, 12);
        QCOMPARE(read->startRecordTime, 60);
        QCOMPARE(read->endRecordTime, 7200);
        QCOMPARE(read->dataInterval, 120);
        QCOMPARE(read->startPos, detector.startPos);
        QCOMPARE(read->endPos, detector.endPos);
        QList<long> ids;
        QVERIFY(DBTools::selectPedestrianTravelDetectorIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{3});
        QVERIFY(!std::unique_ptr<PedestrianTravelDetector>(DBTools::selectPedestrianTravelDetector(file.db, kNet, 4)));
    }

    // The template's model row is read; with two rows only the first counts.
    void modelParameters()
    {
        ZONESPED_FILE(file, 5);
        std::unique_ptr<PedestrianModelParam> initial(DBTools::selectPedestrianModelParam(file.db, kNet));
        QVERIFY(initial);
        QCOMPARE(initial->reachTempTargetRadius, 15.0);
        QCOMPARE(initial->densityTooHighStandard, 7);
        QVERIFY(file.exec(QStringLiteral("delete from PedestrianModelParam")));
        QVERIFY(!std::unique_ptr<PedestrianModelParam>(DBTools::selectPedestrianModelParam(file.db, kNet)));

        PedestrianModelParam param;
        param.maxSpeed = 2.5;
        param.maxAcce = 4.5;
        param.reachFinalTargetRadius = 1.5;
        param.reachMiddleTargetRadius = 3.5;
        param.reachTempTargetRadius = 12.5;
        param.detectNewTargetIntervalWhenReachTemp = 0.25;
        param.detectNewTargetIntervalWhenDetouring = 2.25;
        param.meshSideLength = 0.75;
        param.repulsiveForceStartStandard = 3.5;
        param.densityTooHighStandard = 9;
        QVERIFY(DBTools::insertPedestrianModelParam(file.db, kNet, param, true));
        QVERIFY(DBTools::insertPedestrianModelParam(file.db, kNet, PedestrianModelParam(), false));
        std::unique_ptr<PedestrianModelParam> read(DBTools::selectPedestrianModelParam(file.db, kNet));
        QVERIFY(read);
        QCOMPARE(read->maxSpeed, 2.5);
        QCOMPARE(read->maxAcce, 4.5);
        QCOMPARE(read->reachFinalTargetRadius, 1.5);
        QCOMPARE(read->reachMiddleTargetRadius, 3.5);
        QCOMPARE(read->reachTempTargetRadius, 12.5);
        QCOMPARE(read->detectNewTargetIntervalWhenReachTemp, 0.25);
        QCOMPARE(read->detectNewTargetIntervalWhenDetouring, 2.25);
        QCOMPARE(read->meshSideLength, 0.75);
        QCOMPARE(read->repulsiveForceStartStandard, 3.5);
        QCOMPARE(read->densityTooHighStandard, 9);
    }

    void regionEvaluation()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(!std::unique_ptr<PedestrianRegionEvaluationParam>(
            DBTools::selectPedestrianRegionEvaluationParam(file.db, kNet)));
        PedestrianRegionEvaluationParam param;
        param.startRecordTime = 10;
        param.endRecordTime = 1800;
        param.dataIntervalTime = 60;
        param.enableGlobalEvaluation = true;
        param.recordTrafficFlow = false;
        param.recordTrafficDensity = true;
        param.recordTrafficSpeed = true;
        QVERIFY(DBTools::insertPedestrianRegionEvaluationParam(file.db, kNet, param, false));
        std::unique_ptr<PedestrianRegionEvaluationParam> read(
            DBTools::selectPedestrianRegionEvaluationParam(file.db, kNet));
        QVERIFY(read);
        QCOMPARE(read->startRecordTime, 10);
        QCOMPARE(read->endRecordTime, 1800);
        QCOMPARE(read->dataIntervalTime, 60);
        QVERIFY(read->enableGlobalEvaluation);
        QVERIFY(!read->recordTrafficFlow);
        QVERIFY(read->recordTrafficDensity);
        QVERIFY(read->recordTrafficSpeed);
    }

    // Without the table (a file not upgraded) the reader gives null and the
    // writer fails, recorded; with it every field comes back.
    void heatmap()
    {
        ZONESPED_FILE(file, 5);
        PedestrianHeatmapParam param;
        QVERIFY(!std::unique_ptr<PedestrianHeatmapParam>(DBTools::selectPedestrianHeatmapParam(file.db, kNet)));
        QVERIFY(!DBTools::insertPedestrianHeatmapParam(file.db, kNet, param, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);

        QVERIFY(file.exec(kHeatmapTable));
        param.startRecordTime = 5;
        param.endRecordTime = 900;
        param.dataIntervalTime = 30;
        param.enableHeatmap = true;
        param.enableGlobalHeatmap = true;
        param.useLatestAggregation = false;
        param.heatmapVisualizationType = 2;
        param.autoCalcHeatmapColor = false;
        param.trafficHeatmapColorConfig.insert(0.5, QColor(255, 0, 0));
        param.densityHeatmapColorConfig.insert(1.0, QColor(0, 128, 255, 100));
        param.densityHeatmapColorConfig.insert(3.0, QColor(10, 20, 30));
        QVERIFY(DBTools::insertPedestrianHeatmapParam(file.db, kNet, param, true));
        QCOMPARE(file.value(QStringLiteral("select trafficHeatmapColorConfig from PedestrianHeatmapConfigInfo"))
                     .toByteArray(),
                 hexBytes("00000001 3FE0000000000000 01 FFFF FFFF 0000 0000 0000"));
        QCOMPARE(file.value(QStringLiteral("select speedHeatmapColorConfig from PedestrianHeatmapConfigInfo"))
                     .toByteArray(),
                 hexBytes("00000000"));

        std::unique_ptr<PedestrianHeatmapParam> read(DBTools::selectPedestrianHeatmapParam(file.db, kNet));
        QVERIFY(read);
        QCOMPARE(read->startRecordTime, 5);
        QCOMPARE(read->endRecordTime, 900);
        QCOMPARE(read->dataIntervalTime, 30);
        QVERIFY(read->enableHeatmap);
        QVERIFY(read->enableGlobalHeatmap);
        QVERIFY(!read->useLatestAggregation);
        QCOMPARE(read->heatmapVisualizationType, 2);
        QVERIFY(!read->autoCalcHeatmapColor);
        QCOMPARE(read->trafficHeatmapColorConfig, param.trafficHeatmapColorConfig);
        QCOMPARE(read->densityHeatmapColorConfig, param.densityHeatmapColorConfig);
        QVERIFY(read->speedHeatmapColorConfig.isEmpty());
    }

    // Id listers on a file without the table: true, and nothing appended.
    void missingTables()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("drop table PedestrianPath")));
        QVERIFY(file.exec(QStringLiteral("drop table PedestrianType")));
        QList<long> ids{8};
        QVERIFY(DBTools::selectPedestrianPathIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectPedestrianTypeIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{8});
        QVERIFY(!std::unique_ptr<PedestrianType>(DBTools::selectPedestrianType(file.db, kNet, 1)));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestDBToolsPedestrianObjects)
#include "tst_DBToolsPedestrianObjects.moc"
