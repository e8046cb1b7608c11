// What the two display editors do to a live scene: saving the display
// options redraws the cross-walk lamps, the network display editor's
// redraw rebuilds link and connector geometry except during a run, and the
// network display editor opens centred on the screen the first time only.

#include "VELK_WIN/panels/DisplayConfigurationEditor.h"
#include "VELK_WIN/panels/NetDisplayEditor.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "tst_LinkEditor_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace {

// A cross walk with one lamp; the lamp's id label is a child item of its own.
TGraphicsTrafficLightItem* walkWithLamp()
{
    auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
    walk->setPosition(QPointF(5, 0));
    gpScene->mlCrossWalk.append(walk);
    gpScene->addItemToScene(walk);
    auto* record = new CrossWalkSignalLamp;
    record->crossWalkTrafficLightId = 7;
    record->direction = QVector2D(1, 0);
    return walk->addTrafficLight(record, QPointF(5, 0));
}

} // namespace

class TestDisplayRedraw : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gNetDisplayConfig.init();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void savedOptionsRedrawCrossWalkLamps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("labelled");
        QTest::newRow("saved") << "btnSave" << true;
        QTest::newRow("closed unsaved") << "btnClose" << false;
    }
    void savedOptionsRedrawCrossWalkLamps()
    {
        QFETCH(QString, button);
        QFETCH(bool, labelled);
        LinkEditorFixture::Network net;
        gNetDisplayConfig.mbSL_Id_DispOrNot = false;
        TGraphicsTrafficLightItem* lamp = walkWithLamp();
        const int unlabelled = lamp->childItems().size();

        DisplayConfigurationEditor editor;
        editor.openWindow();
        editor.findChild<QCheckBox*>(QStringLiteral("boxSL_Id_DispOrNot"))->setChecked(true);
        editor.findChild<QPushButton*>(button)->click();

        QCOMPARE(gNetDisplayConfig.mbSL_Id_DispOrNot, labelled);
        QCOMPARE(lamp->childItems().size(), unlabelled + (labelled ? 1 : 0));
    }

    void redrawFollowsTheRecordsUnlessRunning_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("edited network") << false;
        QTest::newRow("during a run") << true;
    }
    void redrawFollowsTheRecordsUnlessRunning()
    {
        QFETCH(bool, running);
        LinkEditorFixture::Network net;
        GLink* in = net.network->addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* out = net.network->addLink({QPointF(130, 0), QPointF(230, 0)}, {3.5});
        QVERIFY(in && out);
        GConnector* connector = net.network->connect(in, out, {1}, {1});
        QVERIFY(connector);
        QCOMPARE(connector->mlCenterPoint.first(), QPointF(100, 0));

        // The stored end moves; the items still show the old geometry.
        in->mpLink->mlVertex.last()->y = 20;
        QCOMPARE(in->mlCenterPoint.last(), QPointF(100, 0));

        gNetDisplayConfig.mbSimuRunning = running;
        NetDisplayEditor::refreshNetDisplay();
        gNetDisplayConfig.mbSimuRunning = false;

        // The simulation threads read the geometry during a run: left alone.
        QCOMPARE(in->mlCenterPoint.last(), running ? QPointF(100, 0) : QPointF(100, 20));
        QCOMPARE(connector->mlCenterPoint.first(), running ? QPointF(100, 0) : QPointF(100, 20));
    }

    void centredOnTheFirstOpeningOnly()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        NetDisplayEditor editor;
        editor.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QPoint offset = editor.frameGeometry().center() - screen->geometry().center();
        // The offscreen layout may still grow the window by a few pixels after
        // it is shown; left where the platform puts it, it would be far off.
        QVERIFY2(qAbs(offset.x()) <= 20 && qAbs(offset.y()) <= 20, qPrintable(QStringLiteral("off centre by %1, %2")
                                                               .arg(offset.x())
                                                               .arg(offset.y())));

        // Moved by the user, closed and opened again: it stays where it was put.
        const QPoint placed = editor.pos() + QPoint(-40, 30);
        editor.move(placed);
        editor.close();
        editor.openWindow();
        // Restoring may pull a window taller than the screen back onto it
        // vertically; across it stays where it was put.
        QCOMPARE(editor.pos().x(), placed.x());
        editor.close();
    }
};

QUOREL_TEST_MAIN(TestDisplayRedraw)
#include "tst_DisplayRedraw.moc"
