// The departure point editor (new and existing points, interval rows, saving,
// cancelling, failed id reservations) and the arrival distribution dialog.

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/editors/traffic/DepartureDistributionEditor.h"
#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"
#include "VELK_WIN/editors/traffic/DepartureTableModel.h"
#include "VelkInterfaces/GuiInterface.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace TrafficEditorFixture;
using RoutingFixture::Network;

namespace {

using Row = QStringList;

void addComposition(int code, const QString& name)
{
    VehicleComposition composition;
    composition.vehicleConsCode = code;
    composition.name = name;
    ghVehicleComposition.insert(code, composition);
}

DepartureInterval interval(int length, int vehicles, const QString& composition)
{
    DepartureInterval result;
    result.interval = length;
    result.vehiCount = vehicles;
    result.vehiCons = VehicleComposition::findVcByName(ghVehicleComposition, composition);
    return result;
}

QList<Row> rows(DeparturePointEditor& editor)
{
    QList<Row> result;
    QStandardItemModel* model = editor.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        Row cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->item(row, column)->text());
        result.append(cells);
    }
    return result;
}

// A departure point already saved in the scene, owned by its link.
GDeparturePoint* storedPoint(GLink* link, int id, const QList<DepartureInterval>& intervals)
{
    auto* record = new DeparturePoint;
    record->departurePointID = id;
    record->name = QStringLiteral("P%1").arg(id);
    record->intervals = intervals;
    auto* point = new GDeparturePoint(link, record);
    gpScene->mlGDeparturePoint.append(point);
    return point;
}

bool hasDeparturePointChild(GLink* link)
{
    for (QGraphicsItem* item : link->childItems()) {
        if (item->type() == GDeparturePoint::kType)
            return true;
    }
    return false;
}

template <typename T>
T* child(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The main window's size and place as the editor reads them.
class FakeGui : public GuiInterface
{
public:
    double winWidth() override { return 1500; }
    double winY() override { return 40; }
};

} // namespace

class TestDeparturePointEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ghVehicleComposition.clear();
        gSimuConfig.mSimuTimeInterval = 7200;
        mFile.reset(new TempNetworkFile);
        mNet.reset(new Network);
        mLink = mNet->addStraight(1, 0, 0, 100);
    }
    void cleanup()
    {
        mNet->scene().mlGDeparturePoint.clear();
        releaseUndo(mNet->scene());
        mNet.reset();
        mFile.reset();
        ghVehicleComposition.clear();
        gpView = nullptr;
    }

    void newPointRows_data()
    {
        QTest::addColumn<bool>("compositions");
        QTest::addColumn<QList<int>>("templateLengths");
        QTest::addColumn<QList<Row>>("expected");
        QTest::newRow("no composition, no other point: empty table") << false << QList<int>() << QList<Row>();
        QTest::newRow("compositions, no other point: one row over the run")
            << true << QList<int>() << QList<Row>{{"7200", "1", "7200", "3600", "Cars"}};
        QTest::newRow("template intervals 600, 1200, 1800")
            << true << QList<int>{600, 1200, 1800}
            << QList<Row>{{"600", "1", "600", "10", "Cars"},
                          {"1200", "601", "1800", "10", "Cars"},
                          {"1800", "1801", "3600", "10", "Cars"}};
    }
    void newPointRows()
    {
        QFETCH(bool, compositions);
        QFETCH(QList<int>, templateLengths);
        QFETCH(QList<Row>, expected);
        if (compositions) {
            addComposition(7, QStringLiteral("Trucks"));
            addComposition(3, QStringLiteral("Cars"));
        }
        if (!templateLengths.isEmpty()) {
            GLink* other = mNet->addStraight(2, 0, 50, 100);
            QList<DepartureInterval> intervals;
            for (int length : templateLengths)
                intervals.append(interval(length, 10, QStringLiteral("Cars")));
            storedPoint(other, 40, {interval(5, 5, QStringLiteral("Trucks"))});
            storedPoint(other, 41, intervals);   // the largest id is the template
        }
        DeparturePointEditor editor;
        editor.openWindow(mLink);
        QVERIFY(editor.isVisible());
        QCOMPARE(rows(editor), expected);
        QCOMPARE(editor.windowTitle(), QStringLiteral("新建发车点"));
        QVERIFY(editor.currentPoint());
        QCOMPARE(editor.currentPoint()->parentItem(), mLink);
        QCOMPARE(child<QLabel>(editor, "lblLinkId")->text(), QStringLiteral("1"));
        // Derived columns cannot be edited.
        for (int row = 0; row < editor.model()->rowCount(); ++row) {
            QVERIFY(!editor.model()->item(row, DepartureTableModel::kStart)->isEnabled());
            QVERIFY(!editor.model()->item(row, DepartureTableModel::kEnd)->isEnabled());
        }
        editor.close();
    }

    void copiedPointIsTemplateOnce()
    {
        addComposition(3, QStringLiteral("Cars"));
        GLink* other = mNet->addStraight(2, 0, 50, 100);
        GDeparturePoint* copied = storedPoint(other, 5, {interval(300, 1, QStringLiteral("Cars"))});
        storedPoint(other, 9, {interval(900, 2, QStringLiteral("Cars"))});
        GraphicsView view;
        gpView = &view;
        view.setCopiedItem(copied);
        DeparturePointEditor editor;
        QCOMPARE(editor.createdRecently(), copied);
        QCOMPARE(view.copiedItem(), nullptr);
        QCOMPARE(editor.createdRecently()->id(), 9L);
    }

    void addRow_data()
    {
        QTest::addColumn<QList<Row>>("before");
        QTest::addColumn<Row>("added");
        QTest::newRow("empty table") << QList<Row>() << Row{"3600", "1", "3600", "3600", "Cars"};
        QTest::newRow("after 900 s ending at 1800 with 50")
            << QList<Row>{{"900", "1", "900", "20", "Cars"}, {"900", "901", "1800", "50", "Trucks"}}
            << Row{"900", "1801", "2700", "50", "Trucks"};
    }
    void addRow()
    {
        QFETCH(QList<Row>, before);
        QFETCH(Row, added);
        addComposition(3, QStringLiteral("Cars"));
        addComposition(4, QStringLiteral("Trucks"));
        QList<DepartureInterval> intervals;
        for (const Row& row : before)
            intervals.append(interval(row.at(0).toInt(), row.at(3).toInt(), row.at(4)));
        GDeparturePoint* point = storedPoint(mLink, 30, intervals);
        DeparturePointEditor editor;
        editor.openWindow(point);
        QTest::mouseClick(child<QToolButton>(editor, "btnAdd"), Qt::LeftButton);
        const QList<Row> shown = rows(editor);
        QCOMPARE(shown.size(), before.size() + 1);
        QCOMPARE(shown.last(), added);
        QVERIFY(!editor.model()->item(shown.size() - 1, DepartureTableModel::kEnd)->isEnabled());
        editor.close();
    }

    void removeRow()
    {
        addComposition(3, QStringLiteral("Cars"));
        GDeparturePoint* point = storedPoint(mLink, 30,
                                             {interval(100, 1, QStringLiteral("Cars")),
                                              interval(200, 2, QStringLiteral("Cars")),
                                              interval(300, 3, QStringLiteral("Cars"))});
        DeparturePointEditor editor;
        editor.openWindow(point);
        auto* remove = child<QToolButton>(editor, "btnRemove");
        QTest::mouseClick(remove, Qt::LeftButton);   // nothing selected: nothing happens
        QCOMPARE(editor.model()->rowCount(), 3);
        auto* table = child<QTableView>(editor, "tvDeparture");
        table->setCurrentIndex(editor.model()->index(0, 0));
        QTest::mouseClick(remove, Qt::LeftButton);
        // The rows below keep their shown start and end until a cell is edited.
        QCOMPARE(rows(editor), (QList<Row>{{"200", "101", "300", "2", "Cars"}, {"300", "301", "600", "3", "Cars"}}));
        editor.close();
    }

    void editingRebuildsRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Row>>("expected");
        QTest::newRow("a new length moves the later starts")
            << int(DepartureTableModel::kLength) << QStringLiteral("50")
            << QList<Row>{{"50", "1", "50", "1", "Cars"}, {"200", "51", "250", "2", "Trucks"}};
        QTest::newRow("text that is no number reads as 0")
            << int(DepartureTableModel::kVehicles) << QStringLiteral("many")
            << QList<Row>{{"100", "1", "100", "0", "Cars"}, {"200", "101", "300", "2", "Trucks"}};
        QTest::newRow("an unknown composition drops the row")
            << int(DepartureTableModel::kComposition) << QStringLiteral("cars")
            << QList<Row>{{"200", "1", "200", "2", "Trucks"}};
    }
    void editingRebuildsRows()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QList<Row>, expected);
        addComposition(3, QStringLiteral("Cars"));
        addComposition(4, QStringLiteral("Trucks"));
        GDeparturePoint* point = storedPoint(
            mLink, 30, {interval(100, 1, QStringLiteral("Cars")), interval(200, 2, QStringLiteral("Trucks"))});
        DeparturePointEditor editor;
        editor.openWindow(point);
        editor.model()->setData(editor.model()->index(0, column), text);
        QCOMPARE(rows(editor), expected);
        // Nothing reaches the record before saving.
        QCOMPARE(point->mpDeparturePoint->intervals.size(), 2);
        QCOMPARE(point->mpDeparturePoint->intervals.first().interval, 100);
        editor.close();
    }

    void saveNewPoint()
    {
        addComposition(3, QStringLiteral("Cars"));
        DeparturePointEditor editor;
        editor.openWindow(mLink);
        QPointer<GDeparturePoint> point = editor.currentPoint();
        const long id = child<QLabel>(editor, "lblID")->text().toLong();
        QVERIFY(id > 0);
        QCOMPARE(child<QLineEdit>(editor, "leName")->text(), QString::number(id));
        child<QLineEdit>(editor, "leName")->clear();
        editor.addVehiInterval();
        editor.model()->item(1, DepartureTableModel::kComposition)->setText(QStringLiteral("unknown"));
        QTest::mouseClick(child<QPushButton>(editor, "btnSave"), Qt::LeftButton);

        QVERIFY(!editor.isVisible());
        QVERIFY(point);
        QCOMPARE(mNet->scene().mlGDeparturePoint, QList<GDeparturePoint*>{point.data()});
        QVERIFY(point->isSelected());
        DeparturePoint* record = point->mpDeparturePoint;
        QCOMPARE(long(record->departurePointID), id);
        QCOMPARE(record->name, QString::number(id));   // empty name: the id
        QCOMPARE(record->link, mLink->mpLink);
        // The row whose composition is unknown is left out.
        QCOMPARE(record->intervals.size(), 1);
        QCOMPARE(record->intervals.first().interval, 7200);
        QCOMPARE(record->intervals.first().vehiCount, 3600);
        QCOMPARE(record->intervals.first().vehiCons.vehicleConsCode, 3);
        QVERIFY(record->intervals.first().departureIntervalD > 0);

        QCOMPARE(mNet->scene().mlOneOper.size(), 1);
        const OneOper* oper = mNet->scene().mlOneOper.first();
        QCOMPARE(oper->mOperName, QStringLiteral("发车点编辑"));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        const ModifiedItem* entry = oper->mlModifiedItem.first();
        QCOMPARE(entry->mItemType, 65543);
        QCOMPARE(entry->mId, id);
        QCOMPARE(entry->mOperType, int(ModifiedItem::kCreated));
        QVERIFY(!entry->mpData);
        // The id stays taken.
        QVERIFY(TempNetworkFile::nextId(QStringLiteral("DeparturePoint")) != id);
    }

    void saveExistingPoint()
    {
        addComposition(3, QStringLiteral("Cars"));
        GDeparturePoint* point = storedPoint(mLink, 30, {interval(100, 1, QStringLiteral("Cars"))});
        DeparturePointEditor editor;
        editor.openWindow(point);
        QCOMPARE(editor.windowTitle(), QStringLiteral("编辑发车点"));
        QCOMPARE(child<QLineEdit>(editor, "leName")->text(), QStringLiteral("P30"));
        child<QLineEdit>(editor, "leName")->setText(QStringLiteral("North"));
        editor.model()->item(0, DepartureTableModel::kVehicles)->setText(QStringLiteral("77"));
        QTest::keyRelease(&editor, Qt::Key_Return);

        QVERIFY(!editor.isVisible());
        QCOMPARE(point->mpDeparturePoint->name, QStringLiteral("North"));
        QCOMPARE(point->mpDeparturePoint->intervals.first().vehiCount, 77);
        QCOMPARE(mNet->scene().mlGDeparturePoint.size(), 1);
        QCOMPARE(mNet->scene().mlOneOper.size(), 1);
        const ModifiedItem* entry = mNet->scene().mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(entry->mOperType, int(ModifiedItem::kDataChanged));
        QCOMPARE(entry->mId, 30L);
        // The undo step carries the record as it was at opening.
        const auto* backup = static_cast<const DeparturePoint*>(entry->mpData);
        QVERIFY(backup);
        QCOMPARE(backup->name, QStringLiteral("P30"));
        QCOMPARE(backup->intervals.first().vehiCount, 1);
    }

    void closingWithoutSaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("cancel");
        QTest::newRow("escape key") << QStringLiteral("escape");
        QTest::newRow("window close") << QStringLiteral("close");
    }
    void closingWithoutSaving()
    {
        QFETCH(QString, how);
        addComposition(3, QStringLiteral("Cars"));
        auto closeBy = [&how](DeparturePointEditor& editor) {
            if (how == QLatin1String("cancel"))
                QTest::mouseClick(child<QPushButton>(editor, "btnCancel"), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyRelease(&editor, Qt::Key_Escape);
            else
                editor.close();
        };
        DeparturePointEditor editor;
        // A new point is deleted and its id handed back.
        editor.openWindow(mLink);
        QPointer<GDeparturePoint> point = editor.currentPoint();
        const long id = child<QLabel>(editor, "lblID")->text().toLong();
        closeBy(editor);
        QVERIFY(!editor.isVisible());
        QVERIFY(!point);
        QVERIFY(!hasDeparturePointChild(mLink));
        QVERIFY(mNet->scene().mlGDeparturePoint.isEmpty());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("DeparturePoint")), id);
        // An existing point keeps its record; nothing is recorded.
        GDeparturePoint* stored = storedPoint(mLink, 30, {interval(100, 1, QStringLiteral("Cars"))});
        editor.openWindow(stored);
        child<QLineEdit>(editor, "leName")->setText(QStringLiteral("changed"));
        editor.addVehiInterval();
        closeBy(editor);
        QCOMPARE(stored->mpDeparturePoint->name, QStringLiteral("P30"));
        QCOMPARE(stored->mpDeparturePoint->intervals.size(), 1);
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        // Closing again does nothing.
        editor.close();
        QCOMPARE(mNet->scene().mlGDeparturePoint.size(), 1);
    }

    void placedAtFirstOpeningOnly()
    {
        FakeGui gui;
        GraphicsView view(&gui);
        gpView = &view;
        DeparturePointEditor editor;
        editor.openWindow(mLink);
        QCOMPARE(editor.pos(), QPoint(1500 - editor.width() - 10, 50));
        editor.move(120, 130);
        editor.close();
        // Later openings show the window where it was closed.
        editor.openWindow(mLink);
        QCOMPARE(editor.pos(), QPoint(120, 130));
        editor.close();
    }

    void keypadEnterDoesNotSave()
    {
        DeparturePointEditor editor;
        editor.openWindow(mLink);
        QTest::keyRelease(&editor, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(editor.isVisible());
        QVERIFY(mNet->scene().mlGDeparturePoint.isEmpty());
        editor.close();
    }

    void noIdForThePoint()
    {
        mFile.reset();
        mFile.reset(new TempNetworkFile(false));
        SeamRecorder seam(QMessageBox::Yes);
        DeparturePointEditor editor;
        editor.openWindow(mLink);
        QVERIFY(!editor.isVisible());
        QVERIFY(!editor.currentPoint());
        QVERIFY(!hasDeparturePointChild(mLink));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
        QCOMPARE(seam.messages.first().text, QStringLiteral("在获取发车点ID时发生错误！"));
        QCOMPARE(seam.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
    }

    void noIdForAnInterval()
    {
        addComposition(3, QStringLiteral("Cars"));
        DeparturePointEditor editor;
        editor.openWindow(mLink);   // the point's id is reserved with a block of its table
        QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        SeamRecorder seam(QMessageBox::Yes);
        QPointer<GDeparturePoint> point = editor.currentPoint();
        editor.save();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
        QCOMPARE(seam.messages.first().text, QStringLiteral("在获取发车间隔ID时发生错误！"));
        // The point is still saved, without the rows that got no id.
        QVERIFY(point);
        QVERIFY(!editor.isVisible());
        QCOMPARE(mNet->scene().mlGDeparturePoint.size(), 1);
        QVERIFY(point->mpDeparturePoint->intervals.isEmpty());
    }

    void distributionDialog_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("result");
        QTest::newRow("OK after switching to uniform") << true << "rbUniform" << true << QVariant(false) << false;
        QTest::newRow("OK after switching to Poisson") << false << "rbPoisson" << true << QVariant(true) << true;
        QTest::newRow("cancel after switching") << true << "rbUniform" << false << QVariant() << true;
        QTest::newRow("OK unchanged uniform") << false << "" << true << QVariant(false) << false;
    }
    void distributionDialog()
    {
        QFETCH(bool, initial);
        QFETCH(QString, choose);
        QFETCH(bool, ok);
        QFETCH(QVariant, stored);
        QFETCH(bool, result);
        UserRegistry::open(QStringLiteral("SIMULATION"))->remove(QStringLiteral("mbVehiDistWithPossion"));
        gSimuConfig.mbVehiDistWithPossion = initial;
        bool poissonChecked = !initial;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DepartureDistributionEditor*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            poissonChecked = dialog->findChild<QRadioButton*>(QStringLiteral("rbPoisson"))->isChecked();
            if (!choose.isEmpty())
                dialog->findChild<QRadioButton*>(choose)->click();
            dialog->findChild<QPushButton*>(ok ? QStringLiteral("btnSave") : QStringLiteral("btnCancel"))->click();
        });
        DepartureDistributionEditor::editVehicleDistribution(nullptr);
        QCOMPARE(title, QStringLiteral("发车分布"));
        QCOMPARE(poissonChecked, initial);
        QCOMPARE(gSimuConfig.mbVehiDistWithPossion, result);
        QCOMPARE(UserRegistry::open(QStringLiteral("SIMULATION"))->value(QStringLiteral("mbVehiDistWithPossion")),
                 stored);
        QCOMPARE(DepartureDistributionEditor::instance(nullptr), DepartureDistributionEditor::instance(nullptr));
    }

    void pedestrianDistributionReadsTheStoreFirst()
    {
        UserRegistry::open(QStringLiteral("SIMULATION"))->setValue(QStringLiteral("mbPedestrianDistWithPossion"), false);
        gSimuConfig.mbPedestrianDistWithPossion = true;
        bool poissonChecked = true;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DepartureDistributionEditor*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            poissonChecked = dialog->findChild<QRadioButton*>(QStringLiteral("rbPoisson"))->isChecked();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        DepartureDistributionEditor::editPedestrianDistribution(nullptr);
        QCOMPARE(title, QStringLiteral("行人生成分布"));
        QVERIFY(!poissonChecked);
        QVERIFY(!gSimuConfig.mbPedestrianDistWithPossion);
        // The value goes to the INI file of the temporary settings home.
        QSettings file(UserRegistry::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("SIMULATION/mbPedestrianDistWithPossion")).toBool(), false);
    }

private:
    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<Network> mNet;
    GLink* mLink = nullptr;
};

QUOREL_TEST_MAIN(TestDeparturePointEditor)
#include "tst_DeparturePointEditor.moc"
