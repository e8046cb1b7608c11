#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LaneGuideArrowTableModel.h"
#include "VELK_WIN/editors/link/LaneItemDelegate.h"
#include "VELK_WIN/editors/link/LaneSignalLampTableModel.h"
#include "VELK_WIN/editors/link/LaneTableModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

namespace {

QString laneTableText(int number)
{
    return uiTextTable()[number];
}

_LaneLimitChange laneTableBan(int direction, bool fullLane = true)
{
    _LaneLimitChange change;
    change.direction = direction;
    change.fullLane = fullLane;
    change.location = fullLane ? 0.0 : 12.0;
    return change;
}

VehicleType laneTableType(int code, const QString& name, double maxSpeed)
{
    VehicleType type;
    type.vehicleTypeCode = code;
    type.vehicleTypeName = name;
    type.maxSpeed = maxSpeed;
    return type;
}

LaneLimitSpeed laneTableLimit(int code, double maxSpeed, double minSpeed)
{
    LaneLimitSpeed limit;
    limit.vehicleTypeCode = code;
    limit.maxSpeed = maxSpeed;
    limit.minSpeed = minSpeed;
    return limit;
}

} // namespace

class TestLaneTable : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ghVehicleType.clear();
        ghVehicleType.insert(2, laneTableType(2, QStringLiteral("货车"), 80));
        ghVehicleType.insert(1, laneTableType(1, QStringLiteral("小汽车"), 120));
        ghVehicleType.insert(3, laneTableType(3, QStringLiteral("大客车"), 100));
        mModel.reset(new LaneTableModel);
        mModel->appendRow({new QStandardItem("01"), new QStandardItem("7"), new QStandardItem("3.5"),
                           new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem,
                           new QStandardItem});
    }
    void cleanup()
    {
        mModel.reset();
        ghVehicleType.clear();
    }

    void headers()
    {
        for (int column = 0; column < LaneTableModel::ColumnCount; ++column)
            QCOMPARE(mModel->headerData(column, Qt::Horizontal).toString(), laneTableText(253 + column));
    }

    void showsLaneChangeBans_data()
    {
        QTest::addColumn<QList<_LaneLimitChange>>("bans");
        QTest::addColumn<QString>("shown");
        QTest::newRow("both sides") << QList<_LaneLimitChange>{laneTableBan(3)} << laneTableText(261);
        QTest::newRow("left only") << QList<_LaneLimitChange>{laneTableBan(1)} << laneTableText(262);
        QTest::newRow("right only") << QList<_LaneLimitChange>{laneTableBan(2)} << laneTableText(263);
        QTest::newRow("no bit") << QList<_LaneLimitChange>{laneTableBan(0)} << laneTableText(264);
        QTest::newRow("stretch ban is not shown") << QList<_LaneLimitChange>{laneTableBan(3, false)} << laneTableText(264);
        QTest::newRow("no ban") << QList<_LaneLimitChange>() << laneTableText(264);
        QTest::newRow("two full-lane bans joined")
            << QList<_LaneLimitChange>{laneTableBan(1), laneTableBan(2)} << laneTableText(262) + laneTableText(263);
    }
    void showsLaneChangeBans()
    {
        QFETCH(QList<_LaneLimitChange>, bans);
        QFETCH(QString, shown);
        const QModelIndex cell = mModel->index(0, LaneTableModel::LaneChange);
        mModel->itemFromIndex(cell)->setData(QVariant::fromValue(bans), LaneTableModel::kListRole);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(LaneTableModel::laneChanges(cell.data(Qt::EditRole)).size(), bans.size());
    }

    void showsTypesAndSpeedLimits()
    {
        const QModelIndex types = mModel->index(0, LaneTableModel::VehicleTypes);
        const QModelIndex limits = mModel->index(0, LaneTableModel::SpeedLimits);
        QCOMPARE(types.data().toString(), laneTableText(264));
        QCOMPARE(limits.data().toString(), laneTableText(264));
        QVERIFY(mModel->setData(types, QVariant::fromValue(QList<VehicleType>{ghVehicleType.value(1), ghVehicleType.value(2)})));
        QCOMPARE(types.data().toString(), QStringLiteral("小汽车；货车；"));
        QVERIFY(mModel->setData(limits, QVariant::fromValue(QList<LaneLimitSpeed>{laneTableLimit(1, 80, 0),
                                                                                  laneTableLimit(2, 60, 20)})));
        QCOMPARE(limits.data().toString(), QStringLiteral("[小汽车,80,0]；[货车,60,20]；"));
        // A value of another type reads as an empty list.
        QVERIFY(mModel->setData(limits, QStringLiteral("not a list")));
        QCOMPARE(limits.data().toString(), laneTableText(264));
    }

    // A bit set goes to the first full-lane ban, or to a new one; stretch bans stay.
    void storesLaneChangeBits()
    {
        const QModelIndex cell = mModel->index(0, LaneTableModel::LaneChange);
        mModel->itemFromIndex(cell)->setData(QVariant::fromValue(QList<_LaneLimitChange>{laneTableBan(2, false)}),
                                             LaneTableModel::kListRole);
        QVERIFY(mModel->setData(cell, 1));
        QList<_LaneLimitChange> bans = LaneTableModel::laneChanges(cell.data(Qt::EditRole));
        QCOMPARE(bans.size(), 2);
        QCOMPARE(bans.at(0).direction, 2);
        QVERIFY(bans.at(1).fullLane);
        QCOMPARE(bans.at(1).direction, 1);
        QCOMPARE(cell.data().toString(), laneTableText(262));
        QVERIFY(mModel->setData(cell, 3));
        bans = LaneTableModel::laneChanges(cell.data(Qt::EditRole));
        QCOMPARE(bans.size(), 2);
        QCOMPARE(bans.at(1).direction, 3);
    }

    void banEditorWritesCheckedSides()
    {
        QTableView view;
        view.setModel(mModel.data());
        LaneItemDelegate delegate;
        const QModelIndex cell = mModel->index(0, LaneTableModel::LaneChange);
        QScopedPointer<QWidget> editor(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), cell));
        auto* table = qobject_cast<QTableWidget*>(editor.data());
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), laneTableText(244));
        QCOMPARE(table->item(1, 0)->text(), laneTableText(245));
        delegate.setEditorData(table, cell);
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
        table->item(1, 0)->setCheckState(Qt::Checked);
        delegate.setModelData(table, mModel.data(), cell);
        QCOMPARE(cell.data().toString(), laneTableText(262));
        QCOMPARE(LaneTableModel::laneChanges(cell.data(Qt::EditRole)).first().direction, 1);
    }

    void speedLimitEditorShowsAndWritesLimits()
    {
        QTableView view;
        view.setModel(mModel.data());
        LaneItemDelegate delegate;
        const QModelIndex cell = mModel->index(0, LaneTableModel::SpeedLimits);
        mModel->setData(cell, QVariant::fromValue(QList<LaneLimitSpeed>{laneTableLimit(1, 80, 0), laneTableLimit(3, 60, 20)}));
        QScopedPointer<QWidget> editor(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), cell));
        auto* table = qobject_cast<QTableWidget*>(editor.data());
        QVERIFY(table);
        QCOMPARE(delegate.mpSpeedLimitEditor, table);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), laneTableText(249));
        delegate.setEditorData(table, cell);
        // Rows by code: 1, 2, 3.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("小汽车"));
        QCOMPARE(table->item(0, 0)->checkState(), Qt::Checked);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("80"));
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("80"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("0"));
        QCOMPARE(table->item(2, 0)->checkState(), Qt::Checked);
        QCOMPARE(table->item(2, 2)->text(), QStringLiteral("20"));

        // Pressing a first-column item toggles it; other columns do not.
        emit table->itemPressed(table->item(1, 0));
        emit table->itemPressed(table->item(0, 1));
        table->item(1, 2)->setText(QStringLiteral("x"));
        delegate.setModelData(table, mModel.data(), cell);
        QCOMPARE(delegate.mpSpeedLimitEditor, nullptr);
        const QList<LaneLimitSpeed> limits = LaneTableModel::speedLimits(cell.data(Qt::EditRole));
        QCOMPARE(limits.size(), 3);
        QCOMPARE(limits.at(1).vehicleTypeCode, 2);
        QCOMPARE(limits.at(1).maxSpeed, 80.0);
        QCOMPARE(limits.at(1).minSpeed, 0.0);   // unreadable text reads as 0
    }

    void typeEditorStoresFullRecords()
    {
        QTableView view;
        view.setModel(mModel.data());
        LaneItemDelegate delegate;
        const QModelIndex cell = mModel->index(0, LaneTableModel::VehicleTypes);
        mModel->setData(cell, QVariant::fromValue(QList<VehicleType>{ghVehicleType.value(2)}));
        QScopedPointer<QWidget> editor(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), cell));
        auto* table = qobject_cast<QTableWidget*>(editor.data());
        QVERIFY(table);
        QCOMPARE(delegate.mpSpeedLimitEditor, nullptr);
        delegate.setEditorData(table, cell);
        QCOMPARE(table->item(0, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Checked);
        table->item(2, 0)->setCheckState(Qt::Checked);
        delegate.setModelData(table, mModel.data(), cell);
        const QList<VehicleType> types = LaneTableModel::vehicleTypes(cell.data(Qt::EditRole));
        QCOMPARE(types.size(), 2);
        QCOMPARE(types.at(1).vehicleTypeName, QStringLiteral("大客车"));
        QCOMPARE(types.at(1).maxSpeed, 100.0);
    }

    // The editor's context menu: "select all" checks every row, "clear" unchecks them.
    void contextMenuChecksAllOrNone_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("state");
        QTest::newRow("select all") << 0 << int(Qt::Checked);
        QTest::newRow("clear") << 1 << int(Qt::Unchecked);
    }
    void contextMenuChecksAllOrNone()
    {
        QFETCH(int, action);
        QFETCH(int, state);
        QTableView view;
        view.setModel(mModel.data());
        LaneItemDelegate delegate;
        const QModelIndex cell = mModel->index(0, LaneTableModel::VehicleTypes);
        QScopedPointer<QWidget> editor(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), cell));
        auto* table = qobject_cast<QTableWidget*>(editor.data());
        QVERIFY(table);
        table->item(1, 0)->setCheckState(action == 0 ? Qt::Unchecked : Qt::Checked);
        QStringList offered;
        QTimer::singleShot(0, [&offered, action] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* entry : menu->actions())
                offered.append(entry->text());
            menu->setActiveAction(menu->actions().at(action));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        emit table->customContextMenuRequested(QPoint(2, 2));
        QCOMPARE(offered, QStringList({laneTableText(246), laneTableText(247)}));
        for (int row = 0; row < table->rowCount(); ++row)
            QCOMPARE(int(table->item(row, 0)->checkState()), state);
    }

    void widthTakesTwoDigitsEachSide()
    {
        QTableView view;
        view.setModel(mModel.data());
        LaneItemDelegate delegate;
        QScopedPointer<QWidget> editor(
            delegate.createEditor(view.viewport(), QStyleOptionViewItem(), mModel->index(0, LaneTableModel::Width)));
        auto* edit = qobject_cast<QLineEdit*>(editor.data());
        QVERIFY(edit);
        QCOMPARE(edit->inputMask(), QStringLiteral("00.00"));
        QScopedPointer<QWidget> idEditor(
            delegate.createEditor(view.viewport(), QStyleOptionViewItem(), mModel->index(0, LaneTableModel::Id)));
        QVERIFY(qobject_cast<QLineEdit*>(idEditor.data())->isReadOnly());
    }

    // The lane check lists of the lamp and guide-arrow editors.
    void checkListsKeepTheirRows()
    {
        LaneSignalLampTableModel lamps;
        QList<LaneSignalLamp> rows = {{1, false}, {2, true}, {3, false}};
        lamps.load(rows);
        QCOMPARE(lamps.rowCount(), 3);
        QCOMPARE(lamps.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), laneTableText(253));
        QCOMPARE(lamps.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), laneTableText(672));
        QVERIFY(!lamps.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
        QCOMPARE(lamps.index(2, 0).data().toInt(), 3);
        QCOMPARE(lamps.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(lamps.setData(lamps.index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(lamps.mlRows.at(0).checked);
        // A partly-checked value leaves the row unchecked.
        QVERIFY(lamps.setData(lamps.index(0, 1), Qt::PartiallyChecked, Qt::CheckStateRole));
        QVERIFY(!lamps.mlRows.at(0).checked);
        QVERIFY(!lamps.setData(lamps.index(0, 1), true, Qt::EditRole));

        QSignalSpy changed(&lamps, &QAbstractItemModel::dataChanged);
        lamps.setAllChecked(false);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex(), lamps.index(2, 1));
        for (const LaneSignalLamp& row : lamps.mlRows)
            QVERIFY(!row.checked);
    }

    void unselectableSwitchOnlyBindsLampLists()
    {
        LaneSignalLampTableModel lamps;
        LaneGuideArrowTableModel arrows;
        QList<LaneSignalLamp> lampRows = {{1, false}};
        QList<LaneGuideArrow> arrowRows = {{1, false}};
        lamps.load(lampRows);
        arrows.load(arrowRows);
        const Qt::ItemFlags checkable = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        QCOMPARE(lamps.flags(lamps.index(0, 1)), checkable);
        lamps.setAllItemsUnselectable(false);
        arrows.setAllItemsUnselectable(false);
        QCOMPARE(lamps.flags(lamps.index(0, 0)), Qt::NoItemFlags);
        QCOMPARE(lamps.flags(lamps.index(0, 1)), Qt::NoItemFlags);
        QCOMPARE(arrows.flags(arrows.index(0, 1)), checkable);
        lamps.setAllItemsSelectable(true);
        QCOMPARE(lamps.flags(lamps.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

private:
    QScopedPointer<LaneTableModel> mModel;
};

QTEST_MAIN(TestLaneTable)
#include "tst_LaneTable.moc"
