#include "VELK_WIN/maptools/road/GMapToolAddVertex.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsScene>

namespace {

constexpr int kAddVertexErrorTitle = 128;    // "错误信息"
constexpr int kAddVertexNoId = 129;          // "在获取断点ID时发生错误！"
constexpr int kAddVertexLanePoints = 130;    // "非手动创建路段不能插入断点"
constexpr int kAddVertexUndoName = 131;      // "插入断点！"
// Half side of the search square, metres.
constexpr double kAddVertexProbeMetres = 0.1;

} // namespace

GLink* GMapToolAddVertex::linkNear(const QPointF& point)
{
    QGraphicsScene* scene = gpView ? gpView->scene() : nullptr;
    if (!scene)
        return nullptr;
    const double d = RoadItemTools::m2p(kAddVertexProbeMetres);
    const QList<QGraphicsItem*> items = scene->items(QRectF(point.x() - d, point.y() - d, 2.0 * d, 2.0 * d),
                                                     Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        switch (item->type()) {
        case GLane::kType:
            return static_cast<GLane*>(item)->mpGLink;
        case GVertex::kType:
            return static_cast<GVertex*>(item)->mpGLink;
        case GLink::kType:
            return static_cast<GLink*>(item);
        default:
            break;
        }
    }
    return nullptr;
}

void GMapToolAddVertex::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    GLink* link = linkNear(point);
    if (!link || !link->mpLink)
        return;
    const QString* texts = uiTextTable();
    if (!gpVelkPlugin && link->isWithLanePoints()) {
        UiPrompt::critical(nullptr, texts[kAddVertexErrorTitle], texts[kAddVertexLanePoints], QMessageBox::Yes);
        return;
    }
    const Proof proof = gGeometryTools.getNearestProofFromPointToGVertexes(point, link->mlGVertex);
    if (!proof.isBetweenTwoGVertex())
        return;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("Vertex"), id)) {
        UiPrompt::custom(nullptr, texts[kAddVertexErrorTitle], texts[kAddVertexNoId], QMessageBox::Yes);
        return;
    }
    auto* backup = new Link();
    Net::copyLink(link->mpLink, backup, nullptr);

    auto* record = new Vertex(id, proof.mProof.x(), proof.mProof.y());
    auto* vertex = new GVertex(link, record);
    vertex->setZValue(link->zValue());
    GVertex* before = proof.mpFromGVertex;
    GVertex* after = proof.mpToGVertex;
    record->z = (before->mpVertex->z + after->mpVertex->z) / 2.0;
    vertex->setParentItem(link);
    link->insertGVertex(before, vertex);
    link->adjust(true);

    gpScene->appendOper(new OneOper(texts[kAddVertexUndoName],
                                    new ModifiedItem{backup, GLink::kType, link->id(), QPointF(),
                                                     ModifiedItem::kDataChanged}));
}
