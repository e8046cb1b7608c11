#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// Every key of the stored object, one per member marked JSON.
const QStringList kJsonKeys = {
    "mbLink_HideOrNot", "mbLink_Id_DispOrNot", "mLink_Id_FontSize", "mLink_Id_Color",
    "mbLink_Name_DispOrNot", "mLink_Name_FontSize", "mLink_Name_Color",
    "mbLink_StopLine_DispOrNot", "mbLink_SideLine_DispOrNot", "mLink_SideLine_Style",
    "mbLink_MidLine_DispOrNot", "mLink_MidLine_Style", "mbLane_LeftLine_DispOrNot",
    "mLane_LeftLine_Style", "mbLane_MidLine_DispOrNot", "mLane_MidLine_Style",
    "mbLane_RightLine_DispOrNot", "mLane_RightLine_Style", "mbLane_Virtual_DispOrNot",
    "mbLane_Arrow_DispOrNot", "mbLink_DiyColor_DispOrNot", "mbLink_DiyWidth_DispOrNot",
    "mLink_DiyColor_CurrRule", "mLink_DiyWidth_CurrRule", "linkTypeColorObj", "linkTypeWidthObj",
    "linkLimitSpeedColorObj", "mbLink_DiyColor_LimitSpeed_Interpolation_DispOrNot",
    "linkLimitSpeedWidthObj", "mbLink_DiyWidth_LimitSpeed_Interpolation_DispOrNot",
    "linkAvgSpeedColorObj", "mbLink_DiyColor_AvgSpeed_Interpolation_DispOrNot",
    "linkQueueLengthColorObj", "mbLink_DiyColor_QueueLength_Interpolation_DispOrNot",
    "mbConn_HideOrNot", "mbConn_Area_HideOrNot", "mbConn_Id_DispOrNot", "mConn_Id_FontSize",
    "mConn_Id_Color", "mbConn_Name_DispOrNot", "mConn_Name_FontSize", "mConn_Name_Color",
    "mbConn_LeftLine_DispOrNot", "mConn_LeftLine_Style", "mbConn_MidLine_DispOrNot",
    "mConn_MidLine_Style", "mbConn_RightLine_DispOrNot", "mConn_RightLine_Style",
    "mbConn_DiyColor_DispOrNot", "mbConn_DiyWidth_DispOrNot", "mConn_DiyColor_CurrRule",
    "mConn_DiyWidth_CurrRule", "connTypeColorObj", "connTypeWidthObj", "connLimitSpeedColorObj",
    "mbConn_DiyColor_LimitSpeed_Interpolation_DispOrNot", "connLimitSpeedWidthObj",
    "mbConn_DiyWidth_LimitSpeed_Interpolation_DispOrNot", "connAvgSpeedColorObj",
    "mbConn_DiyColor_AvgSpeed_Interpolation_DispOrNot", "connQueueLengthColorObj",
    "mbConn_DiyColor_QueueLength_Interpolation_DispOrNot", "mbVehicle_HideOrNot",
    "mbVehicle_Id_DispOrNot", "mVehicle_Id_FontSize", "mVehicle_Id_Color",
    "mbVehicle_DiyColor_DispOrNot", "mVehicle_DiyColor_CurrRule", "vehicleTypeColorObj",
    "vehicleSpeedColorObj", "mbVehicle_DiyColor_Speed_Interpolation_DispOrNot", "mVertex_Radius",
    "mbSL_Id_DispOrNot", "mbSL_Simu_DispOrNot", "mbRS_Simu_DispOrNot", "mbDC_Simu_DispOrNot",
    "mbQC_Simu_DispOrNot", "mbTC_Simu_DispOrNot", "mbBusS_Simu_DispOrNot",
    "mbBusLane_Simu_DispOrNot", "mbVehicle_Simu_Interaction_DispOrNot",
    "mbTollLane_Simu_DispOrNot", "mbTollLaneLab_Simu_DispOrNot", "mbTollPoint_Simu_DispOrNot",
    "mbRoadWorkZoneLogo_DispOrNot",
};

const QStringList kMapKeys = {
    "linkTypeColorObj",      "linkTypeWidthObj",       "linkLimitSpeedColorObj",
    "linkLimitSpeedWidthObj", "linkAvgSpeedColorObj",  "linkQueueLengthColorObj",
    "connTypeColorObj",      "connTypeWidthObj",       "connLimitSpeedColorObj",
    "connLimitSpeedWidthObj", "connAvgSpeedColorObj",  "connQueueLengthColorObj",
    "vehicleTypeColorObj",   "vehicleSpeedColorObj",
};

QJsonObject inner(const QJsonObject& obj, const QString& key)
{
    return QJsonDocument::fromJson(obj.value(key).toString().toUtf8()).object();
}

QString compact(const QJsonObject& obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

void setVehicleTypes(const QStringList& names)
{
    ghVehicleType.clear();
    int code = 1;
    for (const QString& name : names) {
        VehicleType type;
        type.vehicleTypeCode = code;
        type.vehicleTypeName = name;
        ghVehicleType.insert(code++, type);
    }
}

// Settings in which every stored member differs from its default.
void makeNonDefault(NetDisplayConfig& config)
{
    config.init();
    QJsonObject changed = config.exportJsonObj();
    int n = 0;
    for (const QString& key : kJsonKeys) {
        if (kMapKeys.contains(key))
            continue;
        const QJsonValue value = changed.value(key);
        ++n;
        if (value.isBool())
            changed.insert(key, !value.toBool());
        else if (key == QLatin1String("mVertex_Radius"))
            changed.insert(key, 1.25);
        else if (value.isDouble())
            changed.insert(key, 10 + n);
        else
            changed.insert(key, QStringLiteral("#%1").arg(n, 6, 10, QLatin1Char('0')));
    }
    config.parseJsonObj(changed);

    for (auto it = config.linkTypeColorObj.begin(); it != config.linkTypeColorObj.end(); ++it)
        it.value() = QStringLiteral("#0000%1").arg(++n, 2, 16, QLatin1Char('0'));
    for (auto it = config.linkTypeWidthObj.begin(); it != config.linkTypeWidthObj.end(); ++it)
        it.value() = 0.25 * ++n;
    for (auto it = config.connTypeColorObj.begin(); it != config.connTypeColorObj.end(); ++it)
        it.value() = QStringLiteral("#00%1aa").arg(++n, 2, 16, QLatin1Char('0'));
    for (auto it = config.connTypeWidthObj.begin(); it != config.connTypeWidthObj.end(); ++it)
        it.value() = 0.5 * ++n;
    config.linkLimitSpeedColorObj = {{7.5, "#aa0000"}, {90, "#00aa00"}};
    config.linkAvgSpeedColorObj = {{1, "#aa0001"}};
    config.linkQueueLengthColorObj = {{2.25, "#aa0002"}, {300, "#aa0003"}};
    config.linkLimitSpeedWidthObj = {{-5, 1.5}, {12.5, 7.0}};
    config.connLimitSpeedColorObj = {{3, "#bb0000"}};
    config.connAvgSpeedColorObj = {{4, "#bb0001"}, {5, "#bb0002"}};
    config.connQueueLengthColorObj = {{6, "#bb0003"}};
    config.connLimitSpeedWidthObj = {{0.125, 9.0}};
    config.vehicleSpeedColorObj = {{100, "#cc0000"}, {1e6, "#cc0001"}};
    config.vehicleTypeColorObj = {{"小客车", "#dd0000"}, {"公交车", "#dd0001"}, {"自定义", "#dd0002"}};
}

// A temporary SQLite network file with table NetDisplayConfig.
class DisplayTable
{
public:
    explicit DisplayTable(bool withNetId)
        : mName(QStringLiteral("display-%1").arg(quintptr(this)))
    {
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        mDb.setDatabaseName(mDir.filePath(QStringLiteral("net.sqlite")));
        QVERIFY2(mDb.open(), qPrintable(mDb.lastError().text()));
        exec(QStringLiteral("create table NetDisplayConfig (%1backgroundmapposx double, "
                            "backgroundmapposy double, centerx double, centery double, "
                            "scale double, otherAttrsJson text)")
                 .arg(withNetId ? QStringLiteral("NetId bigint, ") : QString()));
    }
    ~DisplayTable()
    {
        mDb.close();
        mDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
    }

    void insert(const QVariantList& values)
    {
        QSqlQuery query(mDb);
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks.append(QStringLiteral("?"));
        QVERIFY(query.prepare(QStringLiteral("insert into NetDisplayConfig values (%1)")
                                  .arg(marks.join(QLatin1Char(',')))));
        for (const QVariant& value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    void exec(const QString& statement)
    {
        QSqlQuery query(mDb);
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

    QSqlDatabase& db() { return mDb; }

private:
    QTemporaryDir mDir;
    QString mName;
    QSqlDatabase mDb;
};

} // namespace

class TestNetDisplayConfigJson : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ghVehicleType.clear();
        DBTools::setDbVersion(2);
        gSpecialWords.setLangIsNotZh(false);
        gSpecialWords.setDbIsEnglish(false);
    }

    void exportHasEveryKey()
    {
        NetDisplayConfig config;
        config.init();
        const QJsonObject obj = config.exportJsonObj();
        QCOMPARE(kJsonKeys.size(), 85);
        QStringList keys = obj.keys();
        QStringList expected = kJsonKeys;
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        for (const QString& key : kMapKeys)
            QVERIFY2(obj.value(key).isString(), qPrintable(key));
        QCOMPARE(obj.value("linkLimitSpeedWidthObj").toString(), QStringLiteral("{\"0\":0,\"40\":3.5}"));
        QCOMPARE(obj.value("linkQueueLengthColorObj").toString(),
                 QStringLiteral("{\"120\":\"#FF0100\",\"15\":\"#5AB923\",\"40\":\"#FAD91B\","
                                "\"5\":\"#00813E\",\"80\":\"#FFA001\"}"));
        QCOMPARE(inner(obj, "linkTypeColorObj").value(QStringLiteral("mLink_DiyColor_LinkType_匝道")),
                 QJsonValue("#3c4a4e"));
        QCOMPARE(inner(obj, "connTypeWidthObj").value(QStringLiteral("mConn_DiyWidth_ConnType_匝道")),
                 QJsonValue(3.5));
    }

    void defaultsRoundTrip()
    {
        NetDisplayConfig source;
        source.init();
        const QJsonObject exported = source.exportJsonObj();
        NetDisplayConfig target;
        target.init();
        target.parseJsonObj(exported);
        QCOMPARE(target.exportJsonObj(), exported);
    }

    // Every stored member away from its default survives write and read back.
    void nonDefaultRoundTrip()
    {
        setVehicleTypes({"小客车", "公交车", "自定义"});
        NetDisplayConfig source;
        makeNonDefault(source);
        const QJsonObject exported = source.exportJsonObj();

        NetDisplayConfig defaults;
        defaults.init();
        const QJsonObject defaultObj = defaults.exportJsonObj();
        for (const QString& key : kJsonKeys)
            QVERIFY2(exported.value(key) != defaultObj.value(key), qPrintable(key));

        // Through the stored text, as the storage layer keeps it.
        const QJsonObject stored = QJsonDocument::fromJson(compact(exported).toUtf8()).object();
        NetDisplayConfig target;
        target.init();
        target.parseJsonObj(stored);
        QCOMPARE(target.exportJsonObj(), exported);
        QCOMPARE(target.linkTypeColorObj, source.linkTypeColorObj);
        QCOMPARE(target.connTypeWidthObj, source.connTypeWidthObj);
        QCOMPARE(target.linkLimitSpeedWidthObj, source.linkLimitSpeedWidthObj);
        QCOMPARE(target.vehicleSpeedColorObj, source.vehicleSpeedColorObj);
        QCOMPARE(target.vehicleTypeColorObj, source.vehicleTypeColorObj);
        QCOMPARE(target.mVertex_Radius, 1.25);
        QCOMPARE(target.mbVehicle_Simu_Interaction_DispOrNot.load(), true);
    }

    void copyTakesStoredMembersOnly()
    {
        setVehicleTypes({"小客车", "公交车", "自定义"});
        NetDisplayConfig source;
        makeNonDefault(source);
        source.backgroundmapposx = 1.0;
        source.backgroundmapposy = 2.0;
        source.centerx = 3.0;
        source.centery = 4.0;
        source.scale = 5.0;
        source.mbSimuRunning = true;
        source.mbShowDetail = false;
        source.mVehicleDiyColorByRoutingId.insert(1, QStringLiteral("#010101"));
        source.setObjectName(QStringLiteral("source"));

        NetDisplayConfig target;
        target.init();
        target.copy(source);
        QCOMPARE(target.exportJsonObj(), source.exportJsonObj());
        QCOMPARE(target.backgroundmapposx, 1.0);
        QCOMPARE(target.backgroundmapposy, 2.0);
        QCOMPARE(target.centerx, 3.0);
        QCOMPARE(target.centery, 4.0);
        QCOMPARE(target.scale, 5.0);
        QVERIFY(!target.mbSimuRunning);
        QVERIFY(target.mbShowDetail);
        QVERIFY(target.mVehicleDiyColorByRoutingId.isEmpty());
        QVERIFY(target.objectName().isEmpty());
    }

    void typeMapsTakeOnlyKnownWords()
    {
        NetDisplayConfig config;
        config.init();
        QJsonObject colors;
        colors.insert(QStringLiteral("mLink_DiyColor_LinkType_匝道"), "#010203");
        colors.insert(QStringLiteral("mLink_DiyColor_LinkType_Ramp"), "#040506");
        QJsonObject widths;
        widths.insert(QStringLiteral("mLink_DiyWidth_LinkType_匝道"), 9.0);
        widths.insert(QStringLiteral("mLink_DiyWidth_LinkType_Ramp"), 8.0);
        QJsonObject obj;
        obj.insert("linkTypeColorObj", compact(colors));
        obj.insert("linkTypeWidthObj", compact(widths));
        config.parseJsonObj(obj);
        QCOMPARE(config.linkTypeColorObj.value(QStringLiteral("匝道")), QStringLiteral("#010203"));
        QCOMPARE(config.linkTypeWidthObj.value(QStringLiteral("匝道")), 9.0);
        QVERIFY(!config.linkTypeColorObj.contains(QStringLiteral("Ramp")));
        QVERIFY(!config.linkTypeWidthObj.contains(QStringLiteral("Ramp")));
        QCOMPARE(config.linkTypeColorObj.size(), 10);
        // The connector maps are not touched by the link keys.
        QCOMPARE(config.connTypeColorObj.value(QStringLiteral("匝道")), QStringLiteral("#3c4a4e"));
    }

    void exportWritesWhatTheColourMapHolds()
    {
        NetDisplayConfig config;
        config.init();
        config.linkTypeColorObj.insert(QStringLiteral("Ramp"), QStringLiteral("#777777"));
        config.linkTypeWidthObj.insert(QStringLiteral("OnlyWidth"), 4.0);
        const QJsonObject obj = config.exportJsonObj();
        const QJsonObject widths = inner(obj, "linkTypeWidthObj");
        QCOMPARE(inner(obj, "linkTypeColorObj").value("mLink_DiyColor_LinkType_Ramp"),
                 QJsonValue("#777777"));
        QCOMPARE(widths.value("mLink_DiyWidth_LinkType_Ramp"), QJsonValue(0));
        QVERIFY(!widths.contains("mLink_DiyWidth_LinkType_OnlyWidth"));
    }

    void breakpointMapsReplacedOnlyByEntries_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QList<double>>("expectedKeys");
        const QList<double> defaults = {10, 20, 30, 40, 50};
        QTest::newRow("empty object") << QJsonValue("{}") << defaults;
        QTest::newRow("a number") << QJsonValue(5) << defaults;
        QTest::newRow("text that is not JSON") << QJsonValue("{oops") << defaults;
        QTest::newRow("a JSON array") << QJsonValue("[1,2]") << defaults;
        QTest::newRow("single breakpoint") << QJsonValue("{\"60\":\"#123456\"}") << QList<double>({60});
        QTest::newRow("key that is not a number") << QJsonValue("{\"x\":\"#123456\",\"2.5\":\"#000000\"}")
                                                  << QList<double>({0, 2.5});
    }

    void breakpointMapsReplacedOnlyByEntries()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<double>, expectedKeys);
        NetDisplayConfig config;
        config.init();
        QJsonObject obj;
        obj.insert("linkLimitSpeedColorObj", stored);
        config.parseJsonObj(obj);
        QCOMPARE(config.linkLimitSpeedColorObj.keys(), expectedKeys);
    }

    void scalarsOfTheWrongKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("font size 7.5") << "mLink_Id_FontSize" << QJsonValue(7.5) << QJsonValue(0);
        QTest::newRow("font size as text") << "mLink_Id_FontSize" << QJsonValue("7") << QJsonValue(0);
        QTest::newRow("font size 7") << "mLink_Id_FontSize" << QJsonValue(7) << QJsonValue(7);
        QTest::newRow("font size out of range") << "mLink_Id_FontSize" << QJsonValue(1e12) << QJsonValue(0);
        QTest::newRow("flag stored as 1") << "mbLink_HideOrNot" << QJsonValue(1) << QJsonValue(false);
        QTest::newRow("flag true") << "mbLink_HideOrNot" << QJsonValue(true) << QJsonValue(true);
        QTest::newRow("flag null") << "mbLink_Id_DispOrNot" << QJsonValue() << QJsonValue(false);
        QTest::newRow("colour as a number") << "mLink_Id_Color" << QJsonValue(5) << QJsonValue("");
        QTest::newRow("radius as text") << "mVertex_Radius" << QJsonValue("1") << QJsonValue(0.0);
        QTest::newRow("atomic flag as text") << "mbVehicle_Simu_Interaction_DispOrNot"
                                             << QJsonValue("true") << QJsonValue(false);
    }

    void scalarsOfTheWrongKind()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QJsonValue, expected);
        NetDisplayConfig config;
        config.init();
        config.mbVehicle_Simu_Interaction_DispOrNot = true;
        const QJsonObject before = config.exportJsonObj();
        QJsonObject obj;
        obj.insert(key, stored);
        config.parseJsonObj(obj);
        const QJsonObject after = config.exportJsonObj();
        QCOMPARE(after.value(key), expected);
        // A key that the object lacks leaves its member unchanged.
        for (const QString& other : kJsonKeys) {
            if (other != key)
                QVERIFY2(after.value(other) == before.value(other), qPrintable(other));
        }
    }

    void vehicleTypeColoursFromTheNetworkTypes_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("colors");
        QTest::newRow("Chinese network")
            << false << QStringList({"小客车", "大客车", "公交车", "货车", "重型货车", "自行车"})
            << QStringList({"#a0a0a4", "#ffffff", "#00cd00", "#eead0e", "#eead0e", "#ffffff"});
        QTest::newRow("English network") << true << QStringList({"Car", "Bus", "Truck", "小客车"})
                                         << QStringList({"#a0a0a4", "#00cd00", "#eead0e", "#ffffff"});
    }

    void vehicleTypeColoursFromTheNetworkTypes()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, names);
        QFETCH(QStringList, colors);
        gSpecialWords.setLangIsNotZh(english);
        gSpecialWords.setDbIsEnglish(english);
        setVehicleTypes(names);
        NetDisplayConfig config;
        config.init();
        config.parseJsonObj(QJsonObject());
        QCOMPARE(config.vehicleTypeColorObj.size(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(config.vehicleTypeColorObj.value(names.at(i)), colors.at(i));
    }

    void storedVehicleColoursReplaceTheMap()
    {
        setVehicleTypes({"小客车", "货车"});
        NetDisplayConfig config;
        config.init();
        config.vehicleTypeColorObj.insert(QStringLiteral("旧车型"), QStringLiteral("#999999"));
        QJsonObject colors;
        colors.insert(QStringLiteral("mVehicle_DiyColor_VehicleType_货车"), "#123123");
        colors.insert(QStringLiteral("mVehicle_DiyColor_VehicleType_未知"), "#456456");
        QJsonObject obj;
        obj.insert("vehicleTypeColorObj", compact(colors));
        config.parseJsonObj(obj);
        const QMap<QString, QString> expected = {{"小客车", "#a0a0a4"}, {"货车", "#123123"}};
        QCOMPARE(config.vehicleTypeColorObj, expected);
    }

    void readStoredRow()
    {
        setVehicleTypes({"小客车", "公交车", "自定义"});
        NetDisplayConfig written;
        makeNonDefault(written);
        DisplayTable table(false);
        table.insert({10.5, -3.0, 190.0, 40.0, 2.5, compact(written.exportJsonObj())});

        NetDisplayConfig config;
        QCOMPARE(config.readNetDisplayConfig(table.db(), 1), 0);
        QCOMPARE(config.backgroundmapposx, 10.5);
        QCOMPARE(config.backgroundmapposy, -3.0);
        QCOMPARE(config.centerx, 190.0);
        QCOMPARE(config.centery, 40.0);
        QCOMPARE(config.scale, 2.5);
        QCOMPARE(config.exportJsonObj(), written.exportJsonObj());
    }

    void readRowOfItsNetwork()
    {
        DBTools::setDbVersion(6);
        DisplayTable table(true);
        QJsonObject first;
        first.insert("mLink_Id_FontSize", 11);
        QJsonObject second;
        second.insert("mLink_Id_FontSize", 22);
        table.insert({1, 0.0, 0.0, 1.0, 1.0, 1.0, compact(first)});
        table.insert({2, 0.0, 0.0, 2.0, 2.0, 2.0, compact(second)});

        NetDisplayConfig config;
        QCOMPARE(config.readNetDisplayConfig(table.db(), 2), 0);
        QCOMPARE(config.mLink_Id_FontSize, 22);
        QCOMPARE(config.centerx, 2.0);
        config.readNetDisplayConfig(table.db(), 1);
        QCOMPARE(config.mLink_Id_FontSize, 11);
        QCOMPARE(config.scale, 1.0);
    }

    void readNullColumnsAndBrokenJson()
    {
        setVehicleTypes({"公交车"});
        DisplayTable table(false);
        table.insert({QVariant(), QVariant(), 5.0, QVariant(), QVariant(), QStringLiteral("{not json")});
        NetDisplayConfig config;
        config.init();
        config.mLink_Id_FontSize = 9;
        QCOMPARE(config.readNetDisplayConfig(table.db(), 1), 0);
        QCOMPARE(config.backgroundmapposx, 0.0);
        QCOMPARE(config.centerx, 5.0);
        QCOMPARE(config.scale, 0.0);
        QCOMPARE(config.mLink_Id_FontSize, 5);
        QCOMPARE(config.vehicleTypeColorObj, (QMap<QString, QString>{{"公交车", "#00cd00"}}));
    }

    // Without a stored row the settings start from the defaults; the colours
    // of the previously open network's vehicle types do not stay.
    void readWithoutRowResetsToDefaults_data()
    {
        QTest::addColumn<bool>("tableExists");
        QTest::newRow("empty table") << true;
        QTest::newRow("no table") << false;
    }

    void readWithoutRowResetsToDefaults()
    {
        QFETCH(bool, tableExists);
        setVehicleTypes({"小客车", "自定义"});
        NetDisplayConfig config;
        makeNonDefault(config);
        config.vehicleTypeColorObj.insert(QStringLiteral("上个路网的车型"), QStringLiteral("#010101"));

        DisplayTable table(false);
        if (!tableExists)
            table.exec(QStringLiteral("drop table NetDisplayConfig"));
        setVehicleTypes({"公交车"});
        QCOMPARE(config.readNetDisplayConfig(table.db(), 1), 0);

        NetDisplayConfig defaults;
        defaults.init();
        defaults.vehicleTypeColorObj = {{"公交车", "#00cd00"}};
        QCOMPARE(config.exportJsonObj(), defaults.exportJsonObj());
        QCOMPARE(config.scale, 1.0);
    }
};

QUOREL_TEST_MAIN(TestNetDisplayConfigJson)
#include "tst_NetDisplayConfigJson.moc"
