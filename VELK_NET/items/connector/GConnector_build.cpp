// GConnector: building and rebuilding its lane connectors from the record's
// lane-to-lane list, and their entry into and exit from the scene's registries.

#include "VELK_NET/items/connector/GConnector.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <algorithm>

GLaneConnector* GConnector::createGLaneConnector(LaneConnector* pLaneConnector)
{
    auto* laneConnector = new GLaneConnector(this, pLaneConnector);
    if (laneConnector->mpFromGLane && laneConnector->mpToGLane)
        return laneConnector;
    delete laneConnector;
    return nullptr;
}

void GConnector::buildGLaneConnectors()
{
    // Ids already kept for undo: their items neither move there again nor
    // enter the registry in use (the kept ones stand for them).
    QSet<long> keptIds;
    if (gpScene) {
        for (GLaneConnector* removed : gpScene->mlParkedGLaneConnector.toList())
            keptIds.insert(removed->id());
    }

    const QList<GLaneConnector*> oldItems = mlGLaneConnector;
    for (GLaneConnector* laneConnector : oldItems) {
        laneConnector->setParentItem(nullptr);
        if (!gpScene)
            continue;
        gpScene->removeItem(laneConnector);
        gpScene->mlGLaneConnector.removeOne(laneConnector);
        if (!keptIds.contains(laneConnector->id()))
            gpScene->mlParkedGLaneConnector.append(laneConnector);
        else
            gpScene->mlRetiredGLaneConnector.append(laneConnector);
    }
    mlGLaneConnector.clear();

    if (mpConnector) {
        const QList<LaneConnector*> records = mpConnector->mlLaneConnector;
        for (LaneConnector* record : records) {
            if (GLaneConnector* laneConnector = createGLaneConnector(record)) {
                mlGLaneConnector.append(laneConnector);
                if (gpScene && !keptIds.contains(laneConnector->id()))
                    gpScene->mlGLaneConnector.append(laneConnector);
            } else {
                // Its lanes are not on this connector's links. The record
                // leaves the list but stays with the connector: older items
                // may still refer to it.
                mpConnector->retireLaneConnector(record);
            }
        }
    }
    calculateLength();
}

void GConnector::reBuildGLaneConnectors(QList<QMap<QString, QList<QVector3D>>> lPoints)
{
    if (lPoints.size() != mlGLaneConnector.size())
        return;
    for (int i = 0; i < lPoints.size(); ++i) {
        GLaneConnector* laneConnector = mlGLaneConnector.at(i);
        if (LaneConnector* record = laneConnector->mpLaneConnector) {
            record->centerLinePointsJson = QJsonObject();
            record->leftBreakPointsJson = QJsonObject();
            record->rightBreakPointsJson = QJsonObject();
        }
        laneConnector->reBuildPoints(lPoints.at(i));
    }
}

void GConnector::calculateLength()
{
    double longest = 0.0;
    for (GLaneConnector* laneConnector : mlGLaneConnector)
        longest = std::max(longest, laneConnector->length(UnitOfMeasure::Default));
    mLength = longest;
    if (mpConnector)
        mpConnector->length = mLength;
}
