#include "VELK_WIN/maptools/MapToolSupport.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QMouseEvent>

namespace MapToolSupport {

QPointF scenePos(const QMouseEvent* event)
{
    return gpView ? gpView->mapToScene(event->pos()) : QPointF(event->pos());
}

QPointF footOn(const QPointF& point, const QList<QPointF>* line)
{
    if (!line || line->isEmpty())
        return point;
    QPointF foot;
    int segment = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, line, foot, segment, 0);
    return segment < 0 ? point : foot;
}

bool takeId(const QString& table, long& id)
{
    id = 0;
    if (!DBTools::getIDByTableName(gDB, table, id) || id < 1) {
        id = 0;
        return false;
    }
    return true;
}

void giveIdBack(const QString& table, long id)
{
    if (id > 0)
        DBTools::setIDByTableName(gDB, table, id);
}

bool runGoing()
{
    if (gpVelkInterface && gpVelkInterface->simuInterface())
        return gpVelkInterface->simuInterface()->isRunning();
    return gNetDisplayConfig.mbSimuRunning;
}

} // namespace MapToolSupport
