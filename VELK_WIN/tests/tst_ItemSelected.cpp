// The object search window: listing and ordering, type and name filters, a
// click that selects and blinks, a double click that opens the editor
// registered for the kind, and objects removed while the window is open.

#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/tests/tst_bus_fixture.h"
#include "VELK_WIN/editors/search/ItemSelected.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

using BusFixture::BusScene;

namespace {

using Rows = QList<QStringList>;

Rows rowsOf(ItemSelected& window)
{
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    Rows rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append({table->item(row, 0)->text(), table->item(row, 1)->text(), table->item(row, 2)->text()});
    return rows;
}

QStringList comboTexts(ItemSelected& window)
{
    auto* box = window.findChild<QComboBox*>(QStringLiteral("boxItemType"));
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Selects the cells of a row (one cell unless given) and makes it current.
QModelIndex pickRow(ItemSelected& window, int row, int cells = 1)
{
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    table->setCurrentCell(row, 0);
    table->clearSelection();
    for (int column = 0; column < cells; ++column)
        table->item(row, column)->setSelected(true);
    return table->currentIndex();
}

void searchName(ItemSelected& window, const QString& text)
{
    window.findChild<QLineEdit*>(QStringLiteral("editItemSearch"))->setText(text);
    window.doItemSearchTextChanged();
}

} // namespace

class TestItemSelected : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mScene.reset(new BusScene(1.0));
        mpView.reset(new GraphicsView);
        gpView = mpView.get();
        gpScene->attachView(mpView.get());
        mLink1 = mScene->addEastLink(1, 0, 300, 2);
        mLink2 = mScene->addEastLink(2, 400, 300, 2);
        for (GLink* link : {mLink1, mLink2})
            gpScene->addItem(link);
        mScene->addStation(12, mLink1, 1, 40, 20)->mpBusStation->name = QStringLiteral("same");
        mScene->addStation(10, mLink1, 1, 100, 20);
        mScene->addStation(11, mLink2, 1, 100, 20)->mpBusStation->name = QStringLiteral("same");
        mLine = mScene->addLine(5, {mLink1->mpLink, mLink2->mpLink});
        gpScene->addItem(mLine);
    }
    void cleanup()
    {
        gpScene->removeItem(mLine);
        for (GLink* link : {mLink1, mLink2})
            gpScene->removeItem(link);
        for (GVehicleTravelDetector* end : qAsConst(mTravelEnds)) {
            gpScene->removeItem(end);
            delete end;
        }
        mTravelEnds.clear();
        delete mTravelRecord;
        mTravelRecord = nullptr;
        mScene.reset();
        gpView = nullptr;
        mpView.reset();
    }

    QList<QGraphicsItem*> stationsAndLines()
    {
        QList<QGraphicsItem*> items;
        items << mLine;
        for (GBusStation* station : qAsConst(mScene->stations))
            items << station;
        items << mLink2 << mLink1;
        return items;
    }

    void listsSortedByTypeThenId()
    {
        ItemSelected window;
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 0);
        QVERIFY(window.isVisible());
        QCOMPARE(rowsOf(window), Rows({{"路段", "1", mLink1->name()},
                                       {"路段", "2", mLink2->name()},
                                       {"公交站点", "10", "S10"},
                                       {"公交站点", "11", "same"},
                                       {"公交站点", "12", "same"},
                                       {"公交线路", "5", "L5"}}));
        QCOMPARE(comboTexts(window), QStringList({"全部", "路段", "公交站点", "公交线路"}));
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("boxItemType"))->currentText(), QStringLiteral("全部"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblExplain"))->text(),
                 QStringLiteral("说明：单击选择，双击选择并显示属性"));
        QVERIFY(mLink1->mbSelectionListMark);
        window.closeWindow();
        QVERIFY(!mLink1->mbSelectionListMark);
    }

    void openingWithNothingListable_data()
    {
        QTest::addColumn<bool>("lanes");
        QTest::newRow("empty list: nothing changes") << false;
        QTest::newRow("lanes only: table emptied, hint of the mode") << true;
    }
    void openingWithNothingListable()
    {
        QFETCH(bool, lanes);
        ItemSelected window;
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 0);
        window.close();
        QList<QGraphicsItem*> next;
        if (lanes)
            next << mLink1->mlGLane.at(0);
        window.openWindow(next, 1);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.allEntries().size(), 6);
        QCOMPARE(rowsOf(window).size(), lanes ? 0 : 6);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblExplain"))->text(),
                 lanes ? QStringLiteral("说明：单击选择，双击选择并编辑") : QStringLiteral("说明：单击选择，双击选择并显示属性"));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("shared name: the first in list order") << "" << "same" << QStringList{"11"};
        QTest::newRow("unknown name") << "" << "none" << QStringList{};
        QTest::newRow("empty name: everything") << "" << "" << QStringList{"1", "2", "10", "11", "12", "5"};
        QTest::newRow("bus stations") << "公交站点" << "" << QStringList{"10", "11", "12"};
        QTest::newRow("back to all") << "全部" << "" << QStringList{"1", "2", "10", "11", "12", "5"};
    }
    void filters()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QStringList, ids);
        ItemSelected window;
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 0);
        auto* box = window.findChild<QComboBox*>(QStringLiteral("boxItemType"));
        if (!type.isEmpty()) {
            box->setCurrentText(QStringLiteral("路段"));
            box->setCurrentText(type);
        } else {
            searchName(window, name);
        }
        QStringList shown;
        for (const QStringList& row : rowsOf(window))
            shown.append(row.at(1));
        QCOMPARE(shown, ids);
        QCOMPARE(window.shownEntries().size(), ids.size());
    }

    void clickSelectsAndBlinks()
    {
        ItemSelected window;
        window.setBlinkIntervals(10, 200);
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 0);
        GBusStation* station10 = gpScene->findGBusStationByID(10);
        GBusStation* station11 = gpScene->findGBusStationByID(11);
        window.doClickTable(pickRow(window, 2));
        QCOMPARE(window.blinkingItem(), station10);
        QCOMPARE(window.clickedType(), int(GBusStation::kType));
        QVERIFY(window.isBlinking());
        QVERIFY(station10->isSelected());
        // A second click ends the first blink at once and clears its selection.
        window.doClickTable(pickRow(window, 3));
        QVERIFY(!station10->isSelected());
        QCOMPARE(window.blinkingItem(), station11);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isBlinking(), 2000);
        QVERIFY(station11->isSelected());
        // Two cells: only the selection is cleared.
        window.doClickTable(pickRow(window, 2, 2));
        QVERIFY(!station11->isSelected());
        QVERIFY(!window.isBlinking());
    }

    void busLineBlinks()
    {
        ItemSelected window;
        window.setBlinkIntervals(5, 100);
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 0);
        mLine->setFlag(QGraphicsItem::ItemIsSelectable);
        window.doClickTable(pickRow(window, 5));
        QCOMPARE(window.blinkingItem(), mLine);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isBlinking(), 2000);
        QVERIFY(mLine->isSelected());
    }

    void doubleClickOpensRegisteredEditor_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<long>("openedId");
        QTest::addColumn<long>("editedId");
        QTest::newRow("bus station, looked up by id") << 2 << true << 10L << 10L;
        QTest::newRow("link") << 0 << true << 1L << 1L;
        QTest::newRow("no editor for the kind: only the view's record") << 5 << false << -1L << 5L;
    }
    void doubleClickOpensRegisteredEditor()
    {
        QFETCH(int, row);
        QFETCH(bool, registered);
        QFETCH(long, openedId);
        QFETCH(long, editedId);
        ItemSelected window;
        QList<QGraphicsItem*> opened;
        auto record = [&opened](QGraphicsItem* item) { opened.append(item); };
        window.setOpener(GBusStation::kType, record);
        window.setOpener(GLink::kType, record);
        window.setOpener(GBusLine::kType, registered ? ItemSelected::Opener(record) : ItemSelected::Opener());
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 1);
        gpView->setCurrentItem(mLink2);
        window.doDoubleClicked(pickRow(window, row));
        // The view's edited item is the opened object, even when no editor opens.
        ItemEntry edited;
        QVERIFY(gpView->currentItem() && ItemSelected::entryFor(gpView->currentItem(), edited));
        QCOMPARE(long(edited.id), editedId);
        if (openedId < 0) {
            QVERIFY(opened.isEmpty());
            return;
        }
        QCOMPARE(opened.size(), 1);
        ItemEntry entry;
        QVERIFY(ItemSelected::entryFor(opened.first(), entry));
        QCOMPARE(long(entry.id), openedId);
    }

    void travelDetectorEndRowOpensThatItem()
    {
        mTravelRecord = new VehicleTravelDetector;
        mTravelRecord->detectorId = 3;
        mTravelRecord->name = QStringLiteral("td");
        auto* terminal = new GVehicleTravelDetector(mTravelRecord, false);
        auto* start = new GVehicleTravelDetector(mTravelRecord, true);
        mTravelEnds = {start, terminal};
        ItemSelected window;
        QList<QGraphicsItem*> opened;
        window.setOpener(GVehicleTravelDetector::kType, [&opened](QGraphicsItem* item) { opened.append(item); });
        QList<QGraphicsItem*> items{terminal, start};
        window.openWindow(items, 0);
        QCOMPARE(rowsOf(window), Rows({{"行程时间检测器", "3", "td（起点）"}, {"行程时间检测器", "3", "td（终点）"}}));
        window.doDoubleClicked(pickRow(window, 1));
        QCOMPARE(opened, QList<QGraphicsItem*>({terminal}));
        QCOMPARE(gpView->currentItem(), static_cast<QGraphicsItem*>(terminal));
    }

    void removedObjectIsNotTouched()
    {
        ItemSelected window;
        int opened = 0;
        window.setOpener(GBusStation::kType, [&opened](QGraphicsItem*) { ++opened; });
        QList<QGraphicsItem*> items = stationsAndLines();
        window.openWindow(items, 0);
        window.doClickTable(pickRow(window, 2));
        // The blinking station goes while the window stays open.
        GBusStation* station = gpScene->findGBusStationByID(10);
        gpScene->mlGBusStation.removeOne(station);
        mScene->stations.removeOne(station);
        delete station;
        QVERIFY(!window.blinkingItem());
        window.doVisbleTimerTimer();
        window.doVisbleTimerTimerStop();
        window.doDoubleClicked(pickRow(window, 2));
        QCOMPARE(opened, 0);
    }

private:
    std::unique_ptr<BusScene> mScene;
    std::unique_ptr<GraphicsView> mpView;
    GLink* mLink1 = nullptr;
    GLink* mLink2 = nullptr;
    GBusLine* mLine = nullptr;
    VehicleTravelDetector* mTravelRecord = nullptr;
    QList<GVehicleTravelDetector*> mTravelEnds;
};

QUOREL_TEST_MAIN(TestItemSelected)
#include "tst_ItemSelected.moc"
