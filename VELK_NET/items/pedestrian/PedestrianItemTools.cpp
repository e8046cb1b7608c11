#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QDebug>

namespace PedestrianItemTools {

bool simulationRunning()
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu && simu->isRunning();
}

double netScale()
{
    return RoadItemTools::netScale();
}

long drawId(const QString& key)
{
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, key, id) || id < 1) {
        qWarning() << "no id could be drawn from the sequence" << key;
        return 0;
    }
    return id;
}

bool confirm(QWidget* parent, const QString& title, const QString& text)
{
    MessageSeam::Message message;
    message.title = title;
    message.text = text;
    message.icon = QMessageBox::Question;
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    message.parent = parent;
    return MessageSeam::exec(message) == QMessageBox::Yes;
}

bool isPathPointType(int type)
{
    return type == NetItemType::GPedestrianPathPointType || type == NetItemType::GPedestrianPathStartPointType
           || type == NetItemType::GPedestrianPathEndPointType
           || type == NetItemType::GPedestrianDecisionPointType;
}

} // namespace PedestrianItemTools
