// GraphicsView: set-up and reset, zoom and pan, the visible area, growth of
// the scene area, the grid, the polygon area measure, the map-tool binding
// and the smooth-refresh decision.

#include "VELK_NET/scene/GraphicsView.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsViewShared.h"
#include "VELK_NET/scene/SceneGrid.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QShortcut>

#include <cmath>

GraphicsView* gpView = nullptr;

GraphicsView::GraphicsView(GuiInterface* app, QWidget* parent)
    : QGraphicsView(parent), mpApp(app)
{
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing, true);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double rate = screen->refreshRate();
        if (rate > mdMinStepsPerSecond)
            mdRefreshRate = rate;
    }
    mlRefreshInterval = qint64(1000.0 / (mdRefreshRate + mdRefreshRateOffset));
    mpShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    mpShortcut->setContext(Qt::WindowShortcut);
    connect(mpShortcut, &QShortcut::activated, this, &GraphicsView::keySlotFunction);
    using T = NetItemType;
    mlSelectableTypes = {T::GVertexType, T::GLinkType, T::GConnectorType, T::GDecisionType,
                         T::GDeparturePointType, T::GVehicleType, T::GSignalLampType,
                         T::GVehicleDrivInfoCollecterType, T::GVehicleQueueCounterType,
                         T::GVehicleTravelDetectorType, T::GReduceSpeedAreaType, T::GBusStationType,
                         T::GBusLineType, T::GGuideArrowType, T::GVehicleDetectorType,
                         T::GRectPedestrianAreaType, T::GEllipsePedestrianAreaType,
                         T::GTrianglePedestrianAreaType, T::GFanShapePedestrianAreaType,
                         T::GPolygonPedestrianAreaType, T::GSideWalkPedestrianAreaType,
                         T::GCrossWalkPedestrianAreaType, T::GStairRegionAreaType, T::GPedestrianPathPointType,
                         T::GPedestrianPathStartPointType, T::GPedestrianPathEndPointType, T::GPedestrianPathType,
                         T::GCrossWalkTrafficLightType, T::GPedestrianDecisionPointType,
                         T::GPedestrianGateGroupType, T::GRsuType, T::GRoadWorkZoneType, T::GAccidentZoneType,
                         T::GLimitedZoneType, T::GReconstructionType, T::GTollLane, T::GTollPoint,
                         T::GTollDeciPoint, T::GParkingGarageOffroad, T::GParkingRegion, T::GParkingStall,
                         T::GParkingDeciPoint, T::G3DpointType, T::GFlowerfedType, T::GBaseSurfaceType,
                         T::GNetText, T::GNetImage};
}

GraphicsView::~GraphicsView()
{
    delete mpShortcut;
    mpShortcut = nullptr;
    qDeleteAll(mlRecentItems);
    mlRecentItems.clear();
    mlGhostItems.clear();
    if (gpView == this)
        gpView = nullptr;
}

void GraphicsView::initView()
{
    mpTemplateItem = nullptr;
    mpCurrentItem = nullptr;
    // Dropped without deactivation: the scene it worked on is going.
    mpMapTool = nullptr;
    mdScaleValue = 1.0;
    mCenterPoint = QPointF(0.0, 0.0);
    qDeleteAll(mlRecentItems);
    mlRecentItems.clear();
}

// --- zoom, pan, centre -------------------------------------------------------------------

void GraphicsView::scaleBy(double factor)
{
    mdScaleValue *= factor;
    scale(factor, factor);
}

void GraphicsView::zoomIn()
{
    scaleBy(1.1);
}

void GraphicsView::zoomOut()
{
    scaleBy(1.0 / 1.1);
}

void GraphicsView::updateScale()
{
    resetTransform();
    mdScaleValue = 1.0;
}

void GraphicsView::centerOnTargetPoint()
{
    centerOn(mCenterPoint);
}

QRectF GraphicsView::visibleSceneRect() const
{
    QReadLocker lock(&mVisibleRectLock);
    return mVisibleSceneRect;
}

void GraphicsView::wheelEvent(QWheelEvent* event)
{
    GBackgroundMap* map = gpScene ? gpScene->backgroundMap() : nullptr;
    if ((map && map->isPainting()) || gNet.mbBackgroundUpdating) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // f = (4/3)^(d / 480): one notch (120) about 1.0746, four notches 4/3.
    const double f = std::pow(4.0 / 3.0, delta / 480.0);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier) {
        mCenterPoint.rx() += (1000.0 / SceneGrid::scaleOf(gNet.config())) * (1.0 - f);
        centerOn(mCenterPoint);
    } else if (modifiers == Qt::AltModifier) {
        mCenterPoint.ry() += (1000.0 / SceneGrid::scaleOf(gNet.config())) * (f - 1.0);
        centerOn(mCenterPoint);
    } else {
        scaleBy(f);
        emit forShowViewScale(mdScaleValue);
    }
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewWheelEvent(event);
    // The base class is not called: the wheel never scrolls.
    event->accept();
}

void GraphicsView::scrollContentsBy(int dx, int dy)
{
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewScrollContentsBy(dx, dy);
    {
        QWriteLocker lock(&mVisibleRectLock);
        mVisibleSceneRect = mapToScene(viewport()->rect()).boundingRect();
    }
    QGraphicsView::scrollContentsBy(dx, dy);
}

void GraphicsView::resizeEvent(QResizeEvent* event)
{
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewResizeEvent(event);
    QWidget::resizeEvent(event);
    updateGeometry();
}

void GraphicsView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

// --- map tool --------------------------------------------------------------------------

void GraphicsView::setMapTool(GMapTool* tool)
{
    if (mpMapTool)
        mpMapTool->deactivate();
    mpMapTool = tool;
    if (mpMapTool)
        mpMapTool->activate();
    emit mapToolSet(tool);
}

void GraphicsView::unsetMapTool(GMapTool* tool)
{
    if (!tool || tool != mpMapTool)
        return;
    mpMapTool->deactivate();
    mpMapTool = nullptr;
    emit mapToolSet(nullptr);
    setCursor(Qt::ArrowCursor);
}

// --- scene area, grid, measures ----------------------------------------------------------------

void GraphicsView::adaptiveSceneSize()
{
    if (!gpScene || !gpScene->scene())
        return;
    const QRectF rect = gpScene->sceneRect();
    QPainterPath outline;
    bool any = false;
    bool outside = false;
    const QList<QGraphicsItem*> items = gpScene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() != GLink::kType && item->type() != GConnectorArea::kType)
            continue;
        any = true;
        outline = outline.united(item->mapToScene(item->shape()));
        const QRectF bounds = item->sceneBoundingRect();
        if (!rect.contains(bounds.topLeft()) || !rect.contains(bounds.bottomRight()))
            outside = true;
    }
    const QRectF used = outline.boundingRect();
    const bool tooSmall = outside || rect.width() < 2.0 * used.width() || rect.height() < 2.0 * used.height();
    if (!any || !tooSmall)
        return;
    const double keptScale = mdScaleValue;
    const QPointF centre = mapToScene(viewport()->rect().center());
    Configuration* config = gNet.config();
    config->sceneWidth = 2.0 * rect.width();
    config->sceneHeight = 2.0 * rect.height();
    gpScene->setSceneRectByConfig();
    viewShowGrid();
    resetTransform();
    scale(keptScale, keptScale);
    mCenterPoint = centre;
    centerOn(mCenterPoint);
    viewport()->update();
}

void GraphicsView::viewShowGrid()
{
    if (!gpScene || !gpScene->scene())
        return;
    if (QGraphicsItemGroup* old = gpScene->gridGroup()) {
        gpScene->removeItem(old);
        delete old;
    }
    auto* group = new QGraphicsItemGroup();
    group->setZValue(SceneGrid::kGridZ);
    gpScene->addItemToScene(group);
    gpScene->setGridGroup(group);
    SceneGrid::draw(group, gNet.config(), width(), gpScene->sceneRect().width());
}

double GraphicsView::getPolygonArea(QGraphicsItem* item) const
{
    if (!item)
        return 0.0;
    const QPainterPath path = item->shape();
    if (path.isEmpty() || path.elementAt(0).type != QPainterPath::MoveToElement)
        return 0.0;
    const double scale = SceneGrid::scaleOf(gNet.config());
    const int n = path.elementCount();
    // Shoelace over the closed polygon of every element, curve points included.
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element a = path.elementAt(i);
        const QPainterPath::Element b = path.elementAt((i + 1) % n);
        sum += (a.x / scale) * (b.y / scale) - (b.x / scale) * (a.y / scale);
    }
    return std::abs(sum) / 2.0;
}

bool GraphicsView::shouldRefreshSmooth(int stepsPerSecond, int speedUp) const
{
    if (gpVelkPlugin || speedUp >= mdMaxSpeedUp)
        return false;
    const int x = stepsPerSecond * speedUp;
    if (x >= mdMaxStepsPerSecond || x <= mdMinStepsPerSecond)
        return false;
    if (gpView && gpView->mbSmoothSetByUser)
        return gpView->mbEnableRefreshSmooth;
    return x < mdSmoothOffLow || x > mdSmoothOffHigh;
}

void GraphicsView::vertexMouseRelease(GVertex* vertex, const QPointF& from, const QPointF& to)
{
    GLink* link = vertex ? vertex->mpGLink : nullptr;
    if (!link)
        return;
    int index = -1;
    const long vertexId = vertex->mpVertex ? vertex->mpVertex->vertexID : -1;
    for (int i = 0; i < link->mlGVertex.size(); ++i) {
        GVertex* candidate = link->mlGVertex.at(i);
        if (candidate == vertex || (candidate && candidate->mpVertex && candidate->mpVertex->vertexID == vertexId)) {
            index = i;
            break;
        }
    }
    emit forVertexMouseRelease(link->id(), index, from.x(), from.y(), to.x(), to.y());
}

void GraphicsView::keySlotFunction()
{
    emit forKeyReleased(Qt::CTRL, Qt::Key_D);
}
