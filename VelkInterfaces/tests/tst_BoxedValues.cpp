#include "VelkInterfaces/plugin/BoxedValues.h"

#include "tests/common/QuorelTest.h"

#include <type_traits>

// The script side relies on one box kind under both names.
static_assert(std::is_same<objdouble, objreal>::value, "objdouble is objreal under a second name");

class TestBoxedValues : public QObject
{
    Q_OBJECT

private slots:
    void freshBoxesHoldTheEmptyValue();
    void unitBoxCopiesThePointedUnit_data();
    void unitBoxCopiesThePointedUnit();
};

void TestBoxedValues::freshBoxesHoldTheEmptyValue()
{
    QCOMPARE(objint().value, 0);
    QCOMPARE(objlong().value, 0L);
    QCOMPARE(objint64().value, 0LL);
    QCOMPARE(objreal().value, 0.0);
    QCOMPARE(objbool().value, false);
    QVERIFY(objstring().value.isEmpty());
    QCOMPARE(objUnitOfMeasure().value, Metric);
}

void TestBoxedValues::unitBoxCopiesThePointedUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("nullPointer");
    QTest::addColumn<int>("boxed");

    QTest::newRow("scene units") << int(Default) << false << int(Default);
    QTest::newRow("metric") << int(Metric) << false << int(Metric);
    QTest::newRow("unnamed value 1 kept as given") << 1 << false << 1;
    QTest::newRow("null pointer leaves metric") << int(Default) << true << int(Metric);
}

void TestBoxedValues::unitBoxCopiesThePointedUnit()
{
    QFETCH(int, unit);
    QFETCH(bool, nullPointer);
    QFETCH(int, boxed);

    UnitOfMeasure value = static_cast<UnitOfMeasure>(unit);
    const objUnitOfMeasure box(nullPointer ? nullptr : &value);
    QCOMPARE(int(box.value), boxed);
}

QUOREL_TEST_MAIN(TestBoxedValues)
#include "tst_BoxedValues.moc"
