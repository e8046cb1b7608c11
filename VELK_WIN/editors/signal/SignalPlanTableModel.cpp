#include "VELK_WIN/editors/signal/SignalPlanTableModel.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <algorithm>

SignalPlanTableModel::SignalPlanTableModel(QObject* parent, bool unused, bool readOnly)
    : QStandardItemModel(parent), mbUnused(unused), mbReadOnly(readOnly)
{
    const QString* text = uiTextTable();
    setHorizontalHeaderLabels({text[901], text[902], text[903], text[904], text[905], text[906]});
}

void SignalPlanTableModel::appendPlan(SignalPlan* pPlan)
{
    if (!pPlan)
        return;
    appendRow({new QStandardItem(QString::number(pPlan->id())), new QStandardItem(pPlan->name()),
               new QStandardItem(QString::number(pPlan->cycleTime())),
               new QStandardItem(QString::number(pPlan->phaseDifference())),
               new QStandardItem(QString::number(pPlan->startTime())),
               new QStandardItem(QString::number(pPlan->endTime()))});
}

Qt::ItemFlags SignalPlanTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QStandardItemModel::flags(index);
    if (mbReadOnly)
        result &= ~Qt::ItemIsEditable;
    return result;
}

namespace {

bool signalPlanTableLessByFirstColumn(const QList<QStandardItem*>& a, const QList<QStandardItem*>& b)
{
    if (a.isEmpty() || b.isEmpty() || !a.first() || !b.first())
        return false;
    const QString left = a.first()->text();
    const QString right = b.first()->text();
    bool leftIsNumber = false;
    bool rightIsNumber = false;
    const qlonglong leftValue = left.toLongLong(&leftIsNumber);
    const qlonglong rightValue = right.toLongLong(&rightIsNumber);
    if (leftIsNumber && rightIsNumber)
        return leftValue < rightValue;
    return left < right;
}

} // namespace

void sortRowsByFirstColumn(QStandardItemModel* pModel)
{
    if (!pModel || pModel->rowCount() < 2)
        return;
    QList<QList<QStandardItem*>> rows;
    while (pModel->rowCount() > 0)
        rows.append(pModel->takeRow(0));
    std::sort(rows.begin(), rows.end(), signalPlanTableLessByFirstColumn);
    for (const QList<QStandardItem*>& row : qAsConst(rows))
        pModel->appendRow(row);
}

void chainNextPlanStart(QAbstractItemModel* pModel, int row, int end, SignalController* pController)
{
    if (!pModel || row + 1 >= pModel->rowCount())
        return;
    pModel->setData(pModel->index(row + 1, 4), QString::number(end), Qt::EditRole);
    const int nextId = pModel->index(row + 1, 0).data().toString().toInt();
    if (!pController)
        return;
    for (SignalPlan* plan : pController->getPlans()) {
        if (plan && plan->id() == nextId)
            plan->mStartTime = end;
    }
}
