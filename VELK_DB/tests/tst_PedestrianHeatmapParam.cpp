#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"

#include <QtCore/QDataStream>

#include <memory>

class TestPedestrianHeatmapParam : public QObject
{
    Q_OBJECT

private slots:
    void globalsStartAtDefaults()
    {
        const PedestrianHeatmapParam& heatmap = gPedestrianHeatmapParam;
        QCOMPARE(heatmap.startRecordTime, 1);
        QCOMPARE(heatmap.endRecordTime, 3600);
        QCOMPARE(heatmap.dataIntervalTime, 300);
        QVERIFY(!heatmap.enableHeatmap);
        QVERIFY(!heatmap.enableGlobalHeatmap);
        QVERIFY(heatmap.useLatestAggregation);
        QCOMPARE(heatmap.heatmapVisualizationType, 0);   // flow
        QVERIFY(heatmap.autoCalcHeatmapColor);
        QVERIFY(heatmap.trafficHeatmapColorConfig.isEmpty());
        QVERIFY(heatmap.densityHeatmapColorConfig.isEmpty());
        QVERIFY(heatmap.speedHeatmapColorConfig.isEmpty());

        const PedestrianRegionEvaluationParam& evaluation = gPedestrianRegionEvaluationParam;
        QCOMPARE(evaluation.startRecordTime, 1);
        QCOMPARE(evaluation.endRecordTime, 3600);
        QCOMPARE(evaluation.dataIntervalTime, 300);
        QVERIFY(!evaluation.enableGlobalEvaluation);
        QVERIFY(!evaluation.recordTrafficFlow);
        QVERIFY(!evaluation.recordTrafficDensity);
        QVERIFY(!evaluation.recordTrafficSpeed);
    }

    void destroyedThroughItsInterface()
    {
        std::unique_ptr<IPedestrianHeatmapParam> heatmap(new PedestrianHeatmapParam);
        std::unique_ptr<IPedestrianRegionEvaluationParam> evaluation(
            new PedestrianRegionEvaluationParam);
        QVERIFY(dynamic_cast<PedestrianHeatmapParam*>(heatmap.get()));
        QVERIFY(dynamic_cast<PedestrianRegionEvaluationParam*>(evaluation.get()));
    }

    // A colour column: a 32-bit count, then per stop the value as a double and
    // the colour in QDataStream's colour form (1 spec byte and five 16-bit words).
    void colourMapStoredForm()
    {
        PedestrianHeatmapParam param;
        param.densityHeatmapColorConfig = {{0.5, QColor("#00ff00")}, {2.0, QColor(255, 0, 0, 128)}};
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << param.densityHeatmapColorConfig;
        }
        QCOMPARE(bytes.size(), 4 + 2 * (8 + 11));
        QCOMPARE(bytes.left(4).toHex(), QByteArray("00000002"));

        QMap<double, QColor> readBack;
        QDataStream in(bytes);
        in >> readBack;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(readBack, param.densityHeatmapColorConfig);
    }
};

QUOREL_TEST_MAIN(TestPedestrianHeatmapParam)
#include "tst_PedestrianHeatmapParam.moc"
