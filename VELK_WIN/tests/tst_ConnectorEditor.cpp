// The connector editor driven through its widgets on a network file: the
// proposed lane connections of a new connector, building, rebuilding and
// saving, Cancel and close taking the changes back, the table's refusals and
// their boxes, route cleaning, undo records, the id generator, the
// programming-interface build; and the read-only connector properties window.

#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/connector/ConnectorProperties.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

#include <memory>

using namespace ApiFixture;

namespace {

using Pairs = QList<QPair<int, int>>;

const QString kNotice = QStringLiteral("提示信息");
const QString kError = QStringLiteral("错误信息");

// A network file, a live scene, the boxes asked through the message seam and
// the editor under test. Records the editor made are freed with the network.
class Stage
{
public:
    Stage()
    {
        ok = file.open();
        net.reset(new ApiNetwork);
        gNet.config()->scale = 1.0;
        editor.reset(new ConnectorEditor);
    }
    ~Stage()
    {
        editor.reset();
        QSet<Connector*> records(net->connectorRecords.cbegin(), net->connectorRecords.cend());
        QList<GConnector*> connectors = gpScene->mlGConnector.toList() + gpScene->mlParkedGConnector.toList();
        for (GConnector* connector : connectors) {
            if (connector->mpConnector && !records.contains(connector->mpConnector)) {
                records.insert(connector->mpConnector);
                net->connectorRecords.append(connector->mpConnector);
            }
        }
        // Lane connections a rebuild or an undo replaced die with their
        // connector, even where parked items still name them.
        net.reset();
    }

    GLink* link(const QList<QPointF>& points, int lanes, double limit = 60.0)
    {
        GLink* item = net->addLink(points, QList<double>(QVector<double>(lanes, 3.5).toList()));
        if (item)
            item->mpLink->limitSpeed = limit;
        return item;
    }

    template <typename T>
    T* widget(const char* name) const
    {
        return editor->findChild<T*>(QLatin1String(name));
    }
    QTableWidget* table() const { return widget<QTableWidget>("tblAlreadySelect"); }
    void click(const char* button) const { QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton); }

    Pairs rows() const
    {
        Pairs result;
        for (int row = 0; row < table()->rowCount(); ++row)
            result.append({table()->item(row, 0)->text().toInt(), table()->item(row, 1)->text().toInt()});
        return result;
    }
    // Picks a lane in each list and presses the select button.
    void select(int from, int to) const
    {
        widget<QListWidget>("listFromLaneID")->setCurrentRow(from - 1);
        widget<QListWidget>("listToLaneID")->setCurrentRow(to - 1);
        click("btnSelect");
    }
    // Clicks the cell (as the user does before editing) and gives it a text.
    void editCell(int row, int column, const QString& text) const
    {
        QTableWidget* tableWidget = table();
        const QRect rect = tableWidget->visualItemRect(tableWidget->item(row, column));
        QTest::mouseClick(tableWidget->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        tableWidget->item(row, column)->setText(text);
        // The rebuild runs once the edit is over.
        QCoreApplication::processEvents();
    }

    QList<AskedBox>& boxes() { return root.gui.boxes; }

    TestRoot root;
    NetFile file;
    std::unique_ptr<ApiNetwork> net;
    std::unique_ptr<ConnectorEditor> editor;
    bool ok = false;
};

// Lane serial numbers joined by the connector's lane connector items, in order.
Pairs lanePairs(GConnector* connector)
{
    Pairs result;
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        result.append({laneConnector->mpFromGLane->number() + 1, laneConnector->mpToGLane->number() + 1});
    return result;
}

GConnector* connectorBetween(GLink* from, GLink* to)
{
    for (GConnector* connector : gpScene->mlGConnector.toList()) {
        if (connector->mpFromGLink == from && connector->mpToGLink == to)
            return connector;
    }
    return nullptr;
}

const QList<QPointF> kWestEast{QPointF(0, 0), QPointF(100, 0)};

} // namespace

class TestConnectorEditor : public QObject
{
    Q_OBJECT

private slots:
    // --- a new connector -------------------------------------------------------------------

    void newConnectorProposesRowsByDirection_data()
    {
        QTest::addColumn<QList<QPointF>>("toPoints");
        QTest::addColumn<int>("toLanes");
        QTest::addColumn<Pairs>("rows");
        QTest::newRow("left turn (up the screen): outermost lanes")
            << QList<QPointF>{QPointF(110, -10), QPointF(110, -100)} << 2 << Pairs{{3, 2}};
        QTest::newRow("right turn: lanes 1 and 1") << QList<QPointF>{QPointF(110, 10), QPointF(110, 100)} << 2
                                                   << Pairs{{1, 1}};
        QTest::newRow("straight 3 into 2: lane by lane")
            << QList<QPointF>{QPointF(110, 0), QPointF(200, 0)} << 2 << Pairs{{1, 1}, {2, 2}};
        QTest::newRow("U-turn: outermost lanes") << QList<QPointF>{QPointF(100, 20), QPointF(0, 20)} << 1
                                                 << Pairs{{3, 1}};
    }
    void newConnectorProposesRowsByDirection()
    {
        QFETCH(QList<QPointF>, toPoints);
        QFETCH(int, toLanes);
        QFETCH(Pairs, rows);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 3);
        GLink* to = stage.link(toPoints, toLanes);
        QVERIFY(from && to);
        stage.editor->openEditorWindow(from, to);

        QVERIFY(stage.editor->isVisible());
        QCOMPARE(stage.editor->windowTitle(), QStringLiteral("新建连接段"));
        QCOMPARE(stage.widget<QLabel>("lblTitle")->text(), QStringLiteral("新建连接段"));
        QCOMPARE(stage.rows(), rows);
        QCOMPARE(stage.widget<QLineEdit>("leConnName")->text(), QStringLiteral("%1-%2").arg(from->id()).arg(to->id()));
        QCOMPARE(stage.widget<QListWidget>("listFromLaneID")->count(), 3);
        QCOMPARE(stage.widget<QListWidget>("listToLaneID")->count(), toLanes);
        QVERIFY(stage.boxes().isEmpty());

        // Built at once: registered, joined to its links, recorded for undo.
        GConnector* connector = connectorBetween(from, to);
        QVERIFY(connector);
        QCOMPARE(lanePairs(connector), rows);
        QVERIFY(from->mlToGConnector.contains(connector));
        QVERIFY(to->mlFromGConnector.contains(connector));
        QCOMPARE(connector->scene(), gpScene->scene());
        QCOMPARE(connector->mpConnector->connName, stage.widget<QLineEdit>("leConnName")->text());
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            QVERIFY(gpScene->mlGLaneConnector.containsItem(laneConnector));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        OneOper* oper = gpScene->mlOneOper.first();
        QCOMPARE(oper->mOperName, QStringLiteral("新建连接段"));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65540);
        QCOMPARE(oper->mlModifiedItem.first()->mId, connector->id());
        QCOMPARE(oper->mlModifiedItem.first()->mOperType, int(ModifiedItem::kCreated));
        QVERIFY(!oper->mlModifiedItem.first()->mpData);
    }

    void openingWithoutLinkWarns()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 1);
        stage.editor->openEditorWindow(from, nullptr);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, kNotice);
        QCOMPARE(stage.boxes().first().text, QStringLiteral("起始路段及目标路段不能空"));
        QCOMPARE(gpScene->mlGConnector.size(), 0);
    }

    void saveWritesTheForm_data()
    {
        QTest::addColumn<bool>("byReturnKey");
        QTest::newRow("button") << false;
        QTest::newRow("Return key") << true;
    }
    void saveWritesTheForm()
    {
        QFETCH(bool, byReturnKey);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2, 40.0);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2, 60.0);
        stage.editor->openEditorWindow(from, to);
        // No remembered desired speed: the links' mean limit is shown.
        QCOMPARE(stage.widget<QDoubleSpinBox>("boxDesiredSpeed")->value(), 50.0);
        QCOMPARE(stage.widget<QSpinBox>("boxExtSize")->value(), 100);
        QCOMPARE(stage.widget<QSlider>("sliderExt1")->value(), 29);
        QVERIFY(stage.widget<QLabel>("labelRecommend")->text().startsWith(QStringLiteral("推荐:")));

        stage.widget<QSpinBox>("boxExtSize")->setValue(70);
        stage.widget<QDoubleSpinBox>("boxDesiredSpeed")->setValue(35.5);
        stage.widget<QSlider>("sliderExt1")->setValue(40);
        stage.widget<QSlider>("sliderExt2")->setValue(45);
        // The keypad's Enter does not save.
        QTest::keyRelease(stage.editor.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(stage.editor->isVisible());
        if (byReturnKey)
            QTest::keyRelease(stage.editor.get(), Qt::Key_Return);
        else
            stage.click("btnSave");

        QVERIFY(!stage.editor->isVisible());
        GConnector* connector = connectorBetween(from, to);
        QVERIFY(connector);
        QCOMPARE(connector->mpConnector->extSize, 70);
        QCOMPARE(connector->mpConnector->ext1, 0.40);
        QCOMPARE(connector->mpConnector->ext2, 0.45);
        QCOMPARE(connector->mpConnector->desiredSpeed, 35.5);
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}, {2, 2}}));
        // Saving rebuilds the connector it built; only the creation is recorded.
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        QVERIFY(stage.boxes().isEmpty());
    }

    void cancelledNewConnectorLeaves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("button");
        QTest::newRow("Escape key") << QStringLiteral("escape");
        QTest::newRow("title-bar close") << QStringLiteral("close");
    }
    void cancelledNewConnectorLeaves()
    {
        QFETCH(QString, how);
        Stage stage;
        QVERIFY(stage.ok);
        // The cached generator hands a given-back id out again.
        DBTools::setCachedId(true);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        stage.editor->openEditorWindow(from, to);
        GConnector* connector = connectorBetween(from, to);
        QVERIFY(connector);
        const long id = connector->id();
        const QList<GLaneConnector*> laneConnectors = connector->mlGLaneConnector;

        if (how == QLatin1String("button"))
            stage.click("btnClose");
        else if (how == QLatin1String("escape"))
            QTest::keyRelease(stage.editor.get(), Qt::Key_Escape);
        else
            stage.editor->close();

        QVERIFY(!stage.editor->isVisible());
        QVERIFY(!gpScene->mlGConnector.containsItem(connector));
        QVERIFY(gpScene->mlParkedGConnector.containsItem(connector));
        QVERIFY(!connector->scene());
        QVERIFY(!from->mlToGConnector.containsItem(connector));
        QVERIFY(!to->mlFromGConnector.containsItem(connector));
        QVERIFY(!connectorBetween(from, to));
        for (GLaneConnector* laneConnector : laneConnectors) {
            QVERIFY(!gpScene->mlGLaneConnector.containsItem(laneConnector));
            QVERIFY(gpScene->mlParkedGLaneConnector.containsItem(laneConnector));
            QVERIFY(!laneConnector->scene());
        }
        // Its id is free again, and no undo record brings back a connector of that id.
        QVERIFY(gpScene->mlOneOper.isEmpty());
        long next = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Connector"), next));
        QCOMPARE(next, id);
    }

    // --- an existing connector -----------------------------------------------------------

    void tableChangesRebuildAndRecordOnce()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 3);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 3);
        GConnector* connector = stage.net->connect(from, to, {1, 2}, {1, 2});
        QVERIFY(connector);
        const long id = connector->id();
        stage.editor->openEditorWindow(connector);
        QCOMPARE(stage.editor->windowTitle(), QStringLiteral("连接段编辑"));
        QCOMPARE(stage.widget<QLabel>("lblConnId")->text(), QString::number(id));
        QCOMPARE(stage.rows(), (Pairs{{1, 1}, {2, 2}}));

        stage.select(3, 3);
        QCOMPARE(stage.rows(), (Pairs{{1, 1}, {2, 2}, {3, 3}}));
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}, {2, 2}, {3, 3}}));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        const ModifiedItem* entry = gpScene->mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(gpScene->mlOneOper.first()->mOperName, QStringLiteral("连接段编辑"));
        QCOMPARE(entry->mItemType, 65540);
        QCOMPARE(entry->mId, id);
        QCOMPARE(entry->mOperType, int(ModifiedItem::kDataChanged));
        // The backup is the connector as it was opened.
        const auto* backup = static_cast<const Connector*>(entry->mpData);
        QVERIFY(backup && backup != connector->mpConnector);
        QCOMPARE(backup->connID, id);
        QCOMPARE(backup->mlLaneConnector.size(), 2);

        // The same pair again adds no row and rebuilds nothing.
        const QList<GLaneConnector*> before = connector->mlGLaneConnector;
        stage.select(3, 3);
        QCOMPARE(stage.rows().size(), 3);
        QCOMPARE(connector->mlGLaneConnector, before);

        // Removing the selected row rebuilds; no further undo record.
        stage.table()->setCurrentCell(0, 0);
        stage.click("btnRemoveSelected");
        QCOMPARE(lanePairs(connector), (Pairs{{2, 2}, {3, 3}}));
        for (GLaneConnector* laneConnector : before) {
            QVERIFY(!gpScene->mlGLaneConnector.containsItem(laneConnector));
            QVERIFY(!laneConnector->scene());
        }
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            QVERIFY(gpScene->mlGLaneConnector.containsItem(laneConnector));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        QVERIFY(stage.boxes().isEmpty());

        stage.click("btnSave");
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(lanePairs(connector), (Pairs{{2, 2}, {3, 3}}));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
    }

    void closingUnsavedRestoresOpeningState_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<double>("ext1");
        QTest::addColumn<int>("undoRecords");
        // The first rebuild records the backup; a cancel adds nothing.
        QTest::newRow("cancel button after changes") << QStringLiteral("button") << true << 0.5 << 1;
        QTest::newRow("Escape after changes") << QStringLiteral("escape") << true << 0.5 << 1;
        QTest::newRow("title-bar close after changes") << QStringLiteral("close") << true << 0.5 << 1;
        QTest::newRow("cancel button without changes") << QStringLiteral("button") << false << 0.5 << 0;
        // Still holding the backup, the restoring rebuild records it.
        QTest::newRow("title-bar close without changes") << QStringLiteral("close") << false << 0.5 << 1;
        // Without its own curve values it gets them back, not the remembered ones.
        QTest::newRow("connector without curve values") << QStringLiteral("button") << true << 0.0 << 1;
    }
    void closingUnsavedRestoresOpeningState()
    {
        QFETCH(QString, how);
        QFETCH(bool, changed);
        QFETCH(double, ext1);
        QFETCH(int, undoRecords);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 3);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 3);
        GConnector* connector = stage.net->connect(from, to, {1, 2}, {1, 3}, QStringLiteral("主路-辅路"));
        QVERIFY(connector);
        Connector* record = connector->mpConnector;
        record->ext1 = ext1;
        record->ext2 = ext1 > 0.0 ? 0.37 : 0.0;
        record->extSize = ext1 > 0.0 ? 30 : 0;
        record->desiredSpeed = ext1 > 0.0 ? 45.0 : 0.0;
        const double ext2 = record->ext2;
        const int extSize = record->extSize;
        const double desiredSpeed = record->desiredSpeed;

        stage.editor->openEditorWindow(connector);
        if (changed) {
            stage.widget<QLineEdit>("leConnName")->setText(QStringLiteral("改名"));
            stage.select(3, 2);
            stage.widget<QSlider>("sliderExt2")->setValue(80);
            stage.table()->setCurrentCell(0, 0);
            stage.click("btnRemoveSelected");
            QCOMPARE(lanePairs(connector), (Pairs{{2, 3}, {3, 2}}));
            QCOMPARE(record->connName, QStringLiteral("改名"));
        }
        if (how == QLatin1String("button"))
            stage.click("btnClose");
        else if (how == QLatin1String("escape"))
            QTest::keyRelease(stage.editor.get(), Qt::Key_Escape);
        else
            stage.editor->close();

        QVERIFY(!stage.editor->isVisible());
        QVERIFY(gpScene->mlGConnector.containsItem(connector));
        QCOMPARE(connector->mpConnector, record);
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}, {2, 3}}));
        QCOMPARE(record->connName, QStringLiteral("主路-辅路"));
        QCOMPARE(record->ext1, ext1);
        QCOMPARE(record->ext2, ext2);
        QCOMPARE(record->extSize, extSize);
        QCOMPARE(record->desiredSpeed, desiredSpeed);
        QCOMPARE(gpScene->mlOneOper.size(), undoRecords);
        QVERIFY(stage.boxes().isEmpty());
    }

    void rememberedValuesCarryToTheNextNewConnector()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* a = stage.link(kWestEast, 1);
        GLink* b = stage.link({QPointF(110, 0), QPointF(200, 0)}, 1);
        GLink* c = stage.link({QPointF(110, 10), QPointF(110, 100)}, 1);
        GConnector* connector = stage.net->connect(a, b, {1}, {1});
        QVERIFY(connector);
        connector->mpConnector->ext1 = 0.5;
        connector->mpConnector->ext2 = 0.6;
        connector->mpConnector->extSize = 40;
        connector->mpConnector->desiredSpeed = 33.0;
        stage.editor->openEditorWindow(connector);
        stage.click("btnSave");

        stage.editor->openEditorWindow(a, c);
        QCOMPARE(stage.widget<QSlider>("sliderExt1")->value(), 50);
        QCOMPARE(stage.widget<QSlider>("sliderExt2")->value(), 60);
        QCOMPARE(stage.widget<QSpinBox>("boxExtSize")->value(), 40);
        QCOMPARE(stage.widget<QDoubleSpinBox>("boxDesiredSpeed")->value(), 33.0);
    }

    // The editor's records are the undo tool's: a creation undone removes the
    // connector, a change undone brings back the opening lane connections.
    void undoingTheEditorsRecords()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        GLink* other = stage.link({QPointF(110, 10), QPointF(110, 100)}, 2);
        GConnector* connector = stage.net->connect(from, to, {1}, {1});
        QVERIFY(connector);
        stage.editor->openEditorWindow(connector);
        stage.select(2, 2);
        stage.click("btnSave");
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}, {2, 2}}));
        stage.editor->openEditorWindow(from, other);
        stage.click("btnSave");
        GConnector* created = connectorBetween(from, other);
        QVERIFY(created);
        QCOMPARE(gpScene->mlOneOper.size(), 2);

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QVERIFY(!gpScene->mlGConnector.containsItem(created));
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}}));
    }

    // Clicking a row selects the lane connector it names; closing hands the
    // selection back to the connector.
    void clickedRowSelectsItsLaneConnector()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        GConnector* connector = stage.net->connect(from, to, {1, 2}, {2, 1});
        QVERIFY(connector);
        stage.editor->openEditorWindow(connector);
        QTableWidget* table = stage.table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(1, 0)).center());
        QVERIFY(!connector->mlGLaneConnector.at(0)->isSelected());
        QVERIFY(connector->mlGLaneConnector.at(1)->isSelected());

        stage.click("btnSave");
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
            QVERIFY(!laneConnector->isSelected());
            QVERIFY(!(laneConnector->flags() & QGraphicsItem::ItemIsSelectable));
        }
        QVERIFY(connector->isSelected());
    }

    // --- refusals of the table ------------------------------------------------------------

    void editedCellRefused_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // "02" reads 2: the row repeats the other one.
        QTest::newRow("same pair written differently") << 0 << QStringLiteral("02")
                                                        << QStringLiteral("车道连接不具有唯一性！")
                                                        << int(QMessageBox::NoIcon);
        QTest::newRow("from lane beyond the link") << 0 << QStringLiteral("4")
                                                   << QStringLiteral("起始车道的序号为4无效")
                                                   << int(QMessageBox::NoIcon);
        QTest::newRow("from lane that is no number") << 0 << QStringLiteral("x")
                                                     << QStringLiteral("起始车道的序号为0无效")
                                                     << int(QMessageBox::NoIcon);
        QTest::newRow("to lane beyond the link") << 1 << QStringLiteral("5")
                                                 << QStringLiteral("目标车道的序号为5无效")
                                                 << int(QMessageBox::Warning);
    }
    void editedCellRefused()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 3);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 3);
        // Row 0 joins 1 and 2; row 1 joins 2 and 2.
        GConnector* connector = stage.net->connect(from, to, {1, 2}, {2, 2});
        QVERIFY(connector);
        stage.editor->openEditorWindow(connector);
        const QList<GLaneConnector*> before = connector->mlGLaneConnector;

        stage.editCell(0, column, text);

        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, kNotice);
        QCOMPARE(stage.boxes().first().text, message);
        QCOMPARE(int(stage.boxes().first().icon), icon);
        // Nothing changed but the table, which shows the connector again.
        QCOMPARE(stage.rows(), (Pairs{{1, 2}, {2, 2}}));
        QCOMPARE(connector->mlGLaneConnector, before);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void editedCellAccepted()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 3);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 3);
        GConnector* connector = stage.net->connect(from, to, {1, 2}, {2, 2});
        QVERIFY(connector);
        stage.editor->openEditorWindow(connector);
        // A text set without a click first is no edit of the user's.
        stage.table()->item(0, 1)->setText(QStringLiteral("1"));
        QCoreApplication::processEvents();
        QCOMPARE(lanePairs(connector), (Pairs{{1, 2}, {2, 2}}));
        stage.editCell(0, 1, QStringLiteral("3"));
        QCOMPARE(lanePairs(connector), (Pairs{{1, 3}, {2, 2}}));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
    }

    void lastRowStays()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 1);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 1);
        GConnector* connector = stage.net->connect(from, to, {1}, {1});
        QVERIFY(connector);
        stage.editor->openEditorWindow(connector);
        stage.click("btnRemoveSelected");
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, kNotice);
        QCOMPARE(stage.boxes().first().text, QStringLiteral("至少保留一条车道连接！"));
        QCOMPARE(stage.rows(), (Pairs{{1, 1}}));
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}}));
    }

    // A lane pair that a second connector between the same links joins: the
    // scene refuses the rebuild, which keeps its new lane connectors but
    // records nothing.
    void rebuildRefusedByTheScene()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        GConnector* connector = stage.net->connect(from, to, {1}, {1});
        QVERIFY(connector);
        QVERIFY(stage.net->connect(from, to, {2}, {2}));
        stage.editor->openEditorWindow(connector);
        stage.select(2, 2);
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, kError);
        QCOMPARE(stage.boxes().first().text, QStringLiteral("连接段不具有唯一性！"));
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}, {2, 2}}));
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    // --- routes through the connector ----------------------------------------------------

    void rebuildCleansRoutes()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        GConnector* connector = stage.net->connect(from, to, {1, 2}, {1, 2});
        QVERIFY(connector);
        auto* point = new GDecisionPoint(10.0, from);
        gpScene->addItemToList(point);
        QList<GLink*> route{from, to};
        auto* routing = new GRouting(point, OneRouting(route));
        point->mlGRouting.append(routing);
        gpScene->addItemToList(routing);
        const int lane1From = int(from->mlGLane.at(0)->id());
        const int lane2From = int(from->mlGLane.at(1)->id());
        const int lane1To = int(to->mlGLane.at(0)->id());
        const int lane2To = int(to->mlGLane.at(1)->id());
        const long otherConnectorId = connector->id() + 1000;
        {
            QWriteLocker lock(&routing->mLCStructLock);
            qDeleteAll(routing->mhLCStruct);
            routing->mhLCStruct.clear();
            routing->mhLCStruct.insert(connector->id(), new LCStruct(lane1From, lane1To));
            routing->mhLCStruct.insert(connector->id(), new LCStruct(lane2From, lane2To));
            // Another connector's entry naming the same lanes stays.
            routing->mhLCStruct.insert(otherConnectorId, new LCStruct(lane2From, lane2To));
        }

        stage.editor->openEditorWindow(connector);
        stage.table()->setCurrentCell(1, 0);
        stage.click("btnRemoveSelected");
        QCOMPARE(lanePairs(connector), (Pairs{{1, 1}}));

        QReadLocker lock(&routing->mLCStructLock);
        const QList<LCStruct*> own = routing->mhLCStruct.values(connector->id());
        QCOMPARE(own.size(), 1);
        QCOMPARE(own.first()->laneID1, lane1From);
        QCOMPARE(own.first()->laneID2, lane1To);
        QCOMPARE(routing->mhLCStruct.values(otherConnectorId).size(), 1);
    }

    // --- the programming-interface build ---------------------------------------------------

    void interfaceBuildRefusesWithoutBox_data()
    {
        QTest::addColumn<QList<int>>("fromLanes");
        QTest::addColumn<QList<int>>("toLanes");
        QTest::newRow("lists of different length") << QList<int>{1, 2} << QList<int>{1};
        QTest::newRow("empty lists") << QList<int>{} << QList<int>{};
    }
    void interfaceBuildRefusesWithoutBox()
    {
        QFETCH(QList<int>, fromLanes);
        QFETCH(QList<int>, toLanes);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        QCOMPARE(stage.editor->buildGConnector(from, to, fromLanes, toLanes, true), nullptr);
        QCOMPARE(stage.editor->buildGConnector(nullptr, to, {1}, {1}, true), nullptr);
        QVERIFY(stage.boxes().isEmpty());
        QCOMPARE(gpScene->mlGConnector.size(), 0);
    }

    void interfaceBuildRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("from lane out of range") << QStringLiteral("fromLane") << kNotice
                                                << QStringLiteral("起始车道的序号为3无效");
        QTest::newRow("to lane out of range") << QStringLiteral("toLane") << kNotice
                                              << QStringLiteral("目标车道的序号为0无效");
        QTest::newRow("no connector id") << QStringLiteral("noId") << kError
                                         << QStringLiteral("在获取连接段ID时发生错误！");
        QTest::newRow("ten ids taken") << QStringLiteral("idsTaken") << kError
                                       << QStringLiteral("连接段与路段的关系不具有唯一性！");
        QTest::newRow("lane pair of another connector") << QStringLiteral("pairTaken") << kError
                                                        << QStringLiteral("连接段或车道连接不具有唯一性！");
    }
    void interfaceBuildRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, title);
        QFETCH(QString, message);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        QList<int> fromLanes{1};
        QList<int> toLanes{1};
        QList<GConnector*> registered;
        if (situation == QLatin1String("fromLane")) {
            fromLanes = {3};
        } else if (situation == QLatin1String("toLane")) {
            toLanes = {0};
        } else if (situation == QLatin1String("noId")) {
            QVERIFY(stage.file.failSequence(QStringLiteral("Connector")));
        } else if (situation == QLatin1String("idsTaken")) {
            long next = 0;
            QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Connector"), next));
            for (long id = next + 1; id <= next + 10; ++id) {
                auto* record = new Connector(id, from->mpLink, to->mpLink);
                stage.net->connectorRecords.append(record);
                QVERIFY(gNetBuilder.wrapConnector(record, false));
            }
        } else {
            QVERIFY(stage.net->connect(from, to, {1}, {1}));
        }
        registered = gpScene->mlGConnector.toList();
        const int laneConnectors = gpScene->mlGLaneConnector.size();

        QCOMPARE(stage.editor->buildGConnector(from, to, fromLanes, toLanes, false), nullptr);

        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, title);
        QCOMPARE(stage.boxes().first().text, message);
        QCOMPARE(gpScene->mlGConnector.toList(), registered);
        QCOMPARE(gpScene->mlGLaneConnector.size(), laneConnectors);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void interfaceBuildRegistersWithoutUndo()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 2);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 2);
        long nextLaneConnectorId = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("LaneConnector"), nextLaneConnectorId));
        GConnector* connector = stage.editor->buildGConnector(from, to, {1, 2}, {2, 1}, false);
        QVERIFY(connector);
        QCOMPARE(connector->mpConnector->connName, QStringLiteral("%1-%2").arg(from->id()).arg(to->id()));
        QCOMPARE(connector->mpConnector->desiredSpeed, 0.0);
        QCOMPARE(connector->mpConnector->limitSpeed, 0.0);
        QCOMPARE(lanePairs(connector), (Pairs{{1, 2}, {2, 1}}));
        // Ids drawn from the network's generator, one per pair.
        QCOMPARE(connector->mpConnector->mlLaneConnector.first()->laneConnId, nextLaneConnectorId + 1);
        QVERIFY(connector->mpConnector->mlLaneConnector.last()->laneConnId > nextLaneConnectorId + 1);
        QVERIFY(gpScene->mlGConnector.containsItem(connector));
        QVERIFY(from->mlToGConnector.containsItem(connector));
        QVERIFY(to->mlFromGConnector.containsItem(connector));
        QCOMPARE(connector->zValue(), from->mlGVertex.last()->zValue());
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QVERIFY(!stage.editor->isVisible());
        QVERIFY(stage.boxes().isEmpty());
    }

    // --- the properties window ------------------------------------------------------------

    void propertiesShowTheConnector_data()
    {
        QTest::addColumn<double>("z");
        QTest::addColumn<QString>("zText");
        QTest::newRow("z 0") << 0.0 << QStringLiteral("0");
        QTest::newRow("z 2.5") << 2.5 << QStringLiteral("2.5");
        QTest::newRow("six significant digits") << 1234567.0 << QStringLiteral("1.23457e+06");
    }
    void propertiesShowTheConnector()
    {
        QFETCH(double, z);
        QFETCH(QString, zText);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* from = stage.link(kWestEast, 3);
        GLink* to = stage.link({QPointF(110, 0), QPointF(200, 0)}, 3);
        GLink* third = stage.link({QPointF(110, 10), QPointF(110, 100)}, 1);
        GConnector* connector = stage.net->connect(from, to, {3, 1, 2}, {2, 1, 3});
        GConnector* second = stage.net->connect(from, third, {2}, {1});
        QVERIFY(connector && second);
        connector->setZValue(z);

        ConnectorProperties window;
        QCOMPARE(window.windowTitle(), QStringLiteral("连接段属性"));
        window.display(connector);
        QVERIFY(window.isVisible());
        auto label = [&window](const char* name) { return window.findChild<QLabel*>(QLatin1String(name))->text(); };
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("tblAlreadySelect"));
        QCOMPARE(label("lblConnectorID"), QString::number(connector->id()));
        QCOMPARE(label("lblZValue"), zText);
        QCOMPARE(label("lblFromLinkID"), QString::number(from->id()));
        QCOMPARE(label("lblToLinkID"), QString::number(to->id()));
        Pairs shown;
        for (int row = 0; row < table->rowCount(); ++row)
            shown.append({table->item(row, 0)->text().toInt(), table->item(row, 1)->text().toInt()});
        QCOMPARE(shown, lanePairs(connector));
        QCOMPARE(shown, (Pairs{{3, 2}, {1, 1}, {2, 3}}));

        // A second connector replaces everything.
        window.display(second);
        QCOMPARE(label("lblConnectorID"), QString::number(second->id()));
        QCOMPARE(label("lblToLinkID"), QString::number(third->id()));
        QCOMPARE(table->rowCount(), 1);

        // The button closes without emptying; closeWindow empties first.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(table->rowCount(), 1);
        window.display(second);
        window.closeWindow();
        QVERIFY(!window.isVisible());
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(label("lblConnectorID").isEmpty());
    }
};

QUOREL_TEST_MAIN(TestConnectorEditor)
#include "tst_ConnectorEditor.moc"
