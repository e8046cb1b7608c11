// The main window's editing modes: the map tools it makes and the mode
// commands that install them, the neutral and pan modes, the key bindings,
// the hint boxes, the undo history menu, and the single editor windows it
// builds and takes down.

#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/connector/ConnectorProperties.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/maptools/road/GMapToolAddConnector.h"
#include "VELK_WIN/maptools/road/GMapToolAddLink.h"
#include "VELK_WIN/maptools/road/GMapToolAddVertex.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/RunControl.h"

#include "tst_VELK_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace ShellTest;

namespace {

QAction* formAction(VELK& window, const QString& name)
{
    return window.findChild<QAction*>(name);
}

// The history button: its default action is the undo command.
QToolButton* historyButton(VELK& window)
{
    QAction* back = formAction(window, QStringLiteral("actionOperBack"));
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->defaultAction() == back && button->menu())
            return button;
    }
    return nullptr;
}

int connectorPropertiesWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<ConnectorProperties*>(widget) ? 1 : 0;
    return count;
}

} // namespace

class TestEditingModes : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProcess(); }
    void cleanup() { resetProcess(); }

    void toolsAreMadeOnceWithTheirActions()
    {
        const auto window = makeWindow();
        const QList<GMapTool*>& tools = VELKTestAccess::mapTools(*window);
        QStringList actions;
        QHash<QString, int> types;
        for (GMapTool* tool : tools) {
            const QString action = tool->action() ? tool->action()->objectName() : QString();
            actions << action;
            types.insert(action, tool->type());
        }
        // Each tool once, with its own action.
        QCOMPARE(types.size(), actions.size());
        const QList<QPair<QString, int>> expected = {
            {"actionCreateGLink", 65743},  {"actionAddVertex", 65742},    {"actionCreateConnector", 65540},
            {"actionDeleteRoute", 65747},  {"actionNewDeciPoint", 65542}, {"actionNewDeparturePoint", 65740},
            {"actionNewRoute", 65746},
            {"actionDrivInfoCollecter", 65546}, {"actionQueueCounter", 65547}, {"actionTravelDetector", 65548},
            {"actionReduceSpeedArea", 65549}, {"actionSignalLamp", 65545}, {"actionGudeArrowEditor", 65552},
            {"actionCutGLink", 65744},
            {"actionCalculateScale", -1}, {"actionDetectorEditor", 65555}, {"actionAccidentZone", 66539},
            {"actionBusStation", 65749}, {"actionBusLine", 65551}, {"actionInteractionSetting", 65741},
        };
        for (const auto& pair : expected)
            QCOMPARE(types.value(pair.first, -2), pair.second);
        // The measuring tool is not in the list the run control switches.
        QVERIFY(!types.contains(QStringLiteral("actionCalcDistance")));
    }

    void modeCommandInstallsItsTool_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("reported");
        QTest::newRow("measure") << "actionCalcDistance" << 65745 << int(Qt::ArrowCursor) << true;
        QTest::newRow("add link") << "actionCreateGLink" << 65743 << int(Qt::ArrowCursor) << true;
        QTest::newRow("add break point") << "actionAddVertex" << 65742 << int(Qt::ArrowCursor) << true;
        QTest::newRow("add connector") << "actionCreateConnector" << 65540 << int(Qt::ArrowCursor) << true;
        QTest::newRow("delete route") << "actionDeleteRoute" << 65747 << int(Qt::CrossCursor) << true;
        QTest::newRow("add decision point") << "actionNewDeciPoint" << 65542 << int(Qt::ArrowCursor) << true;
        QTest::newRow("add departure point") << "actionNewDeparturePoint" << 65740 << int(Qt::ArrowCursor) << true;
        QTest::newRow("calibrate the scale") << "actionCalculateScale" << -1 << int(Qt::CrossCursor) << true;
        QTest::newRow("vehicle detector") << "actionDetectorEditor" << 65555 << int(Qt::ArrowCursor) << true;
        QTest::newRow("accident zone, not reported") << "actionAccidentZone" << 66539 << int(Qt::ArrowCursor)
                                                     << false;
        QTest::newRow("bus station") << "actionBusStation" << 65749 << int(Qt::ArrowCursor) << true;
        QTest::newRow("bus line") << "actionBusLine" << 65551 << int(Qt::ArrowCursor) << true;
        QTest::newRow("interaction setting, not reported") << "actionInteractionSetting" << 65741
                                                           << int(Qt::ArrowCursor) << false;
        QTest::newRow("add route") << "actionNewRoute" << 65746 << int(Qt::ArrowCursor) << true;
        QTest::newRow("data collectors") << "actionDrivInfoCollecter" << 65546 << int(Qt::ArrowCursor) << true;
        QTest::newRow("queue counters") << "actionQueueCounter" << 65547 << int(Qt::ArrowCursor) << true;
        QTest::newRow("travel detectors") << "actionTravelDetector" << 65548 << int(Qt::ArrowCursor) << true;
        QTest::newRow("reduced-speed areas") << "actionReduceSpeedArea" << 65549 << int(Qt::ArrowCursor) << true;
        QTest::newRow("signal lamps") << "actionSignalLamp" << 65545 << int(Qt::ArrowCursor) << true;
        QTest::newRow("guide arrows") << "actionGudeArrowEditor" << 65552 << int(Qt::ArrowCursor) << true;
        QTest::newRow("cut link") << "actionCutGLink" << 65744 << int(Qt::ArrowCursor) << true;
    }
    void modeCommandInstallsItsTool()
    {
        QFETCH(QString, action);
        QFETCH(int, type);
        QFETCH(int, cursor);
        QFETCH(bool, reported);
        const auto window = makeWindow();
        // Another mode first: switching deactivates it.
        QAction* previous = formAction(*window, action == QLatin1String("actionCreateGLink")
                                                    ? QStringLiteral("actionCreateConnector")
                                                    : QStringLiteral("actionCreateGLink"));
        previous->trigger();
        QVERIFY(previous->isChecked());
        QAction* chosen = formAction(*window, action);
        chosen->trigger();
        QVERIFY(gpView->mapTool());
        QCOMPARE(gpView->mapTool()->type(), type);
        QVERIFY(chosen->isChecked());
        QVERIFY(!previous->isChecked());
        QCOMPARE(int(gpView->cursor().shape()), cursor);
        const QLabel* label = window->findChild<QLabel*>(QStringLiteral("mpStatusMessageLabel"));
        QVERIFY(label);
        QCOMPARE(label->text().contains(chosen->toolTip()), reported);
    }

    void breakPointModeForgetsThePickedItem()
    {
        const auto window = makeWindow();
        QGraphicsRectItem item(0, 0, 10, 10);
        gpView->setCurrentItem(&item);
        QVERIFY(QMetaObject::invokeMethod(window.get(), "editVertex"));
        QCOMPARE(gpView->mapTool()->type(), 65742);
        QVERIFY(!gpView->currentItem());
    }

    void neutralAndPanModesLeaveNoTool_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("dragMode");
        QTest::addColumn<int>("cursor");
        QTest::newRow("neutral") << "actionNullGMapTool" << int(QGraphicsView::NoDrag) << int(Qt::ArrowCursor);
        QTest::newRow("pan") << "actionPan" << int(QGraphicsView::ScrollHandDrag) << int(Qt::OpenHandCursor);
    }
    void neutralAndPanModesLeaveNoTool()
    {
        QFETCH(QString, action);
        QFETCH(int, dragMode);
        QFETCH(int, cursor);
        const auto window = makeWindow();
        QAction* link = formAction(*window, QStringLiteral("actionCreateGLink"));
        link->trigger();
        formAction(*window, action)->trigger();
        QVERIFY(!gpView->mapTool());
        QVERIFY(!link->isChecked());
        QCOMPARE(int(gpView->dragMode()), dragMode);
        QCOMPARE(int(gpView->cursor().shape()), cursor);
        QCOMPARE(formAction(*window, QStringLiteral("actionPan"))->isChecked(), action == QLatin1String("actionPan"));
    }

    void hintBoxes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("copy") << "actionCopy" << "提示信息" << "Ctrl+鼠标右键为复制路网";
        QTest::newRow("move") << "actionMove" << "提示信息" << "Ctrl+鼠标左键为拖曳路网";
        QTest::newRow("contact") << "actionContactWay" << "联系方式" << QString();
    }
    void hintBoxes()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const auto window = makeWindow();
        MessageRecorder boxes;
        formAction(*window, action)->trigger();
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.first().title, title);
        if (!text.isEmpty())
            QCOMPARE(boxes.messages.first().text, text);
        QCOMPARE(int(boxes.messages.first().buttons), int(QMessageBox::Ok));
    }

    // L toggles the link-id and connector-name labels; Space without a run does nothing.
    void windowKeys()
    {
        const auto window = makeWindow();
        const bool linkIds = gNetDisplayConfig.mbLink_Id_DispOrNot;
        const bool connectorNames = gNetDisplayConfig.mbConn_Name_DispOrNot;
        QTest::keyRelease(window.get(), Qt::Key_L);
        QCOMPARE(gNetDisplayConfig.mbLink_Id_DispOrNot, !linkIds);
        QCOMPARE(gNetDisplayConfig.mbConn_Name_DispOrNot, !connectorNames);
        QTest::keyRelease(window.get(), Qt::Key_L, Qt::ShiftModifier);
        QCOMPARE(gNetDisplayConfig.mbLink_Id_DispOrNot, linkIds);
        QCOMPARE(gNetDisplayConfig.mbConn_Name_DispOrNot, connectorNames);

        QTest::keyRelease(window.get(), Qt::Key_Space);
        QVERIFY(!window->runControl()->isRunning());

        QGraphicsRectItem* item = gpScene->scene()->addRect(0, 0, 10, 10);
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        QTest::keyRelease(window.get(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(item->isSelected());
        gpScene->scene()->removeItem(item);
        delete item;
    }

    void undoKeysAndHistoryMenu()
    {
        const auto window = makeWindow();
        for (int i = 0; i < 25; ++i)
            gpScene->appendOper(new OneOper(QStringLiteral("op%1").arg(i)));
        QToolButton* button = historyButton(*window);
        QVERIFY(button);
        window->checkOperInfo();
        const QList<QAction*> entries = button->menu()->actions();
        QCOMPARE(entries.size(), 20);
        QVERIFY(entries.first()->text().startsWith(QStringLiteral("op24[operId]:")));
        QVERIFY(entries.last()->text().startsWith(QStringLiteral("op5[operId]:")));

        // The fifth from the top: five operations undone.
        entries.at(4)->trigger();
        QCOMPARE(gpScene->mlOneOper.size(), 20);

        // Z undoes one while no run has been started.
        window->doKeyReleased(Qt::Modifier(0), Qt::Key_Z);
        QCOMPARE(gpScene->mlOneOper.size(), 19);
        window->doKeyReleased(Qt::CTRL, Qt::Key_Backspace);
        QCOMPARE(gpScene->mlOneOper.size(), 18);
        window->doKeyReleased(Qt::CTRL, Qt::Key_X);
        QCOMPARE(gpScene->mlOneOper.size(), 18);
    }

    void undoWithNothingToUndo()
    {
        const auto window = makeWindow();
        qDeleteAll(gpScene->mlOneOper);
        gpScene->mlOneOper.clear();
        QVERIFY(!window->doOperBack());
    }

    // The editors exist once per window; the parentless ones go with it.
    void editorWindowsLiveWithTheWindow()
    {
        const int before = connectorPropertiesWindows();
        {
            const auto window = makeWindow();
            QVERIFY(gpLinkEditor);
            QVERIFY(gpConnectorEditor);
            QCOMPARE(connectorPropertiesWindows(), before + 1);
            // Nothing to open for a missing element.
            window->doLinkModify(nullptr);
            window->doLinkProperties(nullptr);
            window->doConnectorEditor(nullptr);
            window->doConnectorProperties(nullptr);
            window->doDecisionPointModifyOpen(nullptr);
            window->doDecisionPointProperties(nullptr);
            window->doDeparturePointEditorOpen(nullptr);
            for (QWidget* widget : QApplication::topLevelWidgets())
                QVERIFY2(!widget->isVisible() || widget == window.get(), qPrintable(widget->objectName()));
        }
        QVERIFY(!gpLinkEditor);
        QVERIFY(!gpConnectorEditor);
        QCOMPARE(connectorPropertiesWindows(), before);
    }
};

QUOREL_TEST_MAIN(TestEditingModes)
#include "tst_EditingModes.moc"
