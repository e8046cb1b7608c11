// The signal phase editor and the signal control scheme window driven through
// their widgets on a network file: new and edited phases against the plan's
// cycle, plan times as plans are added and deleted, controllers kept on OK
// and dropped (ids given back) otherwise, lamps never left on a deleted phase
// or controller, the id generator's failures, and no undo record.

#include "VELK_WIN/editors/signal/CreatSignalControlScheme.h"
#include "VELK_WIN/editors/signal/SignalPhaseEditor.h"

#include "VELK_DB/log/SpecialWords.h"
#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

#include <memory>

using namespace SignalEditorsFixture;

namespace {

const QString kError = QStringLiteral("错误信息");

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

void click(QWidget* window, const char* button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

QStringList column(QWidget* window, const char* view, int col)
{
    QAbstractItemModel* model = child<QTableView>(window, view)->model();
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->index(row, col).data().toString());
    return result;
}

// Selects one row of a table as a click does, then calls the click slot.
void pick(QTableView* view, int row)
{
    view->clearSelection();
    view->setCurrentIndex(view->model()->index(row, 0));
    emit view->clicked(view->currentIndex());
}

QStringList lengths(QTableView* view)
{
    QStringList result;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        result.append(view->model()->index(row, 1).data().toString());
    return result;
}

QList<int> intervalLengths(SignalPhase* phase)
{
    QList<int> result;
    for (const Online::ColorInterval& interval : phase->colorList)
        result.append(interval.interval);
    return result;
}

} // namespace

class TestSignalSchemeEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<SignalPhase*>(); }

    void newPhaseStartsGreenForTheCycle()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPlan* plan = stage.plan(stage.controller(), 90);
        SignalPhaseEditor editor;
        QList<SignalPhase*> added;
        connect(&editor, &SignalPhaseEditor::addSignalPhase, this, [&added](SignalPhase* p) { added.append(p); });
        editor.openWindow(plan);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.windowTitle(), QStringLiteral("新建相位"));
        QVERIFY(editor.testAttribute(Qt::WA_ShowModal));
        auto* table = child<QTableView>(&editor, "tvLampColor");
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(table->model()->index(0, 0).data().toString(), gSpecialWords.getWord(QStringLiteral("绿")));
        QCOMPARE(lengths(table), QStringList{"90"});
        QCOMPARE(child<QLabel>(&editor, "lblSignalGroupID")->text(), QString::number(plan->id()));
        QCOMPARE(child<QLabel>(&editor, "lblTimeLength")->text(), QStringLiteral("90"));
        const QString id = child<QLabel>(&editor, "lblSignalPhaseID")->text();
        QCOMPARE(child<QLineEdit>(&editor, "leSignalPhaseName")->text(), id);
        // Intervals already adding up to the cycle: the next one is 0 s long.
        QTest::mouseClick(child<QWidget>(&editor, "btnAdd"), Qt::LeftButton);
        QCOMPARE(lengths(table), (QStringList{"90", "0"}));

        child<QLineEdit>(&editor, "leSignalPhaseName")->setText(QStringLiteral("north"));
        QTest::keyRelease(&editor, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
        QCOMPARE(added.size(), 1);
        SignalPhase* phase = added.first();
        QVERIFY(phase);
        QCOMPARE(QString::number(phase->id()), id);
        QCOMPARE(phase->phaseName(), QStringLiteral("north"));
        QCOMPARE(intervalLengths(phase), (QList<int>{90, 0}));
        QVERIFY(stage.boxes().isEmpty());
        // The receiver owns the phase from here on.
        delete phase;
    }

    void cancelledNewPhaseGivesItsIdBack_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelledNewPhaseGivesItsIdBack()
    {
        QFETCH(bool, byKey);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPlan* plan = stage.plan(stage.controller(), 60);
        SignalPhaseEditor editor;
        QSignalSpy added(&editor, &SignalPhaseEditor::addSignalPhase);
        editor.openWindow(plan);
        const long id = child<QLabel>(&editor, "lblSignalPhaseID")->text().toLong();
        if (byKey)
            QTest::keyRelease(&editor, Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(&editor, "btnCancel"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QVERIFY(added.isEmpty());
        QVERIFY(plan->getPhases().isEmpty());
        QCOMPARE(stage.nextId(QStringLiteral("NweSignalPhase")), id);
    }

    void newPhaseWithoutIdDoesNotOpen()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPlan* plan = stage.plan(stage.controller(), 60);
        QVERIFY(stage.file.failSequence(QStringLiteral("NweSignalPhase")));
        DBTools::setCachedId(false);
        SignalPhaseEditor editor;
        editor.openWindow(plan);
        QVERIFY(!editor.isVisible());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, kError);
        QCOMPARE(stage.boxes().first().text, QStringLiteral("在获取信号相位ID时发生错误！"));
        QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::Yes));
    }

    // Green 30, yellow 3, red 57 in a 90 s cycle: the last interval takes the rest.
    void lastIntervalTakesTheRest_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("green to 40 sets red to 47") << 0 << "40" << QStringList{"40", "3", "47"};
        QTest::newRow("red changed alone") << 2 << "50" << QStringList{"30", "3", "50"};
        QTest::newRow("sum before the last row past the cycle") << 0 << "100" << QStringList{"100", "3", "0"};
    }
    void lastIntervalTakesTheRest()
    {
        QFETCH(int, row);
        QFETCH(QString, length);
        QFETCH(QStringList, shown);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPhase* phase = stage.phase(stage.plan(stage.controller(), 90), {{"G", 30}, {"Y", 3}, {"R", 57}},
                                         QStringLiteral("old"));
        QVERIFY(phase);
        SignalPhaseEditor editor;
        QSignalSpy modified(&editor, &SignalPhaseEditor::modifySignalPhase);
        editor.openWindow(phase);
        QCOMPARE(editor.windowTitle(), QStringLiteral("修改相位"));
        auto* table = child<QTableView>(&editor, "tvLampColor");
        QCOMPARE(lengths(table), (QStringList{"30", "3", "57"}));
        // As the delegate writes a typed length.
        phase->colorList[row].interval = length.toInt();
        table->model()->setData(table->model()->index(row, 1), length);
        QCOMPARE(lengths(table), shown);
        QList<int> expected;
        for (const QString& cell : shown)
            expected.append(cell.toInt());
        QCOMPARE(intervalLengths(phase), expected);

        // A total other than the cycle asks first; No keeps the window open.
        const bool mismatch = expected.at(0) + expected.at(1) + expected.at(2) != 90;
        child<QLineEdit>(&editor, "leSignalPhaseName")->setText(QStringLiteral("new"));
        stage.root.gui.answer = QMessageBox::No;
        click(&editor, "btnSave");
        QCOMPARE(stage.boxes().size(), mismatch ? 1 : 0);
        if (mismatch) {
            QCOMPARE(stage.boxes().first().title, QStringLiteral("提示信息"));
            QCOMPARE(stage.boxes().first().text, QStringLiteral("相位总时间与信号灯组信号周期不相等，继续吗？"));
            QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::Yes | QMessageBox::No));
            QVERIFY(editor.isVisible());
            QCOMPARE(phase->phaseName(), QStringLiteral("old"));
            stage.root.gui.answer = QMessageBox::Yes;
            click(&editor, "btnSave");
        }
        QVERIFY(!editor.isVisible());
        QCOMPARE(modified.size(), 1);
        QCOMPARE(phase->phaseName(), QStringLiteral("new"));
    }

    void deletedIntervalLeavesTheOthers()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPhase* phase = stage.phase(stage.plan(stage.controller(), 90), {{"G", 30}, {"Y", 3}, {"R", 57}},
                                         QStringLiteral("old"));
        SignalPhaseEditor editor;
        editor.openWindow(phase);
        auto* table = child<QTableView>(&editor, "tvLampColor");
        table->selectionModel()->select(table->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        table->setCurrentIndex(table->model()->index(1, 0));
        table->selectionModel()->select(table->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        QTest::mouseClick(child<QWidget>(&editor, "btnDelete"), Qt::LeftButton);
        QCOMPARE(lengths(table), (QStringList{"30", "57"}));
        QCOMPARE(intervalLengths(phase), (QList<int>{30, 57}));
        // Cancelling an existing phase keeps its name; interval changes stay.
        child<QLineEdit>(&editor, "leSignalPhaseName")->setText(QStringLiteral("new"));
        click(&editor, "btnCancel");
        QCOMPARE(phase->phaseName(), QStringLiteral("old"));
        QCOMPARE(intervalLengths(phase), (QList<int>{30, 57}));
    }

    // A new plan starts where the last plan of the table ends and lasts 3600 s.
    void newPlanTimes_data()
    {
        QTest::addColumn<QString>("lastEnd");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("first plan") << QString() << 0 << 3600;
        QTest::newRow("after a plan ending at 7200") << "7200" << 7200 << 10800;
        QTest::newRow("after an end that is no number") << "later" << 0 << 3600;
    }
    void newPlanTimes()
    {
        QFETCH(QString, lastEnd);
        QFETCH(int, start);
        QFETCH(int, end);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        if (!lastEnd.isNull())
            stage.plan(controller, 60, 3600, 7200);
        CreatSignalControlScheme window;
        window.openWindow();
        QCOMPARE(window.currentTrafficLight(), controller);
        if (!lastEnd.isNull()) {
            QAbstractItemModel* model = child<QTableView>(&window, "tableView_2")->model();
            model->setData(model->index(model->rowCount() - 1, 5), lastEnd);
        }
        window.selectTrafficLightByID(int(controller->id()));
        if (!lastEnd.isNull()) {
            QAbstractItemModel* model = child<QTableView>(&window, "tableView_2")->model();
            model->setData(model->index(model->rowCount() - 1, 5), lastEnd);
        }
        QVERIFY(child<QPushButton>(&window, "pushButton_3")->isEnabled());
        click(&window, "pushButton_3");
        SignalPlan* plan = window.currentSignalPlan();
        QVERIFY(plan);
        QCOMPARE(plan->startTime(), start);
        QCOMPARE(plan->endTime(), end);
        QCOMPARE(plan->cycleTime(), 60);
        QCOMPARE(plan->phaseDifference(), 0);
        QCOMPARE(plan->name(), QString::number(plan->id()));
        QVERIFY(controller->getPlans().contains(plan));
        const int last = controller->getPlans().size() - 1;
        QCOMPARE(column(&window, "tableView_2", 0).at(last), QString::number(plan->id()));
        QCOMPARE(column(&window, "tableView_2", 2).at(last), QStringLiteral("60"));
        QCOMPARE(column(&window, "tableView_2", 4).at(last), QString::number(start));
        QCOMPARE(column(&window, "tableView_2", 5).at(last), QString::number(end));
        QVERIFY(child<QPushButton>(&window, "pushButton_5")->isEnabled());
    }

    // Deleting a plan hands its start to the next row's plan.
    void deletedPlanHandsItsStartOn_data()
    {
        QTest::addColumn<QList<int>>("times");   // start, end of each plan
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("ends");
        QTest::newRow("first of two") << QList<int>{0, 3600, 3600, 7200} << 0 << QStringList{"0"}
                                      << QStringList{"7200"};
        QTest::newRow("next ends before the start") << QList<int>{5000, 6000, 3600, 4000} << 0
                                                    << QStringList{"5000"} << QStringList{"8600"};
        QTest::newRow("last row") << QList<int>{0, 3600, 3600, 7200} << 1 << QStringList{"0"}
                                  << QStringList{"3600"};
    }
    void deletedPlanHandsItsStartOn()
    {
        QFETCH(QList<int>, times);
        QFETCH(int, row);
        QFETCH(QStringList, starts);
        QFETCH(QStringList, ends);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        // Ids ascend, so the controller keeps the plans in this order.
        SignalPlan* first = stage.plan(controller, 60, 0, 3600);
        SignalPlan* second = stage.plan(controller, 60, 0, 3600);
        first->mStartTime = times.at(0);
        first->mEndTime = times.at(1);
        second->mStartTime = times.at(2);
        second->mEndTime = times.at(3);
        SignalPhase* phase = stage.phase(row == 0 ? first : second, {{"G", 60}});
        QVERIFY(phase);
        CreatSignalControlScheme window;
        window.openWindow();
        auto* plans = child<QTableView>(&window, "tableView_2");
        pick(plans, row);
        QCOMPARE(window.currentSignalPlan(), row == 0 ? first : second);
        click(&window, "pushButton_4");
        QVERIFY(stage.boxes().isEmpty());
        QCOMPARE(column(&window, "tableView_2", 4), starts);
        QCOMPARE(column(&window, "tableView_2", 5), ends);
        SignalPlan* kept = row == 0 ? second : first;
        QCOMPARE(controller->getPlans(), QList<SignalPlan*>{kept});
        QCOMPARE(QString::number(kept->startTime()), starts.first());
        QCOMPARE(QString::number(kept->endTime()), ends.first());
        QCOMPARE(window.currentSignalPlan(), nullptr);
        // The deleted plan's id and its phase's id are free again.
        QCOMPARE(stage.nextId(QStringLiteral("SignalPlan")), (row == 0 ? first : second)->id());
        QCOMPARE(stage.nextId(QStringLiteral("NweSignalPhase")), phase->id());
    }

    // A controller added with a plan and a phase: OK lists it after the
    // existing ones; any other close drops it and gives all three ids back.
    void newControllerKeptOnlyOnOk_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK") << true;
        QTest::newRow("title-bar close") << false;
    }
    void newControllerKeptOnlyOnOk()
    {
        QFETCH(bool, confirmed);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* existing = stage.controller(QStringLiteral("old"));
        CreatSignalControlScheme window;
        window.openWindow();
        QCOMPARE(window.windowTitle(), QStringLiteral("信号机方案"));
        click(&window, "pushButton");
        SignalController* added = window.currentTrafficLight();
        QVERIFY(added && added != existing);
        QCOMPARE(added->name(), QString::number(added->id()));
        QCOMPARE(column(&window, "tableView", 0), (QStringList{QString::number(existing->id()), QString::number(added->id())}));
        QVERIFY(!gpScene->mlSignalController.contains(added));
        click(&window, "pushButton_3");
        SignalPlan* plan = window.currentSignalPlan();
        QVERIFY(plan);
        click(&window, "pushButton_5");
        SignalPhaseEditor* editor = window.phaseEditor();
        QVERIFY(editor->isVisible());
        click(editor, "btnSave");
        QCOMPARE(plan->getPhases().size(), 1);
        SignalPhase* phase = plan->getPhases().first();
        QCOMPARE(window.currentSignalPhase(), phase);
        QCOMPARE(phase->serialNumber, 1);
        QCOMPARE(column(&window, "tableView_3", 0), QStringList{QString::number(phase->id())});
        const long controllerId = added->id();
        const long planId = plan->id();
        const long phaseId = phase->id();

        if (confirmed)
            click(&window, "pushButton_7");
        else
            window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(gpScene->mlOneOper.isEmpty());
        if (confirmed) {
            QCOMPARE(gpScene->mlSignalController, (QList<SignalController*>{existing, added}));
            window.openWindow();
            QCOMPARE(column(&window, "tableView", 0),
                     (QStringList{QString::number(existing->id()), QString::number(controllerId)}));
            window.selectTrafficLightByID(int(controllerId));
            QCOMPARE(column(&window, "tableView_2", 0), QStringList{QString::number(planId)});
            QCOMPARE(column(&window, "tableView_3", 0), QStringList{QString::number(phaseId)});
        } else {
            QCOMPARE(gpScene->mlSignalController, QList<SignalController*>{existing});
            window.openWindow();
            QCOMPARE(column(&window, "tableView", 0), QStringList{QString::number(existing->id())});
            QCOMPARE(stage.nextId(QStringLiteral("TrafficLight")), controllerId);
            QCOMPARE(stage.nextId(QStringLiteral("SignalPlan")), planId);
            QCOMPARE(stage.nextId(QStringLiteral("NweSignalPhase")), phaseId);
        }
    }

    // A controller added and deleted in one opening gives back its ids and
    // those of its plan and phase.
    void deletedNewControllerGivesItsIdsBack()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        CreatSignalControlScheme window;
        window.openWindow();
        click(&window, "pushButton");
        SignalController* added = window.currentTrafficLight();
        click(&window, "pushButton_3");
        click(&window, "pushButton_5");
        click(window.phaseEditor(), "btnSave");
        const long controllerId = added->id();
        const long planId = window.currentSignalPlan()->id();
        const long phaseId = window.currentSignalPhase()->id();
        pick(child<QTableView>(&window, "tableView"), 0);
        click(&window, "pushButton_2");
        QCOMPARE(window.currentTrafficLight(), nullptr);
        QVERIFY(column(&window, "tableView", 0).isEmpty());
        QCOMPARE(stage.nextId(QStringLiteral("TrafficLight")), controllerId);
        QCOMPARE(stage.nextId(QStringLiteral("SignalPlan")), planId);
        QCOMPARE(stage.nextId(QStringLiteral("NweSignalPhase")), phaseId);
        window.close();
        QVERIFY(gpScene->mlSignalController.isEmpty());
    }

    void idFailuresCreateNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("controller") << "TrafficLight" << "pushButton" << "在获取获取信号机ID时发生错误！";
        QTest::newRow("plan") << "SignalPlan" << "pushButton_3" << "在获取获取信控方案ID时发生错误！";
    }
    void idFailuresCreateNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, button);
        QFETCH(QString, text);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        CreatSignalControlScheme window;
        window.openWindow();
        window.selectTrafficLightByID(int(controller->id()));
        QVERIFY(stage.file.failSequence(table));
        DBTools::setCachedId(false);
        const int controllers = column(&window, "tableView", 0).size();
        click(&window, button.toLatin1().constData());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, kError);
        QCOMPARE(stage.boxes().first().text, text);
        QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::Yes));
        QCOMPARE(column(&window, "tableView", 0).size(), controllers);
        QVERIFY(controller->getPlans().isEmpty());
        QCOMPARE(window.currentTrafficLight(), controller);
    }

    // Deleting a phase takes it off every lamp; the lamps stay. Clicking a
    // phase marks its lamps; closing the window clears every mark.
    void deletedPhaseLeavesNoLamp()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        SignalPlan* plan = stage.plan(controller, 60);
        SignalPhase* first = stage.phase(plan, {{"G", 60}});
        SignalPhase* second = stage.phase(plan, {{"R", 60}});
        GSignalLamp* lamp = stage.lamp(controller);
        GSignalLamp* other = stage.lamp(controller);
        QVERIFY(first && second && lamp && other);
        stage.net.addSignalPhaseToLamp(int(first->id()), lamp);
        stage.net.addSignalPhaseToLamp(int(second->id()), other);
        QCOMPARE(lamp->mpSignalLamp->phase, first);
        TGraphicsTrafficLightItem* walkLamp = stage.crossWalkLamp(controller);
        QVERIFY(walkLamp);
        walkLamp->record()->phases = {second, first};
        walkLamp->record()->phase = second;

        CreatSignalControlScheme window;
        window.openWindow();
        auto* phases = child<QTableView>(&window, "tableView_3");
        pick(phases, 0);
        QCOMPARE(window.currentSignalPhase(), first);
        QVERIFY(lamp->mbInSelectedPhase);
        pick(phases, 1);
        QVERIFY(!lamp->mbInSelectedPhase);
        QVERIFY(other->mbInSelectedPhase);
        pick(phases, 0);
        click(&window, "pushButton_6");
        QCOMPARE(plan->getPhases(), QList<SignalPhase*>{second});
        QCOMPARE(column(&window, "tableView_3", 0), QStringList{QString::number(second->id())});
        QVERIFY(gpScene->mlGSignalLamp.contains(lamp));
        QVERIFY(lamp->mpSignalLamp->phases.isEmpty());
        QCOMPARE(lamp->mpSignalLamp->phase, nullptr);
        QCOMPARE(other->mpSignalLamp->phase, second);
        // The cross-walk lamp keeps its other phase only.
        QCOMPARE(walkLamp->record()->phases, QList<SignalPhase*>{second});
        QCOMPARE(walkLamp->record()->phase, second);
        window.close();
        QVERIFY(!lamp->mbInSelectedPhase && !other->mbInSelectedPhase);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    // Deleting a controller takes its lane lamps out of the scene without an
    // undo record; no lamp left in the scene names one of its phases.
    void deletedControllerLeavesNoLamp()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* doomed = stage.controller();
        SignalController* kept = stage.controller();
        SignalPlan* plan = stage.plan(doomed, 60);
        SignalPhase* phase = stage.phase(plan, {{"G", 60}});
        GSignalLamp* lamp = stage.lamp(doomed);
        GSignalLamp* keptLamp = stage.lamp(kept);
        QVERIFY(phase && lamp && keptLamp);
        stage.net.addSignalPhaseToLamp(int(phase->id()), lamp);
        TGraphicsTrafficLightItem* walkLamp = stage.crossWalkLamp(doomed);
        QVERIFY(walkLamp);
        walkLamp->record()->phases = {phase};
        walkLamp->record()->phase = phase;

        CreatSignalControlScheme window;
        window.openWindow();
        pick(child<QTableView>(&window, "tableView"), 0);
        QCOMPARE(window.currentTrafficLight(), doomed);
        click(&window, "pushButton_2");
        QVERIFY(stage.boxes().isEmpty());
        QCOMPARE(gpScene->mlSignalController, QList<SignalController*>{kept});
        QCOMPARE(column(&window, "tableView", 0), QStringList{QString::number(kept->id())});
        QVERIFY(!gpScene->mlGSignalLamp.contains(lamp));
        QVERIFY(gpScene->mlGSignalLamp.contains(keptLamp));
        // Its cross-walk lamp stays, naming none of its phases.
        QVERIFY(gpScene->mlCrossWalkTrafficLight.contains(walkLamp));
        QVERIFY(walkLamp->record()->phases.isEmpty());
        QCOMPARE(walkLamp->record()->phase, nullptr);
        // The controller is kept, with its plan and phase, until the network goes.
        QVERIFY(gpScene->mlParkedSignalController.contains(doomed));
        QCOMPARE(doomed->getPlans(), QList<SignalPlan*>{plan});
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QCOMPARE(window.currentTrafficLight(), nullptr);
        QVERIFY(!child<QTableView>(&window, "tableView_2")->model()->rowCount());
        // A further delete without a current controller says so.
        pick(child<QTableView>(&window, "tableView"), 0);
        window.signalSignalPlanChanged();
        click(&window, "pushButton_2");
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().text, QStringLiteral("Selected traffic light invalid, click and try again."));
        QCOMPARE(stage.boxes().first().icon, QMessageBox::Critical);
    }

    // Panes never narrower than 200, 300 and 300; the window at least 1000 wide.
    void tablesGiveTheMinimumWidths()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        CreatSignalControlScheme window;
        window.openWindow();
        const QList<int> sizes = child<QSplitter>(&window, "splitter")->sizes();
        QCOMPARE(sizes.size(), 3);
        QVERIFY(sizes.at(0) >= 200 && sizes.at(1) >= 300 && sizes.at(2) >= 300);
        QVERIFY(window.width() >= 1000);
    }
};

QUOREL_TEST_MAIN(TestSignalSchemeEditor)
#include "tst_SignalSchemeEditor.moc"
