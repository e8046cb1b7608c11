#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/IDecisionPoint.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsObject>

class DecisionPoint;
class GLink;
class GRouting;
class GVertex;
class Proof;

// Scene item of a decision point: a point on one segment of a link where
// vehicles choose among the routings of the point. Owns its DecisionPoint
// record (deleted by the destructor); never owns its link, its vertex handles
// or its routings (the scene owns routings). An item whose construction could
// not place it (no point, no segment, no id) has no record; the record given
// to the loading constructor then stays the caller's. Drawn as a triangle
// pointing in the direction of travel.
class VELK_NET_EXPORT GDecisionPoint : public QGraphicsObject, public IDecisionPoint
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 6;
    static_assert(kType == 65542, "decision point item type");

    // A new point at dist scene pixels along the link's centre line.
    GDecisionPoint(double dist, GLink* pLink);
    // The item of a stored record, with its routings.
    GDecisionPoint(DecisionPoint* pRecord, bool bAddToScene);
    // A new point at the proof's point (editor); movable along its link.
    GDecisionPoint(Proof proof, GLink* pLink);
    ~GDecisionPoint() override;

    static GDecisionPoint* iToGDecisionPoint(IDecisionPoint* decisionPoint);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IDecisionPoint (id() is -1 and name() empty without a record)
    long id() override;
    QString name() override;
    ILink* link() override;
    double distance(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<IRouting*> routings() override;
    QList<_RoutingFLowRatio> routingFLowRatios() override;
    double randomRatio() override;
    void setDynaModified(bool modified) override;
    QPolygonF polygon() override;

    void init(DecisionPoint* pRecord, bool bAddToScene);
    void adjust();
    void calculateScaleFromToPos();
    double locate() const { return mLocate; }
    bool isDynaSetted() const { return mbDynaSetted; }
    void setDynaSetted(bool set) { mbDynaSetted = set; }
    void removeGRouting(GRouting* pRouting);

    // Side of the marker triangle in metres: larger while a routing map tool is active.
    static double markerSideMetres();
    // The marker triangle around point (scene pixels) for the segment direction
    // from -> to: tip, then the corners at angle - 60° and angle - 120°.
    static QPolygonF markerTriangle(const QPointF& point, const QPointF& from, const QPointF& to,
                                    double sideMetres);

    // The decision point last pressed in the view; null when none.
    static GDecisionPoint* spGDecisionPoint;

    GLink* mpGLink = nullptr;
    DecisionPoint* mpDecisionPoint = nullptr;
    GVertex* mpFromGVertex = nullptr;
    GVertex* mpToGVertex = nullptr;
    double mLocate = 0.0;
    QList<GRouting*> mlGRouting;
    double mDistributeTolerance = 2.0;
    double mScaleFromToPos = 0.0;
    QPainterPath mPath;
    QPointF mPressPos;
    bool mbDynaSetted = false;
    QPointF mPressScenePos;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // A new record on the link for point p between the two handles; false
    // (nothing kept) when the storage layer gives no id.
    bool createRecord(const QPointF& p, GVertex* from, GVertex* to, GLink* pLink);
    // Takes the two handles and stores their positions in the record.
    void takeVertices(GVertex* from, GVertex* to);
};
