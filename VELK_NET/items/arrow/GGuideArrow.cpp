#include "VELK_NET/items/arrow/GGuideArrow.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/arrow/GuideArrowDrawer.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"

#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kAboveLink = 0.01;
// Side of the bounding square and of the hit square, metres.
constexpr double kBoundsMetres = 10.0;
constexpr double kHitMetres = 4.0;
constexpr int kTextTooNearLaneEnd = 10;   // "导向箭头距离路段起终点不能小于9米"

double netScale()
{
    return withLM(UnitOfMeasure::Metric);
}

bool arrowsShown()
{
    return gNetDisplayConfig.mbLane_Arrow_DispOrNot && !gNetDisplayConfig.mbLink_HideOrNot;
}

// Through the main window's message seam (which honours the pop-up setting);
// only while a view exists.
void reportTooNearLaneEnd()
{
    if (!gpView)
        return;
    GuiInterface* gui = gpView->app();
    if (!gui)
        return;
    gui->execCustomMessageBox(QString(), netTextTable()[kTextTooNearLaneEnd], QMessageBox::Ok,
                              gpView->window());
}

// Links find, re-place and raise the arrows on their lanes through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams::AttachedKind arrows;
    arrows.standsOn = [](void* item, GLink* link) {
        const GLane* lane = static_cast<GGuideArrow*>(item)->mpGLane;
        return link && lane && lane->mpGLink == link;
    };
    arrows.adjust = [](void* item) { static_cast<GGuideArrow*>(item)->adjust(); };
    arrows.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GGuideArrow*>(item); };
    linkSeams().attached.insert(GGuideArrow::kType, arrows);
    return true;
}();

} // namespace

GGuideArrow::GGuideArrow(GuideArrow* pRecord, GLane* pLane)
    : mpGuideArrow(pRecord)
    , mpGLane(pLane)
    , mpLaneRecord(pLane ? pLane->mpLane : nullptr)
{
    setFlags(ItemIsSelectable);
    if (pLane) {
        // The link deletes its lanes before its other children: forget the
        // lane the moment it goes, so nothing here reads a dead lane.
        QObject::connect(pLane, &QObject::destroyed, this, [this]() { mpGLane = nullptr; },
                         Qt::DirectConnection);
        if (GLink* link = pLane->mpGLink) {
            setZValue(link->zValue() + kAboveLink);
            setParentItem(link);
        }
    }
    init();
    if (validate())
        mPolygon = GuideArrowDrawer(this, nullptr).buildOutline();
}

GGuideArrow::~GGuideArrow()
{
    // The lane record lists the record too and frees what it lists: take it
    // out there first so that the record is freed once.
    Lane* laneRecord = mpGLane ? mpGLane->mpLane : mpLaneRecord;
    if (laneRecord && mpGuideArrow)
        laneRecord->mlGuideArrow.removeAll(mpGuideArrow);
    delete mpGuideArrow;
    mpGuideArrow = nullptr;
    mpGLane = nullptr;
    mpLaneRecord = nullptr;
}

GGuideArrow* GGuideArrow::iToGGuideArrow(IGuidArrow* arrow)
{
    return dynamic_cast<GGuideArrow*>(arrow);
}

long GGuideArrow::id()
{
    return mpGuideArrow ? mpGuideArrow->guideArrowID : 0;
}

ILane* GGuideArrow::lane()
{
    return mpGLane;
}

double GGuideArrow::length(UnitOfMeasure unit)
{
    if (!mpGuideArrow)
        return 0.0;
    return UnitConversion::isMetric(unit) ? mpGuideArrow->length : mpGuideArrow->length / netScale();
}

double GGuideArrow::distToTerminal(UnitOfMeasure unit)
{
    if (!mpGuideArrow)
        return 0.0;
    return UnitConversion::isMetric(unit) ? mpGuideArrow->distToTerminal
                                          : mpGuideArrow->distToTerminal / netScale();
}

Online::GuideArrowType GGuideArrow::arrowType()
{
    return static_cast<Online::GuideArrowType>(mpGuideArrow ? mpGuideArrow->arrowType : 0);
}

QPolygonF GGuideArrow::polygon()
{
    return mPolygon;
}

double GGuideArrow::laneLengthMetres() const
{
    return mpGLane ? mpGLane->length(UnitOfMeasure::Default) * netScale() : 0.0;
}

void GGuideArrow::init()
{
    mLocation = QPointF(0.0, 0.0);
    mSegmIndex = -1;
    mRotation = 0.0;
    // A re-bound arrow may stand on a lane of another record now (its record
    // moved along): the destructor must find the record's current lister.
    if (mpGLane && mpGLane->mpLane)
        mpLaneRecord = mpGLane->mpLane;
    if (mpGLane && mpGuideArrow) {
        const QList<QPointF> centre = *mpGLane->centerPoints();
        const double d = mpGLane->length(UnitOfMeasure::Default) - mpGuideArrow->distToTerminal / netScale();
        if (!centre.isEmpty()) {
            QPointF point(0.0, 0.0);
            int index = -1;
            gGeometryTools.getPointAndIndexByPointAndDist(centre.first(), d, centre, point, index);
            mLocation = point;
            mSegmIndex = index;
        }
        if (mSegmIndex >= 0 && mSegmIndex + 1 < centre.size()) {
            const QPointF p = centre.at(mSegmIndex);
            const QPointF q = centre.at(mSegmIndex + 1);
            const double l = mpGLane->segmLength(mSegmIndex);
            // A segment of no length has no direction: the arrow keeps rotation 0.
            if (l > 0.0) {
                double a = std::acos(std::max(-1.0, std::min(1.0, (p.y() - q.y()) / l)));
                if (p.x() > q.x())
                    a = 2.0 * kPi - a;
                mRotation = a / kPi * 180.0;
            }
        }
    }
    setPos(mLocation);
    setRotation(mRotation);
}

bool GGuideArrow::validate()
{
    if (!mpGuideArrow || !mpGLane)
        return false;
    const double dist = mpGuideArrow->distToTerminal;
    return dist >= kMinDistToLaneEnd && laneLengthMetres() - dist >= kMinDistToLaneEnd;
}

void GGuideArrow::adjust()
{
    init();
    prepareGeometryChange();
}

QRectF GGuideArrow::boundingRect() const
{
    if (!arrowsShown())
        return QRectF();
    const double side = kBoundsMetres / netScale();
    return QRectF(-side / 2.0, -side / 2.0, side, side);
}

QPainterPath GGuideArrow::shape() const
{
    QPainterPath path;
    if (!arrowsShown())
        return path;
    const double side = kHitMetres / netScale();
    path.addRect(QRectF(-side / 2.0, -side / 2.0, side, side));
    return path;
}

void GGuideArrow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!painter || !gNetDisplayConfig.mbShowDetail || !arrowsShown())
        return;
    GuideArrowDrawer drawer(this, painter);
    drawer.paintArrow();
    mPolygon = drawer.polygon();
}

void GGuideArrow::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    mPressPos = event->scenePos();
    QGraphicsObject::mousePressEvent(event);
}

void GGuideArrow::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if ((flags() & ItemIsMovable) && mpGLane && mpGuideArrow) {
        const QPointF released = event->scenePos();
        const QList<QPointF> centre = *mpGLane->centerPoints();
        QPointF foot;
        int index = -1;
        gGeometryTools.getNearestProofFromPointToPoints(released, &centre, foot, index, 0);
        if (index >= 0 && index < centre.size() && released != mPressPos) {
            const double old = mpGuideArrow->distToTerminal;
            mpGuideArrow->distToTerminal = gGeometryTools.distToLastPoint(foot, &centre) * netScale();
            if (!validate()) {
                reportTooNearLaneEnd();
                mpGuideArrow->distToTerminal = old;
            }
        }
    }
    init();
    prepareGeometryChange();
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}
