#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/config/Configuration.h"

#include <memory>

namespace {

void verifyDefaults(const Configuration& config)
{
    QCOMPARE(config.sceneWidth, 5000.0);
    QCOMPARE(config.sceneHeight, 5000.0);
    QCOMPARE(config.scale, 1.0);
    QVERIFY(config.backgroundMap.isEmpty());
    QVERIFY(config.showBackgroundMap);
    QVERIFY(config.showGrid);
    QCOMPARE(config.scaleFactor, 1.0);
    QVERIFY(qAbs(config.saveDate.secsTo(QDateTime::currentDateTime())) <= 1);
}

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void newObjectHoldsDefaults()
    {
        const Configuration config;
        verifyDefaults(config);
    }

    void initResetsPictureAndDate()
    {
        Configuration config;
        config.backgroundMap = QByteArray("picture");
        config.saveDate = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
        config.scale = 0.25;
        config.showGrid = false;
        config.init();
        verifyDefaults(config);
    }

    void copyIsIndependentAndKeepsIdentity()
    {
        QObject sourceParent;
        QObject targetParent;
        Configuration source(&sourceParent);
        source.setObjectName(QStringLiteral("source"));
        source.sceneWidth = 800.0;
        source.sceneHeight = 600.0;
        source.scale = 0.5;
        source.backgroundMap = QByteArray("first picture");
        source.showBackgroundMap = false;
        source.showGrid = false;
        source.saveDate = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        source.scaleFactor = 2.5;

        Configuration target(&targetParent);
        target.setObjectName(QStringLiteral("target"));
        target.copy(source);
        QCOMPARE(target.sceneWidth, 800.0);
        QCOMPARE(target.sceneHeight, 600.0);
        QCOMPARE(target.scale, 0.5);
        QCOMPARE(target.backgroundMap, QByteArray("first picture"));
        QVERIFY(!target.showBackgroundMap);
        QVERIFY(!target.showGrid);
        QCOMPARE(target.saveDate, source.saveDate);
        QCOMPARE(target.scaleFactor, 2.5);
        QCOMPARE(target.parent(), &targetParent);
        QCOMPARE(target.objectName(), QStringLiteral("target"));

        source.backgroundMap = QByteArray("second picture");
        source.backgroundMap[0] = 'S';
        QCOMPARE(target.backgroundMap, QByteArray("first picture"));
    }
};

QUOREL_TEST_MAIN(TestConfiguration)
#include "tst_Configuration.moc"
