#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/plugins/GuiInterfaceApp.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/model/IModelGui.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerGui.h"

#include "tst_VELK_fixture.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

using namespace ShellTest;

namespace {

// An extension model with one checkable tool.
class ToolModelGui : public IModelGui
{
public:
    ToolModelGui()
    {
        mTool.setCheckable(true);
        mTool.setToolTip(QStringLiteral("模型工具"));
    }
    QList<QAction*> actions() override { return {&mTool}; }
    QAction mTool;
};

class ToolModel : public IVelkModel
{
public:
    IModelGui* modelGui() override { return &mGui; }
    ToolModelGui mGui;
};

// A plug-in with one checkable tool.
class ToolPluginGui : public CustomerGui
{
public:
    ToolPluginGui()
    {
        mTool.setCheckable(true);
        mTool.setToolTip(QStringLiteral("插件工具"));
    }
    QList<QAction*> actions() override { return {&mTool}; }
    QAction mTool;
};

class ToolPlugin : public VelkPlugin
{
public:
    ToolPlugin() : VelkPlugin(QStringLiteral("tools")) {}
    CustomerGui* customerGui() override { return &mGui; }
    ToolPluginGui mGui;
};

QLabel* messageLabel(const VELK& window)
{
    return window.findChild<QLabel*>(QStringLiteral("mpStatusMessageLabel"));
}

} // namespace

class TestVELKActions : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProcess(); }
    void cleanup()
    {
        gpPubModel = nullptr;
        resetProcess();
    }

    void form()
    {
        const auto window = makeWindow();
        const VELKClass& ui = window->form();
        QCOMPARE(window->objectName(), QStringLiteral("VELKClass"));
        QCOMPARE(ui.actionExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
        QCOMPARE(ui.actionSaveOther->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(ui.actionCloseAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));
        QStringList titles;
        for (QAction* pMenu : ui.menuBar->actions())
            titles << pMenu->text();
        QCOMPARE(titles, QStringList({"文件", "编辑", "查看", "路网", "车辆与行人", "路径", "信控", "模型", "仿真", "3D",
                                      "评价", "插件", "帮助"}));
        // Only the pedestrian tool bar starts a second row.
        QVERIFY(window->toolBarBreak(ui.pedestrianToolBar));
        for (QToolBar* pToolBar : {ui.operInfoToolBar, ui.operToolBar, ui.netToolBar, ui.systemToolBar, ui.simuToolBar})
            QVERIFY(!window->toolBarBreak(pToolBar));
        QCOMPARE(ui.actionLaneChangeParam->text(), ui.actionChangeLaneParam->text());
        QVERIFY(ui.modelParamMenu->actions().contains(ui.actionLaneChangeParam));
        QCOMPARE(ui.actionSetInteractionRelationship->toolTip(), ui.actionSetInteractionRelationship->text());
        QCOMPARE(ui.actionInteractionSetting->toolTip(), QStringLiteral("冲突关系设置"));
        QCOMPARE(ui.actionLayer->text(), QStringLiteral("图层窗口"));
        QCOMPARE(ui.actionLayer->toolTip(), QStringLiteral("图层"));
        QCOMPARE(ui.actionConfigJsonSetting->toolTip(), QStringLiteral("系统参数设置"));
        QVERIFY(ui.systemToolBar->actions().contains(ui.actionConfigJsonSetting));
        QVERIFY(!ui.actionConfigJsonSetting->icon().isNull());
        QVERIFY(!window->windowIcon().isNull());
    }

    void accessorsReturnTheFormObjects()
    {
        const auto window = makeWindow();
        VELK& w = *window;
        const VELKClass& ui = w.form();
        QCOMPARE(w.routingMenu()->objectName(), QStringLiteral("menuRouting"));
        QCOMPARE(w.actionVehicleComposition(), ui.actionVehicleConstitutent);
        QCOMPARE(w.actionEvalPubtrans(), ui.actionBusLineChart);
        QCOMPARE(w.actionDeciPoint(), ui.actionNewDeciPoint);
        QCOMPARE(w.actionTracingParam(), ui.actionTracingParam);
        QCOMPARE(w.menuBar(), ui.menuBar);
        QCOMPARE(w.statusBar(), ui.statusBar);
        QCOMPARE(w.mainWindow(), static_cast<QMainWindow*>(&w));
    }

    void modeActions()
    {
        const auto window = makeWindow();
        const VELKClass& ui = window->form();
        for (QAction* pAction : {ui.actionPan, ui.actionRun, ui.actionLayer, ui.actionPedestrianGateGroup})
            QVERIFY(pAction->isCheckable());
        QVERIFY(ui.actionCalcDistance->isCheckable());        // by the form
        QVERIFY(!ui.action_signalControlScheme->isCheckable());

        ui.actionLayer->setChecked(true);
        ui.actionPan->setChecked(true);
        ui.actionCalcDistance->setChecked(true);
        gpView->setDragMode(QGraphicsView::ScrollHandDrag);
        window->checkToolButtons(false);
        QVERIFY(!ui.actionPan->isChecked());
        QVERIFY(!ui.actionCalcDistance->isChecked());
        QVERIFY(ui.actionLayer->isChecked());   // checkable but not reset
        QCOMPARE(gpView->dragMode(), QGraphicsView::NoDrag);
    }

    void keepingOneAction()
    {
        const auto window = makeWindow();
        ToolModel model;
        ToolPlugin plugin;
        gpPubModel = &model;
        gpVelkPlugin = &plugin;
        model.mGui.mTool.setChecked(true);
        plugin.mGui.mTool.setChecked(true);

        window->checkToolButtons(false, &model.mGui.mTool);
        QVERIFY(model.mGui.mTool.isChecked());
        QVERIFY(!plugin.mGui.mTool.isChecked());
        QCOMPARE(messageLabel(*window)->text(), QStringLiteral("菜单或工具栏选项：模型工具"));
        QCOMPARE(window->actionTriggered(), &model.mGui.mTool);

        messageLabel(*window)->clear();
        plugin.mGui.mTool.setChecked(true);
        window->checkToolButtons(false, &plugin.mGui.mTool);
        QVERIFY(plugin.mGui.mTool.isChecked());
        QVERIFY(!model.mGui.mTool.isChecked());
        QVERIFY(messageLabel(*window)->text().isEmpty());
        gpVelkPlugin = nullptr;
    }

    void triggeredActionFollowsTheSender()
    {
        const auto window = makeWindow();
        QObject notAnAction;
        VELKTestAccess::messageToolButton(*window, window->form().actionPan);
        QCOMPARE(window->actionTriggered(), window->form().actionPan);
        VELKTestAccess::messageToolButton(*window, &notAnAction);
        QVERIFY(messageLabel(*window)->text().isEmpty());
        QVERIFY(!window->actionTriggered());

        // A remembered action that goes away is forgotten.
        auto* pTransient = new QAction(window.get());
        window->setActionTriggered(pTransient);
        delete pTransient;
        QVERIFY(!window->actionTriggered());
    }

    void undoHistoryButton()
    {
        const auto window = makeWindow();
        const VELKClass& ui = window->form();
        const QList<QAction*> actions = ui.operInfoToolBar->actions();
        QCOMPARE(actions.size(), 1);
        auto* pButton = qobject_cast<QToolButton*>(ui.operInfoToolBar->widgetForAction(actions.first()));
        QVERIFY(pButton);
        QCOMPARE(pButton->defaultAction(), ui.actionOperBack);
        QCOMPARE(pButton->popupMode(), QToolButton::MenuButtonPopup);
        QMenu* pMenu = pButton->menu();
        QCOMPARE(pMenu->title(), QStringLiteral("撤回"));
        QCOMPARE(pMenu->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, pMenu), 1);
        QCOMPARE(pMenu->style()->styleHint(QStyle::SH_ScrollBar_ScrollWhenPointerLeavesControl, nullptr, pMenu), 0);
        const QList<QAction*> editor = ui.editorMenu->actions();
        const int nUndo = editor.indexOf(pMenu->menuAction());
        QVERIFY(nUndo >= 0);
        QCOMPARE(editor.value(nUndo + 1), ui.actionCalcDistance);
    }

    void statusBar()
    {
        UserRegistry::open()->setValue(QStringLiteral("monitorScale"), 2.0);
        const auto window = makeWindow();
        QStatusBar* pBar = window->form().statusBar;
        QCOMPARE(pBar->minimumHeight(), 36);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("mpZoomEdit"))->width(), 60);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("mpMousePosEdit"))->width(), 120);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("mpZoomLabel"))->text(), QStringLiteral("放大倍数 "));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("mpMousePosLabel"))->text(), QStringLiteral("鼠标位置"));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("mpRunProgressLabel"))->text(), QStringLiteral("仿真进度 "));
        QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("mpRunInfoEdit"))->isReadOnly());
        QVERIFY(window->findChild<QProgressBar*>(QStringLiteral("mpStatusProgressBar"))->isHidden());
        window->messageToolButton(QStringLiteral("hint"));
        QCOMPARE(pBar->currentMessage(), QStringLiteral("hint"));
    }

    void statusBarWriters()
    {
        const auto window = makeWindow();
        auto* pLabel = window->findChild<QLabel*>(QStringLiteral("mpMousePosLabel"));
        auto* pField = window->findChild<QLineEdit*>(QStringLiteral("mpMousePosEdit"));
        window->showMouseXY(QStringLiteral("X,Y:12.5,7"));
        QCOMPARE(pLabel->text(), QStringLiteral("X,Y"));
        QCOMPARE(pField->text(), QStringLiteral("12.5,7"));
        window->showMouseXY(QStringLiteral("no separator"));
        window->showMouseXY(QStringLiteral("a:b:c"));
        QCOMPARE(pLabel->text(), QStringLiteral("X,Y"));
        QCOMPARE(pField->text(), QStringLiteral("12.5,7"));

        window->doShowViewScale(1.23456789);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("mpZoomEdit"))->text(), QStringLiteral("1.23457"));

        window->showStatusMessage(QStringLiteral("stays"), 0);
        QTest::qWait(20);
        QCOMPARE(messageLabel(*window)->text(), QStringLiteral("stays"));
        window->showStatusMessage(QStringLiteral("goes"), 10);
        QCOMPARE(messageLabel(*window)->text(), QStringLiteral("goes"));
        QTRY_VERIFY(messageLabel(*window)->text().isEmpty());
    }

    void sidePanel()
    {
        const auto window = makeWindow();
        window->show();
        VELKTestAccess::createSidePanel(*window);
        QDockWidget* pDock = VELKTestAccess::sidePanel(*window);
        QVERIFY(pDock && !pDock->isVisible());
        QCOMPARE(pDock->features(), QDockWidget::DockWidgetFeatures(QDockWidget::DockWidgetMovable));
        QCOMPARE(window->dockWidgetArea(pDock), Qt::LeftDockWidgetArea);
        pDock->show();
        window->form().actionLayer->setChecked(true);
        emit window->forStartSimu();
        QVERIFY(!pDock->isVisible());
        QVERIFY(!window->form().actionLayer->isChecked());
    }

    void tabsAndTheRunAction()
    {
        const auto window = makeWindow();
        emit window->centralTabWidget()->tabBarClicked(0);
        QVERIFY(!window->form().actionRun->isEnabled());
        emit window->centralTabWidget()->tabBarClicked(1);
        QVERIFY(window->form().actionRun->isEnabled());
    }

    void docksAreAddedAndRemoved()
    {
        const auto window = makeWindow();
        QDockWidget first;
        QDockWidget second;
        window->addDockWidgetToMainWindow(Qt::RightDockWidgetArea, &first);
        window->addDockWidgetToMainWindow(Qt::RightDockWidgetArea, &second);
        window->removeDockWidgetFromMainWindow(&first);
        QCOMPARE(window->dockWidgetArea(&first), Qt::NoDockWidgetArea);
        QCOMPARE(window->dockWidgetArea(&second), Qt::RightDockWidgetArea);
        window->removeDockWidgetFromMainWindow(&second);
    }

    void guiInterfaceOfPlugins()
    {
        const auto window = makeWindow();
        GuiInterface* pGui = gpVelkInterface->guiInterface();
        window->resize(1280, 700);
        QCOMPARE(pGui->winWidth(), 1280.0);
        QCOMPARE(pGui->mainTabWidget(), static_cast<QTabWidget*>(window->centralTabWidget()));
        QCOMPARE(pGui->screenScaling(), gScreenScaling);
        QCOMPARE(pGui->actionTravelDetector(), window->form().actionTravelDetector);
        QCOMPARE(pGui->actionTracingParam(), window->form().actionTracingParam);
        QVERIFY(!pGui->actionLayer());
        QVERIFY(!pGui->actionPedestrianType());
        QVERIFY(!pGui->actionPedestrianModelParam());

        QToolBar* pFirst = pGui->addToolBar(QStringLiteral("pluginBar"));
        QToolBar* pSecond = pGui->addToolBar(QStringLiteral("pluginBar"));
        QVERIFY(pFirst && pSecond && pFirst != pSecond);
        QCOMPARE(pFirst->objectName(), QStringLiteral("pluginBar"));
        QCOMPARE(window->toolBarArea(pFirst), Qt::TopToolBarArea);
        QVERIFY(pFirst->actions().isEmpty());
        QToolBar* pInserted = pGui->insertToolBar(window->form().simuToolBar, QStringLiteral("before"));
        QCOMPARE(window->toolBarArea(pInserted), Qt::TopToolBarArea);
        QVERIFY(!pGui->addWidgetToToolBar(new QLabel(window.get())));

        // Boxes of plug-ins go through the seam while the view exists.
        MessageRecorder recorder(QMessageBox::No);
        QCOMPARE(pGui->execCustomMessageBox(QStringLiteral("t"), QStringLiteral("question"),
                                            QMessageBox::Yes | QMessageBox::No, nullptr),
                 int(QMessageBox::No));
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.first().kind, UiPrompt::Kind::Custom);
        GraphicsView* pView = gpView;
        gpView = nullptr;
        QCOMPARE(pGui->execCustomMessageBox(QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Yes, nullptr), 0);
        gpView = pView;
        QCOMPARE(recorder.messages.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestVELKActions)
#include "tst_VELKActions.moc"
