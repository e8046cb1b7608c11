#include "VELK_WIN/maptools/scale/GMapToolScale.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/maptools/MapToolSupport.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_WIN/settings/CustomInputDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLineF>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>

namespace {

constexpr int kScaleTitle = 162;   // "比例尺设置"
constexpr int kScaleLabel = 163;   // "实际距离（m）："
// Shorter lines (metres at the present scale) open no dialog.
constexpr double kScaleMinMetres = 1.0;

QList<GReconstruction*> scaleReconstructions()
{
    QList<GReconstruction*> found;
    for (CustomerGraphicsObject* item : qAsConst(gpScene->mlCustomerItem)) {
        if (item && item->type() == GReconstruction::kType)
            found.append(static_cast<GReconstruction*>(item));
    }
    return found;
}

} // namespace

GMapToolScale::GMapToolScale()
{
    mCursor = QCursor(Qt::SizeHorCursor);
    if (gpView)
        gpView->setCursor(mCursor);
}

GMapToolScale::~GMapToolScale() = default;

void GMapToolScale::mousePressEvent(QMouseEvent* event)
{
    // Any other button ends a line being drawn (its release stays with the view).
    if (event->button() != Qt::RightButton) {
        mpPreview.reset();
        return;
    }
    mStartPoint = MapToolSupport::scenePos(event);
    mpPreview.reset(new GMapToolPreviewLine);
    mpPreview->show(mStartPoint);
}

void GMapToolScale::mouseMoveEvent(QMouseEvent* event)
{
    if (mpPreview)
        mpPreview->moveEnd(MapToolSupport::scenePos(event));
}

void GMapToolScale::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !mpPreview) {
        mpPreview.reset();
        return;
    }
    const QPointF end = MapToolSupport::scenePos(event);
    mpPreview->moveEnd(end);
    Configuration* config = gNet.config();
    const double pixels = QLineF(mStartPoint, end).length();
    const double measured = pixels * (config ? config->scale : 1.0);
    if (measured < kScaleMinMetres) {
        mpPreview.reset();
        return;
    }
    CustomInputDialog* dialog = CustomInputDialog::instanceWithReal(gpView);
    const QString* texts = uiTextTable();
    dialog->setWindowTitle(texts[kScaleTitle]);
    dialog->setLabelAndValue(texts[kScaleLabel], measured);
    // The same length at 0.01 m changes nothing.
    if (dialog->ask() == QDialog::Accepted && qRound(dialog->value() * 100.0) != qRound(measured * 100.0))
        rescale(pixels, dialog->value());
    mpPreview.reset();
    // The view refreshes its hover state after the dialog.
    if (gpView && gpView->viewport()) {
        QWidget* viewport = gpView->viewport();
        QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseMove, viewport->mapFromGlobal(QCursor::pos()),
                                                              Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    }
}

bool GMapToolScale::rescale(double pixels, double metres)
{
    Configuration* config = gNet.config();
    if (!config || !gpScene || pixels <= 0.0 || metres <= 0.0 || config->scale <= 0.0)
        return false;
    // Borrowed lanes are given back while the geometry changes.
    const QList<GReconstruction*> reconstructions = scaleReconstructions();
    for (GReconstruction* reconstruction : reconstructions)
        reconstruction->revert(false);

    const double newScale = metres / pixels;
    const double ratio = newScale / config->scale;
    config->scale = newScale;
    gpScene->setSceneRectByConfig();

    // Elevations are scene units standing for metres: they keep their metres.
    for (GLink* link : gpScene->mlGLink) {
        for (GVertex* vertex : qAsConst(link->mlGVertex)) {
            if (vertex && vertex->mpVertex) {
                vertex->mpVertex->z /= ratio;
                vertex->setZValue(vertex->mpVertex->z);
            }
        }
        link->adjust(true);
    }
    for (GConnector* connector : gpScene->mlGConnector)
        connector->adjust();
    for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea))
        area->unitGConnectors();
    for (GReconstruction* reconstruction : reconstructions)
        reconstruction->borrowLanes(true);

    for (IGraphicsRegionItem* region : gpScene->getAllPedestrianRegions())
        region->onSceneScaleChanged(ratio);
    for (TGraphicsPedestrianPathStartPoint* point : qAsConst(gpScene->mlPathStartPoint))
        point->onSceneScaleChanged(ratio);
    for (TGraphicsPedestrianPathEndPoint* point : qAsConst(gpScene->mlPathEndPoint))
        point->onSceneScaleChanged(ratio);
    for (TGraphicsPedestrianDecisionPoint* point : qAsConst(gpScene->mlPedestrianDecisionPoint))
        point->onSceneScaleChanged(ratio);
    for (TGraphicsTrafficLightItem* light : qAsConst(gpScene->mlCrossWalkTrafficLight))
        light->onSceneScaleChanged(ratio);
    return true;
}
