#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/config/ChangeLaneModelParam.h"

namespace {

QVector<double> coefficients(const ChangeLaneModelParam& p)
{
    return {p.headBeit0,     p.headBeit1Coef, p.headBeit2Coef, p.headBeit3Coef, p.headBeit4Coef,
            p.headRandParam, p.headDistParam, p.lagBeit0,      p.lagBeit1Coef,  p.lagBeit2Coef,
            p.lagBeit3Coef,  p.lagBeit4Coef,  p.lagRandParam,  p.lagDistParam};
}

} // namespace

class TestChangeLaneModelParam : public QObject
{
    Q_OBJECT

private slots:
    void builtInCoefficients_data()
    {
        QTest::addColumn<long>("id");
        QTest::addColumn<QVector<double>>("expected");
        QTest::newRow("class 1") << 1L
            << QVector<double>({1.0, 0.2, 0.35, 0.25, 0.0, 1.0, 0.008,
                               1.5, 0.15, 0.45, 0.3, 0.0, 1.5, 0.008});
        QTest::newRow("class 2") << 2L
            << QVector<double>({1.0, 0.15, 0.3, 0.2, 0.1, 1.0, 0.008,
                               1.5, 0.1, 0.35, 0.25, 0.1, 1.5, 0.008});
        QTest::newRow("class 3") << 3L
            << QVector<double>({0.5, 0.1, 0.25, 0.15, 0.05, 0.5, 0.008,
                               1.0, 0.5, 0.3, 0.2, 0.05, 1.0, 0.008});
        QTest::newRow("unknown class") << 7L << QVector<double>(14, 0.0);
        QTest::newRow("class 0") << 0L << QVector<double>(14, 0.0);
    }

    void builtInCoefficients()
    {
        QFETCH(long, id);
        QFETCH(QVector<double>, expected);
        QList<ChangeLaneModelParam> empty;
        const ChangeLaneModelParam param = ChangeLaneModelParam::getParam(empty, id);
        QCOMPARE(param.modelParamID, id);
        QCOMPARE(coefficients(param), expected);
    }

    void storedRowWinsFirstMatch()
    {
        ChangeLaneModelParam other(1);
        ChangeLaneModelParam first(2);
        first.headBeit0 = 0.1553;
        ChangeLaneModelParam second(2);
        second.headBeit0 = 9.0;
        QList<ChangeLaneModelParam> list = {other, first, second};
        QCOMPARE(ChangeLaneModelParam::getParam(list, 2).headBeit0, 0.1553);
        QCOMPARE(ChangeLaneModelParam::getParam(list, 3).headBeit0, 0.5);
    }
};

QUOREL_TEST_MAIN(TestChangeLaneModelParam)
#include "tst_ChangeLaneModelParam.moc"
