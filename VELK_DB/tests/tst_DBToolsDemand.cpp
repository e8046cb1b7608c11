#include "tests/common/QuorelTest.h"
#include "tst_DBToolsSignals_controlFile.h"

#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleConsDetail.h"
#include "VELK_DB/records/demand/VehicleType.h"

#include <memory>

using namespace ControlTest;

namespace {

VehicleType typeWith(int code, const QString& name, double base, bool commercial, int capacity, int typeBase)
{
    VehicleType type;
    type.vehicleTypeCode = code;
    type.vehicleTypeName = name;
    type.Length = base;
    type.lengthSD = base / 10;
    type.width = 2.25;
    type.widthSD = 0.125;
    type.avgSpeed = 55.5;
    type.speedSD = 7.25;
    type.maxSpeed = 99.75;
    type.avgAcce = 1.5;
    type.acceSD = 0.25;
    type.maxAcce = 3.5;
    type.avgDece = 2.5;
    type.deceSD = 0.75;
    type.maxDece = 8.5;
    type.commercialVehicle = commercial;
    type.maxPassengerCapacity = capacity;
    type.initialPassengerCount = capacity / 2;
    type.vehicleTypeCodeBase = typeBase;
    return type;
}

} // namespace

class TestDBToolsDemand : public QObject
{
    Q_OBJECT

private:
    const QString mTemplate = QFINDTESTDATA("../storage/templates/control.sql");

private slots:
    // Every column comes back; a missing base becomes the built-in code or 1.
    void vehicleTypeRoundTrip_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("storedBase");
        QTest::addColumn<int>("readBase");
        QTest::newRow("built-in code without base") << 5 << false << 1 << 0 << 5;
        QTest::newRow("own code without base") << 14 << true << 40 << 0 << 1;
        QTest::newRow("own code with base 3") << 20 << true << 0 << 3 << 3;
    }

    void vehicleTypeRoundTrip()
    {
        QFETCH(int, code);
        QFETCH(bool, commercial);
        QFETCH(int, capacity);
        QFETCH(int, storedBase);
        QFETCH(int, readBase);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("delete from VehicleConsDetail"),
                           QStringLiteral("delete from VehicleType where vehicleTypeCode <> 13")}));
        const VehicleType written = typeWith(code, QStringLiteral("新车型 %1").arg(code), 4.75, commercial, capacity,
                                             storedBase);
        QVERIFY(DBTools::insertVehicleType(file.db(), 0, written, true));

        QHash<long, VehicleType> types;
        types.insert(77, VehicleType());
        QVERIFY(DBTools::selectVehicleType(file.db(), 0, types));
        QVERIFY(types.contains(77));
        QCOMPARE(types.size(), 3);
        const VehicleType read = types.value(code);
        QCOMPARE(read.vehicleTypeName, written.vehicleTypeName);
        const QList<double> want = {written.Length, written.lengthSD, written.width, written.widthSD,
                                    written.avgSpeed, written.speedSD, written.maxSpeed, written.avgAcce,
                                    written.acceSD, written.maxAcce, written.avgDece, written.deceSD, written.maxDece};
        const QList<double> got = {read.Length, read.lengthSD, read.width, read.widthSD, read.avgSpeed,
                                   read.speedSD, read.maxSpeed, read.avgAcce, read.acceSD, read.maxAcce,
                                   read.avgDece, read.deceSD, read.maxDece};
        QCOMPARE(got, want);
        QCOMPARE(read.commercialVehicle, commercial);
        QCOMPARE(read.maxPassengerCapacity, capacity);
        QCOMPARE(read.initialPassengerCount, capacity / 2);
        QCOMPARE(read.vehicleTypeCodeBase, readBase);
        QVERIFY(!DBTools::insertVehicleType(file.db(), 0, written, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
    }

    void vehicleTypeNameInEnglishFile()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        StoredWords words(true, true);
        QVERIFY(DBTools::insertVehicleType(file.db(), 0, typeWith(30, QStringLiteral("货车"), 8, false, 1, 4), false));
        QCOMPARE(file.scalar(QStringLiteral("select vehicleTypeName from VehicleType where vehicleTypeCode = 30")).toString(),
                 QStringLiteral("Truck"));
        StoredWords::set(true, false);
        QHash<long, VehicleType> types;
        DBTools::selectVehicleType(file.db(), 0, types);
        QCOMPARE(types.value(30).vehicleTypeName, QStringLiteral("货车"));
    }

    // A file without the heavy goods vehicle gains it once, with code MAX + 1 (1 in an empty table).
    void heavyGoodsVehicleIsAdded_data()
    {
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<int>("expectedCount");
        QTest::newRow("template already has it") << QStringList{} << 13 << 13;
        QTest::newRow("missing, highest code 21")
            << QStringList{QStringLiteral("delete from VehicleType where vehicleTypeCode = 13"),
                           QStringLiteral("update VehicleType set vehicleTypeCode = 21 where vehicleTypeCode = 12")}
            << 22 << 13;
        QTest::newRow("empty table") << QStringList{QStringLiteral("delete from VehicleConsDetail"),
                                                    QStringLiteral("delete from VehicleType")}
                                     << 1 << 1;
    }

    void heavyGoodsVehicleIsAdded()
    {
        QFETCH(QStringList, setUp);
        QFETCH(int, expectedCode);
        QFETCH(int, expectedCount);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY2(file.exec(setUp), qPrintable(file.lastError()));
        QHash<long, VehicleType> types;
        QVERIFY(DBTools::selectVehicleType(file.db(), 0, types));
        QVERIFY(DBTools::selectVehicleType(file.db(), 0, types));
        QCOMPARE(file.count(QStringLiteral("select count(*) from VehicleType")), expectedCount);
        const VehicleType heavy = types.value(expectedCode);
        QCOMPARE(heavy.vehicleTypeName, QStringLiteral("重型货车"));
        QCOMPARE(heavy.Length, 16.0);
        QCOMPARE(heavy.vehicleTypeCodeBase, expectedCode <= 13 ? expectedCode : 1);
        if (expectedCode != 13) {
            QCOMPARE(heavy.maxSpeed, 80.0);
            QCOMPARE(heavy.maxDece, 5.5);
            QCOMPARE(heavy.maxPassengerCapacity, 1);
        }
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // Failed reads are reported, not taken for empty tables; the caller's entries stay.
    void readsOfMissingTables()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("drop table VehicleType"), QStringLiteral("drop table VehicleConstitutent"),
                           QStringLiteral("drop table DeparturePoint")}));
        QHash<long, VehicleType> types;
        types.insert(3, VehicleType());
        QVERIFY(!DBTools::selectVehicleType(file.db(), 0, types));
        QCOMPARE(types.size(), 1);
        QHash<long, VehicleComposition> compositions;
        QVERIFY(!DBTools::selectVehicleConstitutent(file.db(), 0, compositions));
        QList<long> ids;
        QVERIFY(!DBTools::selectDeparturePointIds(file.db(), 0, ids));
        QCOMPARE(DBTools::mlCallDbResult.size(), 3);
    }

    void defaultFlag_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("T") << QStringLiteral("T") << true;
        QTest::newRow("Y") << QStringLiteral("Y") << true;
        QTest::newRow("F") << QStringLiteral("F") << false;
        QTest::newRow("empty") << QString("") << false;
        QTest::newRow("TT") << QStringLiteral("TT") << false;
    }

    void defaultFlag()
    {
        QFETCH(QString, stored);
        QFETCH(bool, isDefault);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QSqlQuery update(file.db());
        update.prepare(QStringLiteral("update VehicleConstitutent set IsDefault = :flag"));
        update.bindValue(QStringLiteral(":flag"), stored);
        QVERIFY(update.exec());
        QHash<long, VehicleComposition> compositions;
        QVERIFY(DBTools::selectVehicleConstitutent(file.db(), 0, compositions));
        QCOMPARE(compositions.value(1).IsDefault, isDefault);
        QCOMPARE(DBTools::selectVehicleComposition(file.db(), 0, 1).IsDefault, isDefault);
    }

    // The template's default composition and a written one read back with their shares.
    void compositionRoundTrip()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        VehicleComposition written;
        written.vehicleConsCode = 2;
        written.name = QStringLiteral("rush hour");
        written.IsDefault = true;
        written.details = {{2, 4, 12.5}, {2, 1, 87.5}};
        QVERIFY(DBTools::insertVehicleConstitutent(file.db(), 0, written, true));
        QCOMPARE(file.scalar(QStringLiteral("select IsDefault from VehicleConstitutent where vehicleConsCode = 2"))
                     .toString(),
                 QStringLiteral("T"));

        QHash<long, VehicleComposition> compositions;
        QVERIFY(DBTools::selectVehicleConstitutent(file.db(), 0, compositions));
        QCOMPARE(compositions.size(), 2);
        QCOMPARE(compositions.value(1).name, QStringLiteral("默认"));
        QCOMPARE(compositions.value(1).details.size(), 2);
        QCOMPARE(compositions.value(1).details.at(0).proportion, 90.0);
        const VehicleComposition read = DBTools::selectVehicleComposition(file.db(), 0, 2);
        QCOMPARE(read.name, written.name);
        QVERIFY(read.IsDefault);
        QCOMPARE(read.details.size(), 2);
        QCOMPARE(read.details.at(0).vehicleTypeCode, 1);   // ordered by type code
        QCOMPARE(read.details.at(0).proportion, 87.5);
        QCOMPARE(read.details.at(1).vehicleConsCode, 2);

        const VehicleComposition missing = DBTools::selectVehicleComposition(file.db(), 0, 99);
        QCOMPARE(missing.vehicleConsCode, 0);
        QVERIFY(missing.name.isEmpty());
        QVERIFY(missing.details.isEmpty());
        QVERIFY(DBTools::selectVehicleConsDetail(file.db(), 0, 99).isEmpty());
    }

    // The second of three details fails: the first stays unless the writer owns the transaction.
    void compositionWithFailingDetail_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("compositionRows");
        QTest::addColumn<int>("detailRows");
        QTest::newRow("caller's transaction") << false << 1 << 1;
        QTest::newRow("own transaction") << true << 0 << 0;
    }

    void compositionWithFailingDetail()
    {
        QFETCH(bool, own);
        QFETCH(int, compositionRows);
        QFETCH(int, detailRows);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("insert into VehicleConstitutent values (9, 'blocker', 'F')"),
                           QStringLiteral("insert into VehicleConsDetail values (9, 2, 50)"),
                           QStringLiteral("delete from VehicleConstitutent where vehicleConsCode = 9")}));
        VehicleComposition written;
        written.vehicleConsCode = 3;
        written.name = QStringLiteral("three");
        // The second detail clashes with the key (vehicleTypeCode, vehicleConsCode) = (2, 9).
        written.details = {{3, 1, 10}, {9, 2, 20}, {3, 4, 70}};
        QVERIFY(!DBTools::insertVehicleConstitutent(file.db(), 0, written, own));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QCOMPARE(file.count(QStringLiteral("select count(*) from VehicleConstitutent where vehicleConsCode = 3")),
                 compositionRows);
        QCOMPARE(file.count(QStringLiteral("select count(*) from VehicleConsDetail where vehicleConsCode = 3")),
                 detailRows);
    }

    // Intervals start at 1, then each previous start plus its length; every interval
    // is stored under its point's id.
    void departurePointRoundTrip_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("600, 300, 900") << QList<int>{600, 300, 900} << QList<int>{1, 601, 901};
        QTest::newRow("no intervals") << QList<int>{} << QList<int>{};
        QTest::newRow("zero length") << QList<int>{0, 3600} << QList<int>{1, 1};
    }

    void departurePointRoundTrip()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(QList<int>, starts);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {7});
        QHash<long, VehicleComposition> compositions;
        DBTools::selectVehicleConstitutent(file.db(), 0, compositions);

        DeparturePoint written;
        written.departurePointID = 12;
        written.name = QStringLiteral("入口");
        written.link = net.links.value(7);
        for (int i = 0; i < lengths.size(); ++i) {
            DepartureInterval interval;
            interval.departureIntervalD = 120 + i;
            interval.interval = lengths.at(i);
            interval.vehiCount = 100 * (i + 1);
            interval.vehiCons.vehicleConsCode = i == 0 ? 1 : 55;   // 55 names no composition
            written.intervals.append(interval);
        }
        QVERIFY(DBTools::insertDeparturePoint(file.db(), 0, written, true));
        QCOMPARE(file.count(QStringLiteral("select count(*) from DepartureInterval where departurePointID = 12")),
                 lengths.size());

        QList<long> ids;
        QVERIFY(DBTools::selectDeparturePointIds(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{12});
        std::unique_ptr<DeparturePoint> read(DBTools::selectDeparturePoint(file.db(), 0, compositions, 12));
        QVERIFY(read != nullptr);
        QCOMPARE(read->departurePointID, 12);
        QCOMPARE(read->name, written.name);
        QCOMPARE(read->link, net.links.value(7));
        QCOMPARE(read->intervals.size(), lengths.size());
        for (int i = 0; i < lengths.size(); ++i) {
            const DepartureInterval& interval = read->intervals.at(i);
            QCOMPARE(interval.departureIntervalD, 120 + i);
            QCOMPARE(interval.interval, lengths.at(i));
            QCOMPARE(interval.vehiCount, 100 * (i + 1));
            QCOMPARE(interval.startTime, starts.at(i));
            QCOMPARE(interval.vehiCons.vehicleConsCode, i == 0 ? 1 : 0);
            QCOMPARE(interval.vehiCons.details.size(), i == 0 ? 2 : 0);
        }
    }

    // An interval record naming another point is stored under its own point; a
    // point whose link is gone reads without a link; a missing point reads null.
    void departurePointEdgeRows()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {7});
        DeparturePoint written;
        written.departurePointID = 13;
        written.name = QStringLiteral("p");
        DepartureInterval interval;
        interval.departureIntervalD = 1;
        interval.interval = 60;
        written.intervals = {interval};
        QVERIFY(DBTools::insertDeparturePoint(file.db(), 0, written, false));
        QCOMPARE(file.count(QStringLiteral("select departurePointID from DepartureInterval")), 13);

        QHash<long, VehicleComposition> compositions;
        std::unique_ptr<DeparturePoint> read(DBTools::selectDeparturePoint(file.db(), 0, compositions, 13));
        QVERIFY(read != nullptr);
        QVERIFY(read->link == nullptr);
        QVERIFY(DBTools::selectDeparturePoint(file.db(), 0, compositions, 14) == nullptr);

        // A second point reusing the interval id: the point is written, the interval fails.
        written.departurePointID = 15;
        QVERIFY(!DBTools::insertDeparturePoint(file.db(), 0, written, false));
        QCOMPARE(file.count(QStringLiteral("select count(*) from DeparturePoint where departurePointID = 15")), 1);
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestDBToolsDemand)
#include "tst_DBToolsDemand.moc"
