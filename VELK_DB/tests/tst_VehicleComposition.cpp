#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/VehicleComposition.h"

namespace {

VehicleComposition makeComposition(int code, const QString& name, bool isDefault = false)
{
    VehicleComposition vc;
    vc.vehicleConsCode = code;
    vc.name = name;
    vc.IsDefault = isDefault;
    return vc;
}

QHash<long, VehicleComposition> makeHash(const QList<VehicleComposition>& list)
{
    QHash<long, VehicleComposition> hash;
    for (const VehicleComposition& vc : list)
        hash.insert(vc.vehicleConsCode, vc);
    return hash;
}

} // namespace

class TestVehicleComposition : public QObject
{
    Q_OBJECT

private slots:
    void exits_data()
    {
        QTest::addColumn<int>("consCode");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<bool>("expected");
        QTest::newRow("both codes match") << 1 << 3 << true;
        QTest::newRow("type code differs") << 1 << 2 << false;
        QTest::newRow("composition code differs") << 2 << 3 << false;
    }

    void exits()
    {
        QFETCH(int, consCode);
        QFETCH(int, typeCode);
        QFETCH(bool, expected);
        VehicleComposition vc = makeComposition(1, "A");
        vc.details.append({1, 3, 0.5});
        QCOMPARE(vc.exits(consCode, typeCode), expected);
    }

    void lookupsGiveDefaultWhenMissing()
    {
        QHash<long, VehicleComposition> hash = makeHash({makeComposition(4, "four")});
        QCOMPARE(VehicleComposition::findVcByCode(hash, 4).name, QStringLiteral("four"));
        const VehicleComposition byCode = VehicleComposition::findVcByCode(hash, 5);
        QCOMPARE(byCode.vehicleConsCode, 0);
        QVERIFY(byCode.name.isEmpty());
        QCOMPARE(VehicleComposition::findVcByName(hash, QStringLiteral("four")).vehicleConsCode, 4);
        QCOMPARE(VehicleComposition::findVcByName(hash, QStringLiteral("Four")).vehicleConsCode, 0);
    }

    void codeListAscending()
    {
        QHash<long, VehicleComposition> hash =
            makeHash({makeComposition(9, "a"), makeComposition(2, "b"), makeComposition(5, "c")});
        QCOMPARE(VehicleComposition::vcCodeList(hash), QList<long>({2, 5, 9}));
    }

    void nameListPutsDefaultsFirst_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("defaultName");
        QTest::newRow("Chinese network") << false << QStringLiteral("默认");
        QTest::newRow("English network") << true << QStringLiteral("Default");
    }

    void nameListPutsDefaultsFirst()
    {
        QFETCH(bool, english);
        QFETCH(QString, defaultName);
        gSpecialWords.setLangIsNotZh(english);
        gSpecialWords.setDbIsEnglish(english);
        QHash<long, VehicleComposition> hash =
            makeHash({makeComposition(2, defaultName), makeComposition(1, "A"),
                      makeComposition(3, "B", true), makeComposition(0, "Z")});
        const QStringList names = VehicleComposition::vcNameList(hash);
        gSpecialWords.setLangIsNotZh(false);
        gSpecialWords.setDbIsEnglish(false);

        QCOMPARE(names.size(), 4);
        // The two defaults in either order, then the others by code.
        QCOMPARE(QSet<QString>(names.begin(), names.begin() + 2),
                 QSet<QString>({defaultName, QStringLiteral("B")}));
        QCOMPARE(names.mid(2), QStringList({QStringLiteral("Z"), QStringLiteral("A")}));
    }

    void movedFromKeepsEmptyDetails()
    {
        VehicleComposition source = makeComposition(1, "A");
        source.details.append({1, 2, 1.0});
        VehicleComposition target(std::move(source));
        QCOMPARE(target.details.size(), 1);
        QVERIFY(source.details.isEmpty());
        VehicleComposition assigned;
        assigned = std::move(target);
        QCOMPARE(assigned.details.size(), 1);
        QVERIFY(target.details.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestVehicleComposition)
#include "tst_VehicleComposition.moc"
