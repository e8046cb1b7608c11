// The lamp-placing window on a live network: what an opening on a lane, a
// lane connector or a cross walk shows, the distance field moving the shown
// point (also at a network scale other than 1), the direction arrow of a
// cross walk, the id-generator failure boxes, saving without a held phase,
// and the lamp an opening consumes.

#include "VELK_WIN/editors/signal/SignalLampEditor.h"
#include "VELK_WIN/editors/signal/CrossWalkSignalLampTableModel.h"
#include "VELK_WIN/editors/link/LaneSignalLampTableModel.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QGraphicsPathItem>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

using namespace SignalEditorsFixture;

namespace {

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

QString text(QWidget* window, const char* name)
{
    if (auto* label = child<QLabel>(window, name))
        return label->text();
    return child<QLineEdit>(window, name)->text();
}

// A 10 scene-unit cross walk from (0, 0) to (10, 0).
TGraphicsCrossWalkItem* addWalk()
{
    auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
    walk->setPosition(QPointF(5, 0));
    gpScene->mlCrossWalk.append(walk);
    gpScene->addItemToScene(walk);
    return walk;
}

// The caption beside a form value (its label in the same form row).
bool rowShown(QWidget* window, const char* name)
{
    QWidget* field = window->findChild<QWidget*>(QLatin1String(name));
    return field && !field->isHidden();
}

} // namespace

class TestSignalLampEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { gNet.config()->scale = 1.0; }

    // A lane shows its lane id, the distance to its end and the lanes of its
    // link with its own checked; a lane connector its from- and to-lane with
    // an empty lane table.
    void openingOnLaneObject_data()
    {
        QTest::addColumn<bool>("onConnector");
        QTest::newRow("lane of a three-lane link") << false;
        QTest::newRow("lane connector") << true;
    }
    void openingOnLaneObject()
    {
        QFETCH(bool, onConnector);
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5, 3.5});
        GLink* next = stage.network.addLink({QPointF(120, 0), QPointF(200, 0)}, {3.5, 3.5});
        QVERIFY(link && next);
        GLane* lane = link->mlGLane.at(1);
        SignalLampEditor window;
        QString expectedLane;
        QString expectedToLane;
        QPointF point;
        if (onConnector) {
            GConnector* connector = stage.network.connect(link, next, {2}, {1});
            QVERIFY(connector && !connector->mlGLaneConnector.isEmpty());
            GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
            const QList<QPointF> line = laneConnector->centerBreakPoints();
            point = line.at(0);
            window.openWindow(laneConnector, point, 0);
            expectedLane = QString::number(laneConnector->fromLane()->id());
            expectedToLane = QString::number(laneConnector->toLane()->id());
            QCOMPARE(text(&window, "leDistance"), QString::number(laneConnector->mpLaneConnector->mLength, 'g', 6));
        } else {
            const QList<QPointF> line = *lane->centerPoints();
            point = QLineF(line.at(0), line.at(1)).pointAt(0.8);
            window.openWindow(lane, point, 0);
            expectedLane = QString::number(lane->id());
            QCOMPARE(text(&window, "leDistance"), QStringLiteral("20"));
            QCOMPARE(window.segmRatio(), 0.8);
        }
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("新建信号灯"));
        QCOMPARE(text(&window, "lblTitle"), QStringLiteral("新 建 信 号 灯"));
        QVERIFY(!text(&window, "lblSignalLampID").isEmpty());
        QCOMPARE(text(&window, "leName"), text(&window, "lblSignalLampID"));
        QCOMPARE(text(&window, "lblLaneID"), expectedLane);
        QCOMPARE(text(&window, "lblToLaneID"), expectedToLane);
        QCOMPARE(text(&window, "lblX"), QString::number(point.x(), 'g', 6));
        QCOMPARE(text(&window, "lblY"), QString::number(point.y(), 'g', 6));
        QCOMPARE(child<QGroupBox>(&window, "gbLane")->title(), QStringLiteral("应用相同相位的车道"));
        QVERIFY(rowShown(&window, "leDistance"));
        // The group and phase tables get their columns only.
        QCOMPARE(child<QTableWidget>(&window, "twSignalGroup")->columnCount(), 3);
        QCOMPARE(child<QTableWidget>(&window, "twSignalGroup")->horizontalHeaderItem(2)->text(), QStringLiteral("周期(秒)"));
        QCOMPARE(child<QTableWidget>(&window, "twSignalPhase")->columnCount(), 4);
        QCOMPARE(child<QTableWidget>(&window, "twSignalPhase")->rowCount(), 0);
        QAbstractItemModel* rows = child<QTableView>(&window, "tvLane")->model();
        QCOMPARE(rows, static_cast<QAbstractItemModel*>(window.laneModel()));
        if (onConnector) {
            QCOMPARE(rows->rowCount(), 0);
        } else {
            QCOMPARE(rows->rowCount(), 3);
            for (int row = 0; row < 3; ++row)
                QCOMPARE(rows->index(row, 1).data(Qt::CheckStateRole).toInt(),
                         int(row == 1 ? Qt::Checked : Qt::Unchecked));
        }
    }

    // The shown point follows the typed distance from the lane's end; zero or
    // less becomes 0.001, a distance past the lane shows its first point, and
    // the comparison is made in scene units whatever the scale.
    void distanceMovesShownPoint_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("x");
        QTest::newRow("30 m before the end") << 1.0 << "30" << "30" << 70.0;
        QTest::newRow("zero") << 1.0 << "0" << "0.001" << 99.999;
        QTest::newRow("negative") << 1.0 << "-5" << "0.001" << 99.999;
        QTest::newRow("not a number") << 1.0 << "abc" << "0.001" << 99.999;
        QTest::newRow("past the lane") << 1.0 << "150" << "150" << 0.0;
        QTest::newRow("30 m at 2 m per unit") << 2.0 << "30" << "30" << 85.0;
        QTest::newRow("150 m at 2 m per unit is still on the lane") << 2.0 << "150" << "150" << 25.0;
        QTest::newRow("250 m at 2 m per unit is past the lane") << 2.0 << "250" << "250" << 0.0;
    }
    void distanceMovesShownPoint()
    {
        QFETCH(double, scale);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(double, x);
        SignalStage stage;
        QVERIFY(stage.ok);
        gNet.config()->scale = scale;
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        GLane* lane = link->mlGLane.at(0);
        const QList<QPointF> line = *lane->centerPoints();
        SignalLampEditor window;
        const QPointF picked = QLineF(line.at(0), line.at(1)).pointAt(0.5);
        window.openWindow(lane, picked, 0);
        QLineEdit* distance = child<QLineEdit>(&window, "leDistance");
        QCOMPARE(distance->text().toDouble(), 50.0 * scale);
        // The whole text at once, as a paste gives it.
        distance->setText(typed);
        emit distance->textEdited(typed);
        QCOMPARE(distance->text(), field);
        QVERIFY(qAbs(text(&window, "lblX").toDouble() - x) < 1e-3);
        QCOMPARE(text(&window, "lblY"), QString::number(line.at(0).y(), 'g', 6));
        // The picked point is kept.
        QCOMPARE(window.segmRatio(), 0.5);
    }

    void distancePastLaneConnector()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* next = stage.network.addLink({QPointF(120, 0), QPointF(200, 0)}, {3.5});
        GConnector* connector = stage.network.connect(link, next, {1}, {1});
        QVERIFY(connector && !connector->mlGLaneConnector.isEmpty());
        GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
        const QList<QPointF> line = laneConnector->centerBreakPoints();
        SignalLampEditor window;
        window.openWindow(laneConnector, line.last(), line.size() - 2);
        window.doDistEdited(QString::number(laneConnector->mpLaneConnector->mLength + 5));
        QCOMPARE(text(&window, "lblX"), QString::number(line.first().x(), 'g', 6));
        QCOMPARE(text(&window, "lblY"), QString::number(line.first().y(), 'g', 6));
    }

    // A cross walk hides the lane rows and offers the two directions; making a
    // direction current draws the arrow towards that direction's end, and
    // closing takes the arrow out of the scene.
    void crossWalkDirectionArrow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("tipAtEnd");
        QTest::newRow("positive") << 0 << true;
        QTest::newRow("reverse") << 1 << false;
    }
    void crossWalkDirectionArrow()
    {
        QFETCH(int, row);
        QFETCH(bool, tipAtEnd);
        SignalStage stage;
        QVERIFY(stage.ok);
        TGraphicsCrossWalkItem* walk = addWalk();
        SignalLampEditor window;
        window.openWindow(walk, QPointF(5, 0));
        QVERIFY(window.isVisible());
        QVERIFY(window.isCrossWalkMode());
        QCOMPARE(child<QGroupBox>(&window, "gbLane")->title(), QStringLiteral("应用方向"));
        for (const char* name : {"lblLaneID", "lblToLaneID", "lblX", "lblY", "lblZ", "leDistance"})
            QVERIFY2(!rowShown(&window, name), name);
        QVERIFY(!text(&window, "lblSignalLampID").isEmpty());
        CrossWalkSignalLampTableModel* model = window.crossWalkModel();
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(model->flags(model->index(row, 1)) & Qt::ItemIsUserCheckable);
        QCOMPARE(child<QTableView>(&window, "tvLane")->model(), static_cast<QAbstractItemModel*>(model));
        QVERIFY(!window.arrowItem());

        QVERIFY(model->setData(model->index(row, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(child<QTableView>(&window, "tvLane")->currentIndex().row(), row);
        QGraphicsPathItem* arrow = window.arrowItem();
        QVERIFY(arrow);
        QCOMPARE(arrow->scene(), gpScene->scene());
        QCOMPARE(arrow->pen().color(), QColor(Qt::red));
        const QLineF line = walk->getSceneLine();
        const QPainterPath path = arrow->path();
        QCOMPARE(path.elementCount(), 8);
        const QPointF tip = path.elementAt(3);
        const QPointF expected = tipAtEnd ? line.p2() : line.p1();
        QVERIFY(QLineF(tip, expected).length() < 1e-9);

        window.closeWindow();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.arrowItem());
        QVERIFY(!gpScene->items().contains(arrow));
        // A new opening draws again only when a direction becomes current.
        window.openWindow(walk, QPointF(5, 0));
        QVERIFY(!window.arrowItem());
        window.close();
    }

    // The lane rows come back when a lane opening follows a cross walk.
    void laneAfterCrossWalk()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        TGraphicsCrossWalkItem* walk = addWalk();
        GLink* link = stage.network.addLink({QPointF(0, 20), QPointF(100, 20)}, {3.5});
        SignalLampEditor window;
        window.openWindow(walk, QPointF(5, 0));
        window.close();
        window.openWindow(link->mlGLane.at(0), QPointF(50, 20), 0);
        QVERIFY(!window.isCrossWalkMode());
        QVERIFY(!window.crossWalkModel());
        QVERIFY(rowShown(&window, "leDistance"));
        QVERIFY(rowShown(&window, "lblLaneID"));
        QCOMPARE(window.laneModel()->rowCount(), 1);
    }

    // Without an id from the generator the box names the failure and the
    // window stays hidden.
    void noLampId_data()
    {
        QTest::addColumn<bool>("crossWalk");
        QTest::addColumn<QString>("table");
        QTest::newRow("lane") << false << "SignalLamp";
        QTest::newRow("cross walk") << true << "CrossWalkSignalLamp";
    }
    void noLampId()
    {
        QFETCH(bool, crossWalk);
        QFETCH(QString, table);
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 20), QPointF(100, 20)}, {3.5});
        TGraphicsCrossWalkItem* walk = addWalk();
        QVERIFY(stage.file.failSequence(table));
        DBTools::setCachedId(false);
        SignalLampEditor window;
        if (crossWalk)
            window.openWindow(walk, QPointF(5, 0));
        else
            window.openWindow(link->mlGLane.at(0), QPointF(50, 20), 0);
        QVERIFY(!window.isVisible());
        QVERIFY(text(&window, "lblSignalLampID").isEmpty());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, QStringLiteral("错误信息"));
        QCOMPARE(stage.boxes().first().text, QStringLiteral("在获取信号灯ID时发生错误！"));
        QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::Yes));
    }

    // No phase is held, so saving makes no lamp: a lane-lamp window closes
    // (Return as the save button), a cross-walk window stays open; without a
    // lamp id the question box is shown and the window stays.
    void saveMakesNoLamp_data()
    {
        QTest::addColumn<bool>("crossWalk");
        QTest::addColumn<int>("key"); // 0: the save button
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("lane, save button") << false << 0 << false << false;
        QTest::newRow("lane, Return") << false << int(Qt::Key_Return) << false << false;
        QTest::newRow("lane, keypad Enter does not save") << false << int(Qt::Key_Enter) << true << true;
        QTest::newRow("cross walk, save button") << true << 0 << false << true;
    }
    void saveMakesNoLamp()
    {
        QFETCH(bool, crossWalk);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(bool, staysOpen);
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 20), QPointF(100, 20)}, {3.5, 3.5});
        TGraphicsCrossWalkItem* walk = addWalk();
        const int lamps = gpScene->mlGSignalLamp.size();
        const int opers = gpScene->mlOneOper.size();
        SignalLampEditor window;
        if (crossWalk)
            window.openWindow(walk, QPointF(5, 0));
        else
            window.openWindow(link->mlGLane.at(0), QPointF(50, 20), 0);
        QVERIFY(window.isVisible());
        if (crossWalk)
            window.crossWalkModel()->setData(window.crossWalkModel()->index(0, 1), Qt::Checked, Qt::CheckStateRole);
        if (key)
            QTest::keyClick(&window, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        else
            QTest::mouseClick(child<QPushButton>(&window, "btnSave"), Qt::LeftButton);
        QCOMPARE(window.isVisible(), staysOpen);
        QCOMPARE(gpScene->mlGSignalLamp.size(), lamps);
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        QVERIFY(walk->getTrafficLightItems().isEmpty());
        QVERIFY(stage.boxes().isEmpty());
        window.close();
    }

    void saveWithoutLampIdAsks()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 20), QPointF(100, 20)}, {3.5});
        SignalLampEditor window;
        window.openWindow(link->mlGLane.at(0), QPointF(50, 20), 0);
        child<QLabel>(&window, "lblSignalLampID")->clear();
        QTest::mouseClick(child<QPushButton>(&window, "btnSave"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, QStringLiteral("提示信息"));
        QCOMPARE(stage.boxes().first().text, QStringLiteral("请选择信号灯组及信位"));
        QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::No));
        window.close();
    }

    // Escape and Cancel close and empty the window; a later opening for an
    // existing lamp shows it as it was left.
    void cancelEmpties_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelEmpties()
    {
        QFETCH(bool, byEscape);
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 20), QPointF(100, 20)}, {3.5});
        SignalLampEditor window;
        window.openWindow(link->mlGLane.at(0), QPointF(50, 20), 0);
        if (byEscape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(&window, "btnCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        for (const char* name : {"lblSignalLampID", "leName", "lblLaneID", "lblX", "lblY", "lblZ"})
            QVERIFY2(text(&window, name).isEmpty(), name);
        window.openWindow(static_cast<GSignalLamp*>(nullptr));
        QVERIFY(window.isVisible());
        QVERIFY(text(&window, "lblSignalLampID").isEmpty());
        window.close();
    }

    // The first opening since start-up puts the window at the main window's
    // top right; later openings leave it where it is.
    void firstOpeningBesideMainWindow()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 20), QPointF(100, 20)}, {3.5});
        QMainWindow main;
        main.setGeometry(100, 80, 1200, 900);
        stage.root.gui.window = &main;
        SignalLampEditor window;
        window.openWindow(link->mlGLane.at(0), QPointF(50, 20), 0);
        QCOMPARE(window.pos(), QPoint(main.x() + main.width() - window.width() - 5, main.y() + 10));
        window.close();
        window.move(20, 30);
        window.openWindow(link->mlGLane.at(0), QPointF(60, 20), 0);
        QCOMPARE(window.openingCount(), 2);
        QCOMPARE(window.pos(), QPoint(20, 30));
        window.close();
        stage.root.gui.window = nullptr;
    }

    // An opening consumes a lamp copied with Ctrl+C; otherwise the newest of
    // at least two lamps counts as the template, one lamp is none.
    void createdRecently_data()
    {
        QTest::addColumn<int>("lamps");
        QTest::addColumn<bool>("copyFirst");
        QTest::addColumn<int>("expected"); // index of the answered lamp, -1 none
        QTest::newRow("copied lamp") << 2 << true << 0;
        QTest::newRow("newest of two") << 2 << false << 1;
        QTest::newRow("one lamp is none") << 1 << false << -1;
    }
    void createdRecently()
    {
        QFETCH(int, lamps);
        QFETCH(bool, copyFirst);
        QFETCH(int, expected);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("c"));
        QList<GSignalLamp*> made;
        for (int i = 0; i < lamps; ++i)
            made << stage.lamp(controller);
        QVERIFY(!made.contains(nullptr));
        if (copyFirst)
            gpView->setCopiedItem(made.first());
        SignalLampEditor window;
        QCOMPARE(window.createdRecently(), expected < 0 ? nullptr : made.at(expected));
        QVERIFY(!gpView->copiedItem());
        // Opening consumes the copy as well.
        gpView->setCopiedItem(made.first());
        window.openWindow(stage.link->mlGLane.at(0), QPointF(50, 0), 0);
        QVERIFY(!gpView->copiedItem());
        QCOMPARE(window.openingCount(), 1);
        window.close();
    }
};

QUOREL_TEST_MAIN(TestSignalLampEditorWindow)
#include "tst_SignalLampEditorWindow.moc"
