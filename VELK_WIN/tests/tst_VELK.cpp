#include "VELK_WIN/mainwindow/VELK.h"

#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include "tests/common/QuorelTest.h"

#include <memory>

class TestVELK : public QObject
{
    Q_OBJECT

private slots:
    void firstWindowPublishesTheRoot()
    {
        QVERIFY(!gpVelkInterface);
        auto pFirst = std::make_unique<VELK>(nullptr, 1);
        VelkInterface* pRoot = gpVelkInterface;
        QVERIFY(pRoot);
        QVERIFY(pRoot->guiInterface());
        QVERIFY(pRoot->netInterface());
        QVERIFY(pRoot->simuInterface());
        QCOMPARE(pRoot->guiInterface()->mainWindow(), static_cast<QMainWindow*>(pFirst.get()));

        // A later window finds the root set and creates none.
        auto pSecond = std::make_unique<VELK>(nullptr, 1);
        QCOMPARE(gpVelkInterface, pRoot);
        QCOMPARE(pRoot->guiInterface()->mainWindow(), static_cast<QMainWindow*>(pFirst.get()));
        pSecond.reset();
        QCOMPARE(gpVelkInterface, pRoot);

        // The window that created the root releases it.
        pFirst.reset();
        QVERIFY(!gpVelkInterface);
    }

    void rootReleasedWithItsWindowIsMadeAgain()
    {
        QVERIFY(!gpVelkInterface);
        {
            VELK window(nullptr, 1);
            QVERIFY(gpVelkInterface);
        }
        QVERIFY(!gpVelkInterface);
        VELK window(nullptr, 1);
        QVERIFY(gpVelkInterface);
        QCOMPARE(gpVelkInterface->guiInterface()->mainWindow(), static_cast<QMainWindow*>(&window));
    }
};

QUOREL_TEST_MAIN(TestVELK)
#include "tst_VELK.moc"
