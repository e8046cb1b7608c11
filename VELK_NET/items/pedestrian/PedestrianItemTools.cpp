#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VelkInterfaces/GuiInterface.h"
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
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (!gui)
        return true;
    return gui->execCustomMessageBox(title, text, QMessageBox::Yes | QMessageBox::No, parent)
           == QMessageBox::Yes;
}

bool isPathPointType(int type)
{
    return type == NetItemType::GPedestrianPathPointType || type == NetItemType::GPedestrianPathStartPointType
           || type == NetItemType::GPedestrianPathEndPointType
           || type == NetItemType::GPedestrianDecisionPointType;
}

} // namespace PedestrianItemTools
