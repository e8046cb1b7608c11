#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"

namespace {

// Road types in the order of their defaults, with their colours.
const QList<QPair<QString, QString>> kRoadTypes = {
    {"城市主干道", "#000000"}, {"城市次干道", "#000000"}, {"城市支路", "#909fa2"},
    {"高速路", "#3c4a4e"},     {"城市快速路", "#9fced1"}, {"匝道", "#3c4a4e"},
    {"公交专用道", "#664a78"}, {"非机动车道", "#79878b"}, {"机非共享车道", "#8e9da0"},
    {"人行道", "#e44a4e"},
};

const QMap<double, QString> kSpeedColors = {
    {10, "#FF0100"}, {20, "#FFA001"}, {30, "#FAD91B"}, {40, "#5AB923"}, {50, "#00813E"}};
const QMap<double, QString> kQueueColors = {
    {5, "#00813E"}, {15, "#5AB923"}, {40, "#FAD91B"}, {80, "#FFA001"}, {120, "#FF0100"}};

void setStorageLanguage(bool english)
{
    gSpecialWords.setLangIsNotZh(english);
    gSpecialWords.setDbIsEnglish(english);
}

} // namespace

class TestNetDisplayConfig : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setStorageLanguage(false); }

    void uninitialisedObject()
    {
        const NetDisplayConfig config;
        QCOMPARE(config.scale, 0.0);
        QVERIFY(config.mbShowDetail);
        QVERIFY(!config.mbSimuRunning);
        QVERIFY(!config.mbLink_Id_DispOrNot);
        QVERIFY(!config.mbSL_Simu_DispOrNot);
        QVERIFY(!config.mbVehicle_Simu_Interaction_DispOrNot.load());
        QVERIFY(config.linkTypeColorObj.isEmpty());
        QVERIFY(config.mLink_Id_Color.isEmpty());
    }

    void initDefaults()
    {
        NetDisplayConfig config;
        config.init();
        QCOMPARE(config.scale, 1.0);
        QCOMPARE(config.linkTypeColorObj.size(), kRoadTypes.size());
        for (const auto& roadType : kRoadTypes) {
            QCOMPARE(config.linkTypeColorObj.value(roadType.first), roadType.second);
            QCOMPARE(config.linkTypeWidthObj.value(roadType.first), 3.5);
        }
        QCOMPARE(config.linkLimitSpeedColorObj, kSpeedColors);
        QCOMPARE(config.linkAvgSpeedColorObj, kSpeedColors);
        QCOMPARE(config.linkQueueLengthColorObj, kQueueColors);
        QCOMPARE(config.linkLimitSpeedWidthObj, (QMap<double, double>{{0, 0.0}, {40, 3.5}}));
        QCOMPARE(config.vehicleSpeedColorObj, kSpeedColors);

        QCOMPARE(config.connTypeColorObj, config.linkTypeColorObj);
        QCOMPARE(config.connTypeWidthObj, config.linkTypeWidthObj);
        QCOMPARE(config.connLimitSpeedColorObj, config.linkLimitSpeedColorObj);
        QCOMPARE(config.connLimitSpeedWidthObj, config.linkLimitSpeedWidthObj);
        QCOMPARE(config.connAvgSpeedColorObj, config.linkAvgSpeedColorObj);
        QCOMPARE(config.connQueueLengthColorObj, config.linkQueueLengthColorObj);

        QCOMPARE(config.mLink_Id_Color, QStringLiteral("#ffffff"));
        QCOMPARE(config.mLink_Id_FontSize, 5);
        QCOMPARE(config.mVehicle_Id_FontSize, 1);
        QCOMPARE(config.mVertex_Radius, 0.6);
        QCOMPARE(config.mLink_DiyColor_CurrRule, dbTextTable()[30]);
        QCOMPARE(config.mConn_DiyWidth_CurrRule, dbTextTable()[30]);
        QCOMPARE(config.mVehicle_DiyColor_CurrRule, dbTextTable()[31]);
        QVERIFY(config.mbLink_DiyColor_QueueLength_Interpolation_DispOrNot);
        QVERIFY(config.mbConn_DiyWidth_LimitSpeed_Interpolation_DispOrNot);
        QVERIFY(config.mbSL_Simu_DispOrNot);
        QVERIFY(config.mbRoadWorkZoneLogo_DispOrNot);
        QVERIFY(!config.mbBusLane_Simu_DispOrNot);
        QVERIFY(!config.mbVehicle_Simu_Interaction_DispOrNot.load());
    }

    void initKeepsExtraEntries()
    {
        NetDisplayConfig config;
        config.init();
        config.linkLimitSpeedColorObj.insert(60, QStringLiteral("#123456"));
        config.linkLimitSpeedColorObj.insert(10, QStringLiteral("#abcdef"));
        config.linkTypeColorObj.insert(QStringLiteral("私有道路"), QStringLiteral("#010101"));
        config.init();
        QCOMPARE(config.linkLimitSpeedColorObj.value(60), QStringLiteral("#123456"));
        QCOMPARE(config.linkLimitSpeedColorObj.value(10), QStringLiteral("#FF0100"));
        QCOMPARE(config.linkLimitSpeedColorObj.size(), 6);
        QCOMPARE(config.linkTypeColorObj.value(QStringLiteral("私有道路")), QStringLiteral("#010101"));
        // The connector maps copy the link maps as they stand.
        QCOMPARE(config.connLimitSpeedColorObj.value(60), QStringLiteral("#123456"));
    }

    void roadTypeKeysFollowStorageLanguage()
    {
        NetDisplayConfig config;
        config.init();
        setStorageLanguage(true);
        config.init();
        QCOMPARE(config.linkTypeColorObj.value(QStringLiteral("Freeway")), QStringLiteral("#3c4a4e"));
        QCOMPARE(config.linkTypeWidthObj.value(QStringLiteral("Sidewalk")), 3.5);
        QCOMPARE(config.linkTypeColorObj.value(QStringLiteral("AccessRoad")),
                 QStringLiteral("#909fa2"));
        // The Chinese keys of the earlier language stay beside the English ones.
        QCOMPARE(config.linkTypeColorObj.value(QStringLiteral("高速路")), QStringLiteral("#3c4a4e"));
        QCOMPARE(config.linkTypeColorObj.size(), 2 * kRoadTypes.size());
        QCOMPARE(config.connTypeColorObj, config.linkTypeColorObj);
    }

    void initVehicleLeavesTypeColours()
    {
        NetDisplayConfig config;
        config.vehicleTypeColorObj.insert(QStringLiteral("小客车"), QStringLiteral("#111111"));
        config.mVehicleDiyColorByRoutingId.insert(3, QStringLiteral("#222222"));
        config.mbSimuRunning = true;
        config.mbShowDetail = false;
        config.init();
        QCOMPARE(config.vehicleTypeColorObj.value(QStringLiteral("小客车")), QStringLiteral("#111111"));
        QCOMPARE(config.mVehicleDiyColorByRoutingId.value(3), QStringLiteral("#222222"));
        QVERIFY(config.mbSimuRunning);
        QVERIFY(!config.mbShowDetail);
    }
};

QUOREL_TEST_MAIN(TestNetDisplayConfig)
#include "tst_NetDisplayConfig.moc"
