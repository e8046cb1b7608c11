// The bus station editor: station fields and units, the lines that serve it,
// stop parameters and passenger arrivals committed per line, new ids for
// arrivals reserved first, undo, new stations and kept unknown types.

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/tests/tst_bus_fixture.h"
#include "VELK_WIN/editors/bus/BusStationEditor.h"
#include "VELK_WIN/editors/bus/BusStationPassCountModel.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace TrafficEditorFixture;
using BusFixture::BusScene;

namespace {

using Rows = QList<QStringList>;

QLineEdit* edit(BusStationEditor& editor, const char* name)
{
    return editor.findChild<QLineEdit*>(QString::fromLatin1(name));
}

Rows rowsOf(const QStandardItemModel* model)
{
    Rows rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->item(row, column)->text());
        rows.append(cells);
    }
    return rows;
}

void chooseLine(BusStationEditor& editor, int row)
{
    auto* table = editor.findChild<QTableWidget*>(QStringLiteral("twBusLine"));
    table->setCurrentCell(row, 0);
    QMetaObject::invokeMethod(&editor, "onSelectBusLine");
}

void invoke(BusStationEditor& editor, const char* slot)
{
    QMetaObject::invokeMethod(&editor, slot);
}

} // namespace

class TestBusStationEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mFile.reset(new TempNetworkFile);
        mScene.reset(new BusScene(1.0));
        mLink = mScene->addEastLink(1, 0, 300, 2);
        mpView.reset(new GraphicsView);
        gpView = mpView.get();
        mStation = mScene->addStation(10, mLink, 1, 100, 20);
        mLineA = mScene->addLine(1, {mLink->mpLink});
        mLineB = mScene->addLine(2, {mLink->mpLink});
        mScene->addLine(3, {mLink->mpLink});   // does not serve the station
        mStopA = BusScene::addStop(mLineA, 500, 10, 1);
        mStopA->passengerArrivings.append(new PassengerArriving(600, 0, 900, 30));
        mStopB = BusScene::addStop(mLineB, 501, 10, 1);
    }
    void cleanup()
    {
        releaseUndo(*gpScene);
        gpView = nullptr;
        mpView.reset();
        mScene.reset();
        mFile.reset();
    }

    // A station as the station tool leaves it: placed, not in the scene's list.
    GBusStation* newStation(long id)
    {
        auto* record = new BusStation(mLink->mpLink, 1);
        record->busStationID = int(id);
        record->name = QString::number(id);
        record->length = 15;
        record->type = BusFixture::roadsideWord();
        const QList<QPointF> line = mLink->mlGLane.at(0)->mlCenterPoint;
        record->x = line.first().x() + 200;
        record->y = line.first().y();
        return new GBusStation(record);
    }

    void showsStationAndItsLines()
    {
        RoadFixture::setScale(0.1);
        mStation->mpBusStation->length = 200;
        BusStationEditor editor;
        editor.openWindow(mStation, false);
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("lblID"))->text(), QStringLiteral("10"));
        QCOMPARE(edit(editor, "leLength")->text(), QStringLiteral("20"));
        QCOMPARE(editor.findChild<QComboBox*>(QStringLiteral("cbxType"))->currentIndex(), 0);
        auto* lines = editor.findChild<QTableWidget*>(QStringLiteral("twBusLine"));
        QCOMPARE(lines->rowCount(), 2);
        QCOMPARE(lines->item(1, 0)->text(), QStringLiteral("2"));
        QVERIFY(!edit(editor, "leStoppedTime")->isEnabled());
        QVERIFY(!editor.findChild<QToolButton*>(QStringLiteral("btnAddPassCount"))->isEnabled());
        edit(editor, "leLength")->setText(QStringLiteral("15"));
        editor.findChild<QComboBox*>(QStringLiteral("cbxType"))->setCurrentIndex(1);
        invoke(editor, "save");
        QUOREL_COMPARE_NEAR(mStation->mpBusStation->length, 150.0, 1e-6);
        QCOMPARE(mStation->mpBusStation->type, BusFixture::bayWord());
        const ModifiedItem* entry = gpScene->mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(gpScene->mlOneOper.first()->mOperName, QStringLiteral("公交站点编辑"));
        QCOMPARE(entry->mOperType, ModifiedItem::kDataChanged);
        QCOMPARE(entry->mItemType, GBusStation::kType);
        QCOMPARE(static_cast<BusStation*>(entry->mpData)->length, 200.0);
        // Stop data untouched without a chosen line.
        QCOMPARE(mStopA->passengerArrivings.size(), 1);
    }

    void unknownStoredTypeIsKept()
    {
        mStation->mpBusStation->type = QStringLiteral("kerbside-old");
        BusStationEditor editor;
        editor.openWindow(mStation, false);
        QCOMPARE(editor.findChild<QComboBox*>(QStringLiteral("cbxType"))->currentIndex(), -1);
        invoke(editor, "save");
        QCOMPARE(mStation->mpBusStation->type, QStringLiteral("kerbside-old"));
    }

    void addArrival_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("empty table") << Rows() << QStringList{"1", "1", "3600", "60"};
        QTest::newRow("after 1 to 3600") << Rows{{"1", "1", "3600", "60"}} << QStringList{"1", "3601", "7200", "60"};
        QTest::newRow("after 100 to 200") << Rows{{"1", "100", "200", "8"}} << QStringList{"1", "201", "301", "8"};
    }
    void addArrival()
    {
        QFETCH(Rows, before);
        QFETCH(QStringList, added);
        mStopA->releasePassengerArriving();
        for (const QStringList& row : before)
            mStopA->passengerArrivings.append(
                new PassengerArriving(700, row.at(1).toLong(), row.at(2).toLong(), row.at(3).toInt()));
        BusStationEditor editor;
        editor.openWindow(mStation, false);
        invoke(editor, "addPassCount");   // no line chosen: nothing
        QCOMPARE(editor.passCountModel()->rowCount(), 0);
        chooseLine(editor, 0);
        QCOMPARE(rowsOf(editor.passCountModel()), before);
        invoke(editor, "addPassCount");
        QCOMPARE(rowsOf(editor.passCountModel()).last(), added);
        QVERIFY(!editor.passCountModel()->item(0, 0)->isEnabled());
        editor.close();
    }

    void switchingLinesCommitsThePrevious()
    {
        BusStationEditor editor;
        editor.openWindow(mStation, false);
        chooseLine(editor, 0);
        QCOMPARE(edit(editor, "leStoppedTime")->text(), QStringLiteral("5"));
        QVERIFY(edit(editor, "leStoppedTime")->isEnabled());
        QCOMPARE(rowsOf(editor.passCountModel()), Rows({{"1", "0", "900", "30"}}));
        // Clicking the same line again reloads what is stored.
        edit(editor, "leStoppedTime")->setText(QStringLiteral("99"));
        chooseLine(editor, 0);
        QCOMPARE(edit(editor, "leStoppedTime")->text(), QStringLiteral("5"));
        edit(editor, "leStoppedTime")->setText(QStringLiteral("7"));
        edit(editor, "leLeavingPercent")->setText(QStringLiteral("12.5"));
        invoke(editor, "addPassCount");
        chooseLine(editor, 1);
        QCOMPARE(mStopA->parkingTime, 7);
        QCOMPARE(mStopA->leavingPercent, 12.5);
        QCOMPARE(mStopA->passengerArrivings.size(), 2);
        QCOMPARE(mStopA->passengerArrivings.at(1)->startTime, 901);
        QVERIFY(mStopA->passengerArrivings.at(0)->passengerArrivingID != 600);
        QVERIFY(mStopA->passengerArrivings.at(0)->passengerArrivingID
                != mStopA->passengerArrivings.at(1)->passengerArrivingID);
        // Line B's typed values are lost with Cancel; A keeps its commit.
        edit(editor, "leStoppedTime")->setText(QStringLiteral("40"));
        invoke(editor, "closeWindow");
        QCOMPARE(mStopB->parkingTime, 5);
        QCOMPARE(mStopA->parkingTime, 7);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void saveWritesCurrentLineWithNewIds()
    {
        BusStationEditor editor;
        editor.openWindow(mStation, false);
        chooseLine(editor, 0);
        edit(editor, "leGetOnTimePerson")->setText(QStringLiteral("abc"));
        invoke(editor, "save");
        QCOMPARE(mStopA->getOnTimePerson, 0.0);
        const int firstId = mStopA->passengerArrivings.first()->passengerArrivingID;
        QVERIFY(firstId != 600);
        editor.openWindow(mStation, false);
        chooseLine(editor, 0);
        invoke(editor, "save");
        QVERIFY(mStopA->passengerArrivings.first()->passengerArrivingID != firstId);
        QCOMPARE(gpScene->mlOneOper.size(), 2);
    }

    void noArrivalIdChangesNothing()
    {
        BusStationEditor editor;
        editor.openWindow(mStation, false);
        chooseLine(editor, 0);
        edit(editor, "leName")->setText(QStringLiteral("renamed"));
        edit(editor, "leStoppedTime")->setText(QStringLiteral("8"));
        SeamRecorder seam;
        {
            TempNetworkFile noGenerator(false);
            invoke(editor, "save");
            QVERIFY(editor.isVisible());
            // Switching lines keeps the first line current.
            chooseLine(editor, 1);
            QCOMPARE(editor.currentLine(), mLineA);
        }
        QCOMPARE(seam.messages.size(), 2);
        QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
        QCOMPARE(mStation->mpBusStation->name, QStringLiteral("S10"));
        QCOMPARE(mStopA->parkingTime, 5);
        QCOMPARE(mStopA->passengerArrivings.first()->passengerArrivingID, 600);
        QVERIFY(gpScene->mlOneOper.isEmpty());
        editor.close();
    }

    void newStation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK keeps it") << "save";
        QTest::newRow("Cancel discards it") << "cancel";
        QTest::newRow("close button discards it") << "close";
    }
    void newStation()
    {
        QFETCH(QString, how);
        long id = 0;
        DBTools::getIDByTableName(gDB, QStringLiteral("BusStation"), id);
        GBusStation* station = newStation(id);
        QPointer<GBusStation> guard(station);
        BusStationEditor editor;
        editor.openWindow(station, true);
        QCOMPARE(editor.findChild<QTableWidget*>(QStringLiteral("twBusLine"))->rowCount(), 0);
        if (how == QLatin1String("save")) {
            invoke(editor, "save");
            QVERIFY(gpScene->mlGBusStation.contains(station));
            QCOMPARE(gpScene->mlOneOper.first()->mlModifiedItem.first()->mOperType, ModifiedItem::kCreated);
            mScene->stationRecords.emplace_back(station->mpBusStation);
            mScene->stations.append(station);
            return;
        }
        if (how == QLatin1String("cancel"))
            invoke(editor, "closeWindow");
        else
            editor.close();
        QVERIFY(!guard);
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("BusStation")), id);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void wideColumnsInOtherLanguages()
    {
        const QJsonObject old = gJsonConfig;
        gJsonConfig.insert(QStringLiteral("__language"), QStringLiteral("en_US"));
        BusStationEditor editor;
        gJsonConfig = old;
        auto* table = editor.findChild<QTableView*>(QStringLiteral("tvPassCount"));
        QCOMPARE(table->columnWidth(3), 220);
        BusStationEditor chinese;
        QCOMPARE(chinese.findChild<QTableView*>(QStringLiteral("tvPassCount"))->columnWidth(3), 80);
    }

private:
    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<BusScene> mScene;
    std::unique_ptr<GraphicsView> mpView;
    GLink* mLink = nullptr;
    GBusStation* mStation = nullptr;
    GBusLine* mLineA = nullptr;
    GBusLine* mLineB = nullptr;
    BusStationLine* mStopA = nullptr;
    BusStationLine* mStopB = nullptr;
};

QUOREL_TEST_MAIN(TestBusStationEditor)
#include "tst_BusStationEditor.moc"
