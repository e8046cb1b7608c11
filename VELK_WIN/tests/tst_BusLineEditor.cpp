// The bus line editor and its properties window: fields and units, the
// station table ("全选", removal), saving station-line records along the line
// with their ids reserved first, undo, cancel, keys, and locating rows.

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/tests/tst_bus_fixture.h"
#include "VELK_WIN/editors/bus/BusLineEditor.h"
#include "VELK_WIN/editors/bus/BusLineProperties.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

using namespace TrafficEditorFixture;
using BusFixture::BusScene;

namespace {

QString text(QWidget& window, const char* name)
{
    if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

void setText(QWidget& window, const char* name, const QString& value)
{
    window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(value);
}

QStringList ids(QWidget& window, const char* table = "twBusStation")
{
    auto* widget = window.findChild<QTableWidget*>(QString::fromLatin1(table));
    QStringList result;
    for (int row = 0; row < widget->rowCount(); ++row)
        result.append(widget->item(row, 0)->text());
    return result;
}

QList<int> stopStations(const GBusLine* line)
{
    QList<int> result;
    for (const BusStationLine* stop : line->mpBusLine->stationLines)
        result.append(stop->busStationID);
    return result;
}

void clickRow(QWidget& window, const char* table, int row, int cells = 1)
{
    auto* widget = window.findChild<QTableWidget*>(QString::fromLatin1(table));
    widget->setCurrentCell(row, 0);
    widget->clearSelection();
    for (int column = 0; column < cells; ++column)
        widget->item(row, column)->setSelected(true);
}

void sendKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&window, &release);
}

} // namespace

class TestBusLineEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mFile.reset(new TempNetworkFile);
        mScene.reset(new BusScene(1.0));
        mLink1 = mScene->addEastLink(1, 0, 300, 2);
        mLink2 = mScene->addEastLink(2, 400, 300, 2);
        mLink3 = mScene->addEastLink(3, 0, 300, 1, 200);
        mpView.reset(new GraphicsView);
        gpView = mpView.get();
        // Scene order: 10 on link 2, 11 and 12 on link 1 (12 nearer the start), 13 off the line.
        mScene->addStation(10, mLink2, 1, 50, 20);
        mScene->addStation(11, mLink1, 1, 200, 20);
        mScene->addStation(12, mLink1, 2, 40, 20);
        mScene->addStation(13, mLink3, 1, 50, 20);
        mLine = mScene->addLine(7, {mLink1->mpLink, mLink2->mpLink});
        BusStationLine* stop = BusScene::addStop(mLine, 900, 11, 1);
        stop->parkingTime = 9;
    }
    void cleanup()
    {
        releaseUndo(*gpScene);
        gpView = nullptr;
        mpView.reset();
        mScene.reset();
        mFile.reset();
    }

    void fieldsAndUnits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("storedInterval");
        QTest::newRow("interval 0 becomes 1") << 0.5 << "0" << 1;
        QTest::newRow("negative interval becomes 1") << 0.5 << "-5" << 1;
        QTest::newRow("not a number becomes 1") << 0.5 << "abc" << 1;
        QTest::newRow("interval 90 kept") << 0.1 << "90" << 90;
    }
    void fieldsAndUnits()
    {
        QFETCH(double, scale);
        QFETCH(QString, interval);
        QFETCH(int, storedInterval);
        RoadFixture::setScale(scale);
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        QCOMPARE(text(editor, "lblID"), QStringLiteral("7"));
        QCOMPARE(text(editor, "lblLength"), QString::number(mLine->length() * scale, 'f', 2));
        setText(editor, "leName", QStringLiteral("Line 7"));
        setText(editor, "leInterval", interval);
        setText(editor, "leStartTime", QStringLiteral("60"));
        setText(editor, "leEndTime", QStringLiteral("30"));
        setText(editor, "leStartPassCount", QStringLiteral("-3"));
        setText(editor, "leDesirSpeed", QStringLiteral("50"));
        setText(editor, "leSpeedSD", QStringLiteral("5"));
        editor.save();
        const BusLine* record = mLine->mpBusLine;
        QCOMPARE(record->name, QStringLiteral("Line 7"));
        QCOMPARE(record->dischargeFreq, storedInterval);
        // No other check: start after end and negative counts are kept as typed.
        QCOMPARE(record->dischargeStartTime, 60);
        QCOMPARE(record->dischargeEndTime, 30);
        QCOMPARE(record->passCountAtStartTime, -3);
        QUOREL_COMPARE_NEAR(record->desirSpeed, 50 / 3.6 / scale, 1e-9);
        QCOMPARE(record->speedSD, 5.0);
        editor.openWindow(mLine, false);
        QCOMPARE(text(editor, "leDesirSpeed"), QStringLiteral("50"));
        QCOMPARE(text(editor, "leSpeedSD"), QStringLiteral("5"));
        editor.closeWindow();
    }

    void lengthLabelAtScale()
    {
        RoadFixture::setScale(0.1);
        GLink* longLink = mScene->addEastLink(20, 0, 1234.567, 1, 400);
        GBusLine* line = mScene->addLine(8, {longLink->mpLink});
        BusLineEditor editor;
        editor.openWindow(line, false);
        QCOMPARE(text(editor, "lblLength"), QStringLiteral("123.46"));
        editor.closeWindow();
    }

    void selectAllAndSaveAlongTheLine()
    {
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        QCOMPARE(ids(editor), QStringList({"11"}));
        QCOMPARE(editor.stationsOnLine().size(), 3);
        editor.listAllStation();
        // The scene's order.
        QCOMPARE(ids(editor), QStringList({"10", "11", "12"}));
        QVERIFY(gpScene->findGBusStationByID(10)->isSelected());
        BusStationLine* kept = mLine->mpBusLine->stationLines.first();
        const long nextId = TempNetworkFile::nextId(QStringLiteral("BusStationLine"));
        editor.save();
        QVERIFY(!editor.isVisible());
        // Along the line: link 1 by distance from the lane start, then link 2.
        QCOMPARE(stopStations(mLine), QList<int>({12, 11, 10}));
        const QList<BusStationLine*>& stops = mLine->mpBusLine->stationLines;
        QCOMPARE(stops.at(1), kept);
        QCOMPARE(kept->parkingTime, 9);
        // New records: new ids, the station's link and the defaults.
        // Ids taken in row order: station 10's first, then station 12's.
        QVERIFY(stops.at(2)->stationLineID > nextId);
        QVERIFY(stops.at(0)->stationLineID > stops.at(2)->stationLineID);
        QCOMPARE(stops.at(0)->linkID, 1);
        QCOMPARE(stops.at(2)->linkID, 2);
        QCOMPARE(stops.at(2)->busLineID, 7);
        QCOMPARE(stops.at(2)->parkingTime, 5);
        QCOMPARE(stops.at(2)->leavingPercent, 10.0);
        QCOMPARE(stops.at(2)->getOnTimePerson, 2.0);
        QCOMPARE(stops.at(2)->getOutTimePerson, 1.0);
        // One undo step holding the line as it was.
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        const ModifiedItem* entry = gpScene->mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(gpScene->mlOneOper.first()->mOperName, QStringLiteral("公交线路编辑"));
        QCOMPARE(entry->mItemType, GBusLine::kType);
        QCOMPARE(entry->mOperType, ModifiedItem::kDataChanged);
        QCOMPARE(static_cast<BusLine*>(entry->mpData)->stationLines.size(), 1);
        // The next opening follows the line.
        editor.openWindow(mLine, false);
        QCOMPARE(ids(editor), QStringList({"12", "11", "10"}));
        editor.closeWindow();
    }

    void removedStationLosesItsRecord_data()
    {
        QTest::addColumn<bool>("bringBack");
        QTest::newRow("removed and saved") << false;
        QTest::newRow("removed, brought back by 全选, saved") << true;
    }
    void removedStationLosesItsRecord()
    {
        QFETCH(bool, bringBack);
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        clickRow(editor, "twBusStation", 0);
        editor.remoneOneStation();
        QCOMPARE(ids(editor), QStringList());
        QVERIFY(!gpScene->findGBusStationByID(11)->isSelected());
        if (bringBack) {
            editor.listAllStation();
            QCOMPARE(ids(editor).size(), 3);
        }
        editor.save();
        if (!bringBack) {
            QVERIFY(mLine->mpBusLine->stationLines.isEmpty());
            return;
        }
        QCOMPARE(mLine->mpBusLine->stationLines.size(), 3);
        QCOMPARE(mLine->mpBusLine->stationLines.at(1)->stationLineID, 900);
        QCOMPARE(mLine->mpBusLine->stationLines.at(1)->parkingTime, 9);
    }

    void removeNeedsOneRange()
    {
        BusLineEditor editor;
        editor.listAllStation();   // nothing open: nothing happens
        editor.openWindow(mLine, false);
        editor.listAllStation();
        auto* table = editor.findChild<QTableWidget*>(QStringLiteral("twBusStation"));
        table->setCurrentCell(0, 0);
        table->clearSelection();
        table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
        table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
        editor.remoneOneStation();
        QCOMPARE(ids(editor).size(), 3);
        editor.closeWindow();
    }

    void noIdLeavesTheLineAsItWas()
    {
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        editor.listAllStation();
        setText(editor, "leName", QStringLiteral("changed"));
        SeamRecorder seam;
        {
            TempNetworkFile noGenerator(false);
            editor.save();
        }
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
        QCOMPARE(seam.messages.first().text, QStringLiteral("在获取站点线路关系ID时发生错误！"));
        QVERIFY(editor.isVisible());
        QCOMPARE(mLine->mpBusLine->name, QStringLiteral("L7"));
        QCOMPARE(stopStations(mLine), QList<int>({11}));
        QVERIFY(gpScene->mlOneOper.isEmpty());
        editor.closeWindow();
    }

    void closingWithoutSaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
    }
    void closingWithoutSaving()
    {
        QFETCH(QString, how);
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        editor.listAllStation();
        setText(editor, "leName", QStringLiteral("changed"));
        if (how == QLatin1String("cancel"))
            editor.closeWindow();
        else if (how == QLatin1String("escape"))
            sendKey(editor, Qt::Key_Escape);
        else
            editor.close();
        QVERIFY(!editor.isVisible());
        QCOMPARE(mLine->mpBusLine->name, QStringLiteral("L7"));
        QCOMPARE(stopStations(mLine), QList<int>({11}));
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QVERIFY(gpScene->mlGBusLine.contains(mLine));
    }

    void returnSavesKeypadEnterDoesNot()
    {
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        setText(editor, "leName", QStringLiteral("by key"));
        sendKey(editor, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(editor.isVisible());
        sendKey(editor, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
        QCOMPARE(mLine->mpBusLine->name, QStringLiteral("by key"));
    }

    void newLine_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved: added to undo") << true;
        QTest::newRow("cancelled: out of the scene") << false;
    }
    void newLine()
    {
        QFETCH(bool, saved);
        GBusLine* line = mScene->addLine(8, {mLink1->mpLink});
        QPointer<GBusLine> guard(line);
        BusLineEditor editor;
        editor.openWindow(line, true);
        if (saved) {
            editor.save();
            QCOMPARE(gpScene->mlOneOper.first()->mlModifiedItem.first()->mOperType, ModifiedItem::kCreated);
            QCOMPARE(gpScene->mlOneOper.first()->mlModifiedItem.first()->mpData, nullptr);
            QVERIFY(gpScene->mlGBusLine.contains(line));
            return;
        }
        mScene->lines.removeOne(line);
        mLink1->withGBusLine();
        QVERIFY(mLink1->mlGBusLine.contains(line));
        editor.closeWindow();
        QVERIFY(!guard);
        QVERIFY(mLink1->mlGBusLine.size() == 1 && mLink1->mlGBusLine.first() == mLine);
        QVERIFY(!gpScene->mlGBusLine.contains(line));
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void intervalFieldGuard()
    {
        BusLineEditor editor;
        editor.openWindow(mLine, false);
        editor.doIntervalChanged(QStringLiteral("0"));
        QCOMPARE(text(editor, "leInterval"), QStringLiteral("1"));
        setText(editor, "leInterval", QStringLiteral("12"));
        editor.doIntervalChanged(QStringLiteral("12"));
        QCOMPARE(text(editor, "leInterval"), QStringLiteral("12"));
        editor.closeWindow();
    }

    void propertiesShowTheLine()
    {
        RoadFixture::setScale(0.5);
        mLine->mpBusLine->desirSpeed = 27.78;
        mLine->mpBusLine->speedSD = 4.5;
        BusScene::addStop(mLine, 901, 99, 1);   // its station is not in the scene
        BusScene::addStop(mLine, 902, 10, 2);
        BusLineProperties window;
        window.display(mLine);
        QVERIFY(window.isVisible());
        QCOMPARE(text(window, "leDesirSpeed"), QStringLiteral("50.004"));
        QCOMPARE(text(window, "leSpeedSD"), QStringLiteral("4.5"));
        QVERIFY(!window.findChild<QLineEdit*>(QStringLiteral("leName"))->isEnabled());
        QCOMPARE(ids(window), QStringList({"11", "10"}));
        QCOMPARE(ids(window, "twLink"), QStringList({"1", "2"}));
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("twLink"));
        QVERIFY(!(table->item(0, 1)->flags() & Qt::ItemIsEditable));
        QCOMPARE(table->item(0, 1)->foreground().color(), QColor(QStringLiteral("#787878")));
        window.close();
        QVERIFY(!window.isVisible());
    }

    void propertiesLocateRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("objectGone");
        QTest::addColumn<bool>("selected");
        QTest::newRow("station, one cell") << "twBusStation" << 1 << false << true;
        QTest::newRow("link, one cell") << "twLink" << 1 << false << true;
        QTest::newRow("two cells only clear the selection") << "twBusStation" << 2 << false << false;
        QTest::newRow("station no longer in the scene") << "twBusStation" << 1 << true << false;
    }
    void propertiesLocateRows()
    {
        QFETCH(QString, table);
        QFETCH(int, cells);
        QFETCH(bool, objectGone);
        QFETCH(bool, selected);
        BusLineProperties window;
        window.display(mLine);
        gpScene->attachView(mpView.get());
        for (GLink* link : {mLink1, mLink2, mLink3})
            gpScene->addItem(link);   // with their stations
        GBusStation* station = gpScene->findGBusStationByID(11);
        QGraphicsItem* target = table == QLatin1String("twLink") ? static_cast<QGraphicsItem*>(mLink1) : station;
        target->setFlag(QGraphicsItem::ItemIsSelectable);
        mScene->stations.first()->setSelected(true);
        QVERIFY(mScene->stations.first()->isSelected());
        if (objectGone)
            gpScene->mlGBusStation.removeOne(station);
        clickRow(window, table.toLatin1().constData(), 0, cells);
        QMetaObject::invokeMethod(&window, table == QLatin1String("twLink") ? "doSelectLink" : "doSelectBusStation",
                                  Q_ARG(QModelIndex, QModelIndex()));
        QVERIFY(!mScene->stations.first()->isSelected());
        QCOMPARE(target->isSelected(), selected);
        for (GLink* link : {mLink1, mLink2, mLink3})
            gpScene->removeItem(link);
        window.close();
    }

private:
    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<BusScene> mScene;
    std::unique_ptr<GraphicsView> mpView;
    GLink* mLink1 = nullptr;
    GLink* mLink2 = nullptr;
    GLink* mLink3 = nullptr;
    GBusLine* mLine = nullptr;
};

QUOREL_TEST_MAIN(TestBusLineEditor)
#include "tst_BusLineEditor.moc"
