// Applies the link edit window to its link in one pass.
#include "VELK_WIN/editors/link/LinkModify.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/AlgorithmTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LaneTableModel.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

constexpr int kLinkUpdateNoticeTitle = 46;
constexpr int kLinkUpdateLengthRefused = 301;
constexpr int kLinkUpdateTooFewPoints = 302;
// Length changes within this many scene units leave the geometry alone.
constexpr double kLinkUpdateLengthTolerance = 0.01;

void linkUpdateTellModels(QGraphicsItem* item)
{
    if (gpPubModel) {
        if (IModelNet* net = gpPubModel->modelNet())
            net->removeItemFromScene(item);
    }
}

double linkUpdateDistance(const Vertex* a, const Vertex* b)
{
    return std::hypot(b->x - a->x, b->y - a->y);
}

// Moves a vertex record and its handle together.
void linkUpdateMoveVertex(GLink* link, int index, const QPointF& point)
{
    Vertex* vertex = link->mpLink->mlVertex.at(index);
    vertex->x = point.x();
    vertex->y = point.y();
    if (index < link->mlGVertex.size())
        link->mlGVertex.at(index)->setPos(point);
}

// Lane i's zone entries follow the lane when its serial number changes.
void linkUpdateRenumberZoneLanes(GLink* link, int oldSerial, int newIndex)
{
    for (CustomerGraphicsObject* object : gpScene->mlCustomerItem) {
        if (!object)
            continue;
        if (object->type() == GRoadWorkZone::kType) {
            RoadWorkZone* zone = static_cast<GRoadWorkZone*>(object)->mpRoadWorkZone;
            if (!zone || !zone->isOnLink() || zone->roadID != link->id())
                continue;
            for (RoadWorkZoneWithLane* entry : zone->lanes) {
                if (entry->laneNumber == oldSerial - 1) {
                    entry->laneNumber = newIndex;
                    break;
                }
            }
        } else if (object->type() == GAccidentZone::kType) {
            AccidentZone* zone = static_cast<GAccidentZone*>(object)->mpAccidentZone;
            if (!zone || !zone->isOnLink() || zone->roadId != link->id())
                continue;
            for (AccidentZoneWithLane* entry : zone->lanes) {
                if (entry->laneNumber == oldSerial - 1) {
                    entry->laneNumber = newIndex;
                    break;
                }
            }
        }
    }
}

// A stored centre line gives the vertices their heights when the link
// adjusts itself: its end points take the typed elevations too, or the
// adjustment would put the old ones back.
void linkUpdateStoredEndHeights(Link* record, double startZ, double endZ)
{
    QJsonArray points = record->centerLinePointsJson.value(QStringLiteral("data")).toArray();
    if (points.isEmpty())
        return;
    auto setZ = [&points](int index, double z) {
        QJsonObject point = points.at(index).toObject();
        point.insert(QStringLiteral("z"), z);
        points.replace(index, point);
    };
    setZ(0, startZ);
    setZ(points.size() - 1, endZ);
    record->centerLinePointsJson.insert(QStringLiteral("data"), points);
}

// The link's cached 3D centre points give its vertices their heights when
// it adjusts itself: refreshed from the vertices after they changed.
void linkUpdateRefreshHeights(GLink* link)
{
    link->mlCenterPoint3D.clear();
    for (GVertex* handle : link->mlGVertex)
        link->mlCenterPoint3D.append(handle->toVector3D());
}

QList<GConnector*> linkUpdateConnectors(GLink* link)
{
    return link->mlFromGConnector.toList() + link->mlToGConnector.toList();
}

} // namespace

void LinkModify::updateLink()
{
    GLink* link = editedLink();
    if (!link || !link->mpLink)
        return;
    Link* record = link->mpLink;
    const double scale = RoadItemTools::netScale();

    // Elevations.
    const double startZ = lineEditStartNodeZ->text().toDouble() / scale;
    const double endZ = lineEditEndNodeZ->text().toDouble() / scale;
    if (!record->mlVertex.isEmpty()) {
        record->mlVertex.first()->z = startZ;
        record->mlVertex.last()->z = endZ;
    }
    linkUpdateStoredEndHeights(record, startZ, endZ);
    if (!link->mlGVertex.isEmpty()) {
        link->mlGVertex.first()->setZValue(startZ);
        link->mlGVertex.last()->setZValue(endZ);
    }
    for (GConnector* connector : link->mlToGConnector.toList())
        connector->setZValue(endZ);
    linkUpdateRefreshHeights(link);

    // Attributes.
    record->linkName = lineEditLinkName->text();
    record->linkSaturationFlow = 1600;
    record->desiredSpeed = 60;
    record->limitSpeed = lineEditMaxSpeed->text().toDouble();
    record->minSpeed = lineEditMinSpeed->text().toDouble();
    record->linkType = comboBoxLinkType->currentText();

    // Lanes no row names any more leave the link.
    QSet<long> rowIds;
    for (int row = 0; row < mpLaneModel->rowCount(); ++row)
        rowIds.insert(mpLaneModel->index(row, LaneTableModel::Id).data().toString().toLong());
    int removed = 0;
    for (GLane* lane : link->mlGLane.toList()) {
        if (!lane->mpLane || rowIds.contains(lane->mpLane->laneID))
            continue;
        linkUpdateTellModels(lane);
        gpScene->removeGLane(lane);
        if (link->mlGLane.containsItem(lane))
            link->mlGLane.remove(lane);
        ++removed;
    }

    // Changed and new lanes, in row order.
    int added = 0;
    for (int row = 0; row < mpLaneModel->rowCount(); ++row) {
        auto cell = [this, row](int column) { return mpLaneModel->index(row, column); };
        const long id = cell(LaneTableModel::Id).data().toString().toLong();
        const double width = cell(LaneTableModel::Width).data().toString().toDouble();
        const QString direction = cell(LaneTableModel::Direction).data().toString();
        const QString behaviour = cell(LaneTableModel::Behaviour).data().toString();
        const QList<_LaneLimitChange> changes = LaneTableModel::laneChanges(cell(LaneTableModel::LaneChange).data(Qt::EditRole));
        const QList<VehicleType> types = LaneTableModel::vehicleTypes(cell(LaneTableModel::VehicleTypes).data(Qt::EditRole));
        const QList<LaneLimitSpeed> limits = LaneTableModel::speedLimits(cell(LaneTableModel::SpeedLimits).data(Qt::EditRole));
        Lane* lane = nullptr;
        for (GLane* item : link->mlGLane.toList()) {
            if (item->mpLane && item->mpLane->laneID == id) {
                lane = item->mpLane;
                break;
            }
        }
        const bool isNew = !lane;
        if (isNew) {
            lane = new Lane;
            lane->linkID = record->linkID;
            lane->serialNumber = int(cell(LaneTableModel::Number).data().toString().toDouble());
            lane->laneID = id;
        } else {
            lane->centerLinePointsJson = QJsonObject();
            lane->leftBreakPointsJson = QJsonObject();
            lane->rightBreakPointsJson = QJsonObject();
        }
        lane->width = width;
        lane->expectTravelDirection = direction;
        lane->actionType = behaviour;
        lane->mlLimitChange = changes;
        lane->mlLimitVehicle = types;
        lane->mlLimitSpeed = limits;
        if (isNew) {
            link->addLane(lane, -1);
            ++added;
        }
    }

    if (link->mlGLane.count() == 0) {
        linkUpdateTellModels(link);
        gpScene->removeGLink(link, nullptr, true, true);
        mpLaneModel->removeRows(0, mpLaneModel->rowCount());
        return;
    }

    // Length: stretch the last segment, or cut the link back to the typed length.
    const double wanted = leLength->text().toDouble() / scale;
    const double current = record->length;
    QList<Vertex*>& vertices = record->mlVertex;
    if (vertices.size() >= 2 && wanted - current > kLinkUpdateLengthTolerance) {
        double others = 0.0;
        for (int i = 1; i < vertices.size() - 1; ++i)
            others += linkUpdateDistance(vertices.at(i - 1), vertices.at(i));
        const Vertex* p = vertices.at(vertices.size() - 2);
        const Vertex* q = vertices.last();
        const double last = linkUpdateDistance(p, q);
        if (last > 0.0) {
            const double f = (wanted - others) / last;
            linkUpdateMoveVertex(link, vertices.size() - 1, QPointF(p->x + (q->x - p->x) * f, p->y + (q->y - p->y) * f));
        }
    } else if (vertices.size() >= 2 && wanted - current < -kLinkUpdateLengthTolerance) {
        int k = 1;
        double sum = 0.0;
        for (int i = 1; i < vertices.size(); ++i) {
            sum += linkUpdateDistance(vertices.at(i - 1), vertices.at(i));
            if (sum > wanted) {
                k = i;
                break;
            }
        }
        // s: the running sum at the segment that passes the length.
        const double segment = linkUpdateDistance(vertices.at(k - 1), vertices.at(k));
        const QPointF from(vertices.at(k - 1)->x, vertices.at(k - 1)->y);
        const QPointF to(vertices.at(k)->x, vertices.at(k)->y);
        const QPointF newEnd = gGeometryTools.pointOnLine(from, to, wanted - sum + segment);
        while (link->mlGVertex.size() > k + 1) {
            if (!link->removeGVertxt(link->mlGVertex.at(link->mlGVertex.size() - 2))) {
                UiPrompt::warning(nullptr, uiTextTable()[kLinkUpdateNoticeTitle], uiTextTable()[kLinkUpdateLengthRefused]);
                leLength->setText(QString::number(record->length * scale, 'f', 5));
                return;
            }
        }
        linkUpdateMoveVertex(link, vertices.size() - 1, newEnd);
    }

    linkUpdateRefreshHeights(link);
    record->laneNumber = mpLaneModel->rowCount();
    if (!vertices.isEmpty())
        link->setZValue((vertices.first()->z + vertices.last()->z) * 0.5);
    if (removed > 0)
        link->removeCustomerItemByLane();

    const QList<GLane*> lanes = link->mlGLane.toList();
    for (int i = 0; i < lanes.size(); ++i) {
        Lane* lane = lanes.at(i)->mpLane;
        if (!lane)
            continue;
        linkUpdateRenumberZoneLanes(link, lane->serialNumber, i);
        lane->serialNumber = i + 1;
    }

    if (removed > 0 || added > 0) {
        link->buildGLanes();
        link->adjust(true);
    } else {
        link->calculateVehicleLimitLane();
    }
    gpScene->removeItemsByGLane(link);
    gpScene->removeItemsByGLaneConnector(link, nullptr);
    link->adjust(true);

    // Re-curving into the chosen number of points.
    if (checkBoxCurved->isChecked()) {
        const int count = lineEditCurvedPointNum->text().toInt();
        if (count < 2) {
            UiPrompt::warning(this, uiTextTable()[kLinkUpdateNoticeTitle], uiTextTable()[kLinkUpdateTooFewPoints]);
            return;
        }
        if (count != link->mlGVertex.size()) {
            const QList<QPointF> points = gAlgorithmTools.curveByWaypoints(link->centerBreakPoints(), count);
            if (points.size() < 2)
                return;
            record->centerLinePointsJson = QJsonObject();
            record->leftBreakPointsJson = QJsonObject();
            record->rightBreakPointsJson = QJsonObject();
            for (Lane* lane : record->mlLane) {
                lane->centerLinePointsJson = QJsonObject();
                lane->leftBreakPointsJson = QJsonObject();
                lane->rightBreakPointsJson = QJsonObject();
            }
            linkUpdateMoveVertex(link, 0, points.first());
            linkUpdateMoveVertex(link, vertices.size() - 1, points.last());
            while (link->mlGVertex.size() > 2) {
                GVertex* handle = link->mlGVertex.takeAt(1);
                handle->setParentItem(nullptr);
                delete handle;
            }
            while (vertices.size() > 2)
                delete vertices.takeAt(1);
            int inserted = 0;
            for (int j = 1; j < points.size() - 1; ++j) {
                long vertexId = 0;
                if (!DBTools::getIDByTableName(gDB, QStringLiteral("Vertex"), vertexId) || vertexId <= 0)
                    continue;
                ++inserted;
                auto* vertex = new Vertex(vertexId, points.at(j).x(), points.at(j).y());
                vertices.insert(inserted, vertex);
                link->mlGVertex.insert(inserted, new GVertex(link, vertex));
            }
            link->calculateLeftBreakPoints();
            link->calculateRightBreakPoints();
            link->buildLeftRightCenterPoints();
            link->adjust(true);
        }
    }

    // Connector geometry is rebuilt from scratch: drop stored points and area memberships.
    for (GConnector* connector : linkUpdateConnectors(link)) {
        if (connector->mpConnector) {
            connector->mpConnector->leftBreakPointsJson = QJsonObject();
            connector->mpConnector->rightBreakPointsJson = QJsonObject();
        }
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
            if (LaneConnector* laneRecord = laneConnector->mpLaneConnector) {
                laneRecord->centerLinePointsJson = QJsonObject();
                laneRecord->leftBreakPointsJson = QJsonObject();
                laneRecord->rightBreakPointsJson = QJsonObject();
            }
        }
        for (GConnectorArea* area : QList<GConnectorArea*>(gpScene->mlGConnectorArea)) {
            if (area->mlGConnector.removeAll(connector) == 0)
                continue;
            if (area->mlGConnector.isEmpty()) {
                gpScene->removeItem(area);
                gpScene->mlGConnectorArea.removeAll(area);
                if (!gpScene->mlParkedGConnectorArea.contains(area))
                    gpScene->mlParkedGConnectorArea.append(area);
            }
        }
    }

    for (GConnector* connector : linkUpdateConnectors(link)) {
        if (!connector->mlGLaneConnector.isEmpty()) {
            connector->buildGLaneConnectors();
            connector->adjust();
            if (connector->mpFromGLink)
                connector->mpFromGLink->adjustToConnectorArea(true);
            if (connector->mpToGLink)
                connector->mpToGLink->adjustFromConnectorArea(true);
            if (gpView)
                gpScene->update(gpView->sceneRect());
        } else {
            gpScene->removeGConnector(connector, nullptr, false, true);
        }
    }
    gpScene->removeItemsByGLane(link);
    gpScene->removeItemsByGLaneConnector(link, nullptr);
    link->adjust(true);

    QList<GConnectorArea*> areas;
    for (GConnector* connector : linkUpdateConnectors(link)) {
        for (GConnectorArea* area : gpScene->mlGConnectorArea) {
            if (!area->mlGConnector.contains(connector))
                continue;
            connector->adjust();
            if (!areas.contains(area))
                areas.append(area);
        }
    }
    for (GConnectorArea* area : areas)
        area->unitGConnectors();
}
