// Cross-walk signal lights: colour words and the colour lock across threads,
// placing and dragging along the walking line, one light per direction,
// status records, the lamp dialog's synchronisation and removal.

#include "tst_pedestrian_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>

using namespace PedestrianFixture;

namespace {

// A 10 m cross walk from (0, 0) to (10, 0) in the scene.
TGraphicsCrossWalkItem* tenMetreWalk(Stage& stage)
{
    auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
    walk->setPosition(QPointF(5, 0));
    stage.scene->mlCrossWalk.append(walk);
    stage.scene->addItemToScene(walk);
    return walk;
}

CrossWalkSignalLamp* lampRecord(int id, QVector2D direction, QString name = QString())
{
    auto* record = new CrossWalkSignalLamp;
    record->crossWalkTrafficLightId = id;
    record->direction = direction;
    record->name = name;
    return record;
}

// The light's distance from the walking line's start, metres.
double along(TGraphicsCrossWalkItem* walk, TGraphicsTrafficLightItem* light)
{
    return light->pos().x() - walk->localLine().p1().x();
}

} // namespace

class TestTGraphicsTrafficLightItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void colourWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Green") << QStringLiteral("Green") << QColor(Qt::green);
        QTest::newRow("g") << QStringLiteral("g") << QColor(Qt::green);
        QTest::newRow("G") << QStringLiteral("G") << QColor(Qt::green);
        QTest::newRow("stored green") << gSpecialWords.getWord(QStringLiteral("绿")) << QColor(Qt::green);
        QTest::newRow("Yellow") << QStringLiteral("Yellow") << QColor(Qt::yellow);
        QTest::newRow("r") << QStringLiteral("r") << QColor(Qt::red);
        QTest::newRow("empty") << QString() << QColor(Qt::gray);
        QTest::newRow("other") << QStringLiteral("blue") << QColor(Qt::gray);
    }
    void colourWords()
    {
        QFETCH(QString, word);
        QFETCH(QColor, colour);
        QCOMPARE(TGraphicsTrafficLightItem::colorByStr(word), colour);
    }

    void colourAnswers_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("word");
        QTest::newRow("red") << QColor(Qt::red) << QStringLiteral("R");
        QTest::newRow("green") << QColor(Qt::green) << QStringLiteral("G");
        QTest::newRow("yellow") << QColor(Qt::yellow) << QStringLiteral("Y");
        QTest::newRow("dark grey") << QColor(Qt::darkGray) << QStringLiteral("gray");
    }
    void colourAnswers()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, word);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        light->setLampColor(colour);
        QCOMPARE(light->color(), word);
        QCOMPARE(light->lampColor(), colour);
        QCoreApplication::processEvents();
        QCOMPARE(light->brush().color(), colour);
    }

    void colourFromAnotherThreadIsDrawnOnTheGuiThread()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        // A receiver on the signalling thread reads the colour at once: the
        // signal must come after the lock is released.
        QColor seen;
        QObject::connect(light, &TGraphicsTrafficLightItem::sigColorChange, light,
                         [light, &seen](QColor) { seen = light->lampColor(); }, Qt::DirectConnection);
        QThread* manager = QThread::create([light] {
            light->setLampColor(1, 0, QStringLiteral("R"), 30000, 1000, 29000);
        });
        manager->start();
        QVERIFY(manager->wait(10000));
        delete manager;
        QCOMPARE(seen, QColor(Qt::red));
        QCOMPARE(light->brush().color(), QColor(Qt::gray));   // not yet on the GUI thread
        QCoreApplication::processEvents();
        QCOMPARE(light->brush().color(), QColor(Qt::red));
        QVERIFY(!walk->isNoneRedTrafficLight());
    }

    void placingOnTheLine_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<bool>("placed");
        QTest::newRow("9.4 m: placed") << 9.4 << true;
        QTest::newRow("9.6 m: sticks out") << 9.6 << false;
        QTest::newRow("off the line: projected") << 3.0 << true;
    }
    void placingOnTheLine()
    {
        QFETCH(double, at);
        QFETCH(bool, placed);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        QPointer<CrossWalkSignalLamp> record = lampRecord(1, QVector2D(1, 0));
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(record, QPointF(at, 2.0));
        QCOMPARE(light != nullptr, placed);
        QCOMPARE(!record.isNull(), placed);   // a refused record is deleted
        QCOMPARE(stage.scene->mlCrossWalkTrafficLight.size(), placed ? 1 : 0);
        if (placed) {
            QUOREL_COMPARE_NEAR(along(walk, light), at, 1e-9);
            QCOMPARE(record->pos, light->pos());
            QCOMPARE(light->getCrossWalk(), walk);
            QCOMPARE(light->getICrossWalk(), static_cast<IPedestrianCrossWalkRegion*>(walk));
        }
    }

    void oneLightPerDirection()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        QVERIFY(!walk->getPositiveDirectionSignalLamp());
        QCOMPARE(walk->getTrafficLightColor(QVector2D(1, 0)), QColor(Qt::green));
        QVERIFY(walk->isNoneRedTrafficLight());
        TGraphicsTrafficLightItem* forward = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(2, 0));
        QVERIFY(forward);
        QPointer<CrossWalkSignalLamp> second = lampRecord(2, QVector2D(0.5, 0.1));
        QVERIFY(!walk->addTrafficLight(second, QPointF(6, 0)));
        QVERIFY(second.isNull());
        TGraphicsTrafficLightItem* back = walk->addTrafficLight(lampRecord(3, QVector2D(-1, 0)), QPointF(8, 0));
        QVERIFY(back);
        QVERIFY(forward->isPositiveDirection());
        QVERIFY(!back->isPositiveDirection());
        QCOMPARE(walk->getPositiveDirectionSignalLamp(), static_cast<ICrosswalkSignalLamp*>(forward));
        QCOMPARE(walk->getNegativeDirectionSignalLamp(), static_cast<ICrosswalkSignalLamp*>(back));
        QVERIFY(walk->isPositiveTrafficLightAdded());
        QVERIFY(walk->isReverseTrafficLightAdded());
        back->setLampColor(QColor(Qt::red));
        QCOMPARE(walk->getTrafficLightColor(QVector2D(-1, 0)), QColor(Qt::red));
        QCOMPARE(walk->getTrafficLightColor(QVector2D(0, 1)), QColor(Qt::green));
    }

    void dragStaysHalfALightInside()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        TypedTool otherTool(NetItemType::GPedestrianPathType);
        stage.view->setMapTool(&otherTool);
        drag(stage.qscene(), QPointF(5, 0), QPointF(8, 0));
        QUOREL_COMPARE_NEAR(along(walk, light), 5.0, 1e-9);
        TypedTool lampTool(NetItemType::GSignalLampType);
        stage.view->setMapTool(&lampTool);
        drag(stage.qscene(), QPointF(5, 0), QPointF(8, 2));
        QUOREL_COMPARE_NEAR(along(walk, light), 8.0, 1e-9);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("移动人行横道信号灯"));
        QCOMPARE(*static_cast<QPointF*>(stage.lastOper()->mlModifiedItem.first()->mpBackup), QPointF(0, 0));
        drag(stage.qscene(), QPointF(8, 0), QPointF(30, 0));
        QUOREL_COMPARE_NEAR(along(walk, light), 9.5, 1e-9);
        drag(stage.qscene(), QPointF(9.5, 0), QPointF(-30, 0));
        QUOREL_COMPARE_NEAR(along(walk, light), 0.5, 1e-9);
        QCOMPARE(light->record()->pos, light->pos());
        stage.view->setMapTool(nullptr);
    }

    void shorteningPullsLightsBack()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(9, 0));
        QCOMPARE(light->pos(), QPointF(4, 0));
        walk->setSelected(true);
        drag(stage.qscene(), QPointF(10, 0), QPointF(6, 0));   // the end handle: 10 m to 6 m
        QCOMPARE(walk->localLine().length(), 6.0);
        QTest::qWait(50);
        QVERIFY(nearPoint(light->pos(), QPointF(3, 0), 1e-9));
        // What is stored is where the light stands.
        QCOMPARE(light->record()->pos, light->pos());
    }

    void statusRecords_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("remaining");
        QTest::newRow("12 500 of 30 000 ms") << 12500 << 17;
        QTest::newRow("29 999 of 30 000 ms") << 29999 << 0;
    }
    void statusRecords()
    {
        QFETCH(int, elapsed);
        QFETCH(int, remaining);
        IdFile ids;
        Root root;
        Scale scale(0.5);
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        CrossWalkSignalLamp* record = lampRecord(1, QVector2D(1, 0));
        record->trafficLightId = 12;
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(record, QPointF(7, 0));
        light->setLampColor(1, 0, QStringLiteral("Y"), 30000, elapsed, 30000 - elapsed);
        light->recordStatus(4.5);
        const QList<LampStatus> statuses = light->statusList().values<QList<LampStatus>>();
        QCOMPARE(statuses.size(), 1);
        const LampStatus& status = statuses.first();
        QCOMPARE(status.mRemaining, remaining);
        QCOMPARE(status.mTime, 4.5);
        QCOMPARE(status.mColor, QStringLiteral("Y"));
        QCOMPARE(status.mTrafficLightId, 12);
        QCOMPARE(status.mPhaseId, 0);
        QCOMPARE(status.mScenePos, QVector3D(float(light->pos().x()), 0.0f, 0.0f));
        QCOMPARE(status.mMetricPos, QVector3D(float(light->pos().x() * 0.5), -0.0f, 0.0f));
    }

    void dialogSynchronisation()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestPlan three;
        TestPhase first(31), second(32);
        three.list = {&first, &second};
        TestPlan five, seven;
        TestPhase seventh(71);
        seven.list = {&seventh};
        root.net.plans = {{3, &three}, {5, &five}, {7, &seven}};
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* gone = walk->addTrafficLight(lampRecord(9, QVector2D(-1, 0)), QPointF(8, 0));
        QVERIFY(gone);
        // New light for the positive direction with the map {3: 1, 5: -1, 7: 0}.
        walk->addTrafficLight({lampRecord(1, QVector2D(1, 0), QStringLiteral("北"))}, {{3, 1}, {5, -1}, {7, 0}}, {},
                              QPointF(2, 0));
        QCOMPARE(walk->getTrafficLightItems().size(), 1);   // light 9 had no record
        TGraphicsTrafficLightItem* light = walk->getTrafficLightItems().first();
        QCOMPARE(light->id(), 1L);
        QCOMPARE(root.net.added.size(), 1);
        QCOMPARE(root.net.added.first().first, 32);
        QCOMPARE(stage.scene->mlCrossWalkTrafficLight, QList<TGraphicsTrafficLightItem*>{light});

        // The light exists: an empty map keeps its phases; name and controller follow.
        SignalPhase phase;
        phase.mId = 32;
        light->record()->phases = {&phase};
        CrossWalkSignalLamp* update = lampRecord(1, QVector2D(1, 0), QStringLiteral("南"));
        update->trafficLightId = 6;
        walk->addTrafficLight({update}, {}, {{3, 0}}, QPointF(2, 0));
        QCOMPARE(light->name(), QStringLiteral("南"));
        QCOMPARE(light->record()->trafficLightId, 6);
        QVERIFY(root.net.removed.isEmpty());
        QCOMPARE(root.net.added.size(), 1);
        // A map for its direction replaces the phases.
        walk->addTrafficLight({lampRecord(1, QVector2D(1, 0))}, {{7, 0}}, {}, QPointF(2, 0));
        QCOMPARE(root.net.removed.size(), 1);
        QCOMPARE(root.net.removed.first().first, 32);
        QCOMPARE(root.net.added.last().first, 71);
        light->record()->phases.clear();
    }

    void highlightOnlyWhileEditing_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QColor>("brush");
        QTest::newRow("editing") << false << QColor(Qt::green);
        QTest::newRow("simulation running") << true << QColor(Qt::gray);
    }
    void highlightOnlyWhileEditing()
    {
        QFETCH(bool, running);
        QFETCH(QColor, brush);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        const bool saved = gNetDisplayConfig.mbSimuRunning;
        gNetDisplayConfig.mbSimuRunning = running;
        light->highlightGreen(true);
        gNetDisplayConfig.mbSimuRunning = saved;
        QCOMPARE(light->brush().color(), brush);
        QVERIFY(!light->lampColor().isValid());
    }

    void barSpansTheSkewedCrossWalk()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        QCOMPARE(light->path().boundingRect(), QRectF(-0.5, -3, 1, 6));
        walk->setAngle(45.0);
        const QRectF bar = light->path().boundingRect();
        QUOREL_COMPARE_NEAR(bar.height(), 6.0, 1e-9);   // spans the band
        QUOREL_COMPARE_NEAR(bar.width(), 1.0 + 6.0, 1e-9);   // leaning with the ends
    }

    void idLabelReadsUpright()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(27, QVector2D(1, 0)), QPointF(5, 0));
        auto label = [light]() -> QGraphicsPathItem* {
            for (QGraphicsItem* child : light->childItems()) {
                if (auto* path = dynamic_cast<QGraphicsPathItem*>(child))
                    return path;
            }
            return nullptr;
        };
        QVERIFY(!label());
        const bool saved = gNetDisplayConfig.mbSL_Id_DispOrNot;
        gNetDisplayConfig.mbSL_Id_DispOrNot = true;
        light->resetPath();
        QVERIFY(label());
        QVERIFY(!label()->path().isEmpty());   // the digits, through the font's fallback
        QVERIFY(nearPoint(label()->path().boundingRect().center(), QPointF(0, 0), 0.5));
        QCOMPARE(label()->rotation(), 0.0);
        walk->setRotation(180);   // the text turns back to read upright
        QCOMPARE(label()->rotation(), -180.0);
        gNetDisplayConfig.mbSL_Id_DispOrNot = false;
        light->resetPath();
        QVERIFY(!label());
        gNetDisplayConfig.mbSL_Id_DispOrNot = saved;
    }

    void removalTakesThePhasesOff()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        SignalPhase one, two;
        one.mId = 4;
        two.mId = 5;
        light->record()->phases = {&one, &two};
        stage.view->setCurrentItem(light);
        stage.scene->removeGCrossWalkTrafficLights(light);
        QCOMPARE(root.net.removed.size(), 2);
        QCOMPARE(root.net.removed.at(0).first, 4);
        QCOMPARE(root.net.removed.at(1).first, 5);
        QVERIFY(walk->getTrafficLightItems().isEmpty());
        QVERIFY(stage.scene->mlCrossWalkTrafficLight.isEmpty());
        QVERIFY(!stage.view->currentItem());
    }

    void lightsGoWithTheirCrossWalk()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = tenMetreWalk(stage);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(lampRecord(1, QVector2D(1, 0)), QPointF(5, 0));
        light->recordStatus(1.0);
        stage.scene->removeGCrossWalkPedestrianArea(walk, false, false);
        QVERIFY(stage.scene->mlCrossWalkTrafficLight.isEmpty());
        QVERIFY(stage.scene->mlCrossWalk.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestTGraphicsTrafficLightItem)
#include "tst_TGraphicsTrafficLightItem.moc"
