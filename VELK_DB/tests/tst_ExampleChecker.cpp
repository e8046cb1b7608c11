#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/config/CallDbResult.h"
#include "VELK_DB/records/config/ExampleChecker.h"
#include "VELK_DB/records/config/LayerDbInfo.h"

class TestExampleChecker : public QObject
{
    Q_OBJECT

private slots:
    void exampleTitlesSkipRow46()
    {
        const QStringList names = ExampleChecker::exampleFileNames();
        QCOMPARE(names.size(), 58);
        const QString* texts = dbTextTable();
        QCOMPARE(names.first(), texts[32]);
        QCOMPARE(names.at(13), texts[45]);
        QCOMPARE(names.at(14), texts[47]);
        QCOMPARE(names.last(), texts[90]);
        QStringList expected;
        for (int i = 32; i <= 90; ++i) {
            if (i != 46)
                expected.append(texts[i]);
        }
        QCOMPARE(names, expected);
    }

    void defaultLayerAndFailureRecords()
    {
        const LayerDbInfo layer;
        QCOMPARE(layer.name, dbTextTable()[117]);
        QCOMPARE(layer.id, 0L);
        QCOMPARE(layer.height, 0.0);
        QVERIFY(layer.visible);
        QVERIFY(!layer.locked);

        const CallDbResult result;
        QVERIFY(result.sql.isEmpty());
        QVERIFY(result.errorText.isEmpty());
        QCOMPARE(result.lastInsertId, 0L);
    }
};

QUOREL_TEST_MAIN(TestExampleChecker)
#include "tst_ExampleChecker.moc"
