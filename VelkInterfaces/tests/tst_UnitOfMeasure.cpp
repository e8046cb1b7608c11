#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <limits>

class TestUnitOfMeasure : public QObject
{
    Q_OBJECT

private slots:
    void enumerationValues();
    void conversion_data();
    void conversion();
    void roundTripThroughScene_data();
    void roundTripThroughScene();
};

void TestUnitOfMeasure::enumerationValues()
{
    QCOMPARE(int(Default), 0);
    QCOMPARE(int(Metric), 2);
    QCOMPARE(int(UnitOfMeasure::Metric), 2);
}

void TestUnitOfMeasure::conversion_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("fromScene");
    QTest::addColumn<double>("toScene");

    QTest::newRow("metric at 0.5 m per unit") << 2 << 0.5 << 20.0 << 10.0 << 40.0;
    QTest::newRow("metric at 2 m per unit") << 2 << 2.0 << 3.0 << 6.0 << 1.5;
    QTest::newRow("metric keeps the sign") << 2 << 0.5 << -4.0 << -2.0 << -8.0;
    QTest::newRow("default is scene units") << 0 << 0.5 << 20.0 << 20.0 << 20.0;
    QTest::newRow("unnamed 1 is scene units") << 1 << 0.5 << 20.0 << 20.0 << 20.0;
    QTest::newRow("unnamed 3 is scene units") << 3 << 0.5 << 20.0 << 20.0 << 20.0;
    QTest::newRow("negative unit is scene units") << -2 << 0.5 << 20.0 << 20.0 << 20.0;
    QTest::newRow("scale 1 gives the same numbers") << 2 << 1.0 << 7.25 << 7.25 << 7.25;
    QTest::newRow("zero scale does not divide by zero") << 2 << 0.0 << 5.0 << 5.0 << 5.0;
    QTest::newRow("negative scale passes values unchanged") << 2 << -0.5 << 5.0 << 5.0 << 5.0;
    QTest::newRow("NaN scale passes values unchanged")
        << 2 << std::numeric_limits<double>::quiet_NaN() << 5.0 << 5.0 << 5.0;
}

void TestUnitOfMeasure::conversion()
{
    QFETCH(int, unit);
    QFETCH(double, scale);
    QFETCH(double, value);
    QFETCH(double, fromScene);
    QFETCH(double, toScene);

    const auto u = static_cast<UnitOfMeasure>(unit);
    QUOREL_COMPARE_NEAR(UnitConversion::fromScene(value, u, scale), fromScene, 1e-12);
    QUOREL_COMPARE_NEAR(UnitConversion::toScene(value, u, scale), toScene, 1e-12);
}

void TestUnitOfMeasure::roundTripThroughScene_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("fine scale") << 0.1;
    QTest::newRow("unit scale") << 1.0;
    QTest::newRow("coarse scale") << 3.7;
}

void TestUnitOfMeasure::roundTripThroughScene()
{
    // A setter stores what a getter with the same unit hands back.
    QFETCH(double, scale);
    const double metres = 123.456;
    const double stored = UnitConversion::toScene(metres, Metric, scale);
    QUOREL_COMPARE_NEAR(UnitConversion::fromScene(stored, Metric, scale), metres, 1e-9);
}

QUOREL_TEST_MAIN(TestUnitOfMeasure)
#include "tst_UnitOfMeasure.moc"
