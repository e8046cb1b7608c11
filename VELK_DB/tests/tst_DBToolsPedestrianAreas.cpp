#include "tests/common/QuorelTest.h"
#include "tst_DBToolsZonespedFixture.h"

#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include <memory>

using ZonespedTest::hexBytes;
using ZonespedTest::ZonespedFile;

namespace {

constexpr long kNet = 0;

// Which common fields a kind stores besides id, layer, name, colour and placement.
enum Stored { kEvaluation = 0x1, kSpeedFactor = 0x2, kAreaFlags = 0x4 };
constexpr int kPlain = kEvaluation | kSpeedFactor | kAreaFlags;

// Every common field set away from its default; the edge variant has a long
// Chinese name, negative placement and a zero speed factor.
PedestrianRegion region(int id, bool edge)
{
    const QString name = edge ? QStringLiteral("站台候车区北侧扩展区域很长的名字超过三十二个字符的名称测试用例一二三") : QStringLiteral("Area A");
    return PedestrianRegion(id, edge ? 7 : 2, edge ? QPointF(-1e6, -0.125) : QPointF(12.5, 34.75),
                            edge ? -3.5 : 1.5, edge ? -90.0 : 45.0, name, QStringLiteral("#12ab34"),
                            edge ? 0.0 : 1.25, true, true, true, true);
}

bool sameRegion(const PedestrianRegion& got, const PedestrianRegion& written, int stored)
{
    const PedestrianRegion fresh;
    return got.id == written.id && got.layerId == written.layerId && got.pos == written.pos
           && got.elevation == written.elevation && got.rotation == written.rotation && got.name == written.name
           && got.color == written.color
           && got.isEvaluationArea == ((stored & kEvaluation) ? written.isEvaluationArea : fresh.isEvaluationArea)
           && got.expectSpeedFactor == ((stored & kSpeedFactor) ? written.expectSpeedFactor : fresh.expectSpeedFactor)
           && got.isObstacle == ((stored & kAreaFlags) ? written.isObstacle : fresh.isObstacle)
           && got.isBoardingArea == ((stored & kAreaFlags) ? written.isBoardingArea : fresh.isBoardingArea)
           && got.isAlightingArea == ((stored & kAreaFlags) ? written.isAlightingArea : fresh.isAlightingArea);
}

bool sameShape(const PedestrianRectArea& a, const PedestrianRectArea& b) { return a.rect == b.rect; }
bool sameShape(const PedestrianEllipseArea& a, const PedestrianEllipseArea& b) { return a.rect == b.rect; }
bool sameShape(const PedestrianTriangleArea& a, const PedestrianTriangleArea& b) { return a.rect == b.rect; }
bool sameShape(const PedestrianFanShapeArea& a, const PedestrianFanShapeArea& b)
{
    return a.r1 == b.r1 && a.r2 == b.r2 && a.startAngle == b.startAngle && a.sweepAngle == b.sweepAngle;
}
bool sameShape(const PedestrianPolygonArea& a, const PedestrianPolygonArea& b) { return a.polygon == b.polygon; }
bool sameShape(const PedestrianSideWalk& a, const PedestrianSideWalk& b)
{
    return a.mainControlPoints == b.mainControlPoints && a.leftControlPoints == b.leftControlPoints
           && a.rightControlPoints == b.rightControlPoints && a.width == b.width;
}
bool sameShape(const PedestrianCrossWalk& a, const PedestrianCrossWalk& b)
{
    return a.startPoint == b.startPoint && a.endPoint == b.endPoint && a.width == b.width
           && a.redLightSpeedFactor == b.redLightSpeedFactor && a.crossWalkAngle == b.crossWalkAngle;
}
bool sameShape(const PedestrianQueueRegion& a, const PedestrianQueueRegion& b)
{
    return a.stairType == b.stairType && a.startPoint == b.startPoint && a.endPoint == b.endPoint
           && a.width == b.width && a.startConnectionAreaLength == b.startConnectionAreaLength
           && a.endConnectionAreaLength == b.endConnectionAreaLength && a.endLayerId == b.endLayerId
           && a.transmissionSpeed == b.transmissionSpeed && a.headroom == b.headroom
           && a.clearWidth == b.clearWidth && a.showOnTop == b.showOnTop;
}
bool sameShape(const PedestrianGateGroup& a, const PedestrianGateGroup& b)
{
    return a.startPoint == b.startPoint && a.endPoint == b.endPoint && a.width == b.width
           && a.gateWidth == b.gateWidth && a.gateInterval == b.gateInterval && a.queueLength == b.queueLength
           && a.serviceTime == b.serviceTime && a.stopPosRatio == b.stopPosRatio && a.gateNumber == b.gateNumber
           && a.hideIn3D == b.hideIn3D;
}

template <typename Record>
using Writer = bool (*)(QSqlDatabase&, long, Record, bool);
template <typename Record>
using Reader = Record* (*)(QSqlDatabase&, long, long);
using IdLister = bool (*)(QSqlDatabase&, long, QList<long>&);

// Writes the record, lists it and reads it back; empty when every stored
// field came back and the others kept their defaults, else what differed.
template <typename Record>
QString writeAndRead(ZonespedFile& file, const Record& record, int stored, Writer<Record> write, IdLister list,
                  Reader<Record> read)
{
    if (!write(file.db, kNet, record, false))
        return QStringLiteral("write failed");
    QList<long> ids{-1};
    if (!list(file.db, kNet, ids) || ids != QList<long>{-1, record.id})
        return QStringLiteral("id list");
    std::unique_ptr<Record> got(read(file.db, kNet, record.id));
    if (!got)
        return QStringLiteral("no record read");
    if (!sameRegion(*got, record, stored))
        return QStringLiteral("common fields");
    if (!sameShape(*got, record))
        return QStringLiteral("shape fields");
    if (!DBTools::mlCallDbResult.isEmpty())
        return QStringLiteral("failure recorded");
    return QString();
}

QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

PedestrianSideWalk sideWalk(int id, bool edge)
{
    const QPolygonF main = edge ? QPolygonF() : poly({{0, 0}, {10, 0}, {20, 5}});
    const QPolygonF left = edge ? QPolygonF() : poly({{0, 1}, {10, 1}});
    const QPolygonF right = edge ? QPolygonF() : poly({{0, -1}, {10, -1}, {20, 4}, {30, 4}});
    return PedestrianSideWalk(region(id, edge), main, left, right, edge ? 0.0 : 3.5);
}

PedestrianQueueRegion stair(int id, bool edge)
{
    return PedestrianQueueRegion(region(id, edge), {1, 2}, edge ? QPointF(1, 2) : QPointF(5, 6), 2.5, 1.25, 1.75,
                                 edge ? 2 : 1, 9, 0.75, 2.2, 1.9, !edge);
}

PedestrianGateGroup gateGroup(int id, bool edge)
{
    return PedestrianGateGroup(region(id, edge), {0, 0}, {4, 0}, 3.0, 0.6, 0.3, 6.5, 2.5, 0.4, edge ? 0 : 5, edge);
}

} // namespace

class TestDBToolsPedestrianAreas : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("edge");
        for (const char* kind : {"rectangle", "ellipse", "triangle", "fan", "polygon", "side walk", "cross walk",
                                 "stair region", "gate group"}) {
            QTest::addRow("%s, typical", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, edge values", kind) << QString::fromLatin1(kind) << true;
        }
    }

    // Every stored field comes back; those a table does not store keep the
    // record's defaults (side and cross walks lose the three area flags,
    // stairs also the speed factor, gate groups also the evaluation flag).
    void roundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(bool, edge);
        ZONESPED_FILE(file, 5);
        const PedestrianRegion common = region(40, edge);
        // Edge: a rectangle of zero width, an empty polygon, equal cross-walk ends.
        const QRectF rect = edge ? QRectF(-5, 3, 0, 7.5) : QRectF(1.5, 2.5, 30.25, 12.125);
        QString error;
        if (kind == QLatin1String("rectangle"))
            error = writeAndRead(file, PedestrianRectArea(common, rect), kPlain, &DBTools::insertRectPedestrianArea,
                              &DBTools::selectPedestrianRectAreaIds, &DBTools::selectPedestrianRectArea);
        else if (kind == QLatin1String("ellipse"))
            error = writeAndRead(file, PedestrianEllipseArea(common, rect), kPlain, &DBTools::insertEllipsePedestrianArea,
                              &DBTools::selectPedestrianEllipseAreaIds, &DBTools::selectPedestrianEllipseArea);
        else if (kind == QLatin1String("triangle"))
            error = writeAndRead(file, PedestrianTriangleArea(common, rect), kPlain,
                              &DBTools::insertTrianglePedestrianArea, &DBTools::selectPedestrianTriangleAreaIds,
                              &DBTools::selectPedestrianTriangleArea);
        else if (kind == QLatin1String("fan"))
            error = writeAndRead(file, PedestrianFanShapeArea(common, 2.5, edge ? 2.5 : 10.0, edge ? -30.0 : 15.0, 270.0),
                              kPlain, &DBTools::insertFanShapePedestrianArea,
                              &DBTools::selectPedestrianFanShapeAreaIds, &DBTools::selectPedestrianFanShapeArea);
        else if (kind == QLatin1String("polygon"))
            error = writeAndRead(file,
                              PedestrianPolygonArea(common, edge ? QPolygonF() : poly({{0, 0}, {5, 0}, {2, 4}})),
                              kPlain, &DBTools::insertPolygonPedestrianArea, &DBTools::selectPedestrianPolygonAreaIds,
                              &DBTools::selectPedestrianPolygonArea);
        else if (kind == QLatin1String("side walk"))
            error = writeAndRead(file, sideWalk(40, edge), kEvaluation | kSpeedFactor,
                              &DBTools::insertSideWalkPedestrianArea, &DBTools::selectPedestrianSideWalkIds,
                              &DBTools::selectPedestrianSideWalk);
        else if (kind == QLatin1String("cross walk"))
            error = writeAndRead(file,
                              PedestrianCrossWalk(common, {3, 4}, edge ? QPointF(3, 4) : QPointF(13, -4), 4.0, 1.5, 30.0),
                              kEvaluation | kSpeedFactor, &DBTools::insertCrossWalkPedestrianArea,
                              &DBTools::selectPedestrianCrossWalkIds, &DBTools::selectPedestrianCrossWalk);
        else if (kind == QLatin1String("stair region"))
            error = writeAndRead(file, stair(40, edge), kEvaluation, &DBTools::insertPedestrianQueueRegion,
                              &DBTools::selectPedestrianQueueRegionIds, &DBTools::selectPedestrianQueueRegion);
        else
            error = writeAndRead(file, gateGroup(40, edge), 0, &DBTools::insertPedestrianGateGroup,
                              &DBTools::selectPedestrianGateGroupIds, &DBTools::selectPedestrianGateGroup);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The stored bytes, checked once against hand-written sequences:
    // big-endian 64-bit reals, point 16 bytes, rectangle 32, polygon a 32-bit count.
    void blobLayouts()
    {
        ZONESPED_FILE(file, 5);
        PedestrianRegion common = region(1, false);
        common.pos = QPointF(1.5, -2.0);
        QVERIFY(DBTools::insertRectPedestrianArea(file.db, kNet, PedestrianRectArea(common, QRectF(1, 2, 0.5, -1)),
                                                  false));
        QCOMPARE(file.value(QStringLiteral("select pos from PedestrianRectArea")).toByteArray(),
                 hexBytes("3FF8000000000000 C000000000000000"));
        QCOMPARE(file.value(QStringLiteral("select rect from PedestrianRectArea")).toByteArray(),
                 hexBytes("3FF0000000000000 4000000000000000 3FE0000000000000 BFF0000000000000"));

        QVERIFY(DBTools::insertPolygonPedestrianArea(file.db, kNet,
                                                     PedestrianPolygonArea(common, poly({{1, 2}, {0, -2}})), false));
        QCOMPARE(file.value(QStringLiteral("select polygon from PedestrianPolygonArea")).toByteArray(),
                 hexBytes("00000002 3FF0000000000000 4000000000000000 0000000000000000 C000000000000000"));

        QVERIFY(DBTools::insertSideWalkPedestrianArea(file.db, kNet, sideWalk(2, true), false));
        for (const char* column : {"mainControlPoints", "leftControlPoints", "rightControlPoints"}) {
            QCOMPARE(file.value(QStringLiteral("select %1 from PedestrianSideWalk").arg(QLatin1String(column)))
                         .toByteArray(),
                     hexBytes("00000000"));
        }
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    void shortBlobs_data()
    {
        QTest::addColumn<QByteArray>("pos");
        QTest::addColumn<QByteArray>("polygon");
        QTest::addColumn<QPointF>("expectedPos");
        QTest::addColumn<int>("expectedCorners");
        QTest::newRow("empty blobs") << QByteArray("", 0) << QByteArray("", 0) << QPointF() << 0;
        QTest::newRow("point without y, polygon cut inside a point")
            << hexBytes("3FF8000000000000") << hexBytes("00000002 3FF0000000000000 4000000000000000 00000000")
            << QPointF(1.5, 0) << 0;
        QTest::newRow("count far beyond the data") << hexBytes("3FF8000000000000 C000000000000000")
                                                   << hexBytes("7FFFFFFF 3FF0000000000000") << QPointF(1.5, -2) << 0;
    }

    // A short or empty blob reads as zeros or an empty polygon, never fails.
    void shortBlobs()
    {
        QFETCH(QByteArray, pos);
        QFETCH(QByteArray, polygon);
        QFETCH(QPointF, expectedPos);
        QFETCH(int, expectedCorners);
        ZONESPED_FILE(file, 5);
        QSqlQuery insert(file.db);
        insert.prepare(QStringLiteral("insert into PedestrianPolygonArea(pedestrianPolygonAreaId, color, isObstacle, "
                                      "expectSpeedFactor, polygon, pos, rotation) values(3, '#000000', 0, 1, :polygon, "
                                      ":pos, 0)"));
        insert.bindValue(QStringLiteral(":polygon"), polygon);
        insert.bindValue(QStringLiteral(":pos"), pos);
        QVERIFY(insert.exec());
        std::unique_ptr<PedestrianPolygonArea> area(DBTools::selectPedestrianPolygonArea(file.db, kNet, 3));
        QVERIFY(area);
        QCOMPARE(area->pos, expectedPos);
        QCOMPARE(area->polygon.size(), expectedCorners);
        QCOMPARE(area->layerId, -1);
    }

    // Flags are true for any non-zero integer.
    void nonZeroFlagsReadTrue()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(DBTools::insertPedestrianQueueRegion(file.db, kNet, stair(4, true), false));
        QVERIFY(DBTools::insertRectPedestrianArea(file.db, kNet, PedestrianRectArea(region(5, false), QRectF()), false));
        QVERIFY(file.exec(QStringLiteral("update PedestrianQueueRegion set showOnTop = 2, isEvaluationArea = -3")));
        QVERIFY(file.exec(QStringLiteral("update PedestrianRectArea set isObstacle = 7, isBoardingArea = 0")));
        std::unique_ptr<PedestrianQueueRegion> read(DBTools::selectPedestrianQueueRegion(file.db, kNet, 4));
        QVERIFY(read);
        QVERIFY(read->showOnTop);
        QVERIFY(read->isEvaluationArea);
        std::unique_ptr<PedestrianRectArea> rect(DBTools::selectPedestrianRectArea(file.db, kNet, 5));
        QVERIFY(rect);
        QVERIFY(rect->isObstacle);
        QVERIFY(!rect->isBoardingArea);
    }

    // A null colour violates NOT NULL and a repeated id the primary key: both
    // refused and recorded. A null name is stored as NULL and reads as empty.
    void refusedRowsAreRecorded()
    {
        ZONESPED_FILE(file, 5);
        PedestrianRegion common = region(6, false);
        common.name = QString();
        QVERIFY(DBTools::insertCrossWalkPedestrianArea(file.db, kNet, PedestrianCrossWalk(common, {}, {}, 1, 1, 0), true));
        QVERIFY(file.value(QStringLiteral("select name from PedestrianCrossWalk")).isNull());
        std::unique_ptr<PedestrianCrossWalk> read(DBTools::selectPedestrianCrossWalk(file.db, kNet, 6));
        QVERIFY(read);
        QVERIFY(read->name.isEmpty());
        QVERIFY(DBTools::mlCallDbResult.isEmpty());

        QVERIFY(!DBTools::insertCrossWalkPedestrianArea(file.db, kNet, PedestrianCrossWalk(common, {}, {}, 1, 1, 0),
                                                        false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.last().sql.startsWith(QLatin1String("insert into PedestrianCrossWalk(")));

        common.id = 7;
        common.color = QString();
        QVERIFY(!DBTools::insertPedestrianGateGroup(file.db, kNet, PedestrianGateGroup(common, {}, {}, 1, 1, 1, 1, 1,
                                                                                        1, 1, false),
                                                    true));
        QCOMPARE(DBTools::mlCallDbResult.size(), 2);
        QCOMPARE(file.count(QStringLiteral("PedestrianGateGroup")), 0);
    }

    // Ids are appended in ascending order after those already listed; a
    // missing table gives true, no ids and a null record.
    void idListsAndMissingTables()
    {
        ZONESPED_FILE(file, 5);
        for (int id : {30, 10, 20})
            QVERIFY(DBTools::insertEllipsePedestrianArea(file.db, kNet, PedestrianEllipseArea(region(id, false), {}),
                                                         false));
        QList<long> ids{99};
        QVERIFY(DBTools::selectPedestrianEllipseAreaIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{99, 10, 20, 30}));
        QVERIFY(DBTools::selectPedestrianFanShapeAreaIds(file.db, kNet, ids));
        QCOMPARE(ids.size(), 4);
        QVERIFY(!std::unique_ptr<PedestrianEllipseArea>(DBTools::selectPedestrianEllipseArea(file.db, kNet, 11)));

        QVERIFY(file.exec(QStringLiteral("drop table PedestrianGateGroup")));
        ids.clear();
        QVERIFY(DBTools::selectPedestrianGateGroupIds(file.db, kNet, ids));
        QVERIFY(ids.isEmpty());
        QVERIFY(!std::unique_ptr<PedestrianGateGroup>(DBTools::selectPedestrianGateGroup(file.db, kNet, 1)));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // On a multi-network SQLite file the gate group goes to the multi-network
    // storage, whose insert names the network column this layout lacks; the
    // failure is recorded there.
    void gateGroupOnSeveralNetworks()
    {
        ZONESPED_FILE(file, 6);
        DBTools_V6::mlCallDbResult.clear();
        QVERIFY(!DBTools::insertPedestrianGateGroup(file.db, kNet, gateGroup(1, false), false));
        QCOMPARE(file.count(QStringLiteral("PedestrianGateGroup")), 0);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QCOMPARE(DBTools_V6::mlCallDbResult.size(), 1);
        QVERIFY(DBTools_V6::mlCallDbResult.last().sql.contains(QLatin1String("netId")));
        DBTools_V6::mlCallDbResult.clear();
    }
};

QUOREL_TEST_MAIN(TestDBToolsPedestrianAreas)
#include "tst_DBToolsPedestrianAreas.moc"
