// The bus tools driven by mouse gestures on an offscreen network view: a bus
// line started and extended link by link through shortest paths (undo steps,
// the new-line signal, a link out of reach, a line picked with the left
// button) and bus stations dragged along a lane (extent, middle point, short
// or wandering drags, the station already there, a station no editor takes).

#include "tst_MapTools_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_WIN/maptools/MapToolSupport.h"
#include "VELK_WIN/maptools/bus/GMapToolEditBusLine.h"
#include "VELK_WIN/maptools/bus/GMapToolEditBusStation.h"

#include <QtTest/QSignalSpy>

using LinkEditorFixture::uiText;
using MapToolsFixture::Stage;

namespace {

QPointF busLaneAt(GLane* lane, double distance)
{
    QList<QPointF> line = *lane->centerPoints();
    return gGeometryTools.pointOnLine(line, distance);
}

struct StationOpening
{
    GBusStation* station = nullptr;
    bool isNew = false;
    long id = 0;
};

} // namespace

class TestMapToolsBus : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mStage.reset(new Stage);
        DBTools::setCachedId(true);
        mLineTool.reset(new GMapToolEditBusLine);
        mStationTool.reset(new GMapToolEditBusStation);
        mStationTool->setEditorOpener([this](GBusStation* station, bool isNew) {
            mOpened.append({station, isNew, station->mpBusStation ? station->mpBusStation->busStationID : 0});
            if (isNew && mKeepStations) {
                // As the editor does on OK: the scene lists it.
                gpScene->mlGBusStation.append(station);
            }
            return mKeepStations;
        });
    }
    void cleanup()
    {
        mStage->view->unsetMapTool(mStage->view->mapTool());
        mLineTool.reset();
        mStationTool.reset();
        mOpened.clear();
        mKeepStations = true;
        mStage.reset();
    }

    void identityOfEachTool()
    {
        QCOMPARE(mLineTool->type(), 65551);
        QVERIFY(mLineTool->isEditTool());
        QVERIFY(mLineTool->isNewLineMode());
        QCOMPARE(mStationTool->type(), 65749);
        QVERIFY(mStationTool->isEditTool());
    }

    // Right clicks in new-line mode: ground does nothing, a link starts a
    // line, a farther link extends it by the shortest path, a link already
    // on it changes nothing; each click on a link signals the line.
    void lineBuiltLinkByLink()
    {
        QList<GLink*> links = chain();
        mStage->view->setMapTool(mLineTool.get());
        QSignalSpy signalled(mLineTool.get(), &GMapToolEditBusLine::signalNewBusLine);
        GBusLine* lastSignalled = nullptr;
        connect(mLineTool.get(), &GMapToolEditBusLine::signalNewBusLine, this,
                [&lastSignalled](GBusLine* line) { lastSignalled = line; });

        click(QPointF(150, 200));
        QVERIFY(gpScene->mlGBusLine.isEmpty());
        QCOMPARE(signalled.count(), 0);

        click(onLink(links.at(0)));
        QCOMPARE(gpScene->mlGBusLine.size(), 1);
        GBusLine* line = gpScene->mlGBusLine.at(0);
        QCOMPARE(mLineTool->currentLine(), line);
        QCOMPARE(line->mpBusLine->roadIds, QList<int>{int(links.at(0)->id())});
        QCOMPARE(line->mpBusLine->name, QString::number(line->mpBusLine->busLineID));
        QCOMPARE(line->scene(), mStage->view->scene());
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        QCOMPARE(gpScene->mlOneOper.last()->mOperName, uiText(49));
        QCOMPARE(gpScene->mlOneOper.last()->mlModifiedItem.at(0)->mOperType, ModifiedItem::kCreated);
        QCOMPARE(signalled.count(), 1);

        click(onLink(links.at(2)));
        QCOMPARE(line->mpBusLine->roadIds, ids(links));
        QCOMPARE(line->mpBusLine->links.size(), 3);
        QCOMPARE(gpScene->mlOneOper.size(), 2);
        const ModifiedItem* changed = gpScene->mlOneOper.last()->mlModifiedItem.at(0);
        QCOMPARE(changed->mOperType, ModifiedItem::kDataChanged);
        QCOMPARE(changed->mItemType, 65551);
        // The step keeps the line as it was before.
        QCOMPARE(static_cast<BusLine*>(changed->mpData)->roadIds, QList<int>{int(links.at(0)->id())});
        QCOMPARE(signalled.count(), 2);

        click(onLink(links.at(1)));
        QCOMPARE(line->mpBusLine->roadIds, ids(links));
        QCOMPARE(gpScene->mlOneOper.size(), 2);
        QCOMPARE(signalled.count(), 3);
        QCOMPARE(lastSignalled, line);
    }

    // A line undone while the tool holds it is forgotten: the next click starts anew.
    void undoneLineIsForgotten()
    {
        QList<GLink*> links = chain();
        mStage->view->setMapTool(mLineTool.get());
        click(onLink(links.at(0)));
        GBusLine* first = mLineTool->currentLine();
        QVERIFY(first);
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QVERIFY(!gpScene->mlGBusLine.contains(first));
        click(onLink(links.at(1)));
        QCOMPARE(gpScene->mlGBusLine.size(), 1);
        GBusLine* second = mLineTool->currentLine();
        QVERIFY(second);
        QCOMPARE(second->mpBusLine->roadIds, QList<int>{int(links.at(1)->id())});
    }

    // A link out of reach leaves the line as it was; the step is recorded all the same.
    void linkOutOfReachLeavesTheLine()
    {
        QList<GLink*> links = chain();
        GLink* apart = mStage->link({QVector3D(0, 150, 0), QVector3D(100, 150, 0)});
        mStage->view->setMapTool(mLineTool.get());
        click(onLink(links.at(0)));
        click(onLink(apart));
        GBusLine* line = mLineTool->currentLine();
        QVERIFY(line);
        QCOMPARE(line->mpBusLine->roadIds, QList<int>{int(links.at(0)->id())});
        QCOMPARE(gpScene->mlOneOper.size(), 2);
    }

    // A left click on a line makes it the one to extend, without the signal.
    void leftClickPicksALine()
    {
        QList<GLink*> links = chain();
        mStage->view->setMapTool(mLineTool.get());
        click(onLink(links.at(0)));
        GBusLine* line = mLineTool->currentLine();
        mLineTool->deactivate();
        mLineTool->activate();
        QVERIFY(!mLineTool->currentLine());
        QVERIFY(mLineTool->isNewLineMode());

        QSignalSpy signalled(mLineTool.get(), &GMapToolEditBusLine::signalNewBusLine);
        mStage->press(onLink(links.at(0)), Qt::LeftButton);
        mStage->release(onLink(links.at(0)), Qt::LeftButton);
        QCOMPARE(mLineTool->currentLine(), line);
        QCOMPARE(mLineTool->lineLinks(), QList<GLink*>{links.at(0)});
        QVERIFY(!mLineTool->isNewLineMode());
        QCOMPARE(mStage->view->currentItem(), static_cast<QGraphicsItem*>(line));

        click(onLink(links.at(1)));
        QCOMPARE(line->mpBusLine->roadIds, ids(links.mid(0, 2)));
        QCOMPARE(signalled.count(), 0);

        // A left click on empty ground forgets it and returns to new-line mode.
        mStage->press(QPointF(150, 250), Qt::LeftButton);
        mStage->release(QPointF(150, 250), Qt::LeftButton);
        QVERIFY(!mLineTool->currentLine());
        QVERIFY(mLineTool->isNewLineMode());
    }

    // Distances in metres along the lane at half a metre a pixel.
    void stationFromADrag_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("made");
        QTest::newRow("from 40 m back to 20 m") << 40.0 << 20.0 << true;
        QTest::newRow("from 20 m on to 40 m") << 20.0 << 40.0 << true;
        QTest::newRow("half a metre") << 20.0 << 20.5 << false;
    }
    void stationFromADrag()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, made);
        gNet.config()->scale = 0.5;
        GLink* link = mStage->net->network->addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5});
        QVERIFY(link);
        GLane* lane = link->mlGLane.at(1);
        mStage->view->setMapTool(mStationTool.get());
        mStage->drag(busLaneAt(lane, from / 0.5), busLaneAt(lane, to / 0.5));
        QVERIFY(!mStationTool->edge()->scene());
        QCOMPARE(mOpened.size(), made ? 1 : 0);
        if (!made)
            return;
        QVERIFY(mOpened.at(0).isNew);
        GBusStation* station = mOpened.at(0).station;
        const BusStation* record = station->mpBusStation;
        QCOMPARE(record->name, QString::number(record->busStationID));
        QCOMPARE(record->laneNumber, lane->number() + 1);
        QCOMPARE(record->link, link->mpLink);
        QCOMPARE(record->type, gSpecialWords.trZhToEn(QStringLiteral("路侧式"), false));
        // Whole view pixels: within a pixel or two of the drag.
        QVERIFY(qAbs(record->length - 40.0) <= 1.5);
        QVERIFY(qAbs(station->mdDistance - 40.0) <= 1.0);
        const QPointF middle = busLaneAt(lane, 60.0);
        QVERIFY(QLineF(middle, QPointF(record->x, record->y)).length() <= 1.0);
        QVERIFY(station->scene());
    }

    void dragsThatMakeNoStation_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("ended on the other lane") << "other lane";
        QTest::newRow("begun on empty ground") << "ground";
        QTest::newRow("with the left button") << "left";
    }
    void dragsThatMakeNoStation()
    {
        QFETCH(QString, gesture);
        GLink* link = mStage->net->network->addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5});
        QVERIFY(link);
        GLane* lane = link->mlGLane.at(0);
        const QPointF end = busLaneAt(link->mlGLane.at(gesture == QLatin1String("other lane") ? 1 : 0), 120);
        mStage->view->setMapTool(mStationTool.get());
        if (gesture == QLatin1String("left")) {
            mStage->press(busLaneAt(lane, 40), Qt::LeftButton);
            mStage->release(end, Qt::LeftButton);
        } else {
            mStage->drag(gesture == QLatin1String("ground") ? QPointF(40, 100) : busLaneAt(lane, 40), end);
        }
        QVERIFY(mOpened.isEmpty());
        QVERIFY(!mStationTool->edge()->scene());
        for (QGraphicsItem* item : mStage->view->scene()->items())
            QVERIFY(item->type() != GBusStation::kType);
    }

    void releaseOnAStationOpensIt()
    {
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        GLane* lane = link->mlGLane.at(0);
        mStage->view->setMapTool(mStationTool.get());
        mStage->drag(busLaneAt(lane, 100), busLaneAt(lane, 140));
        QCOMPARE(mOpened.size(), 1);
        mStage->drag(busLaneAt(lane, 20), busLaneAt(lane, 120));
        QCOMPARE(mOpened.size(), 2);
        QCOMPARE(mOpened.at(1).station, mOpened.at(0).station);
        QVERIFY(!mOpened.at(1).isNew);
    }

    // A new station no editor takes is deleted and its id drawn again.
    void stationNoEditorTakesLeavesNothing()
    {
        mKeepStations = false;
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        mStage->view->setMapTool(mStationTool.get());
        mStage->drag(busLaneAt(link->mlGLane.at(0), 20), busLaneAt(link->mlGLane.at(0), 60));
        QCOMPARE(mOpened.size(), 1);
        for (QGraphicsItem* item : mStage->view->scene()->items())
            QVERIFY(item->type() != GBusStation::kType);
        long id = 0;
        QVERIFY(MapToolSupport::takeId(QStringLiteral("BusStation"), id));
        QCOMPARE(id, mOpened.at(0).id);
    }

private:
    // Three links in a row, joined by connectors.
    QList<GLink*> chain()
    {
        QList<GLink*> links;
        for (int i = 0; i < 3; ++i)
            links.append(mStage->link({QVector3D(i * 150, 0, 0), QVector3D(i * 150 + 100, 0, 0)}));
        mStage->net->network->connect(links.at(0), links.at(1), {1}, {1});
        mStage->net->network->connect(links.at(1), links.at(2), {1}, {1});
        return links;
    }
    static QPointF onLink(GLink* link) { return busLaneAt(link->mlGLane.at(0), 50); }
    static QList<int> ids(const QList<GLink*>& links)
    {
        QList<int> result;
        for (GLink* link : links)
            result.append(int(link->id()));
        return result;
    }
    void click(const QPointF& point)
    {
        mStage->press(point);
        mStage->release(point);
    }

    std::unique_ptr<Stage> mStage;
    std::unique_ptr<GMapToolEditBusLine> mLineTool;
    std::unique_ptr<GMapToolEditBusStation> mStationTool;
    QList<StationOpening> mOpened;
    bool mKeepStations = true;
};

QUOREL_TEST_MAIN(TestMapToolsBus)
#include "tst_MapToolsBus.moc"
