// The decision point, departure point and route deletion tools driven on an
// offscreen network view: where they open their editors, what they refuse,
// and which route a deletion takes with its undo step.

#include "tst_MapTools_fixture.h"

#include <QtCore/QScopeGuard>

#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"
#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeciPoint.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeparturePoint.h"
#include "VELK_WIN/maptools/control/GMapToolDeleteRoute.h"

using MapToolsFixture::Stage;

namespace {

GDecisionPoint* decisionPointOn(GLink* link, double x)
{
    auto* point =
        new GDecisionPoint(Proof(QPointF(x, link->mlGVertex.first()->pos().y()), link->mlGVertex.at(0),
                                 link->mlGVertex.at(1)),
                           link);
    gpScene->addItemToList(point);
    return point;
}

GRouting* routeOf(GDecisionPoint* point, QList<GLink*> links, long id)
{
    auto* routing = new GRouting(point, OneRouting(links));
    routing->mId = id;
    point->mlGRouting.append(routing);
    gpScene->addItemToList(routing);
    return routing;
}

} // namespace

class TestMapToolsRoute : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        delete gpDecisionPointEditor;
        gpDecisionPointEditor = nullptr;
        mStage.reset();
    }

    void decisionPointOnlyOnFreeLink_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("occupied");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on a free link") << QPointF(50, 0) << false << true;
        QTest::newRow("beside every link") << QPointF(50, 80) << false << false;
        QTest::newRow("on a link that has one") << QPointF(50, 0) << true << false;
    }
    void decisionPointOnlyOnFreeLink()
    {
        QFETCH(QPointF, at);
        QFETCH(bool, occupied);
        QFETCH(bool, opens);
        mStage.reset(new Stage);
        gpDecisionPointEditor = new DecisionPointEditor;
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        QVERIFY(link);
        if (occupied)
            decisionPointOn(link, 10);
        GMapToolAddDeciPoint tool;
        // The view lets go of the tool before it goes, a failed check included.
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        QCOMPARE(tool.type(), 65542);
        mStage->view->setMapTool(&tool);
        mStage->press(at);
        mStage->release(at);
        QCOMPARE(gpDecisionPointEditor->isVisible(), opens);
        gpDecisionPointEditor->close();
    }

    void departurePointOpensEditorOnLink_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on a link") << QPointF(50, 0) << true;
        QTest::newRow("on empty ground") << QPointF(50, 80) << false;
    }
    void departurePointOpensEditorOnLink()
    {
        QFETCH(QPointF, at);
        QFETCH(bool, opens);
        mStage.reset(new Stage);
        QVERIFY(mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)}));
        DeparturePointEditor editor;
        GMapToolAddDeparturePoint tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        QCOMPARE(tool.type(), 65740);
        mStage->view->setMapTool(&tool);
        mStage->press(at);
        mStage->release(at);
        QCOMPARE(editor.isVisible(), opens);
        editor.close();
    }

    // Two routes of the selected decision point pass link B; which are
    // highlighted decides what a release on B deletes.
    void deleteRouteTakesTheOneRoute_data()
    {
        QTest::addColumn<bool>("secondRoute");
        QTest::addColumn<bool>("highlightBoth");
        QTest::addColumn<QList<long>>("left");
        QTest::addColumn<QString>("warning");
        QTest::newRow("one route") << false << false << QList<long>() << QString();
        QTest::newRow("two routes, one highlighted") << true << false << QList<long>({2}) << QString();
        QTest::newRow("two highlighted routes") << true << true << QList<long>({1, 2})
                                                << QStringLiteral("不能同时删除多条路径");
    }
    void deleteRouteTakesTheOneRoute()
    {
        QFETCH(bool, secondRoute);
        QFETCH(bool, highlightBoth);
        QFETCH(QList<long>, left);
        QFETCH(QString, warning);
        mStage.reset(new Stage);
        GLink* a = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GLink* b = mStage->link({QVector3D(150, 0, 0), QVector3D(250, 0, 0)});
        QVERIFY(a && b);
        QVERIFY(mStage->net->network->connect(a, b, {1}, {1}));
        GDecisionPoint* point = decisionPointOn(a, 20);
        GRouting* first = routeOf(point, {a, b}, 1);
        GRouting* second = secondRoute ? routeOf(point, {a, b}, 2) : nullptr;
        GMapToolDeleteRoute tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        QCOMPARE(tool.type(), 65747);
        mStage->view->setMapTool(&tool);
        point->setSelected(true);
        const int opers = gpScene->mlOneOper.size();

        mStage->press(QPointF(200, 0));
        // Selecting the point highlights all its routes; the properties
        // window can then narrow the highlight down.
        point->setSelected(true);
        first->selectGLinkAndGConnector(true);
        if (second)
            second->selectGLinkAndGConnector(highlightBoth);
        mStage->release(QPointF(200, 0));

        QList<long> ids;
        for (GRouting* routing : point->mlGRouting)
            ids.append(routing->mId);
        QCOMPARE(ids, left);
        QCOMPARE(gpScene->mlGRouting.count(), left.size());
        QCOMPARE(gpScene->mlOneOper.size(), opers + (left.size() < (secondRoute ? 2 : 1) ? 1 : 0));
        if (warning.isEmpty()) {
            QVERIFY(mStage->net->boxes.asked.isEmpty());
        } else {
            QCOMPARE(mStage->net->boxes.asked.size(), 1);
            QCOMPARE(mStage->net->boxes.asked.first().text, warning);
        }
        QVERIFY(point->isSelected());
    }

private:
    std::unique_ptr<Stage> mStage;
};

QUOREL_TEST_MAIN(TestMapToolsRoute)
#include "tst_MapToolsRoute.moc"
