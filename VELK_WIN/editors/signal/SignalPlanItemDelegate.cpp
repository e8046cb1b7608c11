#include "VELK_WIN/editors/signal/SignalPlanItemDelegate.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"
#include "VELK_WIN/editors/signal/SignalPlanTableModel.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace {
enum SignalPlanColumn
{
    kPlanColId = 0,
    kPlanColName = 1,
    kPlanColCycle = 2,
    kPlanColOffset = 3,
    kPlanColStart = 4,
    kPlanColEnd = 5,
};
} // namespace

SignalPlanItemDelegate::SignalPlanItemDelegate(QObject* parent, bool readOnly)
    : QStyledItemDelegate(parent), mbReadOnly(readOnly)
{
}

void SignalPlanItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (mbReadOnly || index.column() == kPlanColId)
        QStyledItemDelegate::paint(painter, greyedCellOption(option), index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QWidget* SignalPlanItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    if (mbReadOnly || index.column() == kPlanColId)
        return nullptr;
    if (index.column() == kPlanColCycle || index.column() == kPlanColOffset) {
        auto* spin = new QSpinBox(parent);
        spin->setSingleStep(1);
        spin->setMinimum(0);
        if (index.column() == kPlanColCycle) {
            spin->setMaximum(3600);
            spin->setValue(60);
        } else {
            // The offset lies within the row's cycle.
            spin->setMaximum(index.sibling(index.row(), kPlanColCycle).data().toString().toInt());
        }
        return spin;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
        if (index.column() == kPlanColStart)
            lineEdit->setReadOnly(true);
        else if (index.column() == kPlanColEnd)
            lineEdit->setInputMask(QStringLiteral("00000000"));
    }
    return editor;
}

void SignalPlanItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (spin && (index.column() == kPlanColCycle || index.column() == kPlanColOffset))
        spin->setValue(index.data(Qt::EditRole).toString().toInt());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void SignalPlanItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const
{
    const int column = index.column();
    if (column == kPlanColCycle || column == kPlanColOffset) {
        auto* spin = qobject_cast<QSpinBox*>(editor);
        if (!spin)
            return;
        spin->interpretText();
        const int value = spin->value();
        model->setData(index, value, Qt::EditRole);
        // Written directly: a cycle of 0 is kept as entered.
        if (mpSignalPlan && column == kPlanColCycle)
            mpSignalPlan->cycle = value;
        else if (mpSignalPlan)
            mpSignalPlan->phasedifference = value;
        return;
    }
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    const QString text = lineEdit ? lineEdit->text() : QString();
    if (column == kPlanColEnd) {
        const int end = text.toInt();
        const int start = index.sibling(index.row(), kPlanColStart).data().toString().toInt();
        if (end <= start) {
            GRoadWorkZone::execMessageBox(editor,
                                          gSpecialWords.mbLangIsNotZh
                                              ? QStringLiteral("End time must be greater than start time!")
                                              : QStringLiteral("结束时间必须大于开始时间！"),
                                          QStringLiteral("warning"));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
        if (mpSignalPlan)
            mpSignalPlan->mEndTime = end;
        // The next row's plan starts where this one ends.
        chainNextPlanStart(model, index.row(), end, mpSignalPlan ? mpSignalPlan->controller : nullptr);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
    if (!mpSignalPlan)
        return;
    if (column == kPlanColName)
        mpSignalPlan->mName = text;
    else if (column == kPlanColStart)
        mpSignalPlan->mStartTime = text.toInt();
}
