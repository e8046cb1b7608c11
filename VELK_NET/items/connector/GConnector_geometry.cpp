// GConnector: centre line, borders, outline, shape and bounds from the two
// links it joins, and the order in which adjust() brings the connector, its
// lane connectors and the items standing on it up to date.
//
// Every line runs from the end E of the from-link's line to the start S of the
// to-link's line, along the control polygon P0-E-S-P3 (P0 the point before E,
// P3 the point after S). Constants in metres are divided by the network scale.

#include "VELK_NET/items/connector/GConnector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QJsonObject>

namespace {

constexpr double kShortEndMetres = 0.001;      // an end piece shorter than this is skipped
constexpr double kCoincidentMetres = 1e-6;     // link ends closer than this are joined straight
constexpr double kBorderGapMetres = 0.1;       // both border gaps at least this long to bend them
constexpr double kControlFactor = 0.293;       // control distance per unit of chord
constexpr double kPrecisionMetres = 1.0;       // centre-line refinement
constexpr double kBorderPrecisionPixels = 1.0; // border refinement
constexpr double kBoundingMarginMetres = 1.0;

// The four points of one kind of line across the gap between the two links.
struct GapEnds {
    QPointF P0, E, S, P3;
    bool bent = false;   // both links give at least two points: the curve rule applies
    bool valid = false;  // E and S exist
};

GapEnds gapEnds(const QList<QPointF>& from, const QList<QPointF>& to)
{
    GapEnds ends;
    if (from.isEmpty() || to.isEmpty())
        return ends;
    ends.valid = true;
    ends.E = from.last();
    ends.S = to.first();
    // With a single point on either side there is no direction to leave or
    // arrive along: the line across the gap stays straight.
    if (from.size() < 2 || to.size() < 2)
        return ends;
    ends.bent = true;
    const double shortEnd = RoadItemTools::m2p(kShortEndMetres);
    const int n = from.size();
    ends.P0 = from.at(n - 2);
    if (gGeometryTools.distanceTwoPoint(ends.P0, ends.E) < shortEnd && n >= 4)
        ends.P0 = from.at(n - 3);
    ends.P3 = to.at(1);
    if (gGeometryTools.distanceTwoPoint(ends.S, ends.P3) < shortEnd && to.size() >= 4)
        ends.P3 = to.at(2);
    return ends;
}

double chord(const GapEnds& ends)
{
    return gGeometryTools.distanceTwoPoint(ends.E, ends.S);
}

bool hasExt(const Connector* record)
{
    return record && (record->ext1 > 0.0 || record->ext2 > 0.0);
}

// Control distances d1 (at E) and d2 (at S) for a chord c.
void controlDistances(const Connector* record, double c, double& d1, double& d2)
{
    if (hasExt(record)) {
        d1 = c * record->ext1;
        d2 = c * record->ext2;
    } else {
        d1 = d2 = kControlFactor * c;
    }
}

QList<QPointF> straight(const GapEnds& ends)
{
    return ends.valid ? QList<QPointF>{ends.E, ends.S} : QList<QPointF>();
}

QList<QPointF> storedPoints(const QJsonObject& object)
{
    return RoadItemTools::plane(RoadItemTools::readPoints(object));
}

} // namespace

bool GConnector::LineInputs::operator==(const LineInputs& o) const
{
    for (int k = 0; k < 3; ++k) {
        if (bent[k] != o.bent[k] || valid[k] != o.valid[k])
            return false;
        for (int i = 0; i < 4; ++i) {
            if (ends[k][i] != o.ends[k][i])
                return false;
        }
    }
    return from == o.from && to == o.to && storedCount == o.storedCount && hasRecord == o.hasRecord
           && ext1 == o.ext1 && ext2 == o.ext2 && extSize == o.extSize && scale == o.scale
           && leftStored == o.leftStored && rightStored == o.rightStored;
}

GConnector::LineInputs GConnector::lineInputs() const
{
    LineInputs inputs;
    inputs.from = mpFromGLink;
    inputs.to = mpToGLink;
    if (mpFromGLink && mpToGLink) {
        const GapEnds kinds[3] = {gapEnds(mpFromGLink->mlCenterPoint, mpToGLink->mlCenterPoint),
                                  gapEnds(mpFromGLink->mlLeftBreakPoint, mpToGLink->mlLeftBreakPoint),
                                  gapEnds(mpFromGLink->mlRightBreakPoint, mpToGLink->mlRightBreakPoint)};
        for (int k = 0; k < 3; ++k) {
            inputs.bent[k] = kinds[k].bent;
            inputs.valid[k] = kinds[k].valid;
            inputs.ends[k][0] = kinds[k].P0;
            inputs.ends[k][1] = kinds[k].E;
            inputs.ends[k][2] = kinds[k].S;
            inputs.ends[k][3] = kinds[k].P3;
        }
    }
    const GLaneConnector* first = mlGLaneConnector.isEmpty() ? nullptr : mlGLaneConnector.first();
    if (first && first->mpLaneConnector && !first->mpLaneConnector->centerLinePointsJson.isEmpty())
        inputs.storedCount = first->mlCenterPoint3D.size();
    if (mpConnector) {
        inputs.hasRecord = true;
        inputs.ext1 = mpConnector->ext1;
        inputs.ext2 = mpConnector->ext2;
        inputs.extSize = mpConnector->extSize;
        inputs.leftStored = mpConnector->leftBreakPointsJson;
        inputs.rightStored = mpConnector->rightBreakPointsJson;
    }
    inputs.scale = RoadItemTools::netScale();
    return inputs;
}

void GConnector::calculateCenterPoint()
{
    mbLinesKnown = false;
    mlCenterPoint.clear();
    if (!mpFromGLink || !mpToGLink)
        return;
    const GapEnds ends = gapEnds(mpFromGLink->mlCenterPoint, mpToGLink->mlCenterPoint);
    if (!ends.bent) {
        mlCenterPoint = straight(ends);
        return;
    }
    const double c = chord(ends);
    double d1 = 0.0;
    double d2 = 0.0;
    controlDistances(mpConnector, c, d1, d2);

    // A stored lane connector curve fixes how many points the connector line gets.
    GLaneConnector* first = mlGLaneConnector.isEmpty() ? nullptr : mlGLaneConnector.first();
    if (first && first->mpLaneConnector && !first->mpLaneConnector->centerLinePointsJson.isEmpty()) {
        gGeometryTools.curvature2(ends.P0, ends.E, ends.S, ends.P3, d1, d2, mlCenterPoint,
                                  first->mlCenterPoint3D.size());
        return;
    }
    if (c < RoadItemTools::m2p(kCoincidentMetres)) {
        mlCenterPoint = straight(ends);
        return;
    }
    double precision = RoadItemTools::m2p(kPrecisionMetres);
    if (mpCustomerNet && mpConnector)
        mpCustomerNet->curvaturePrecision(kType, mpConnector->connID, d1, d2, precision);
    if (hasExt(mpConnector))
        gGeometryTools.curvature2(ends.P0, ends.E, ends.S, ends.P3, d1, d2, mlCenterPoint, mpConnector->extSize);
    else
        gGeometryTools.curvature(ends.P0, ends.E, ends.S, ends.P3, d1, d2, mlCenterPoint, precision);
    if (mlCenterPoint.size() < 2)
        mlCenterPoint = straight(ends);
}

void GConnector::calculateLeftBreakPoints()
{
    calculateBorder(true);
}

void GConnector::calculateRightBreakPoints()
{
    calculateBorder(false);
}

void GConnector::calculateBorder(bool left)
{
    mbLinesKnown = false;
    QList<QPointF>& border = left ? mlLeftBreakPoint : mlRightBreakPoint;
    border.clear();
    if (mpConnector) {
        const QJsonObject& stored = left ? mpConnector->leftBreakPointsJson : mpConnector->rightBreakPointsJson;
        if (!stored.isEmpty()) {
            border = storedPoints(stored);
            return;
        }
    }
    if (!mpFromGLink || !mpToGLink)
        return;
    const GapEnds leftEnds = gapEnds(mpFromGLink->mlLeftBreakPoint, mpToGLink->mlLeftBreakPoint);
    const GapEnds rightEnds = gapEnds(mpFromGLink->mlRightBreakPoint, mpToGLink->mlRightBreakPoint);
    const GapEnds& ends = left ? leftEnds : rightEnds;
    border = straight(ends);
    if (!ends.bent || chord(ends) < RoadItemTools::m2p(kCoincidentMetres))
        return;
    // Both borders bend or neither does: a border whose gap is almost closed
    // would otherwise swing across the other one.
    const double minGap = RoadItemTools::m2p(kBorderGapMetres);
    if (!leftEnds.valid || !rightEnds.valid || chord(leftEnds) < minGap || chord(rightEnds) < minGap)
        return;
    QList<QPointF> curve;
    const double c = chord(ends);
    if (hasExt(mpConnector)) {
        double d1 = 0.0;
        double d2 = 0.0;
        controlDistances(mpConnector, c, d1, d2);
        gGeometryTools.curvature2(ends.P0, ends.E, ends.S, ends.P3, d1, d2, curve, mpConnector->extSize);
    } else {
        gGeometryTools.curvature(ends.P0, ends.E, ends.S, ends.P3, kControlFactor * c, curve,
                                 kBorderPrecisionPixels);
    }
    if (curve.size() >= 2)
        border = curve;
}

void GConnector::calcPolygon()
{
    QPolygonF outline;
    for (const QPointF& p : mlRightBreakPoint)
        outline.append(p);
    for (int i = mlLeftBreakPoint.size() - 1; i >= 0; --i)
        outline.append(mlLeftBreakPoint.at(i));
    mPolygon = outline;
}

void GConnector::adjustShapeAndRect()
{
    QPainterPath path;
    path.addPolygon(mPolygon);
    path.closeSubpath();
    mShape = path;
    const double margin = RoadItemTools::m2p(kBoundingMarginMetres);
    mRect = path.boundingRect().normalized().adjusted(-margin, -margin, margin, margin);
}

QRectF GConnector::boundingRect() const
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_HideOrNot || config.mbConn_Area_HideOrNot)
        return QRectF();
    return mRect;
}

QPainterPath GConnector::shape() const
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_HideOrNot || config.mbConn_Area_HideOrNot)
        return QPainterPath();
    return mShape;
}

void GConnector::adjust()
{
    prepareGeometryChange();
    // The loader adjusts a connector right after making it; when nothing its
    // lines are made of moved since, they stand. A plug-in's curve hook is
    // asked at every computation, so with one the lines are always computed.
    const LineInputs inputs = lineInputs();
    if (mpCustomerNet || !mbLinesKnown || !(inputs == mLastLineInputs)) {
        calculateCenterPoint();
        calculateLeftBreakPoints();
        calculateRightBreakPoints();
        mbLinesKnown = !mpCustomerNet;
        mLastLineInputs = inputs;
    }
    // Neighbours read only lane numbers, so later lane connectors may still
    // hold their old curves while earlier ones look for them.
    const QList<GLaneConnector*> laneConnectors = mlGLaneConnector;
    for (GLaneConnector* laneConnector : laneConnectors) {
        laneConnector->adjust();
        laneConnector->calcNeighborGLaneConnector();
    }
    calculateLength();
    calcPolygon();

    if (gpScene) {
        const GConnectorSeams& seams = connectorSeams();
        if (seams.signalLampJoinsLanes && seams.adjustSignalLamp) {
            const QList<GSignalLamp*> lamps = gpScene->mlGSignalLamp;
            for (GSignalLamp* lamp : lamps) {
                for (GLaneConnector* laneConnector : laneConnectors) {
                    GLane* from = laneConnector->mpFromGLane;
                    GLane* to = laneConnector->mpToGLane;
                    if (from && to && seams.signalLampJoinsLanes(lamp, from->id(), to->id())) {
                        seams.adjustSignalLamp(lamp);
                        break;
                    }
                }
            }
        }
        if (seams.reduceSpeedAreaRoadId && seams.reduceSpeedAreaCalcTerminalVertex) {
            const QList<GReduceSpeedArea*> areas = gpScene->mlGReduceSpeedArea;
            for (GReduceSpeedArea* area : areas) {
                if (seams.reduceSpeedAreaRoadId(area) == id())
                    seams.reduceSpeedAreaCalcTerminalVertex(area);
            }
        }
        ISection* self = this;
        if (seams.drivInfoCollectorRoad && seams.adjustDrivInfoCollector) {
            const QList<GVehicleDrivInfoCollector*> collectors = gpScene->mlGVehicleDrivInfoCollector;
            for (GVehicleDrivInfoCollector* collector : collectors) {
                if (seams.drivInfoCollectorRoad(collector) == self)
                    seams.adjustDrivInfoCollector(collector);
            }
        }
        if (seams.queueCounterRoad && seams.adjustQueueCounter) {
            const QList<GVehicleQueueCounter*> counters = gpScene->mlGVehicleQueueCounter;
            for (GVehicleQueueCounter* counter : counters) {
                if (seams.queueCounterRoad(counter) == self)
                    seams.adjustQueueCounter(counter);
            }
        }
        if (seams.travelDetectorRoad && seams.adjustTravelDetector) {
            const QList<GVehicleTravelDetector*> detectors = gpScene->mlGVehicleTravelDetector;
            for (GVehicleTravelDetector* detector : detectors) {
                if (seams.travelDetectorRoad(detector) == self)
                    seams.adjustTravelDetector(detector);
            }
        }
    }
    adjustCustObjects();
    adjustShapeAndRect();
    if (gpScene)
        gpScene->update();   // the whole scene, without computing its bounding rect of all items
    update();
}

void GConnector::adjustCustObjects()
{
    if (!gpScene)
        return;
    ISection* self = this;
    const QList<CustomerGraphicsObject*> items = gpScene->mlCustomerItem + gpScene->mlFutureCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        if (item && item->road() == self)
            item->adjust();
    }
}
