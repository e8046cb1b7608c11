#include "VelkInterfaces/console/IControlCentre.h"
#include "VelkInterfaces/console/IDistributedManager.h"
#include "VelkInterfaces/console/IStorage.h"
#include "VelkInterfaces/console/IVelkClientService.h"
#include "VelkInterfaces/console/WorkerNode.h"

#include "tests/common/QuorelTest.h"

#include <utility>

namespace {

class Storage : public IStorage
{
public:
    void storageOperation1() override {}
    void storageOperation2() override {}
};

class Manager : public IDistributedManager
{
public:
    void managerOperation() override {}
};

// Lets a test fill the tables that the outside implementation fills.
class ClientService : public IVelkClientService
{
public:
    void addHandle(void* pHandle) { msHandles.insert(pHandle); }
    void setMessage(qint32 key, const Velk::VelkMsg* pMsg) { mhVelkMsgs.insert(key, pMsg); }
};

class RecordingControlCentre : public IControlCentre
{
public:
    QList<bool> mlStopFlags;
    void stopSimu(bool bStopDS) override { mlStopFlags.append(bStopDS); }
};

} // namespace

class TestConsoleInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void storagePaths()
    {
        Storage storage;
        QVERIFY(storage.getPathByKey("net").empty());
        QVERIFY(!storage.hasPathOfKey("net"));

        storage.storeNewPath("net", "/data/a.tess", 0);
        QVERIFY(storage.hasPathOfKey("net"));
        storage.storeNewPath("net", "/data/b.tess", 1);
        QCOMPARE(QString::fromStdString(storage.getPathByKey("net")), QStringLiteral("/data/b.tess"));
        QVERIFY(storage.hasPathOfKey("net"));
        QVERIFY(storage.getPathByKey("other").empty());

        // A copy keeps the paths and does not share them.
        Storage copy(storage);
        copy.storeNewPath("net", "/data/c.tess", 0);
        QCOMPARE(QString::fromStdString(storage.getPathByKey("net")), QStringLiteral("/data/b.tess"));
        QCOMPARE(QString::fromStdString(copy.getPathByKey("net")), QStringLiteral("/data/c.tess"));
    }

    void messageByHandle_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("messageKey");
        QTest::addColumn<bool>("found");
        QTest::newRow("handle never registered") << false << 1 << false;
        QTest::newRow("registered, message under key 1") << true << 1 << true;
        QTest::newRow("registered, message under another key") << true << 2 << false;
    }

    void messageByHandle()
    {
        QFETCH(bool, registered);
        QFETCH(int, messageKey);
        QFETCH(bool, found);

        int handle = 0;
        int messageStorage = 0;
        const auto* pMsg = reinterpret_cast<const Velk::VelkMsg*>(&messageStorage);
        ClientService service;
        if (registered)
            service.addHandle(&handle);
        service.setMessage(messageKey, pMsg);
        QCOMPARE(service.getVelkMsgByPtr(&handle), found ? pMsg : nullptr);
    }

    void freshRecords()
    {
        Manager manager;
        QVERIFY(!manager.isStarted());
        QVERIFY(manager.getDistributedJsonConfig().isEmpty());
        QVERIFY(!manager.getConj());

        ClientService service;
        QCOMPARE(service.getStartBatchNum(), quint64(0));

        const WorkerNode node;
        QCOMPARE(node.mnId, -1);
    }

    void workerNodeMoveLeavesEmptyFields()
    {
        WorkerNode node;
        node.mnId = 4;
        node.msName = QStringLiteral("w4");
        node.mArea << QPointF(0, 0) << QPointF(1, 0) << QPointF(1, 1);
        node.mlFirst << 1 << 2;
        node.mmFirst.insert(1, 2);

        const WorkerNode copy(node);
        QCOMPARE(copy.mlFirst, node.mlFirst);
        QCOMPARE(copy.mArea, node.mArea);

        const WorkerNode moved(std::move(node));
        QCOMPARE(moved.mnId, 4);
        QCOMPARE(moved.mlFirst, copy.mlFirst);
        QCOMPARE(moved.mmFirst, copy.mmFirst);
        QVERIFY(node.mlFirst.isEmpty());
        QVERIFY(node.mmFirst.isEmpty());
        QVERIFY(node.mArea.isEmpty());
    }

    void stopSlotsWithoutArgumentMeanTrue()
    {
        RecordingControlCentre centre;
        QVERIFY(QMetaObject::invokeMethod(&centre, "doStopSimu"));
        QVERIFY(QMetaObject::invokeMethod(&centre, "doStopSimu", Q_ARG(bool, false)));
        QCOMPARE(centre.mlStopFlags, (QList<bool>{true, false}));
        QVERIFY(QMetaObject::invokeMethod(&centre, "doStopSimuAfterClean"));
    }
};

QUOREL_TEST_MAIN(TestConsoleInterfaces)
#include "tst_ConsoleInterfaces.moc"
