#include "VELK_WIN/editors/traffic/RouteLaneTools.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>
#include <QtWidgets/QTableWidget>

namespace RouteLaneTools {

QList<LCStruct*> pairsAt(GRouting* route, long connectorId)
{
    QReadLocker locker(&route->mLCStructLock);
    return route->mhLCStruct.values(connectorId);
}

GLaneConnector* laneConnectorOfPair(GConnector* connector, int fromLaneId, int toLaneId)
{
    for (GLaneConnector* lane : qAsConst(connector->mlGLaneConnector)) {
        if (lane->mpFromGLane && lane->mpToGLane && lane->mpFromGLane->id() == fromLaneId
            && lane->mpToGLane->id() == toLaneId)
            return lane;
    }
    return nullptr;
}

int serialOf(GLane* lane)
{
    return lane && lane->mpLane ? lane->mpLane->serialNumber : 0;
}

void insertRow(QTableWidget* table, int row, const QString& first, const QString& second)
{
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(first));
    table->setItem(row, 1, new QTableWidgetItem(second));
}

bool listPairs(GRouting* route, GConnector* connector, QTableWidget* table)
{
    const QList<LCStruct*> pairs = pairsAt(route, connector->id());
    if (pairs.isEmpty())
        return false;
    table->setRowCount(0);
    for (const LCStruct* pair : pairs) {
        if (GLaneConnector* lane = laneConnectorOfPair(connector, pair->laneID1, pair->laneID2))
            insertRow(table, 0, QString::number(serialOf(lane->mpFromGLane)),
                      QString::number(serialOf(lane->mpToGLane)));
    }
    if (table->rowCount() > 0)
        table->selectRow(0);
    return true;
}

void takeAllLaneConnectors(GRouting* route, GConnector* connector, QTableWidget* table)
{
    const long connectorId = connector->id();
    QList<LCStruct*> old;
    {
        QWriteLocker locker(&route->mLCStructLock);
        old = route->mhLCStruct.values(connectorId);
        route->mhLCStruct.remove(connectorId);
    }
    table->setRowCount(0);
    for (GLaneConnector* lane : qAsConst(connector->mlGLaneConnector)) {
        if (!lane->mpFromGLane || !lane->mpToGLane)
            continue;
        insertRow(table, table->rowCount(), QString::number(serialOf(lane->mpFromGLane)),
                  QString::number(serialOf(lane->mpToGLane)));
        QWriteLocker locker(&route->mLCStructLock);
        route->mhLCStruct.insert(connectorId, new LCStruct(int(lane->mpFromGLane->id()), int(lane->mpToGLane->id())));
    }
    qDeleteAll(old);
    route->markChanged();
    route->selectGLinkAndGConnector(true);
    if (gpScene)
        gpScene->update();
}

void setLaneNumbers(GLink* link, bool atStart, bool atEnd)
{
    if (!link)
        return;
    for (GLane* lane : link->mlGLane) {
        lane->setShowLaneNumber(atStart, atEnd);
        lane->update();
    }
}

void clearConnectorMarks(GConnector* connector)
{
    if (!connector)
        return;
    connector->setRoutingShowLabel(false);
    connector->update();
    setLaneNumbers(connector->mpFromGLink, false, false);
    setLaneNumbers(connector->mpToGLink, false, false);
}

void clearAllConnectorMarks()
{
    if (!gpScene)
        return;
    for (GConnector* connector : gpScene->mlGConnector)
        clearConnectorMarks(connector);
}

void markConnector(GConnector* connector)
{
    if (!connector)
        return;
    connector->setRoutingShowLabel(true);
    connector->update();
    setLaneNumbers(connector->mpFromGLink, false, true);
    setLaneNumbers(connector->mpToGLink, true, false);
}

} // namespace RouteLaneTools
