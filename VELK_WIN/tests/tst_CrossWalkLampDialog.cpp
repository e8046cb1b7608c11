// The cross-walk signal-lamp dialog on a live cross walk: fresh ids and the
// remembered controller, both directions handed over as negated records,
// removal by unchecking, the missing-controller box, the direction panel and
// arrow, and the direction table model.

#include "VELK_WIN/editors/signal/CreateCrossWalkSignalLamp.h"
#include "VELK_WIN/editors/signal/CrossWalkSignalLampTableModel.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsPathItem>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

using namespace SignalEditorsFixture;

namespace {

// A 10 m cross walk from (0, 0) to (10, 0) in the scene.
TGraphicsCrossWalkItem* addWalk()
{
    auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
    walk->setPosition(QPointF(5, 0));
    gpScene->mlCrossWalk.append(walk);
    gpScene->addItemToScene(walk);
    return walk;
}

template <typename T>
T* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Runs steps while the dialog's exec() is running; the steps end the dialog.
void whileOpen(CreateCrossWalkSignalLamp& dialog, const std::function<void()>& open,
               const std::function<void()>& steps)
{
    QTimer::singleShot(0, &dialog, [&dialog, steps] {
        steps();
        if (dialog.isVisible())
            dialog.reject();
    });
    open();
}

void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

class TestCrossWalkLampDialog : public QObject
{
    Q_OBJECT

private slots:
    void bothDirectionsAreHandedOver()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* first = stage.controller(QStringLiteral("one"));
        SignalController* second = stage.controller(QStringLiteral("two"));
        TGraphicsCrossWalkItem* walk = addWalk();
        CreateCrossWalkSignalLamp dialog;
        QString positiveId, negativeId, positiveName, controller;
        whileOpen(dialog, [&] { dialog.openWindow(walk, QPointF(5, 0)); }, [&] {
            positiveId = child<QLabel>(&dialog, "positiveIdLabel")->text();
            negativeId = child<QLabel>(&dialog, "negativeIdLabel")->text();
            positiveName = child<QLineEdit>(&dialog, "positiveNameLineEdit")->text();
            controller = child<QComboBox>(&dialog, "positiveSignalMachineComboBox")->currentText();
            child<QCheckBox>(&dialog, "positiveCheckBox")->setChecked(true);
            child<QCheckBox>(&dialog, "negativeCheckBox")->setChecked(true);
            child<QComboBox>(&dialog, "negativeSignalMachineComboBox")->setCurrentIndex(1);
            click(&dialog, "okPushButton");
        });
        // Fresh ids, the positive one first; names equal the ids.
        QCOMPARE(negativeId.toLong(), positiveId.toLong() + 1);
        QCOMPARE(positiveName, positiveId);
        QCOMPARE(controller, QStringLiteral("one"));
        const QList<TGraphicsTrafficLightItem*> lights = walk->getTrafficLightItems();
        QCOMPARE(lights.size(), 2);
        TGraphicsTrafficLightItem* positive = lights.at(0)->isPositiveDirection() ? lights.at(0) : lights.at(1);
        TGraphicsTrafficLightItem* negative = positive == lights.at(0) ? lights.at(1) : lights.at(0);
        QCOMPARE(QString::number(positive->id()), positiveId);
        QCOMPARE(positive->record()->trafficLightId, int(first->id()));
        QCOMPARE(negative->record()->trafficLightId, int(second->id()));
        QCOMPARE(negative->record()->direction, -positive->record()->direction);
        QVERIFY(gpScene->mlOneOper.isEmpty());

        // Opened again on the negative lamp: no new id, the lamps as they are,
        // the negative panel marked and the arrow pointing from end to start.
        bool marked = false;
        bool arrowBackwards = false;
        QString shownNegative;
        whileOpen(dialog, [&] { dialog.openWindow(negative); }, [&] {
            shownNegative = child<QLabel>(&dialog, "negativeIdLabel")->text();
            marked = child<QFrame>(&dialog, "negativeFrame")->styleSheet().contains(QStringLiteral("#00aaff"));
            QGraphicsPathItem* arrow = dialog.arrowItem();
            const QLineF line = walk->getSceneLine();
            arrowBackwards = arrow && arrow->path().contains(line.p1()) && !arrow->path().contains(line.p2());
            // Unchecking the positive direction removes its lamp.
            child<QCheckBox>(&dialog, "positiveCheckBox")->setChecked(false);
            click(&dialog, "okPushButton");
        });
        QCOMPARE(shownNegative, negativeId);
        QVERIFY(marked);
        QVERIFY(arrowBackwards);
        QCOMPARE(dialog.arrowItem(), nullptr);
        QCOMPARE(walk->getTrafficLightItems().size(), 1);
        QVERIFY(!walk->getTrafficLightItems().first()->isPositiveDirection());

        // The controller used last is proposed for a direction without a lamp.
        QString proposed;
        whileOpen(dialog, [&] { dialog.openWindow(walk, QPointF(5, 0)); }, [&] {
            proposed = child<QComboBox>(&dialog, "positiveSignalMachineComboBox")->currentText();
        });
        QCOMPARE(proposed, QStringLiteral("two"));
    }

    void checkedDirectionNeedsAController()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        TGraphicsCrossWalkItem* walk = addWalk();
        CreateCrossWalkSignalLamp dialog;
        bool stayedOpen = false;
        whileOpen(dialog, [&] { dialog.openWindow(walk, QPointF(5, 0)); }, [&] {
            child<QCheckBox>(&dialog, "positiveCheckBox")->setChecked(true);
            click(&dialog, "okPushButton");
            stayedOpen = dialog.isVisible();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, QStringLiteral("提示信息"));
        QCOMPARE(stage.boxes().first().text, QStringLiteral("请选择信号机"));
        QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::No));
        QVERIFY(walk->getTrafficLightItems().isEmpty());
    }

    // Without an id for the positive direction the box names the failure and
    // the negative panel is not prepared; the dialog still opens.
    void noLampIdStillOpens()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        TGraphicsCrossWalkItem* walk = addWalk();
        QVERIFY(stage.file.failSequence(QStringLiteral("SignalLamp")));
        DBTools::setCachedId(false);
        CreateCrossWalkSignalLamp dialog;
        bool opened = false;
        QString negativeId;
        whileOpen(dialog, [&] { dialog.openWindow(walk, QPointF(5, 0)); }, [&] {
            opened = dialog.isVisible();
            negativeId = child<QLabel>(&dialog, "negativeIdLabel")->text();
        });
        QVERIFY(opened);
        QVERIFY(negativeId.isEmpty());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, QStringLiteral("错误信息"));
        QCOMPARE(stage.boxes().first().text, QStringLiteral("在获取信号灯ID时发生错误！"));
        QCOMPARE(stage.boxes().first().buttons, int(QMessageBox::Yes));
    }

    // A phase choice selects the controller of its first plan and goes to the
    // cross walk with the records; an empty choice changes nothing.
    void phaseChoiceSelectsItsController()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        stage.controller(QStringLiteral("one"));
        SignalController* second = stage.controller(QStringLiteral("two"));
        SignalPlan* plan = stage.plan(second, 60);
        SignalPhase* phase = stage.phase(plan, {{"G", 60}});
        QVERIFY(phase);
        TGraphicsCrossWalkItem* walk = addWalk();
        CreateCrossWalkSignalLamp dialog;
        QString chosen;
        whileOpen(dialog, [&] { dialog.openWindow(walk, QPointF(5, 0)); }, [&] {
            QTest::mouseClick(child<QPushButton>(&dialog, "selectPositivePhasePushButton"), Qt::LeftButton);
            dialog.obtainphaseinformation({});
            dialog.obtainphaseinformation({{int(plan->id()), 0}});
            chosen = child<QComboBox>(&dialog, "positiveSignalMachineComboBox")->currentText();
            child<QCheckBox>(&dialog, "positiveCheckBox")->setChecked(true);
            click(&dialog, "okPushButton");
        });
        QCOMPARE(chosen, QStringLiteral("two"));
        QCOMPARE(walk->getTrafficLightItems().size(), 1);
        TGraphicsTrafficLightItem* light = walk->getTrafficLightItems().first();
        QCOMPARE(light->record()->trafficLightId, int(second->id()));
        QVERIFY(light->record()->phases.contains(phase));
        // The choices lived for that opening only.
        QVERIFY(dialog.positivePhaseChoice().isEmpty());
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("signalphaseselectClass"))
                widget->close();
        }
    }

    void directionTable()
    {
        CrossWalkSignalLampTableModel model;
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("正向"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("反向"));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("方向"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("应用"));
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), 129);
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
        model.mbCheckable = true;
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable));
        QSignalSpy changed(&model, &CrossWalkSignalLampTableModel::rowCheckStateChanged);
        QVERIFY(model.setData(model.index(1, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);
        QVERIFY(model.mbNegativeChecked);
        QVERIFY(!model.mbPositiveChecked);
        QCOMPARE(model.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::EditRole));
    }
};

QUOREL_TEST_MAIN(TestCrossWalkLampDialog)
#include "tst_CrossWalkLampDialog.moc"
