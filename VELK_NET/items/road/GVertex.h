#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>
#include <QtGui/QVector3D>
#include <QtWidgets/QGraphicsObject>

class CustomerGraphicsObject;
class GBusStation;
class GEdge;
class GLink;
class GReduceSpeedArea;
class Vertex;

// What a handle needs of the owner kinds whose classes come in a later stage
// of this library (bus stations, reduced-speed areas): their scene item, to
// become its child, and the re-derivation of their geometry after a move.
// Each owner kind fills its entries once, at library load. Unset entries
// leave the handle without parent and the owner unadjusted.
struct VELK_NET_EXPORT GVertexSeams
{
    QGraphicsItem* (*busStationItem)(GBusStation* station) = nullptr;
    void (*adjustBusStation)(GBusStation* station) = nullptr;
    QGraphicsItem* (*reduceSpeedAreaItem)(GReduceSpeedArea* area) = nullptr;
    void (*adjustReduceSpeedArea)(GReduceSpeedArea* area) = nullptr;
};

// The process-wide entries (one instance in VELK_NET).
VELK_NET_EXPORT GVertexSeams& vertexSeams();

// The draggable handle of one stored point. It edits its Vertex record and
// never deletes it; a handle owned by a link, bus station or reduced-speed area
// is a child item of its owner and dies with it. While a link's handle is
// dragged, the link, its connectors and their junction areas follow; the
// release commits the move and records it for undo.
class VELK_NET_EXPORT GVertex : public QGraphicsObject
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 1;
    static_assert(kType == 65537, "vertex handle item type");

    // Kinds of mVertexKind.
    static constexpr int kFirstOfLink = 1;
    static constexpr int kLastOfLink = 2;
    static constexpr int kOther = 3;
    static constexpr int kGuideLineEnd = 4;

    // A free handle on a new record (id 0, x, y, z 0), owned by object.
    GVertex(double x, double y, bool editable, CustomerGraphicsObject* object);
    // A link's handle; without a record a new one at (0, 0, 0) is made.
    explicit GVertex(GLink* link = nullptr, Vertex* vertex = nullptr);
    GVertex(GBusStation* station, Vertex* vertex);
    GVertex(GReduceSpeedArea* area, Vertex* vertex);
    ~GVertex() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // The record's x, y and z.
    QVector3D toVector3D() const;
    // Index of this handle in its link's handle list (by record), -1 when none.
    int indexInLink() const;

    Vertex* mpVertex = nullptr;
    Vertex* mpOldVertex = nullptr;
    GEdge* mpGEdge = nullptr;
    QPointF mPressPos;
    int mVertexKind = kOther;
    GLink* mpGLink = nullptr;
    GReduceSpeedArea* mpGReduceSpeedArea = nullptr;
    GBusStation* mpGBusStation = nullptr;
    CustomerGraphicsObject* mpCustomerObject = nullptr;
    double mRadius = 0.8;
    bool mbPaintVisible = true;
    bool mbSmallStyle = false;
    bool mbBorderSnap = false;
    int mIndexInLink = -1;
    bool mbMoved = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void placeOnRecord();
    // The link's connectors, junction areas and stored point lists after a commit.
    void commitLinkMove(const QPointF& releasePos);
    // Moves the handle onto the nearest link border within 5 pixels.
    void snapToLinkBorder();
    // Shifts point mIndexInLink of the stored point lists of the link and its lanes.
    void syncLinkLaneJsonPoints(double dx, double dy);
    bool hasAnyLinkLaneJsonPoints() const;
};
