#include "VELK_WIN/editors/signal/signalphaseselectPlanDelegate.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_WIN/editors/signal/SignalPlanTableModel.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace {

SignalPlan* phaseSelectPlanOfRow(SignalController* controller, const QModelIndex& index)
{
    const int id = index.sibling(index.row(), 0).data().toString().toInt();
    for (SignalPlan* plan : controller ? controller->getPlans() : QList<SignalPlan*>()) {
        if (plan && plan->id() == id)
            return plan;
    }
    return nullptr;
}

} // namespace

signalphaseselectPlanDelegate::signalphaseselectPlanDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* signalphaseselectPlanDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    const int column = index.column();
    if (column == 2 || column == 3) {
        int maximum = 3600;
        if (column == 3) {
            bool isNumber = false;
            maximum = index.sibling(index.row(), 2).data().toString().toInt(&isNumber);
            // No offset without a positive whole cycle.
            if (!isNumber || maximum <= 0)
                return nullptr;
        }
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, maximum);
        spin->setSingleStep(1);
        return spin;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (column == 0 || column == 4)
            line->setReadOnly(true);
        else if (column == 5)
            line->setInputMask(QStringLiteral("00000000"));
    }
    return editor;
}

void signalphaseselectPlanDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(index.data().toString().toInt());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void signalphaseselectPlanDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                 const QModelIndex& index) const
{
    SignalPlan* plan = phaseSelectPlanOfRow(mpTrafficLight, index);
    const int column = index.column();
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->interpretText();
        model->setData(index, QString::number(spin->value()), Qt::DisplayRole);
        if (plan && column == 2)
            plan->cycle = spin->value();
        else if (plan && column == 3)
            plan->phasedifference = spin->value();
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    model->setData(index, line->text(), Qt::DisplayRole);
    if (column == 1 && plan) {
        plan->mName = line->text();
    } else if (column == 5) {
        const int end = line->text().toInt();
        if (plan)
            plan->mEndTime = end;
        chainNextPlanStart(model, index.row(), end, mpTrafficLight);
    }
}
