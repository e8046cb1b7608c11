#include "VelkInterfaces/plugin/PyCustomerNet.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QStringList>

namespace {

// A script plug-in as a scripting host would present it: it works on boxes
// only, writes what it was told to and records what it received.
class ScriptNet : public PyCustomerNet
{
public:
    bool answer = false;
    QStringList calls;

    bool ref_netFileSuffix(objstring& filter) override
    {
        calls << QStringLiteral("ref_netFileSuffix:%1").arg(filter.value);
        filter.value = QStringLiteral("脚本路网 (*.snet)");
        return answer;
    }
    bool ref_curvaturePrecision(int type, long id, objreal& a, objreal& b, objreal& step) override
    {
        calls << QStringLiteral("ref_curvaturePrecision:%1:%2:%3:%4:%5")
                     .arg(type).arg(id).arg(a.value).arg(b.value).arg(step.value);
        a.value = 0.25;
        b.value = 0.75;
        step.value = 0.5;
        return answer;
    }
    bool ref_curvatureMinDist(int type, long id, objreal& minDist) override
    {
        calls << QStringLiteral("ref_curvatureMinDist:%1:%2:%3").arg(type).arg(id).arg(minDist.value);
        minDist.value = 2.0;
        return answer;
    }
    void ref_labelNameAndFont(int type, long id, objint& labelKind, objreal& fontSize) override
    {
        calls << QStringLiteral("ref_labelNameAndFont:%1:%2:%3:%4")
                     .arg(type).arg(id).arg(labelKind.value).arg(fontSize.value);
        labelKind.value = 0;
    }
};

} // namespace

class TestPyCustomerNet : public QObject
{
    Q_OBJECT

private slots:
    void scriptOverridingNothing();
    void forwardersHandBoxesToTheScript_data();
    void forwardersHandBoxesToTheScript();
    void labelKindZeroKeepsTheFontSize();
};

void TestPyCustomerNet::scriptOverridingNothing()
{
    PyCustomerNet net;
    CustomerNet& hooks = net;

    // Drawing must be asked for explicitly; lane centre lines are then drawn.
    QVERIFY(!hooks.isPermitForCustDraw());
    QVERIFY(hooks.isDrawLaneCenterLine(4));

    QString filter = QStringLiteral("built-in");
    QVERIFY(!hooks.netFileSuffix(filter));
    QCOMPARE(filter, QStringLiteral("built-in"));

    double a = 1.5, b = 2.5, step = 3.5;
    QVERIFY(!hooks.curvaturePrecision(65540, 8, a, b, step));
    QCOMPARE(a, 1.5);
    QCOMPARE(b, 2.5);
    QCOMPARE(step, 3.5);

    double minDist = 1.0;
    QVERIFY(!hooks.curvatureMinDist(65538, 0, minDist));
    QCOMPARE(minDist, 1.0);

    int labelKind = 1;
    double fontSize = 5.0;
    hooks.labelNameAndFont(65540, 8, labelKind, fontSize);
    QCOMPARE(labelKind, 1);
    QCOMPARE(fontSize, 5.0);
}

void TestPyCustomerNet::forwardersHandBoxesToTheScript_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("script answers true") << true;
    // The boxes are copied back whatever the answer.
    QTest::newRow("script answers false") << false;
}

void TestPyCustomerNet::forwardersHandBoxesToTheScript()
{
    QFETCH(bool, answer);

    ScriptNet script;
    script.answer = answer;
    CustomerNet& hooks = script;

    QString filter = QStringLiteral("QUOREL (*.tess)");
    QCOMPARE(hooks.netFileSuffix(filter), answer);
    QCOMPARE(filter, QStringLiteral("脚本路网 (*.snet)"));

    double a = 1.5, b = 2.5, step = 3.5;
    QCOMPARE(hooks.curvaturePrecision(65540, 8, a, b, step), answer);
    QCOMPARE(a, 0.25);
    QCOMPARE(b, 0.75);
    QCOMPARE(step, 0.5);

    double minDist = 1.0;
    QCOMPARE(hooks.curvatureMinDist(65538, 0, minDist), answer);
    QCOMPARE(minDist, 2.0);

    const QStringList expected{QStringLiteral("ref_netFileSuffix:QUOREL (*.tess)"),
                               QStringLiteral("ref_curvaturePrecision:65540:8:1.5:2.5:3.5"),
                               QStringLiteral("ref_curvatureMinDist:65538:0:1")};
    QCOMPARE(script.calls, expected);
}

void TestPyCustomerNet::labelKindZeroKeepsTheFontSize()
{
    ScriptNet script;
    CustomerNet& hooks = script;
    int labelKind = 1;
    double fontSize = 5.0;
    hooks.labelNameAndFont(66539, 12, labelKind, fontSize);
    QCOMPARE(labelKind, 0);
    QCOMPARE(fontSize, 5.0);
    QCOMPARE(script.calls, QStringList{QStringLiteral("ref_labelNameAndFont:66539:12:1:5")});
}

QUOREL_TEST_MAIN(TestPyCustomerNet)
#include "tst_PyCustomerNet.moc"
