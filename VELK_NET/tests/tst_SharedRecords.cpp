#include "VELK_NET/common/GeometryBaseInfo.h"
#include "VELK_NET/common/ItemCopied.h"
#include "VELK_NET/common/LampStatus.h"
#include "VELK_NET/common/LockedNodeList.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/common/VehicleStatus.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

using SmallPool = MemCache::MemPool<QPointF, 4>;

class TestSharedRecords : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gNet.config()->scale = 1.0; }

    void lampStatusCopyCarriesEveryField()
    {
        LampStatus status;
        status.mTime = 1500.0;
        status.mScenePos = QVector3D(1, 2, 0);
        status.mMetricPos = QVector3D(0.5, -1, 0.25);
        status.mTrafficLightId = 7;
        status.mPhaseId = 3;
        status.mColor = QStringLiteral("G");
        status.mRemaining = 4200;
        const LampStatus copy = status;
        QCOMPARE(copy.mTime, 1500.0);
        QCOMPARE(copy.mScenePos, QVector3D(1, 2, 0));
        QCOMPARE(copy.mMetricPos, QVector3D(0.5, -1, 0.25));
        QCOMPARE(copy.mTrafficLightId, 7);
        QCOMPARE(copy.mPhaseId, 3);
        QCOMPARE(copy.mColor, QStringLiteral("G"));
        QCOMPARE(copy.mRemaining, 4200);
    }

    void vehicleStatusDefaultsInScenePixels_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("far");
        QTest::newRow("0.1 m per pixel") << 0.1 << 45.0 << 10000.0;
        QTest::newRow("1 m per pixel") << 1.0 << 4.5 << 1000.0;
        QTest::newRow("scale 0 counts as 1 m per pixel") << 0.0 << 4.5 << 1000.0;
    }
    void vehicleStatusDefaultsInScenePixels()
    {
        QFETCH(double, scale);
        QFETCH(double, length);
        QFETCH(double, far);
        gNet.config()->scale = scale;
        const VehicleStatus status;
        QUOREL_COMPARE_NEAR(status.mVehicleLength, length, 1e-9);
        QUOREL_COMPARE_NEAR(status.mNearestDistance, far, 1e-9);
        QCOMPARE(status.mVehicleTypeName, QStringLiteral("小客车"));
        QCOMPARE(status.mVehicleTypeCode, 1);
        QUOREL_COMPARE_NEAR(status.mVehicleSpeedParam, 16.6666667, 1e-6);
        QVERIFY(!status.mbDone);
    }

    void geometryJsonExchangesYAndZ()
    {
        GeometryBaseInfo mesh;
        mesh.vertexes = {QVector3D(1, 2, 3)};
        mesh.triangles = {QVector3D(0, 1, 2)};
        mesh.position = QVector3D(4, 5, 6);
        const QJsonObject json = mesh.toJson();
        const QJsonObject vertex = json.value("vertexes").toArray().at(0).toObject();
        QCOMPARE(vertex, (QJsonObject{{"x", 1}, {"y", 3}, {"z", 2}}));
        QCOMPARE(json.value("vertexCount").toInt(), 1);
        QCOMPARE(json.value("triangleCount").toInt(), 1);
        QCOMPARE(json.value("triangles").toArray().at(0).toArray(), (QJsonArray{0, 1, 2}));
        QCOMPARE(json.value("position").toObject().value("y").toDouble(), 6.0);
        QCOMPARE(json.value("rotation").toObject(), (QJsonObject{{"x", 0}, {"y", 0}, {"z", 0}}));
    }

    void itemCopiedKeepsItsOrder()
    {
        const ItemCopied copied(11, 12, 65538);
        QCOMPARE(copied.mSourceId, 11);
        QCOMPARE(copied.mCopyId, 12);
        QCOMPARE(copied.mItemType, 65538);
    }

    void poolGrowsByBlocksAndReusesNodes()
    {
        SmallPool pool;
        QSet<MemCache::MemNode<QPointF>*> taken;
        for (int i = 0; i < 4; ++i)
            taken.insert(pool.take());
        QCOMPARE(pool.blockCount(), 1);
        QCOMPARE(taken.size(), 4);
        MemCache::MemNode<QPointF>* fifth = pool.take();
        QCOMPARE(pool.blockCount(), 2);
        QVERIFY(!taken.contains(fifth));

        fifth->data = QPointF(3, 4);
        pool.give(fifth);
        MemCache::MemNode<QPointF>* again = pool.take();
        QCOMPARE(again, fifth);
        QCOMPARE(pool.blockCount(), 2);

        pool.releaseAll();
        QCOMPARE(pool.blockCount(), 0);
        QCOMPARE(pool.freeCount(), 0);
        // A released pool makes a fresh block at the next take.
        QVERIFY(pool.take());
        QCOMPARE(pool.blockCount(), 1);
    }

    void blockIsHandedOutFromItsLastNode()
    {
        SmallPool pool;
        MemCache::MemNode<QPointF>* first = pool.take();
        MemCache::MemNode<QPointF>* second = pool.take();
        // Nodes of one block are contiguous: the first take is the block's last node.
        QCOMPARE(second + 1, first);
        QVERIFY(!first->mpPrev && !first->mpNext);
        QVERIFY(!second->mpPrev && !second->mpNext);
        // A node given back comes out again before any older free node.
        pool.give(first);
        QCOMPARE(pool.take(), first);
        QCOMPARE(pool.freeCount(), 2);
        // Releasing an empty pool does nothing.
        SmallPool empty;
        empty.releaseAll();
        QCOMPARE(empty.blockCount(), 0);
    }

    void thousandAndFirstRecordTakesASecondBlock()
    {
        LampStatusMemPool pool;
        for (int i = 0; i < kRecordPoolBlock; ++i)
            pool.take();
        QCOMPARE(pool.blockCount(), 1);
        pool.take();
        QCOMPARE(pool.blockCount(), 2);
    }

    void chainDrainsBackToThePool()
    {
        SmallPool pool;
        LockedNodeList<QPointF> chain;
        for (int i = 0; i < 6; ++i) {
            MemCache::MemNode<QPointF>* node = pool.take();
            node->data = QPointF(i, -i);
            chain.append(node);
        }
        chain.mMark = 9;
        QCOMPARE(chain.count(), 6);
        QCOMPARE(chain.values<QList<QPointF>>().at(5), QPointF(5, -5));
        QCOMPARE(chain.mpLast->mpPrev->data, QPointF(4, -4));
        const int freeBefore = pool.freeCount();

        chain.drain(pool);
        QCOMPARE(chain.count(), 0);
        QVERIFY(!chain.mpFirst);
        QVERIFY(!chain.mpLast);
        QCOMPARE(chain.mMark, 0);
        QCOMPARE(pool.freeCount(), freeBefore + 6);
        // Drained nodes serve the next chain without a new block.
        for (int i = 0; i < 6; ++i)
            chain.append(pool.take());
        QCOMPARE(pool.blockCount(), 2);
        chain.drain(pool);
    }

    void processPoolsStartEmpty()
    {
        QCOMPARE(gPointMemPool.blockCount(), 0);
        QCOMPARE(gLampStatusMemPool.blockCount(), 0);
        QCOMPARE(gLampStatusMemPool_.blockCount(), 0);
        LampStatus* status = &gLampStatusMemPool.take()->data;
        status->mColor = QStringLiteral("R");
        gLampStatusMemPool.releaseAll();
        QCOMPARE(gLampStatusMemPool.blockCount(), 0);
    }
};

QUOREL_TEST_MAIN(TestSharedRecords)
#include "tst_SharedRecords.moc"
