// The actuated-signal detector editor on a detector of a live lane: the plan
// and phase shown and saved, lengths in metres against the network scale,
// the vehicle-type table, and a new detector joining the scene on save and
// leaving it on cancel, without an undo record.

#include "VELK_WIN/editors/signal/VehicleDetectorEditor.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

#include <memory>

using namespace SignalEditorsFixture;

namespace {

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

QStringList items(QComboBox* box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result.append(box->itemText(i));
    return result;
}

// Vehicle types 3, 1 and 2 for the test's lifetime.
class VehicleTypes
{
public:
    VehicleTypes() : mSaved(ghVehicleType)
    {
        ghVehicleType.clear();
        for (int code : {3, 1, 2}) {
            VehicleType type;
            type.vehicleTypeCode = code;
            type.vehicleTypeName = QStringLiteral("type %1").arg(code);
            ghVehicleType.insert(code, type);
        }
    }
    ~VehicleTypes() { ghVehicleType = mSaved; }

private:
    QHash<long, VehicleType> mSaved;
};

} // namespace

class TestVehicleDetectorEditor : public QObject
{
    Q_OBJECT

private slots:
    void showsAndSavesTheDetector()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        VehicleTypes types;
        SignalController* controller = stage.controller();
        SignalPlan* first = stage.plan(controller, 60);
        SignalPlan* second = stage.plan(controller, 60);
        first->mName = QStringLiteral("morning");
        second->mName = QStringLiteral("evening");
        for (int i = 0; i < 3; ++i)
            stage.phase(first, {{"G", 60}});
        stage.phase(second, {{"G", 60}});
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(400, 0)}, {3.5});
        QVERIFY(link);
        gNet.config()->scale = 0.5;
        VehicleDetector record;
        record.vehicleDetectorId = 77;
        record.roadId = int(link->id());
        record.laneNumber = 1;
        record.signalGroupID = int(first->id());
        record.phaseNumber = 2;
        record.length = 40.0;
        record.distToTerminal = 10.0;
        record.type = QStringLiteral("脉冲检测器");
        record.vehiTypes.append(VehicleType::findVeicleType(ghVehicleType, 2));
        auto* detector = new GVehicleDetector(&record);
        gpScene->mlGVehicleDetector.append(detector);
        gpScene->addItem(detector);

        VehicleDetectorEditor editor;
        editor.openWindow(detector, false);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.windowTitle(), QStringLiteral("检测器编辑"));
        auto* plans = child<QComboBox>(&editor, "cmbSignalGroupName");
        auto* phases = child<QComboBox>(&editor, "cmbPhaseNumber");
        QCOMPARE(items(plans), (QStringList{"morning", "evening"}));
        QCOMPARE(plans->currentText(), QStringLiteral("morning"));
        QCOMPARE(items(phases), (QStringList{"1", "2", "3"}));
        QCOMPARE(phases->currentText(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(&editor, "leLength")->text(), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(&editor, "leDist")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLineEdit>(&editor, "leId")->text(), QStringLiteral("77"));
        QVERIFY(child<QRadioButton>(&editor, "radioButton2")->isChecked());
        QAbstractItemModel* vehicleTypes = child<QTableView>(&editor, "tableView")->model();
        QCOMPARE(vehicleTypes->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(vehicleTypes->index(row, 0).data().toInt(), row + 1);
            QCOMPARE(vehicleTypes->index(row, 2).data(Qt::CheckStateRole).toInt(),
                     int(row == 1 ? Qt::Checked : Qt::Unchecked));
        }

        plans->setCurrentText(QStringLiteral("evening"));
        QCOMPARE(items(phases), QStringList{"1"});
        child<QLineEdit>(&editor, "leLength")->setText(QStringLiteral("7.5"));
        child<QLineEdit>(&editor, "leMaxGTime")->setText(QStringLiteral("90"));
        child<QRadioButton>(&editor, "radioButton3")->setChecked(true);
        QVERIFY(vehicleTypes->setData(vehicleTypes->index(2, 2), Qt::Checked, Qt::CheckStateRole));
        QTest::mouseClick(child<QPushButton>(&editor, "btnSave"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QCOMPARE(record.signalGroupID, int(second->id()));
        QCOMPARE(record.phaseNumber, 1);
        QCOMPARE(record.length, 15.0);
        QCOMPARE(record.maxGreen, 90);
        QCOMPARE(record.type, QStringLiteral("占有检测器"));
        QCOMPARE(record.vehiTypes.size(), 2);
        QCOMPARE(record.vehiTypes.at(0).vehicleTypeCode, 2);
        QCOMPARE(record.vehiTypes.at(1).vehicleTypeCode, 3);
        QVERIFY(gpScene->mlOneOper.isEmpty());
        // The item goes before its record.
        gpScene->mlGVehicleDetector.removeAll(detector);
        gpScene->removeItem(detector);
        delete detector;
    }

    // Of two plans with one name the list shows the first; saving binds the last.
    void samePlanNamesBindTheLast()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        SignalPlan* first = stage.plan(controller, 60);
        SignalPlan* second = stage.plan(controller, 60);
        first->mName = second->mName = QStringLiteral("same");
        stage.phase(first, {{"G", 60}});
        stage.phase(second, {{"G", 60}});
        VehicleDetector record;
        record.signalGroupID = 999999;
        GVehicleDetector detector(&record);
        VehicleDetectorEditor editor;
        editor.openWindow(&detector, false);
        QCOMPARE(child<QComboBox>(&editor, "cmbSignalGroupName")->currentIndex(), 0);
        QTest::mouseClick(child<QPushButton>(&editor, "btnSave"), Qt::LeftButton);
        QCOMPARE(record.signalGroupID, int(second->id()));
        QCOMPARE(record.phaseNumber, 1);
    }

    void newDetectorJoinsOnlyOnSave_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void newDetectorJoinsOnlyOnSave()
    {
        QFETCH(bool, saved);
        SignalStage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.network.addLink({QPointF(0, 0), QPointF(400, 0)}, {3.5});
        QVERIFY(link);
        auto record = std::make_unique<VehicleDetector>();
        record->roadId = int(link->id());
        record->laneNumber = 1;
        record->length = 5.0;
        auto* detector = new GVehicleDetector(record.get());
        VehicleDetectorEditor editor;
        editor.openWindow(detector, true);
        QTest::mouseClick(child<QPushButton>(&editor, saved ? "btnSave" : "btnCancel"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QCOMPARE(gpScene->mlGVehicleDetector.contains(detector), saved);
        QCOMPARE(detector->scene() != nullptr, saved);
        QVERIFY(gpScene->mlOneOper.isEmpty());
        if (saved) {
            gpScene->mlGVehicleDetector.removeAll(detector);
            gpScene->removeItem(detector);
        } else {
            QVERIFY(gpScene->mlParkedGVehicleDetector.contains(detector));
            gpScene->mlParkedGVehicleDetector.removeAll(detector);
        }
        delete detector;
    }
};

QUOREL_TEST_MAIN(TestVehicleDetectorEditor)
#include "tst_VehicleDetectorEditor.moc"
