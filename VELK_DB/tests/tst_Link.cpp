#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/SegmData.h"

#include <QtCore/QJsonArray>

#include <cmath>
#include <limits>

using namespace RoadTest;

namespace {
const QStringList kLaneTables = {
    QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"),
    QStringLiteral("create table Lane (laneID bigint primary key, linkID bigint)"),
};

QString word(const char* zh)
{
    return gSpecialWords.getWord(QString::fromUtf8(zh));
}

// Draws ids one at a time from IDGenerater for its lifetime. With blocks of
// 100 held in memory a lane id would not touch the file, so the generator's
// failures below could not reach createLanes.
class UncachedIds
{
public:
    explicit UncachedIds(bool uncached = true)
    {
        if (uncached)
            DBTools::setCachedId(false);
    }
    ~UncachedIds() { DBTools::setCachedId(true); }
};
} // namespace

class TestLink : public QObject
{
    Q_OBJECT

private slots:
    void newLinkDefaults_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("laneWidth");
        QTest::newRow("scale 1") << 1.0 << 3.2;
        QTest::newRow("half a metre per unit") << 0.5 << 6.4;
        // A scale of 0 would divide by zero; it counts as 1.
        QTest::newRow("scale 0") << 0.0 << 3.2;
    }

    void newLinkDefaults()
    {
        QFETCH(double, scale);
        QFETCH(double, laneWidth);
        const double oldScale = gNet.config()->scale;
        gNet.config()->scale = scale;
        Link link;
        gNet.config()->scale = oldScale;
        QCOMPARE(link.laneNumber, 1.0);
        QUOREL_COMPARE_NEAR(link.laneWidth, laneWidth, 1e-12);
        QCOMPARE(link.laneColor, QStringLiteral("cccccc"));
        QCOMPARE(link.desiredSpeed, 50.0);
        QCOMPARE(link.limitSpeed, 60.0);
        QCOMPARE(link.minSpeed, 20.0);
        QVERIFY(link.autoZ);
        QVERIFY(std::isinf(link.addValue));
        QVERIFY(link.mpStartNode && link.mpEndNode && link.mpStartNode != link.mpEndNode);
        QCOMPARE(link.mpStartNode->nodeID, 0L);
        QVERIFY(!link.mpStartNode->mpVertex);
    }

    void createLanesCount_data()
    {
        QTest::addColumn<double>("laneNumber");
        QTest::addColumn<int>("lanes");
        QTest::newRow("two lanes") << 2.0 << 2;
        QTest::newRow("fraction rounds up") << 2.5 << 3;
        QTest::newRow("no lanes") << 0.0 << 0;
    }

    void createLanesCount()
    {
        QFETCH(double, laneNumber);
        QFETCH(int, lanes);
        TempNetworkFile file;
        QVERIFY2(file.exec(kLaneTables), qPrintable(file.lastError()));
        Link link;
        link.linkID = 7;
        link.laneNumber = laneNumber;
        link.laneWidth = 12.0;
        QVERIFY(link.createLanes());
        QCOMPARE(link.mlLane.size(), lanes);
        QCOMPARE(link.laneNumber, laneNumber);
        for (int i = 0; i < lanes; ++i) {
            const Lane* lane = link.mlLane.at(i);
            QCOMPARE(lane->serialNumber, i + 1);
            QCOMPARE(lane->laneID, long(i + 1));
            QCOMPARE(lane->linkID, 7L);
            QCOMPARE(lane->width, 12.0);
            QCOMPARE(lane->expectTravelDirection, word("自由行驶"));
        }
    }

    void laneTypeFromLinkType_data()
    {
        QTest::addColumn<QString>("linkType");
        QTest::addColumn<QString>("byCount");
        QTest::addColumn<QString>("byWidths");
        QTest::newRow("mixed lane") << word("机非共享车道") << word("机非共享车道") << word("机非共享车道");
        QTest::newRow("mixed") << word("机非共享") << word("机非共享车道") << word("机非共享车道");
        QTest::newRow("non-motor") << word("非机动车道") << word("非机动车道") << word("非机动车道");
        QTest::newRow("sidewalk") << word("人行道") << word("非机动车道") << word("机动车道");
        QTest::newRow("bus lane") << word("公交专用道") << word("公交专用道") << word("公交专用道");
        QTest::newRow("arterial road") << word("城市主干道") << word("机动车道") << word("机动车道");
    }

    void laneTypeFromLinkType()
    {
        QFETCH(QString, linkType);
        QFETCH(QString, byCount);
        QFETCH(QString, byWidths);
        TempNetworkFile file;
        QVERIFY(file.exec(kLaneTables));
        Link counted;
        counted.linkType = linkType;
        QVERIFY(counted.createLanes());
        QCOMPARE(counted.mlLane.first()->actionType, byCount);
        Link byWidth;
        byWidth.linkType = linkType;
        QVERIFY(byWidth.createLanes({3.0, 4.0}));
        QCOMPARE(byWidth.mlLane.size(), 2);
        QCOMPARE(byWidth.mlLane.at(1)->width, 4.0);
        QCOMPARE(byWidth.mlLane.at(1)->actionType, byWidths);
    }

    void createLanesFailure_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("uncached");
        QTest::addColumn<bool>("withRoot");
        QTest::addColumn<bool>("withGui");
        const QStringList noGenerator = {QStringLiteral("create table Lane (laneID bigint)")};
        // Drawn one at a time, the larger of the stored id (-2) and the
        // table's highest id (-3), plus one, is -1. (A block is never
        // reserved below 0, so only this mode can hand out -1.)
        const QStringList negativeId = {
            kLaneTables.at(0), kLaneTables.at(1),
            QStringLiteral("insert into IDGenerater values ('Lane', -2)"),
            QStringLiteral("insert into Lane values (-3, 1)"),
        };
        QTest::newRow("no generator, GUI shown") << noGenerator << false << true << true;
        QTest::newRow("no generator, one id at a time") << noGenerator << true << true << true;
        QTest::newRow("id -1, GUI shown") << negativeId << true << true << true;
        QTest::newRow("no generator, root without GUI") << noGenerator << false << true << false;
        QTest::newRow("no generator, no root") << noGenerator << false << false << false;
    }

    void createLanesFailure()
    {
        QFETCH(QStringList, tables);
        QFETCH(bool, uncached);
        QFETCH(bool, withRoot);
        QFETCH(bool, withGui);
        UncachedIds mode(uncached);
        TempNetworkFile file;
        QVERIFY2(file.exec(tables), qPrintable(file.lastError()));
        std::unique_ptr<RootWithGui> root(withRoot ? new RootWithGui(withGui) : nullptr);
        Link link;
        link.laneNumber = 3;
        QVERIFY(!link.createLanes());
        QVERIFY(link.mlLane.isEmpty());
        QCOMPARE(link.laneNumber, 3.0);
        if (root) {
            QCOMPARE(root->gui.texts.size(), withGui ? 1 : 0);
            if (withGui) {
                QCOMPARE(root->gui.titles.first(), QStringLiteral("错误信息"));
                QCOMPARE(root->gui.texts.first(), QStringLiteral("在获取车道ID时发生错误！"));
                QCOMPARE(root->gui.lastButtons, QFlags<QMessageBox::StandardButton>(QMessageBox::Yes));
            }
        }
    }

    void createLanesKeepsLanesMadeBeforeFailure()
    {
        // Each id is drawn from the file, so losing IDGenerater fails the next lane.
        UncachedIds mode;
        TempNetworkFile file;
        QVERIFY(file.exec(kLaneTables));
        RootWithGui root(true);
        Link link;
        link.laneNumber = 1;
        QVERIFY(link.createLanes());
        QVERIFY(file.exec({QStringLiteral("drop table IDGenerater")}));
        link.laneNumber = 2;
        QVERIFY(!link.createLanes());
        QCOMPARE(link.mlLane.size(), 1);
        QCOMPARE(root.gui.texts.size(), 1);
        QVERIFY(link.createLanes({}));   // no lane, no message
        QCOMPARE(root.gui.texts.size(), 1);
    }

    void partialUpdate()
    {
        Link link;
        link.linkName = QStringLiteral("old");
        link.netId = 4;
        link.roadId = 9;
        link.laneNumber = 2;
        link.curvature = 0.3;
        link.length = 80.0;
        link.linkID = 5;
        link.laneWidth = 7.0;
        link.autoZ = true;

        _Link ignored;
        ignored.netId = -1;
        ignored.roadId = 0;
        ignored.laneNumber = 0;
        ignored.curvature = std::numeric_limits<double>::quiet_NaN();
        ignored.length = std::numeric_limits<double>::infinity();
        ignored.desiredSpeed = -5;
        ignored.linkID = 99;
        ignored.laneWidth = 1.0;
        ignored.autoZ = false;
        link = ignored;
        QCOMPARE(link.linkName, QStringLiteral("old"));
        QCOMPARE(link.netId, 4L);
        QCOMPARE(link.roadId, 9L);
        QCOMPARE(link.laneNumber, 2.0);
        QCOMPARE(link.curvature, 0.3);
        QCOMPARE(link.length, 80.0);
        QCOMPARE(link.desiredSpeed, 50.0);
        QCOMPARE(link.linkID, 5L);
        QCOMPARE(link.laneWidth, 7.0);
        QVERIFY(link.autoZ);
        QVERIFY(std::isinf(link.addValue));

        _Link given;
        given.linkName = QStringLiteral("new");
        given.netId = 0;
        given.roadId = 3;
        given.laneNumber = 4;
        given.curvature = 0.0;
        given.nonLinearCoefficient = 0.7;
        given.limitSpeed = 70;
        given.addValue = 5.0;
        link = given;
        QCOMPARE(link.linkName, QStringLiteral("new"));
        QCOMPARE(link.netId, 0L);
        QCOMPARE(link.roadId, 3L);
        QCOMPARE(link.laneNumber, 4.0);
        QCOMPARE(link.curvature, 0.0);
        QCOMPARE(link.nonLinearCoefficient, 0.7);
        QCOMPARE(link.limitSpeed, 70.0);
        QVERIFY(std::isinf(link.addValue));   // tested, never stored
    }

    void partialUpdatePointObjects()
    {
        const QJsonObject points{{QStringLiteral("data"), QJsonArray{1}}};
        const QJsonObject other{{QStringLiteral("data"), QJsonArray{2}}};
        Link link;
        link.centerLinePointsJson = points;
        link.leftBreakPointsJson = points;
        link.rightBreakPointsJson = points;

        _Link edgesOnly;
        edgesOnly.leftBreakPointsJson = other;
        edgesOnly.rightBreakPointsJson = other;
        link = edgesOnly;
        QCOMPARE(link.leftBreakPointsJson, points);
        QCOMPARE(link.rightBreakPointsJson, points);

        _Link withCentre;
        withCentre.centerLinePointsJson = other;
        link = withCentre;   // edges are taken with the centre line, even empty
        QCOMPARE(link.centerLinePointsJson, other);
        QVERIFY(link.leftBreakPointsJson.isEmpty());
        QVERIFY(link.rightBreakPointsJson.isEmpty());
    }

    void widthAndLength()
    {
        Link link;
        link.laneWidth = 3.0;
        link.laneNumber = 2.5;
        QCOMPARE(link.width(), 7.5);
        link.mlLane.append(new Lane);
        link.mlLane.append(new Lane);
        link.mlLane.at(0)->width = 10;
        link.mlLane.at(1)->width = 12;
        QCOMPARE(link.width(), 22.0);

        link.calcuLength();
        QCOMPARE(link.length, 0.0);
        link.mlVertex.append(new Vertex(0, 0));
        link.calcuLength();
        QCOMPARE(link.length, 0.0);
        auto* second = new Vertex(3, 4);
        second->z = 9;
        link.mlVertex.first()->z = 5;
        link.mlVertex.append(second);
        link.calcuLength();
        QCOMPARE(link.length, 5.0);
    }

    void buildCenterLinePoints()
    {
        Link link;
        link.buildCenterLinePoints({QVector3D(1.5f, 2.0f, 0.0f), QVector3D(3.0f, 4.0f, 5.25f)});
        const QJsonArray data = link.centerLinePointsJson.value(QStringLiteral("data")).toArray();
        QCOMPARE(data.size(), 2);
        QCOMPARE(data.at(1).toObject().value(QStringLiteral("z")).toDouble(), 5.25);
        QCOMPARE(data.at(0).toObject().value(QStringLiteral("x")).toDouble(), 1.5);
        QVERIFY(link.mlVertex.isEmpty());
    }

    void segmentData()
    {
        const QList<SegmData> segments = SegmData::calcSegmData({QPointF(0, 0), QPointF(3, 4), QPointF(3, 10)});
        QCOMPARE(segments.size(), 2);
        QCOMPARE(segments.at(0).index, 0);
        QCOMPARE(segments.at(0).length, 5.0);
        QCOMPARE(segments.at(0).startDist, 0.0);
        QCOMPARE(segments.at(1).index, 1);
        QCOMPARE(segments.at(1).length, 6.0);
        QCOMPARE(segments.at(1).startDist, 5.0);
        QCOMPARE(segments.at(1).endPoint, QPointF(3, 10));
        QVERIFY(SegmData::calcSegmData({QPointF(1, 1)}).isEmpty());
    }

    void lanePartialUpdate()
    {
        Lane lane;
        lane.laneID = 3;
        lane.serialNumber = 2;
        lane.width = 4.0;
        const QString direction = lane.expectTravelDirection;
        _Lane ignored;
        ignored.laneID = 8;
        ignored.width = std::numeric_limits<double>::infinity();
        ignored.emergencyLane = true;
        ignored.otherAttrsJson = QJsonObject{{QStringLiteral("a"), 1}};
        lane = ignored;
        QCOMPARE(lane.laneID, 3L);
        QCOMPARE(lane.serialNumber, 2);
        QCOMPARE(lane.width, 4.0);
        QCOMPARE(lane.expectTravelDirection, direction);
        QVERIFY(!lane.emergencyLane);
        QVERIFY(lane.otherAttrsJson.isEmpty());

        _Lane given;
        given.serialNumber = 1;
        given.width = 3.0;
        given.actionType = word("公交专用道");
        lane = given;
        QCOMPARE(lane.serialNumber, 1);
        QCOMPARE(lane.width, 3.0);
        QCOMPARE(lane.actionType, word("公交专用道"));
    }

    void removeGuideArrowHandsItOver()
    {
        auto* twice = new GuideArrow;
        twice->guideArrowID = 5;
        auto* other = new GuideArrow;
        other->guideArrowID = 6;
        GuideArrow* removed = nullptr;
        {
            Lane lane;
            lane.mlGuideArrow = {twice, other, twice};
            lane.removeGuideArrow(42);
            QCOMPARE(lane.mlGuideArrow.size(), 3);
            lane.removeGuideArrow(5);
            QCOMPARE(lane.mlGuideArrow, QList<GuideArrow*>{other});
            removed = twice;
        }
        // The lane freed only `other`; the removed arrow is still ours.
        QCOMPARE(removed->guideArrowID, 5L);
        delete removed;
    }
};

QUOREL_TEST_MAIN(TestLink)
#include "tst_Link.moc"
