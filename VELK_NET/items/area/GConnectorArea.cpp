#include "VELK_NET/items/area/GConnectorArea.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/area/ConnectorAreaGeometry.h"
#include "VELK_NET/items/area/ConnectorAreaIndex.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QThread>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

long GConnectorArea::generId = 0;
int GConnectorArea::testCount = 0;

namespace {

// Below everything the loader placed.
constexpr double kBelowScene = 10.0;
// An area lies this much below its lowest connector.
constexpr double kBelowConnector = 0.1;
// Starting value of the lowest-connector search, metres (divided by the scale).
constexpr double kHighestZ = 10000.0;

// Rows of the VELK_NET text table naming the custom colouring rules.
constexpr int kRuleByType = 6;
constexpr int kRuleByLimitSpeed = 7;
constexpr int kRuleByAvgSpeed = 8;
constexpr int kRuleByQueueLength = 9;

// Exact comparison: QPointF's own == is fuzzy. Shared data is the same polygon.
bool samePoints(const QPolygonF& a, const QPolygonF& b)
{
    if (a.constData() == b.constData() && a.size() == b.size())
        return true;
    return a.size() == b.size()
           && std::equal(a.cbegin(), a.cend(), b.cbegin(),
                         [](const QPointF& p, const QPointF& q) { return p.x() == q.x() && p.y() == q.y(); });
}

// The colour of one connector under the custom colouring rule, else `base`.
QColor connectorColour(GConnector* connector, const QColor& base)
{
    NetDisplayConfig& config = gNetDisplayConfig;
    if (!config.mbConn_DiyColor_DispOrNot)
        return base;
    QColor colour = base;
    const QString* texts = netTextTable();
    const QString& rule = config.mConn_DiyColor_CurrRule;
    if (rule == texts[kRuleByType]) {
        // A type without an entry names no colour: an invalid colour, painted opaque black.
        const QString type = connector->mpFromGLink ? connector->mpFromGLink->linkType() : QString();
        colour = QColor(config.connTypeColorObj.value(type));
    } else if (rule == texts[kRuleByLimitSpeed]) {
        colour = QColor(NetDisplayConfig::interpHtmlColor(
            config.connLimitSpeedColorObj, connector->limitSpeed(UnitOfMeasure::Default),
            config.mbConn_DiyColor_LimitSpeed_Interpolation_DispOrNot));
    }
    if (config.mbSimuRunning && connector->mpConnector) {
        if (rule == texts[kRuleByAvgSpeed])
            colour = QColor(config.getConDiyColorByAvgSpeed(connector->mpConnector->connID));
        else if (rule == texts[kRuleByQueueLength])
            colour = QColor(config.getConDiyColorByQueueLength(connector->mpConnector->connID));
    }
    return colour;
}

} // namespace

GConnectorArea::GConnectorArea(ConnectorArea* record, QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent)
    , mId(record ? record->connAreaId : 0)
    , mpConnectorArea(record)
{
    initItem();
}

GConnectorArea::GConnectorArea(QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent)
    , mId(++generId)
{
    initItem();
}

void GConnectorArea::initItem()
{
    setFlag(ItemSendsGeometryChanges);
    setZValue((gpScene ? gpScene->mdMinZValue : 0.0) - kBelowScene);
    ConnectorAreaIndex::file(this);
    ConnectorAreaIndex::noteMayBeChildless(this);
}

// The lane connectors still held as children die with the area, as the
// connectors expect; the connectors and the record are left alone.
GConnectorArea::~GConnectorArea()
{
    ConnectorAreaIndex::forget(this);
    mlGConnector.clear();
    mPolygon.clear();
    mpConnectorArea = nullptr;
}

QPointF GConnectorArea::centerPoint(UnitOfMeasure unit)
{
    QPointF sum;
    int count = 0;
    for (GConnector* connector : mlGConnector) {
        // A connector missing a link or its centre line adds no end point.
        GLink* from = connector->mpFromGLink;
        GLink* to = connector->mpToGLink;
        if (from && !from->mlCenterPoint.isEmpty()) {
            sum += from->mlCenterPoint.last();
            ++count;
        }
        if (to && !to->mlCenterPoint.isEmpty()) {
            sum += to->mlCenterPoint.first();
            ++count;
        }
    }
    if (count == 0)
        return QPointF(0.0, 0.0);
    return sum / double(count) * withLM(unit);
}

QList<IConnector*> GConnectorArea::allConnector()
{
    QList<IConnector*> result;
    for (GConnector* connector : mlGConnector)
        result.append(connector);
    return result;
}

void GConnectorArea::addGConnector(GConnector* connector)
{
    if (!connector)
        return;
    if (mlGConnector.contains(connector)) {
        prepareGeometryChange();
        return;
    }
    const double below = connector->zValue() - kBelowConnector;
    if (mlGConnector.isEmpty() || below < zValue())
        setZValue(below);
    mlGConnector.append(connector);
    prepareGeometryChange();
    mPolygon = mPolygon.united(connector->polygon());
    setPolygon(mPolygon);
    ConnectorAreaIndex::file(this);
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        laneConnector->setParentItem(this);
    prepareGeometryChange();
}

void GConnectorArea::removeGConnector(GConnector* connector)
{
    if (!connector || !mlGConnector.contains(connector))
        return;
    mlGConnector.removeOne(connector);
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        laneConnector->setParentItem(connector);
    prepareGeometryChange();
    mPolygon.clear();
    for (GConnector* remaining : mlGConnector)
        mPolygon = mPolygon.united(remaining->polygon());
    setPolygon(mPolygon);
    ConnectorAreaIndex::file(this);
    prepareGeometryChange();
}

void GConnectorArea::unitGConnectors()
{
    OutlineWork work = beginUnit();
    foldOutline(work);
    endUnit(work);
}

GConnectorArea::OutlineWork GConnectorArea::beginUnit()
{
    ++testCount;
    prepareGeometryChange();
    const bool hidden = gNetDisplayConfig.mbConn_Area_HideOrNot;
    OutlineWork work;
    work.inputs.reserve(mlGConnector.size());
    for (GConnector* connector : mlGConnector) {
        connector->calcPolygon();
        work.inputs.append(connector->polygon());
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            laneConnector->setParentItem(hidden ? nullptr : this);
    }
    // Joining polygons is costly and a junction is rebuilt each time one of
    // its connectors moves or joins: when the last rebuild's polygons are the
    // start of these and the area still holds its result, the fold goes on
    // from there (the same operations in the same order, so the same polygon).
    const int known = mvUnitedInputs.size();
    if (known <= work.inputs.size() && samePoints(mPolygon, mUnitedResult)
        && std::equal(mvUnitedInputs.cbegin(), mvUnitedInputs.cend(), work.inputs.cbegin(), samePoints)) {
        work.first = known;
        work.outline = mPolygon;
    }
    return work;
}

void GConnectorArea::foldOutline(OutlineWork& work)
{
    for (int i = work.first; i < work.inputs.size(); ++i) {
        const QPolygonF& polygon = work.inputs.at(i);
        if (!polygon.isEmpty())
            work.outline = work.outline.isEmpty() ? polygon : work.outline.united(polygon);
    }
}

void GConnectorArea::endUnit(const OutlineWork& work)
{
    mPolygon = work.outline;
    mvUnitedInputs = work.inputs;
    mUnitedResult = mPolygon;
    setPolygon(mPolygon);
    ConnectorAreaIndex::file(this);
    prepareGeometryChange();
}

void GConnectorArea::unitAndAdjustAll(const QList<GConnectorArea*>& areas)
{
    // The areas must be apart for their rebuilds to be independent: each
    // listed once, no connector in two of them. Otherwise one after the other.
    QSet<GConnectorArea*> seenAreas;
    QSet<GConnector*> seenConnectors;
    bool apart = true;
    for (GConnectorArea* area : areas) {
        if (!area || seenAreas.contains(area)) {
            apart = false;
            break;
        }
        seenAreas.insert(area);
        for (GConnector* connector : qAsConst(area->mlGConnector)) {
            if (seenConnectors.contains(connector)) {
                apart = false;
                break;
            }
            seenConnectors.insert(connector);
        }
        if (!apart)
            break;
    }
    if (!apart) {
        for (GConnectorArea* area : areas) {
            if (area) {
                area->unitGConnectors();
                area->adjust();
            }
        }
        return;
    }
    QVector<OutlineWork> works;
    works.reserve(areas.size());
    for (GConnectorArea* area : areas)
        works.append(area->beginUnit());
    // One task per stretch of areas, waited for through its future (the
    // future is what orders the folds before the results are read).
    const int stretches = std::max(1, std::min(QThread::idealThreadCount(), int(works.size())));
    const int perStretch = (int(works.size()) + stretches - 1) / stretches;
    OutlineWork* data = works.data();
    QList<QFuture<void>> tasks;
    for (int first = 0; first < works.size(); first += perStretch) {
        const int end = std::min(int(works.size()), first + perStretch);
        tasks.append(QtConcurrent::run([data, first, end]() {
            for (int i = first; i < end; ++i)
                foldOutline(data[i]);
        }));
    }
    for (QFuture<void>& task : tasks)
        task.waitForFinished();
    for (int i = 0; i < areas.size(); ++i) {
        areas.at(i)->endUnit(works.at(i));
        areas.at(i)->adjust();
    }
}

void GConnectorArea::adjust()
{
    double lowest = kHighestZ / RoadItemTools::netScale();
    for (GConnector* connector : mlGConnector)
        lowest = std::min(lowest, connector->zValue());
    setZValue(lowest - kBelowConnector);
    prepareGeometryChange();
}

bool GConnectorArea::meetsPolygon(GConnector* connector, const QPolygonF& polygon)
{
    // Clipping is costly, and joining asks about the same connectors of a
    // junction many times between two changes of its outline; the answer
    // depends on the two polygons only.
    if (!samePoints(mMeetOutline, mPolygon)) {
        mMeetOutline = mPolygon;
        mhMeets.clear();
    }
    const auto known = mhMeets.constFind(connector);
    if (known != mhMeets.constEnd() && samePoints(known.value().first, polygon))
        return known.value().second;
    const bool meets = !mPolygon.intersected(polygon).isEmpty();
    mhMeets.insert(connector, qMakePair(polygon, meets));
    return meets;
}

void GConnectorArea::movePolygon(QPointF)
{
    unitGConnectors();
}

void GConnectorArea::zoomPolygon(double ratio)
{
    // A ratio of zero (or not a number) would destroy the polygon: left as it is.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return;
    prepareGeometryChange();
    for (QPointF& point : mPolygon)
        point /= ratio;
    ConnectorAreaIndex::file(this);
}

QVariant GConnectorArea::itemChange(GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemParentHasChanged:
    case ItemSceneHasChanged:
        // The scene bounds may have moved.
        ConnectorAreaIndex::file(this);
        break;
    case ItemChildRemovedChange:
        ConnectorAreaIndex::noteMayBeChildless(this);
        break;
    default:
        break;
    }
    return QGraphicsPolygonItem::itemChange(change, value);
}

QRectF GConnectorArea::boundingRect() const
{
    const double s = RoadItemTools::netScale();
    return mPolygon.boundingRect().adjusted(-10.0 / s, -10.0 / s, 20.0 / s, 20.0 / s);
}

QPainterPath GConnectorArea::shape() const
{
    QPainterPath path;
    path.addPolygon(mPolygon);
    path.closeSubpath();
    return path;
}

QList<QLineF> GConnectorArea::getPolygonEdges() const
{
    return ConnectorAreaGeometry::polygonEdges(mPolygon);
}

QList<QLineF> GConnectorArea::getOuterBoundaryEdges() const
{
    // The cross sections where the links meet the junction, both ways round.
    QList<QLineF> linkEnds;
    for (GConnector* connector : mlGConnector) {
        const GLink* to = connector->mpToGLink;
        if (to && !to->mlLeftBreakPoint.isEmpty() && !to->mlRightBreakPoint.isEmpty()) {
            const QLineF line(to->mlLeftBreakPoint.first(), to->mlRightBreakPoint.first());
            linkEnds << line << QLineF(line.p2(), line.p1());
        }
        const GLink* from = connector->mpFromGLink;
        if (from && !from->mlLeftBreakPoint.isEmpty() && !from->mlRightBreakPoint.isEmpty()) {
            const QLineF line(from->mlLeftBreakPoint.last(), from->mlRightBreakPoint.last());
            linkEnds << line << QLineF(line.p2(), line.p1());
        }
    }
    return ConnectorAreaGeometry::outerBoundaryEdges(mPolygon, linkEnds);
}

double GConnectorArea::calculateElevationAtPoint(const QPointF& point, UnitOfMeasure unit) const
{
    QList<ConnectorAreaGeometry::Chord> chords;
    for (GConnector* connector : mlGConnector) {
        const GLink* from = connector->mpFromGLink;
        const GLink* to = connector->mpToGLink;
        // A connector without both links has no chord to measure along.
        if (!from || !to || from->mlCenterPoint.isEmpty() || to->mlCenterPoint.isEmpty())
            continue;
        ConnectorAreaGeometry::Chord chord;
        chord.A = from->mlCenterPoint.last();
        chord.B = to->mlCenterPoint.first();
        chord.zA = from->zValue();
        chord.zB = to->zValue();
        chords.append(chord);
    }
    return ConnectorAreaGeometry::elevationAt(point, chords) * withLM(unit);
}

QList<QPair<QLineF, QPair<double, double>>> GConnectorArea::getOuterBoundaryEdgesWithElevation(UnitOfMeasure unit) const
{
    QList<QPair<QLineF, QPair<double, double>>> result;
    for (const QLineF& edge : getOuterBoundaryEdges()) {
        result.append(qMakePair(edge, qMakePair(calculateElevationAtPoint(edge.p1(), unit),
                                                calculateElevationAtPoint(edge.p2(), unit))));
    }
    return result;
}

void GConnectorArea::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (gNetDisplayConfig.mbConn_HideOrNot || gNetDisplayConfig.mbConn_Area_HideOrNot)
        return;
    CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (hooks && hooks->paint(kType, mId, painter))
        return;
    mPolygon = polygon();
    ConnectorAreaIndex::file(this);
    if (mPolygon.isEmpty())
        unitGConnectors();
    if (mPolygon.isEmpty())
        return;

    QColor base(Qt::black);
    if (CustomerNet* colouring = RoadItemTools::drawingHooks(hooks))
        colouring->connectorAreaBrushColor(mId, base);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(base, Qt::SolidPattern));
    painter->drawPolygon(mPolygon, Qt::OddEvenFill);

    for (GConnector* connector : mlGConnector) {
        QBrush brush(connectorColour(connector, base), Qt::SolidPattern);
        if (connector->mbSelectionListMark && connector->isSelected())
            brush = QBrush(Qt::yellow, Qt::SolidPattern);
        painter->setBrush(brush);
        painter->drawPolygon(connector->polygon(), Qt::OddEvenFill);
    }
}
