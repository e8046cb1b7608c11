#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/VehicleType.h"

namespace {

VehicleType makeType(int code, const QString& name)
{
    VehicleType type;
    type.vehicleTypeCode = code;
    type.vehicleTypeName = name;
    return type;
}

QHash<long, VehicleType> makeHash(const QList<VehicleType>& types)
{
    QHash<long, VehicleType> hash;
    for (const VehicleType& type : types)
        hash.insert(type.vehicleTypeCode, type);
    return hash;
}

// Sets the storage language for one test and restores Chinese afterwards.
class StorageLanguage
{
public:
    explicit StorageLanguage(bool english)
    {
        gSpecialWords.setLangIsNotZh(english);
        gSpecialWords.setDbIsEnglish(english);
    }
    ~StorageLanguage()
    {
        gSpecialWords.setLangIsNotZh(false);
        gSpecialWords.setDbIsEnglish(false);
    }
};

} // namespace

class TestVehicleType : public QObject
{
    Q_OBJECT

private slots:
    void lookupByCodeMissingGivesDefault()
    {
        QHash<long, VehicleType> hash = makeHash({makeType(2, "A")});
        const VehicleType found = VehicleType::findVeicleType(hash, 99L);
        QCOMPARE(found.vehicleTypeCode, 1);
        QCOMPARE(found.vehicleTypeName, QStringLiteral("0"));
        QCOMPARE(found.speedSD, 20.0);
        QCOMPARE(VehicleType::findVeicleType(hash, 2L).vehicleTypeName, QStringLiteral("A"));
    }

    void lookupByName()
    {
        QHash<long, VehicleType> hash = makeHash({makeType(2, "A"), makeType(5, "B")});
        QCOMPARE(VehicleType::findVeicleType(hash, QStringLiteral("B")).vehicleTypeCode, 5);
        // Exact comparison: no trimming or case folding.
        QCOMPARE(VehicleType::findVeicleType(hash, QStringLiteral("b")).vehicleTypeCode, 1);
        QCOMPARE(VehicleType::findVeicleType(hash, QStringLiteral("B ")).vehicleTypeName,
                 QStringLiteral("0"));
    }

    void nameListOrderedByCode()
    {
        QHash<long, VehicleType> hash =
            makeHash({makeType(3, "three"), makeType(1, "one"), makeType(2, "two")});
        QCOMPARE(VehicleType::nameList(hash),
                 QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
        QHash<long, VehicleType> empty;
        QVERIFY(VehicleType::nameList(empty).isEmpty());
    }

    void maxCode_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<long>("expected");
        QTest::newRow("empty table") << QList<int>() << 0L;
        QTest::newRow("only negative codes") << QList<int>({-5, -2}) << 0L;
        QTest::newRow("largest of several") << QList<int>({3, 7, 2}) << 7L;
    }

    void maxCode()
    {
        QFETCH(QList<int>, codes);
        QFETCH(long, expected);
        QList<VehicleType> types;
        for (int code : codes)
            types.append(makeType(code, QString::number(code)));
        QHash<long, VehicleType> hash = makeHash(types);
        QCOMPARE(VehicleType::maxVehicleTypeCode(hash), expected);
    }

    void typeClass_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        QTest::newRow("pedestrian, Chinese") << false << QStringLiteral("行人") << 3;
        QTest::newRow("electric bike, Chinese") << false << QStringLiteral("电动车") << 2;
        QTest::newRow("bicycle, Chinese") << false << QStringLiteral("自行车") << 2;
        QTest::newRow("car, Chinese") << false << QStringLiteral("小客车") << 1;
        QTest::newRow("pedestrian, English") << true << QStringLiteral("Pedestrian") << 3;
        QTest::newRow("bicycle, English") << true << QStringLiteral("Bicycle") << 2;
        QTest::newRow("Chinese word in an English network") << true << QStringLiteral("行人") << 1;
    }

    void typeClass()
    {
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(int, expected);
        StorageLanguage language(english);
        QCOMPARE(makeType(1, name).type(), expected);
    }

    void assignFromInterfaceRecordKeepsPassengerFields()
    {
        VehicleType type;
        type.commercialVehicle = true;
        type.maxPassengerCapacity = 40;
        type.initialPassengerCount = 12;
        type.vehicleTypeCodeBase = 7;

        _VehicleType given;
        given.vehicleTypeCode = 9;
        given.vehicleTypeName = QStringLiteral("bus");
        given.Length = 12.0;
        given.maxDece = 3.25;
        given.commercialVehicle = false;
        given.maxPassengerCapacity = 1;
        given.initialPassengerCount = 1;
        given.vehicleTypeCodeBase = 0;

        type = given;
        QCOMPARE(type.vehicleTypeCode, 9);
        QCOMPARE(type.vehicleTypeName, QStringLiteral("bus"));
        QCOMPARE(type.Length, 12.0);
        QCOMPARE(type.maxDece, 3.25);
        QCOMPARE(type.commercialVehicle, true);
        QCOMPARE(type.maxPassengerCapacity, 40);
        QCOMPARE(type.initialPassengerCount, 12);
        QCOMPARE(type.vehicleTypeCodeBase, 7);
    }
};

QUOREL_TEST_MAIN(TestVehicleType)
#include "tst_VehicleType.moc"
