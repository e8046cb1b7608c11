// The reduced-speed area editor: intervals and vehicle-type rows of a new
// area, the checks on save, copies onto other lanes, undo and cancelling.

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/link/LaneSignalLampTableModel.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedAreaEditor.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedIntervalTableModel.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedVehiTypeTableModel.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTableView>

using namespace TrafficEditorFixture;
using RoutingFixture::Network;

namespace {

using Rows = QList<QStringList>;

Rows rowsOf(const QStandardItemModel* model)
{
    Rows rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->item(row, column) ? model->item(row, column)->text() : QString());
        rows.append(cells);
    }
    return rows;
}

void addType(long code, const QString& name, double avgSpeed, double speedSD = 5)
{
    VehicleType type;
    type.vehicleTypeCode = code;
    type.vehicleTypeName = name;
    type.avgSpeed = avgSpeed;
    type.speedSD = speedSD;
    ghVehicleType.insert(code, type);
}

} // namespace

class TestReduceSpeedAreaEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RoadFixture::setScale(1.0);
        ghVehicleType.clear();
        addType(3, QStringLiteral("大客车"), 25);
        addType(1, QStringLiteral("小客车"), 60);
        addType(2, QStringLiteral("货车"), 40);
        mFile.reset(new TempNetworkFile);
        mNet.reset(new Network);
        mLink = mNet->addStraight(1, 0, 0, 200, 3);
        mpView.reset(new GraphicsView);
        gpView = mpView.get();
    }
    void cleanup()
    {
        GraphicsScene& scene = mNet->scene();
        releaseUndo(scene);
        QList<GReduceSpeedArea*> areas = scene.mlGReduceSpeedArea;
        for (GReduceSpeedArea* area : qAsConst(scene.mlParkedGReduceSpeedArea)) {
            if (!areas.contains(area))
                areas.append(area);
        }
        for (GReduceSpeedArea* area : qAsConst(areas)) {
            ReduceSpeedArea* record = area->mpReduceSpeedArea;
            scene.removeItem(area);
            delete area;
            delete record;
        }
        scene.mlGReduceSpeedArea.clear();
        scene.mlParkedGReduceSpeedArea.clear();
        mNet.reset();
        mFile.reset();
        gpView = nullptr;
        mpView.reset();
        ghVehicleType.clear();
    }

    // An area on lane 'lane' of link 1; listed in the scene as the map tool leaves it.
    GReduceSpeedArea* area(int lane, bool withInterval)
    {
        long id = 0;
        DBTools::getIDByTableName(gDB, QStringLiteral("ReduceSpeedArea"), id);
        auto* record = new ReduceSpeedArea;
        record->reduceSpeedAreaID = int(id);
        record->name = QString::number(id);
        record->roadID = 1;
        record->laneNumber = lane;
        record->location = 30;
        record->areaLength = 50;
        if (withInterval) {
            auto* interval = new ReduceSpeedInterval;
            interval->intervalID = 900 + int(id);
            interval->reduceSpeedAreaID = int(id);
            interval->startTime = 1;
            interval->endTime = 1800;
            auto* entry = new ReduceSpeedVehiType;
            entry->vehicleTypeCode = 2;
            entry->avgSpeed = 20;
            entry->speedSD = 4;
            interval->vehiTypes.append(entry);
            record->intervals.append(interval);
        }
        auto* item = new GReduceSpeedArea(record, &mNet->scene());
        mNet->scene().mlGReduceSpeedArea.append(item);
        return item;
    }

    void newAreaWithoutTemplate()
    {
        ReduceSpeedAreaEditor editor;
        editor.openWindow(area(1, false), true);
        QVERIFY(editor.isVisible());
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"1", "3600"}}));
        // Types in code order; speed ceil(avg / 2), deviation ceil(avg / 6).
        QCOMPARE(rowsOf(editor.vehiTypeModel()),
                 Rows({{"小客车", "30", "10"}, {"货车", "20", "7"}, {"大客车", "13", "5"}}));
        QVERIFY(editor.currentInterval());
        QCOMPARE(editor.currentInterval()->vehiTypes.count(), 3);
        QVERIFY(editor.findChild<QGroupBox*>(QStringLiteral("gbLane"))->isEnabled());
        QCOMPARE(editor.laneModel()->rowCount(), 3);
        QCOMPARE(editor.laneModel()->mlRows.at(0).checked, true);
        editor.closeWindow();
    }

    void intervalRows()
    {
        ReduceSpeedAreaEditor editor;
        GReduceSpeedArea* item = area(1, false);
        editor.openWindow(item, true);
        auto* table = editor.findChild<QTableView*>(QStringLiteral("tvInterval"));
        table->selectionModel()->clearSelection();
        editor.removeInterval();   // the last interval stays
        QCOMPARE(editor.intervalModel()->rowCount(), 1);
        editor.addInterval();
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"1", "3600"}, {"3601", "3700"}}));
        QCOMPARE(item->mpReduceSpeedArea->intervals.count(), 2);
        QCOMPARE(editor.currentInterval()->startTime, 3601);
        // A whole selected row is two cells: nothing is removed.
        editor.removeInterval();
        QCOMPARE(editor.intervalModel()->rowCount(), 2);
        // The first row's own interval comes back on a click.
        editor.doIntervalSelectionChanged(editor.intervalModel()->index(0, 0));
        QCOMPARE(editor.currentInterval()->endTime, 3600);
        table->selectionModel()->select(editor.intervalModel()->index(1, 1), QItemSelectionModel::ClearAndSelect);
        table->setCurrentIndex(editor.intervalModel()->index(1, 1));
        editor.doIntervalSelectionChanged(editor.intervalModel()->index(1, 1));
        table->selectionModel()->select(editor.intervalModel()->index(1, 1), QItemSelectionModel::ClearAndSelect);
        editor.removeInterval();
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"1", "3600"}}));
        QCOMPARE(item->mpReduceSpeedArea->intervals.count(), 1);
        QCOMPARE(editor.currentInterval()->endTime, 3600);
        editor.closeWindow();
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("same vehicle type twice") << QStringLiteral("duplicate") << QStringLiteral("限速车型不可重复！");
        QTest::newRow("start 0") << QStringLiteral("start0") << QStringLiteral("开始时间小于1！");
        QTest::newRow("start equal to end") << QStringLiteral("equal") << QStringLiteral("开始时间大于结束时间！");
    }
    void saveChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        SeamRecorder seam;
        ReduceSpeedAreaEditor editor;
        GReduceSpeedArea* item = area(1, true);
        editor.openWindow(item, false);
        if (change == QLatin1String("duplicate")) {
            editor.vehiTypeModel()->appendVehiType(QStringLiteral("货车"), QStringLiteral("1"), QStringLiteral("1"));
        } else {
            QStandardItemModel* model = editor.intervalModel();
            model->item(0, 0)->setText(change == QLatin1String("start0") ? QStringLiteral("0")
                                                                         : QStringLiteral("1800"));
        }
        editor.save();
        QVERIFY(editor.isVisible());
        QCOMPARE(seam.messages.count(), 1);
        QCOMPARE(seam.messages.first().text, message);
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        editor.closeWindow();
    }

    void newAreaCopiedOntoCheckedLanes()
    {
        ReduceSpeedAreaEditor editor;
        GReduceSpeedArea* item = area(1, false);
        editor.openWindow(item, true);
        LaneSignalLampTableModel* lanes = editor.laneModel();
        lanes->setData(lanes->index(1, 1), Qt::Checked, Qt::CheckStateRole);
        lanes->setData(lanes->index(2, 1), Qt::Checked, Qt::CheckStateRole);
        editor.save();
        GraphicsScene& scene = mNet->scene();
        QCOMPARE(scene.mlGReduceSpeedArea.count(), 3);
        QCOMPARE(scene.mlOneOper.count(), 3);
        QList<int> laneNumbers;
        for (GReduceSpeedArea* area : qAsConst(scene.mlGReduceSpeedArea)) {
            const ReduceSpeedArea* record = area->mpReduceSpeedArea;
            laneNumbers.append(record->laneNumber);
            QCOMPARE(record->name, QString::number(record->reduceSpeedAreaID));
            QCOMPARE(record->location, 30.0);
            QCOMPARE(record->areaLength, 50.0);
            QCOMPARE(record->toLaneNumber, 0);
            QCOMPARE(record->intervals.count(), 1);
            QCOMPARE(record->intervals.first()->vehiTypes.count(), 3);
            QCOMPARE(record->intervals.first()->reduceSpeedAreaID, record->reduceSpeedAreaID);
        }
        QCOMPARE(laneNumbers, QList<int>({1, 2, 3}));
    }

    void templateFromCopiedThenPrevious()
    {
        GReduceSpeedArea* copied = area(2, true);
        mpView->setCopiedItem(copied);
        ReduceSpeedAreaEditor editor;
        GReduceSpeedArea* first = area(1, false);
        editor.openWindow(first, true);
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"1", "1800"}}));
        QCOMPARE(rowsOf(editor.vehiTypeModel()), Rows({{"货车", "20", "4"}}));
        QCOMPARE(mpView->copiedItem(), nullptr);
        const ReduceSpeedInterval* interval = first->mpReduceSpeedArea->intervals.first();
        QVERIFY(interval->intervalID != copied->mpReduceSpeedArea->intervals.first()->intervalID);
        editor.vehiTypeModel()->item(0, 1)->setText(QStringLiteral("15"));
        editor.save();
        // The next new area takes those of the one made before it.
        ReduceSpeedAreaEditor next;
        next.openWindow(area(3, false), true);
        QCOMPARE(rowsOf(next.vehiTypeModel()), Rows({{"货车", "15", "4"}}));
        next.save();
    }

    void existingAreaSaveIsUndone()
    {
        GReduceSpeedArea* item = area(1, true);
        ReduceSpeedAreaEditor editor;
        editor.openWindow(item, false);
        QVERIFY(!editor.findChild<QGroupBox*>(QStringLiteral("gbLane"))->isEnabled());
        editor.vehiTypeModel()->item(0, 1)->setText(QStringLiteral("12"));
        editor.addInterval();
        editor.save();
        ReduceSpeedArea* record = item->mpReduceSpeedArea;
        QCOMPARE(record->intervals.count(), 2);
        QCOMPARE(record->intervals.first()->vehiTypes.first()->avgSpeed, 12.0);
        QCOMPARE(mNet->scene().mlOneOper.count(), 1);
        QCOMPARE(mNet->scene().mlOneOper.first()->mlModifiedItem.first()->mOperType, int(ModifiedItem::kDataChanged));
        QVERIFY(CopyTools().restoreIncrement());
        QCOMPARE(record->intervals.count(), 1);
        QCOMPARE(record->intervals.first()->vehiTypes.first()->avgSpeed, 20.0);
    }

    void closingNewAreaRemovesItWithoutUndo()
    {
        GReduceSpeedArea* item = area(1, false);
        const long id = item->mpReduceSpeedArea->reduceSpeedAreaID;
        ReduceSpeedAreaEditor editor;
        editor.openWindow(item, true);
        editor.close();
        GraphicsScene& scene = mNet->scene();
        QVERIFY(scene.mlGReduceSpeedArea.isEmpty());
        QVERIFY(scene.mlParkedGReduceSpeedArea.isEmpty());
        QVERIFY(scene.mlOneOper.isEmpty());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("ReduceSpeedArea")), id);
    }

    void noVehicleTypesOnAdd()
    {
        SeamRecorder seam;
        ReduceSpeedAreaEditor editor;
        editor.openWindow(area(1, true), false);
        ghVehicleType.clear();
        const int rows = editor.vehiTypeModel()->rowCount();
        editor.addVehiType();
        QCOMPARE(editor.vehiTypeModel()->rowCount(), rows);
        QCOMPARE(seam.messages.count(), 1);
        QCOMPARE(seam.messages.first().text, QStringLiteral("车型库不能空"));
        editor.closeWindow();
    }

private:
    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<Network> mNet;
    std::unique_ptr<GraphicsView> mpView;
    GLink* mLink = nullptr;
};

QUOREL_TEST_MAIN(TestReduceSpeedAreaEditor)
#include "tst_ReduceSpeedAreaEditor.moc"
