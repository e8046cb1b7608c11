#include "VELK_WIN/editors/link/LaneItemDelegate.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LaneTableModel.h"

#include <QtCore/QReadLocker>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace {

constexpr int kLaneDelegateToRight = 244;
constexpr int kLaneDelegateToLeft = 245;
constexpr int kLaneDelegateSelectAll = 246;
constexpr int kLaneDelegateClear = 247;
constexpr int kLaneDelegateTypeHeader = 248;
constexpr int kLaneDelegateUpperHeader = 249;
constexpr int kLaneDelegateLowerHeader = 250;
constexpr int kLaneDelegateBanHeight = 62;
constexpr int kLaneDelegateListHeight = 150;

struct LaneDelegateType
{
    int code;
    QString name;
    double maxSpeed;
};

// The network's vehicle types by code, ascending.
QList<LaneDelegateType> laneDelegateTypes()
{
    QList<LaneDelegateType> types;
    QReadLocker locker(&VehicleType::mlock);
    for (auto it = ghVehicleType.cbegin(); it != ghVehicleType.cend(); ++it)
        types.append({it.value().vehicleTypeCode, it.value().vehicleTypeName, it.value().maxSpeed});
    std::sort(types.begin(), types.end(),
              [](const LaneDelegateType& a, const LaneDelegateType& b) { return a.code < b.code; });
    return types;
}

QTableWidgetItem* laneDelegateCheckItem(const QString& text, int userData)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, userData);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// A check list floating over the cell, with "select all" and "clear" on its
// context menu; pressing a first-column item (any item where all toggle) flips it.
QTableWidget* laneDelegateCheckList(QWidget* parent, int rows, int columns, bool onlyFirstColumnToggles)
{
    auto* table = new QTableWidget(rows, columns, parent);
    table->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    table->verticalHeader()->hide();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, table, [table](const QPoint& point) {
        QMenu menu(table);
        QAction* all = menu.addAction(uiTextTable()[kLaneDelegateSelectAll]);
        QAction* none = menu.addAction(uiTextTable()[kLaneDelegateClear]);
        QAction* chosen = menu.exec(table->viewport()->mapToGlobal(point));
        if (chosen != all && chosen != none)
            return;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (QTableWidgetItem* item = table->item(row, 0))
                item->setCheckState(chosen == all ? Qt::Checked : Qt::Unchecked);
        }
    });
    QObject::connect(table, &QTableWidget::itemPressed, table, [onlyFirstColumnToggles](QTableWidgetItem* item) {
        if (!item || (onlyFirstColumnToggles && item->column() != 0))
            return;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    return table;
}

} // namespace

LaneItemDelegate::LaneItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    LaneTableModel::registerListTypes();
}

const QStringList& LaneItemDelegate::directionWords()
{
    static const QStringList words = {gSpecialWords.getWord(QStringLiteral("自由行驶")),
                                      gSpecialWords.getWord(QStringLiteral("左侧")),
                                      gSpecialWords.getWord(QStringLiteral("右侧"))};
    return words;
}

const QStringList& LaneItemDelegate::behaviourWords()
{
    static const QStringList words = {
        gSpecialWords.getWord(QStringLiteral("机动车道")), gSpecialWords.getWord(QStringLiteral("机非共享车道")),
        gSpecialWords.getWord(QStringLiteral("非机动车道")), gSpecialWords.getWord(QStringLiteral("公交专用道"))};
    return words;
}

QWidget* LaneItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    mpSpeedLimitEditor = nullptr;
    switch (index.column()) {
    case LaneTableModel::Number: {
        auto* spin = new QSpinBox(parent);
        spin->setMinimum(1);
        spin->setSingleStep(1);
        return spin;
    }
    case LaneTableModel::Id: {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setReadOnly(true);
        return editor;
    }
    case LaneTableModel::Width: {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setInputMask(QStringLiteral("00.00"));
        return editor;
    }
    case LaneTableModel::Direction: {
        auto* box = new QComboBox(parent);
        box->addItems(directionWords());
        box->setEnabled(false);
        return box;
    }
    case LaneTableModel::Behaviour: {
        auto* box = new QComboBox(parent);
        box->addItems(behaviourWords());
        return box;
    }
    case LaneTableModel::LaneChange: {
        QTableWidget* table = laneDelegateCheckList(parent, 2, 1, false);
        table->setItem(0, 0, laneDelegateCheckItem(uiTextTable()[kLaneDelegateToRight], _LaneLimitChange::kNoChangeToRight));
        table->setItem(1, 0, laneDelegateCheckItem(uiTextTable()[kLaneDelegateToLeft], _LaneLimitChange::kNoChangeToLeft));
        table->resizeColumnsToContents();
        return table;
    }
    case LaneTableModel::VehicleTypes: {
        const QList<LaneDelegateType> types = laneDelegateTypes();
        QTableWidget* table = laneDelegateCheckList(parent, types.size(), 1, false);
        for (int row = 0; row < types.size(); ++row)
            table->setItem(row, 0, laneDelegateCheckItem(types.at(row).name, types.at(row).code));
        return table;
    }
    case LaneTableModel::SpeedLimits: {
        const QList<LaneDelegateType> types = laneDelegateTypes();
        QTableWidget* table = laneDelegateCheckList(parent, types.size(), 3, true);
        table->setHorizontalHeaderLabels({uiTextTable()[kLaneDelegateTypeHeader],
                                          uiTextTable()[kLaneDelegateUpperHeader],
                                          uiTextTable()[kLaneDelegateLowerHeader]});
        for (int row = 0; row < types.size(); ++row) {
            table->setItem(row, 0, laneDelegateCheckItem(types.at(row).name, types.at(row).code));
            table->setItem(row, 1, new QTableWidgetItem(QString::number(types.at(row).maxSpeed)));
            table->setItem(row, 2, new QTableWidgetItem(QStringLiteral("0")));
        }
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        int width = table->verticalHeader()->width() + 80;
        for (int column = 0; column < table->columnCount(); ++column)
            width += table->columnWidth(column);
        table->setMinimumWidth(width);
        mpSpeedLimitEditor = table;
        return table;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void LaneItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int column = index.column();
    if (column == LaneTableModel::Number) {
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(index.data(Qt::DisplayRole).toString().toInt());
        return;
    }
    if (column == LaneTableModel::Direction || column == LaneTableModel::Behaviour) {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && index.isValid() && index.model())
            box->setCurrentIndex(box->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly));
        return;
    }
    auto* table = qobject_cast<QTableWidget*>(editor);
    if (!table || column < LaneTableModel::LaneChange || column > LaneTableModel::SpeedLimits) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant list = index.data(Qt::EditRole);
    if (column == LaneTableModel::LaneChange) {
        table->horizontalHeader()->hide();
        const QList<_LaneLimitChange> changes = LaneTableModel::laneChanges(list);
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            item->setCheckState(Qt::Unchecked);
            for (const _LaneLimitChange& change : changes) {
                if (change.fullLane && (change.direction & item->data(Qt::UserRole).toInt()))
                    item->setCheckState(Qt::Checked);
            }
        }
    } else if (column == LaneTableModel::VehicleTypes) {
        table->horizontalHeader()->hide();
        const QList<VehicleType> types = LaneTableModel::vehicleTypes(list);
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            const int code = item->data(Qt::UserRole).toInt();
            const bool listed = std::any_of(types.cbegin(), types.cend(),
                                            [code](const VehicleType& type) { return type.vehicleTypeCode == code; });
            item->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        const QList<LaneLimitSpeed> limits = LaneTableModel::speedLimits(list);
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            item->setCheckState(Qt::Unchecked);
            const int code = item->data(Qt::UserRole).toInt();
            for (const LaneLimitSpeed& limit : limits) {
                if (limit.vehicleTypeCode == code) {
                    item->setCheckState(Qt::Checked);
                    table->item(row, 1)->setText(QString::number(limit.maxSpeed));
                    table->item(row, 2)->setText(QString::number(limit.minSpeed));
                    break;
                }
            }
        }
    }
}

void LaneItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const int column = index.column();
    if (column == LaneTableModel::Number) {
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->interpretText();
            model->setData(index, spin->value(), Qt::EditRole);
        }
        return;
    }
    if (column == LaneTableModel::Behaviour) {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    auto* table = qobject_cast<QTableWidget*>(editor);
    if (!table || column < LaneTableModel::LaneChange || column > LaneTableModel::SpeedLimits) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (column == LaneTableModel::LaneChange) {
        int direction = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->checkState() == Qt::Checked)
                direction |= table->item(row, 0)->data(Qt::UserRole).toInt();
        }
        model->setData(index, direction, Qt::EditRole);
    } else if (column == LaneTableModel::VehicleTypes) {
        QList<VehicleType> types;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->checkState() == Qt::Checked)
                types.append(VehicleType::findVeicleType(ghVehicleType, table->item(row, 0)->data(Qt::UserRole).toInt()));
        }
        model->setData(index, QVariant::fromValue(types), Qt::EditRole);
    } else {
        mpSpeedLimitEditor = nullptr;
        QList<LaneLimitSpeed> limits;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->checkState() != Qt::Checked)
                continue;
            LaneLimitSpeed limit;
            limit.vehicleTypeCode = table->item(row, 0)->data(Qt::UserRole).toInt();
            limit.maxSpeed = table->item(row, 1)->text().toDouble();
            limit.minSpeed = table->item(row, 2)->text().toDouble();
            limits.append(limit);
        }
        model->setData(index, QVariant::fromValue(limits), Qt::EditRole);
    }
}

void LaneItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QWidget* parent = editor->parentWidget();
    if (!parent)
        return;
    const int column = index.column();
    if (column >= LaneTableModel::LaneChange && column <= LaneTableModel::SpeedLimits) {
        // A tool window: placed in screen coordinates over the cell.
        editor->move(parent->mapToGlobal(option.rect.topLeft()));
        editor->resize(option.rect.width(),
                       column == LaneTableModel::LaneChange ? kLaneDelegateBanHeight : kLaneDelegateListHeight);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
