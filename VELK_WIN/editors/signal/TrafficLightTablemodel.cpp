#include "VELK_WIN/editors/signal/TrafficLightTablemodel.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_WIN/common/UiTextTable.h"

TrafficLightTablemodel::TrafficLightTablemodel(QObject* parent, bool readOnly)
    : QStandardItemModel(parent), mbReadOnly(readOnly)
{
    setHorizontalHeaderLabels({QObject::tr("ID"), uiTextTable()[895]});
}

void TrafficLightTablemodel::appendTrafficLight(SignalController* pController)
{
    if (!pController)
        return;
    appendRow({new QStandardItem(QString::number(pController->id())), new QStandardItem(pController->name())});
}

Qt::ItemFlags TrafficLightTablemodel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QStandardItemModel::flags(index);
    if (mbReadOnly)
        result &= ~Qt::ItemIsEditable;
    return result;
}
