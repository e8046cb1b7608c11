// The accident zone editor: period checks and their messages, adding and
// removing periods, lane rules at saving, undo, opacity, cancelling a new
// zone, units, templates and stored zones without periods.

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/accident/AccidentZoneEditor.h"
#include "VELK_WIN/editors/accident/AccidentZoneIntervalTableModel.h"
#include "VELK_WIN/editors/accident/AccidentZoneTableModel.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace TrafficEditorFixture;
using RoutingFixture::Network;

namespace {

using Rows = QList<QStringList>;

Rows rowsOf(const QStandardItemModel* model)
{
    Rows rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append({model->item(row, 0)->text(), model->item(row, 1)->text()});
    return rows;
}

QLineEdit* field(AccidentZoneEditor& editor, const char* name)
{
    return editor.findChild<QLineEdit*>(QString::fromLatin1(name));
}

void checkLanes(AccidentZoneEditor& editor, const QList<int>& numbers)
{
    AccidentZoneTableModel* lanes = editor.laneModel();
    for (int row = 0; row < lanes->rowCount(); ++row)
        lanes->setData(lanes->index(row, 1), numbers.contains(row + 1) ? Qt::Checked : Qt::Unchecked,
                       Qt::CheckStateRole);
}

void selectCell(AccidentZoneEditor& editor, int row)
{
    auto* table = editor.findChild<QTableView*>(QStringLiteral("tvInterval"));
    table->selectionModel()->setCurrentIndex(editor.intervalModel()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect);
}

} // namespace

class TestAccidentZoneEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RoadFixture::setScale(1.0);
        mFile.reset(new TempNetworkFile);
        mNet.reset(new Network);
        mNet->addStraight(1, 0, 0, 300, 4);
        mpView.reset(new GraphicsView);
        gpView = mpView.get();
    }
    void cleanup()
    {
        GraphicsScene& scene = mNet->scene();
        releaseUndo(scene);
        const QList<CustomerGraphicsObject*> items = scene.mlCustomerItem + scene.mlParkedCustomerItem;
        for (CustomerGraphicsObject* item : items) {
            scene.forgetCustomerItem(item);
            scene.removeItem(item);
            delete item;
        }
        for (const QPointer<GAccidentZone>& zone : qAsConst(mLoose))
            delete zone.data();
        mLoose.clear();
        mNet.reset();
        mFile.reset();
        gpView = nullptr;
        mpView.reset();
        RoadFixture::setScale(1.0);
    }

    // A zone on link 1 with the given periods (start, end); lanes 2 and 3
    // blocked. Registered unless it is new (as the map tool leaves it).
    GAccidentZone* zone(const QList<QPair<int, int>>& periods, bool isNew = false)
    {
        long id = 0;
        DBTools::getIDByTableName(gDB, QStringLiteral("AccidentZone"), id);
        auto* record = new AccidentZone;
        record->accidentZoneId = int(id);
        record->name = QStringLiteral("Z%1").arg(id);
        record->roadId = 1;
        record->location = 40;
        record->zoneLength = 20;
        record->limitedSpeed = 5;
        record->controlLength = 60;
        for (int lane : {1, 2}) {
            auto* entry = new AccidentZoneWithLane;
            entry->accidentZoneId = int(id);
            entry->laneNumber = lane;
            record->lanes.append(entry);
        }
        for (const auto& span : periods) {
            auto* period = new AccidentZoneInterval;
            period->intervalID = 500 + record->intervals.size();
            period->accidentZoneID = int(id);
            period->mStartTime = span.first;
            period->mEndTime = span.second;
            record->insertInterval(period, true);
        }
        auto* item = new GAccidentZone(record);
        if (isNew) {
            mNet->scene().addItem(item);
            mLoose.append(item);
        } else {
            mNet->scene().addCustomerItem(item);
        }
        return item;
    }

    void periodChecks_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells");    // start, end
        QTest::addColumn<QStringList>("fields");   // length, location, speed, lane-change distance
        QTest::addColumn<QString>("message");      // empty: accepted
        const QStringList good{"20", "40", "10", "60"};
        QTest::newRow("duration 0") << 1 << QStringList{"5000", "5000"} << good << "事故持续时间需大于0";
        QTest::newRow("start -1 (after the duration check)")
            << 0 << QStringList{"-1", "100"} << good << "事故开始和结束时间需大于0";
        QTest::newRow("start 0") << 0 << QStringList{"0", "3600"} << good << QString();
        QTest::newRow("length 0") << 0 << QStringList{"0", "3600"} << QStringList{"0", "40", "10", "60"}
                                  << "参数不合法，小于或等于0";
        QTest::newRow("location 0") << 0 << QStringList{"0", "3600"} << QStringList{"20", "0", "10", "60"}
                                    << QString();
        QTest::newRow("lane-change distance 0")
            << 0 << QStringList{"0", "3600"} << QStringList{"20", "40", "10", "0"} << "参数不合法，小于或等于0";
        QTest::newRow("negative speed") << 0 << QStringList{"0", "3600"} << QStringList{"20", "40", "-1", "60"}
                                        << "参数不合法，小于或等于0";
        QTest::newRow("empty speed keeps the stored one")
            << 0 << QStringList{"0", "3600"} << QStringList{"20", "40", "", "60"} << QString();
        QTest::newRow("not a number reads as 0") << 0 << QStringList{"x", "3600"} << good << QString();
        QTest::newRow("starts at the previous end") << 1 << QStringList{"3600", "7200"} << good << QString();
        QTest::newRow("starts a second before the previous end")
            << 1 << QStringList{"3599", "7200"} << good << "当前时段开始时间不能小于上一时段结束时间！";
        QTest::newRow("ends at the next start") << 1 << QStringList{"3600", "8000"} << good << QString();
        QTest::newRow("ends a second after the next start")
            << 1 << QStringList{"3600", "8001"} << good << "当前时段结束时间不能大于下一时段开始时间！";
    }
    void periodChecks()
    {
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        RoadFixture::setScale(0.5);
        GAccidentZone* item = zone({{0, 3600}, {3600, 7200}, {8000, 9000}});
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        if (row > 0)
            editor.doIntervalSelectionChanged(editor.intervalModel()->index(row, 0));
        QCOMPARE(editor.currentRow(), row);
        AccidentZoneInterval* period = item->mpAccidentZone->intervals.at(row);
        const double storedSpeed = period->param->limitedSpeed;
        editor.intervalModel()->item(row, 0)->setText(cells.at(0));
        editor.intervalModel()->item(row, 1)->setText(cells.at(1));
        field(editor, "leZoneLength")->setText(fields.at(0));
        field(editor, "leLocation")->setText(fields.at(1));
        field(editor, "leLimitedSpeed")->setText(fields.at(2));
        field(editor, "leControlLength")->setText(fields.at(3));
        checkLanes(editor, {1, 2});
        SeamRecorder seam;
        const bool accepted = editor.applyInterval();
        QCOMPARE(accepted, message.isEmpty());
        if (!accepted) {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().text, message);
            QCOMPARE(period->mEndTime, item->mpAccidentZone->intervals.at(row)->mEndTime);
        } else {
            QVERIFY(seam.messages.isEmpty());
            QCOMPARE(period->mStartTime, cells.at(0).toInt());
            QCOMPARE(period->mEndTime, cells.at(1).toInt());
            // Metres at half a metre per scene unit; km/h to scene units per second.
            QUOREL_COMPARE_NEAR(double(period->param->zoneLength), fields.at(0).toDouble() * 2, 1e-4);
            QUOREL_COMPARE_NEAR(double(period->param->location), fields.at(1).toDouble() * 2, 1e-4);
            QUOREL_COMPARE_NEAR(period->param->limitedSpeed,
                                fields.at(2).isEmpty() ? storedSpeed : fields.at(2).toDouble() / 3.6 * 2, 1e-9);
            QUOREL_COMPARE_NEAR(period->param->controlLength, 120.0, 1e-9);
            QCOMPARE(period->param->laneNumbers, QList<int>({0, 1}));
        }
        editor.closeWindow();
    }

    void showsRecordInMetres()
    {
        RoadFixture::setScale(0.5);
        GAccidentZone* item = zone({{0, 3600}});
        item->mpAccidentZone->limitedSpeed = 10;
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        QCOMPARE(field(editor, "leID")->text(), QString::number(item->mpAccidentZone->accidentZoneId));
        QCOMPARE(field(editor, "leLocation")->text(), QStringLiteral("20.00"));
        QCOMPARE(field(editor, "leZoneLength")->text(), QStringLiteral("10.00"));
        QCOMPARE(field(editor, "leControlLength")->text(), QStringLiteral("30.00"));
        QCOMPARE(field(editor, "leLimitedSpeed")->text(), QStringLiteral("18.00"));
        // Four lanes, 2 and 3 blocked (stored 0-based as 1 and 2).
        AccidentZoneTableModel* lanes = editor.laneModel();
        QCOMPARE(lanes->rowCount(), 4);
        QList<bool> checked;
        for (const auto& lane : lanes->lanes())
            checked.append(lane.second);
        QCOMPARE(checked, QList<bool>({false, true, true, false}));
        QCOMPARE(lanes->headerData(0, Qt::Horizontal).toString(), QStringLiteral("车道序号"));
        QCOMPARE(lanes->flags(lanes->index(0, 1)) & Qt::ItemIsUserCheckable, Qt::ItemIsUserCheckable);
        QCOMPARE(editor.intervalModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("开始时间(s)"));
        editor.closeWindow();
    }

    void addAndRemovePeriods()
    {
        SeamRecorder seam;
        GAccidentZone* item = zone({{0, 3600}}, true);
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, true));
        selectCell(editor, 0);
        editor.removeInterval();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text, QStringLiteral("至少需要一段事故事件！"));
        editor.addInterval();
        editor.addInterval();
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"0", "3600"}, {"3601", "7200"}, {"7201", "14400"}}));
        const QList<AccidentZoneInterval*>& periods = item->mpAccidentZone->intervals;
        QCOMPARE(periods.size(), 3);
        QCOMPARE(periods.at(2)->mStartTime, 7201);
        QVERIFY(periods.at(1)->intervalID != periods.at(2)->intervalID);
        QCOMPARE(periods.at(2)->accidentZoneID, item->mpAccidentZone->accidentZoneId);
        QCOMPARE(editor.currentRow(), 2);
        // The middle one goes; the last row is current again.
        editor.doIntervalSelectionChanged(editor.intervalModel()->index(1, 0));
        selectCell(editor, 1);
        editor.removeInterval();
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"0", "3600"}, {"7201", "14400"}}));
        QCOMPARE(periods.size(), 2);
        QCOMPARE(editor.currentRow(), 1);
        QCOMPARE(periods.at(1)->mStartTime, 7201);
        editor.closeWindow();
    }

    void switchingKeepsRowWhenInvalid()
    {
        SeamRecorder seam;
        GAccidentZone* item = zone({{0, 3600}, {3600, 7200}});
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        editor.intervalModel()->item(0, 1)->setText(QStringLiteral("0"));
        editor.doIntervalSelectionChanged(editor.intervalModel()->index(1, 0));
        QCOMPARE(editor.currentRow(), 0);
        QCOMPARE(seam.messages.size(), 1);
        auto* table = editor.findChild<QTableView*>(QStringLiteral("tvInterval"));
        QCOMPARE(table->currentIndex().row(), 0);
        editor.closeWindow();
    }

    void saveLaneRules_data()
    {
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QString>("message");
        QTest::newRow("lanes 1 and 3") << QList<int>{1, 3} << "每个时段事故区所选车道应连续";
        QTest::newRow("no lane") << QList<int>{} << "每个时段事故区至少要选择一条车道";
        QTest::newRow("lanes 2 to 4") << QList<int>{2, 3, 4} << QString();
    }
    void saveLaneRules()
    {
        QFETCH(QList<int>, lanes);
        QFETCH(QString, message);
        SeamRecorder seam;
        GAccidentZone* item = zone({{0, 3600}});
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        checkLanes(editor, lanes);
        editor.save();
        if (!message.isEmpty()) {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().text, message);
            QVERIFY(editor.isVisible());
            QVERIFY(mNet->scene().mlOneOper.isEmpty());
            editor.closeWindow();
            return;
        }
        QVERIFY(!editor.isVisible());
        QCOMPARE(item->mpAccidentZone->lanes.size(), 3);
        QCOMPARE(item->mpAccidentZone->lanes.first()->laneNumber, 1);
    }

    void saveNewZoneAndUndoRecord_data()
    {
        QTest::addColumn<int>("firstStart");
        QTest::addColumn<double>("opacity");
        QTest::newRow("first period at 120 s: half opacity") << 120 << 0.5;
        QTest::newRow("first period at 0 s: opaque") << 0 << 1.0;
    }
    void saveNewZoneAndUndoRecord()
    {
        QFETCH(int, firstStart);
        QFETCH(double, opacity);
        RoutingFixture::RunTime run;
        run.setMs(42000);
        GAccidentZone* item = zone({{firstStart, 3600}}, true);
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, true));
        editor.addInterval();
        field(editor, "leName")->setText(QString());
        const QString oldName = item->mpAccidentZone->name;
        editor.save();
        mLoose.removeAll(item);
        GraphicsScene& scene = mNet->scene();
        QVERIFY(scene.mlCustomerItem.contains(item));
        QCOMPARE(scene.mlOneOper.size(), 1);
        const OneOper* oper = scene.mlOneOper.first();
        QCOMPARE(oper->mOperName, QStringLiteral("新建事故区"));
        QCOMPARE(oper->mlModifiedItem.first()->mOperType, ModifiedItem::kCreated);
        QCOMPARE(oper->mlModifiedItem.first()->mItemType, GAccidentZone::kType);
        QCOMPARE(oper->mlModifiedItem.first()->mId, long(item->mpAccidentZone->accidentZoneId));
        QCOMPARE(item->mpAccidentZone->name, oldName);
        QCOMPARE(item->mpAccidentZone->startTime, firstStart);
        QCOMPARE(item->mpAccidentZone->mDuration, 7200 - firstStart);
        QCOMPARE(item->opacity(), opacity);
        QCOMPARE(item->mStartTimeMs, firstStart > 0 ? qint64(firstStart) * 1000 : qint64(42000));
    }

    void saveExistingZoneRecordsBackup()
    {
        GAccidentZone* item = zone({{0, 3600}});
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        field(editor, "leName")->setText(QStringLiteral("crash"));
        field(editor, "leLocation")->setText(QStringLiteral("55"));
        editor.save();
        QCOMPARE(item->mpAccidentZone->name, QStringLiteral("crash"));
        QCOMPARE(item->mpAccidentZone->location, 55.0f);
        const OneOper* oper = mNet->scene().mlOneOper.first();
        QCOMPARE(oper->mOperName, QStringLiteral("修改事故区"));
        const ModifiedItem* entry = oper->mlModifiedItem.first();
        QCOMPARE(entry->mOperType, ModifiedItem::kDataChanged);
        auto* backup = static_cast<AccidentZone*>(entry->mpData);
        QVERIFY(backup);
        QCOMPARE(backup->location, 40.0f);
        QCOMPARE(backup->name, QStringLiteral("Z%1").arg(item->mpAccidentZone->accidentZoneId));
    }

    void cancelNewZoneReturnsId()
    {
        GAccidentZone* item = zone({{0, 3600}}, true);
        const long id = item->mpAccidentZone->accidentZoneId;
        QPointer<GAccidentZone> guard(item);
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, true));
        editor.closeWindow();
        QVERIFY(!guard);
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("AccidentZone")), id);
    }

    void newZoneTakesTemplatePeriods()
    {
        GAccidentZone* templ = zone({{0, 600}, {600, 1200}});
        templ->mpAccidentZone->limitedSpeed = 7;
        GAccidentZone* item = zone({{0, 3600}}, true);
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, true));
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"0", "600"}, {"600", "1200"}}));
        const QList<AccidentZoneInterval*>& periods = item->mpAccidentZone->intervals;
        QCOMPARE(periods.size(), 2);
        QCOMPARE(periods.at(1)->accidentZoneID, item->mpAccidentZone->accidentZoneId);
        QVERIFY(periods.at(0)->intervalID != templ->mpAccidentZone->intervals.at(0)->intervalID);
        QCOMPARE(field(editor, "leLimitedSpeed")->text(), QStringLiteral("25.20"));
        // Rows and periods stay in step through a switch and a save.
        editor.doIntervalSelectionChanged(editor.intervalModel()->index(1, 0));
        editor.save();
        mLoose.removeAll(item);
        QCOMPARE(item->mpAccidentZone->mDuration, 1200);
    }

    void connectorZoneKeepsItsLanes()
    {
        SeamRecorder seam;
        GAccidentZone* item = zone({{0, 3600}});
        item->mpAccidentZone->roadType = QStringLiteral("connector");
        item->mpAccidentZone->intervals.first()->param->laneNumbers = {0};
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        QCOMPARE(editor.laneModel()->rowCount(), 0);
        editor.save();
        QVERIFY(seam.messages.isEmpty());
        QVERIFY(!editor.isVisible());
        QCOMPARE(item->mpAccidentZone->intervals.first()->param->laneNumbers, QList<int>({0}));
    }

    void storedZoneWithoutPeriods()
    {
        GAccidentZone* item = zone({});
        item->mpAccidentZone->startTime = 60;
        item->mpAccidentZone->mDuration = 600;
        AccidentZoneEditor editor;
        QVERIFY(editor.openWindow(item, false));
        QCOMPARE(rowsOf(editor.intervalModel()), Rows({{"60", "660"}}));
        editor.save();
        QCOMPARE(item->mpAccidentZone->intervals.size(), 1);
    }

    void storedZoneWithoutPeriodsAndNoIds()
    {
        GAccidentZone* item = zone({});
        TempNetworkFile noGenerator(false);
        AccidentZoneEditor editor;
        QVERIFY(!editor.openWindow(item, false));
        QVERIFY(!editor.isVisible());
        QVERIFY(item->mpAccidentZone->intervals.isEmpty());
    }

private:
    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<Network> mNet;
    std::unique_ptr<GraphicsView> mpView;
    QList<QPointer<GAccidentZone>> mLoose;
};

QUOREL_TEST_MAIN(TestAccidentZoneEditor)
#include "tst_AccidentZoneEditor.moc"
