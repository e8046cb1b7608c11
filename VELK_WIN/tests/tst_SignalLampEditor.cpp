// The lane signal-lamp window on a live link: new lamps copied to checked
// lanes (displayed id first, fresh ids after, the lane start for a distance
// past the lane), edits recorded with a backup of their own, phases bound per
// plan, a controller change unbinding the old controller's phases, and the
// missing-controller box.

#include "VELK_WIN/editors/signal/CreatSignalLamp.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace SignalEditorsFixture;

namespace {

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

QList<GSignalLamp*> lampsOn(GLane* lane)
{
    QList<GSignalLamp*> result;
    for (GSignalLamp* lamp : gpScene->mlGSignalLamp) {
        if (lamp->laneObject() == lane)
            result.append(lamp);
    }
    return result;
}

QPointF pointOn(GLane* lane, double fromStart)
{
    const QList<QPointF> line = *lane->centerPoints();
    return QLineF(line.at(0), line.at(1)).pointAt(fromStart / QLineF(line.at(0), line.at(1)).length());
}

} // namespace

class TestSignalLampEditor : public QObject
{
    Q_OBJECT

private slots:
    void newLampIsCopiedToCheckedLanes()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("north"));
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5, 3.5});
        QVERIFY(link && controller);
        QList<GLane*> lanes = link->mlGLane.toList();
        QCOMPARE(lanes.size(), 3);
        CreatSignalLamp window;
        window.openWindow(lanes.at(1), pointOn(lanes.at(1), 80.0), 0);
        QVERIFY(window.isVisible());
        const QString shownId = child<QLineEdit>(&window, "lineEdit")->text();
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_3")->text(), shownId);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_5")->text(), QStringLiteral("20.00"));
        QAbstractItemModel* rows = child<QTableView>(&window, "tableView")->model();
        QCOMPARE(rows->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(rows->index(row, 1).data(Qt::CheckStateRole).toInt(), int(row == 1 ? Qt::Checked : Qt::Unchecked));
        rows->setData(rows->index(0, 1), Qt::Checked, Qt::CheckStateRole);
        // A distance past the lane's length: the lamps stand at the lane start.
        child<QLineEdit>(&window, "lineEdit_5")->setText(QStringLiteral("150"));
        QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
        QVERIFY(!window.isVisible());

        QCOMPARE(lampsOn(lanes.at(0)).size(), 1);
        QCOMPARE(lampsOn(lanes.at(1)).size(), 1);
        QVERIFY(lampsOn(lanes.at(2)).isEmpty());
        GSignalLamp* firstRow = lampsOn(lanes.at(0)).first();
        GSignalLamp* clicked = lampsOn(lanes.at(1)).first();
        QCOMPARE(QString::number(firstRow->id()), shownId);
        QVERIFY(clicked->id() > firstRow->id());
        QCOMPARE(clicked->mpSignalLamp->name, shownId);
        QCOMPARE(firstRow->mSegmRatio, clicked->mSegmRatio);
        QCOMPARE(firstRow->mpSignalLamp->TrafficLightId, int(controller->id()));
        for (GLane* lane : {lanes.at(0), lanes.at(1)}) {
            const QPointF start = lane->centerPoints()->first();
            const GSignalLamp* lamp = lampsOn(lane).first();
            QVERIFY(QLineF(QPointF(lamp->mpSignalLamp->x, lamp->mpSignalLamp->y), start).length() < 1e-6);
        }
        QCOMPARE(gpScene->mlOneOper.size(), 2);
        for (OneOper* oper : gpScene->mlOneOper) {
            QCOMPARE(oper->mlModifiedItem.size(), 1);
            QCOMPARE(oper->mlModifiedItem.first()->mOperType, ModifiedItem::kCreated);
            QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65545);
        }
    }

    // Each edit is recorded with a backup copy of its own; the rows of an
    // edited lamp are disabled and no further lamp is made.
    void editsRecordTheirOwnBackup()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("north"));
        GSignalLamp* lamp = stage.lamp(controller);
        QVERIFY(lamp);
        lamp->mpSignalLamp->name = QStringLiteral("old");
        const int lampsBefore = gpScene->mlGSignalLamp.size();
        CreatSignalLamp window;
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
            window.openWindow(lamp);
            QVERIFY(!child<QPushButton>(&window, "pushButton_3")->isEnabled());
            QAbstractItemModel* rows = child<QTableView>(&window, "tableView")->model();
            QCOMPARE(rows->rowCount(), 2);
            QVERIFY(!(rows->flags(rows->index(0, 1)) & Qt::ItemIsEnabled));
            child<QLineEdit>(&window, "lineEdit_3")->setText(name);
            child<QLineEdit>(&window, "lineEdit_5")->setText(QStringLiteral("30"));
            QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
        }
        QCOMPARE(gpScene->mlGSignalLamp.size(), lampsBefore);
        QCOMPARE(lamp->mpSignalLamp->name, QStringLiteral("second"));
        QCOMPARE(gpScene->mlOneOper.size(), 2);
        const auto* firstBackup = static_cast<SignalLamp*>(gpScene->mlOneOper.at(0)->mlModifiedItem.first()->mpData);
        const auto* secondBackup = static_cast<SignalLamp*>(gpScene->mlOneOper.at(1)->mlModifiedItem.first()->mpData);
        QVERIFY(firstBackup && secondBackup && firstBackup != secondBackup);
        QCOMPARE(firstBackup->name, QStringLiteral("old"));
        QCOMPARE(secondBackup->name, QStringLiteral("first"));
        // 30 m before the end of the 200 m lane.
        QVERIFY(qAbs(lamp->mpSignalLamp->x - 170.0) < 1e-6);
    }

    // Phases of plans 5 (row 1) and 3 (row 0): the lamp gets phase 0 of plan 3
    // and phase 1 of plan 5, and plan 3's controller. Another controller in
    // the box afterwards takes the lamp off every phase of the first.
    void phasesAndControllerChange()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* first = stage.controller(QStringLiteral("north"));
        SignalController* second = stage.controller(QStringLiteral("south"));
        SignalPlan* early = stage.plan(first, 60);
        SignalPlan* late = stage.plan(first, 60);
        QList<SignalPhase*> earlyPhases = {stage.phase(early, {{"G", 60}}), stage.phase(early, {{"R", 60}})};
        QList<SignalPhase*> latePhases = {stage.phase(late, {{"G", 60}}), stage.phase(late, {{"R", 60}})};
        GSignalLamp* lamp = stage.lamp(second);
        QVERIFY(lamp);
        CreatSignalLamp window;
        window.openWindow(lamp);
        window.obtainphaseinformation({{int(late->id()), 1}, {int(early->id()), 0}});
        QCOMPARE(child<QComboBox>(&window, "comboBox")->currentText(), QStringLiteral("north"));
        QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
        QCOMPARE(lamp->mpSignalLamp->TrafficLightId, int(first->id()));
        QCOMPARE(lamp->mpSignalLamp->phases, (QList<SignalPhase*>{earlyPhases.at(0), latePhases.at(1)}));
        QCOMPARE(lamp->mpSignalLamp->phase, earlyPhases.at(0));

        window.openWindow(lamp);
        child<QComboBox>(&window, "comboBox")->setCurrentText(QStringLiteral("south"));
        QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
        QCOMPARE(lamp->mpSignalLamp->TrafficLightId, int(second->id()));
        QVERIFY(lamp->mpSignalLamp->phases.isEmpty());
        QCOMPARE(lamp->mpSignalLamp->phase, nullptr);
        for (SignalPhase* phase : earlyPhases + latePhases)
            QVERIFY(!phase->lsignalLampsId.split(QLatin1Char(',')).contains(QString::number(lamp->id())));
    }

    // On a lane connector: its lanes' serial numbers, no batch rows, one lamp.
    void lampOnLaneConnector()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("north"));
        GLink* from = stage.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* to = stage.network.addLink({QPointF(130, 0), QPointF(230, 0)}, {3.5, 3.5});
        QVERIFY(controller && from && to);
        GConnector* connector = stage.network.connect(from, to, {2}, {1});
        QVERIFY(connector);
        GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
        const QList<QPointF> line = laneConnector->centerBreakPoints();
        QVERIFY(line.size() >= 2);
        CreatSignalLamp window;
        window.openWindow(laneConnector, QLineF(line.at(0), line.at(1)).pointAt(0.5), 0);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_4")->text(), QStringLiteral("2-1"));
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_2")->text(), QString::number(connector->id()));
        QCOMPARE(child<QTableView>(&window, "tableView")->model()->rowCount(), 0);
        const int before = gpScene->mlGSignalLamp.size();
        QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
        QCOMPARE(gpScene->mlGSignalLamp.size(), before + 1);
        GSignalLamp* lamp = gpScene->mlGSignalLamp.last();
        QCOMPARE(lamp->laneObject(), static_cast<ILaneObject*>(laneConnector));
        QCOMPARE(lamp->mpSignalLamp->laneID, int(laneConnector->fromLane()->id()));
        QCOMPARE(lamp->mpSignalLamp->toLaneID, int(laneConnector->toLane()->id()));
        QCOMPARE(lamp->mpSignalLamp->fromLaneNumber, 2);
        QCOMPARE(lamp->mpSignalLamp->toLaneNumber, 1);
        QCOMPARE(lamp->mpSignalLamp->TrafficLightId, int(controller->id()));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
    }

    void savingNeedsAController()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        GLane* lane = link->mlGLane.toList().first();
        CreatSignalLamp window;
        window.openWindow(lane, pointOn(lane, 50.0), 0);
        QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, QStringLiteral("提示信息"));
        QCOMPARE(stage.boxes().first().text, QStringLiteral("请选择信号机"));
        QVERIFY(lampsOn(lane).isEmpty());
        const long id = child<QLineEdit>(&window, "lineEdit")->text().toLong();
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_2"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        // Nothing was made with the reserved id: it is free again.
        QCOMPARE(stage.nextId(QStringLiteral("SignalLamp")), id);
    }
};

QUOREL_TEST_MAIN(TestSignalLampEditor)
#include "tst_SignalLampEditor.moc"
