#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_NET/common/ListHash.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>
#include <QtWidgets/QGraphicsObject>

class CustomerNet;
class GBusLine;
class GConnector;
class GConnectorArea;
class GDecisionPoint;
class GLane;
class GLinkCenterLine;
class GRouting;
class GVertex;
class Lane;
class Link;

// Scene item of one road link. Wraps a Link record owned by gNet (never
// deleted here); owns its vertex handles, lane items and centre-line item.
// Connectors, decision point, routings and bus lines are only referred to.
class VELK_NET_EXPORT GLink : public QGraphicsObject, public ILink
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 2;
    static_assert(kType == 65538, "link item type");

    // bFlag is passed on to buildSelf and has no effect on the link.
    GLink(Link* pLink, bool bFlag);
    ~GLink() override;

    static GLink* iToGLink(ILink* link);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // ISection
    long sectionId() override;
    long id() override;
    int gtype() override;
    bool isLink() override { return true; }
    QString name() override;
    void setName(QString name) override;
    double v3z(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<ILaneObject*> laneObjects() override;
    ISection* fromSection(long id) override;
    ISection* toSection(long id) override;
    void setOtherAttr(QJsonObject attrs) override;
    ILink* castToLink() override { return this; }
    IConnector* castToConnector() override { return nullptr; }
    QPolygonF polygon() override;
    int workerKey() override { return mWorkerKey; }
    void setWorkerKey(int key) override { mWorkerKey = key; }
    int fromWorkerKey() override { return mFromWorkerKey; }
    void setFromWorkerKey(int key) override { mFromWorkerKey = key; }

    // ILink
    QJsonObject otherAttr() override;
    double width(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double z(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    int laneCount() override;
    double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QString linkType() override;
    void setLimitSpeed(double speed, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setType(QString type) override;
    double minSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setMinSpeed(double speed, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<ILane*> lanes() override;
    QList<IConnector*> fromConnectors() override;
    QList<IConnector*> toConnectors() override;
    QList<QPointF> centerBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QPointF> leftBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QPointF> rightBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> centerBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> leftBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> rightBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setLaneTypes(QList<QString> types) override;
    void setLaneOtherAtrrs(QList<QJsonObject> attrs) override;
    double distToStartPoint(QPointF point, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    bool getPointAndIndexByDist(double dist, QPointF& point, int& index,
                                UnitOfMeasure unit = UnitOfMeasure::Default) override;
    bool getPointByDist(double dist, QPointF& point, UnitOfMeasure unit = UnitOfMeasure::Default) override;

    // Lanes
    void addLane(Lane* pLane, int nIndex);
    void buildGLanes();
    void calculateVehicleLimitLane();
    QList<int> getLimitLane(qint64 vehicleTypeCode) const;
    bool isRoutingSelected() const { return mbRoutingSelected; }
    void setRoutingSelected(bool selected) { mbRoutingSelected = selected; }
    void setRoutingShowLabel(bool show) { mbRoutingShowLabel = show; }
    void buildItemsRelation() {}

    // Geometry
    void buildSelf(bool bFlag);
    void buildCenterLine(bool bRebuild);
    void getPointList(QList<QPointF>& list) const;
    void calculateLeftBreakPoints();
    void calculateRightBreakPoints();
    void calculateCenterVertexZValue();
    void buildJsonPoints();
    void buildLeftRightCenterPoints();
    void reBuildGLanes(QList<QMap<QString, QList<QVector3D>>> lanePoints);
    bool isWithLanePoints();
    QPolygonF polygonFromDeciPoint(GDecisionPoint* dp);
    double distToLastPoint(QPointF p);

    // Adjustment
    void adjust(bool bFlag);
    void adjustForMoving();
    void adjustForPosChanged(bool bFlag);
    void adjustForZValueHasChanged();
    void adjustShapeAndRect();
    QList<GConnectorArea*> adjustToConnectorArea(bool bAlsoDownstream);
    void adjustFromConnectorArea(bool bAlsoUpstream);
    void insertGVertex(GVertex* pAfter, GVertex* pNew);
    bool removeGVertxt(GVertex* pVertex);
    bool judgeIfMayCut();

    // Relations to attached items
    void adjustDecisionPoint();
    void adjustSignalLamp();
    void adjustDrivInfoCollecter();
    void adjustQueueCounter();
    void adjustTravelTetector();
    void adjustBusStation();
    void adjustGudeArrow();
    void adjustReduceSpeedArea();
    void adjustCustObjects();
    QList<GRouting*> withGRoutings();
    // withGRoutings() for every link of `links` in one pass over the routings
    // (the same lists, in the registry's order), for callers that refresh all.
    static void withGRoutingsForAll(const QList<GLink*>& links);
    GDecisionPoint* withGDeciPoint();
    void withGBusLine();
    QList<GBusLine*> withGBusLines(bool& bFirst, bool& bSelected);
    QList<GBusLine*> withGBusLines();
    void judgeWithGRoutingsIsSelected();
    void removeCustomerItemByLane();
    void updateLaneObjofItems();
    // Bus-line highlight upkeep shared by the link's paint and its labels: in
    // the bus-line tools' mode, or while a bus line is the view's current item,
    // rewrites mlGBusLine and mbBusLineSelected; `lines` and `first` are the
    // bus lines over the link and whether it is the first link of one of them.
    // False (nothing changed) in neither case.
    bool updateBusLineHighlight(QList<GBusLine*>& lines, bool& first);

    // Link labels, drawn by the centre-line item at the end of its paint.
    void paintLinkLabel(QPainter* painter);
    // At half the record's length, when the view shows detail.
    void drawLabel(QPainter* painter, QColor color);
    // The id and name labels (or the routing's red id) at dist along the link.
    void drawLabel(QPainter* painter, QColor color, double dist);
    // One text at dist along the link, centred between its borders.
    void drawLabel(QPainter* painter, QColor color, double dist, QString text);

    Link* mpLink = nullptr;
    QList<GVertex*> mlGVertex;
    QList<QPointF> mlCenterPoint;
    QList<QPointF> mlLeftBreakPoint;
    QList<QPointF> mlRightBreakPoint;
    QList<QVector3D> mlCenterPoint3D;
    QList<QVector3D> mlLeftBreakPoint3D;
    QList<QVector3D> mlRightBreakPoint3D;
    ListHash<GLane*> mlGLane;
    ListHash<GConnector*> mlFromGConnector;
    ListHash<GConnector*> mlToGConnector;
    GLinkCenterLine* mpCenterLine = nullptr;
    GDecisionPoint* mpGDecisionPoint = nullptr;
    // Distance of the decision point from the first centre point (scene
    // units); -1 while the scene's relations are not built.
    double mDecisionPointDist = -1.0;
    QList<GRouting*> mlGRouting;
    QList<GBusLine*> mlGBusLine;
    bool mbFirstLinkOfBusLine = false;
    int mLabelKind = 1;
    bool mbRoutingSelected = false;
    bool mbBusLineSelected = false;
    bool mbDeciPointSelected = false;
    bool mbOtherRoutingSelected = false;
    bool mbRoutingJoint = false;
    double mLabelFontSize = 5.0;
    QColor mColor;
    bool mbSelectionListMark = false;
    CustomerNet* mpCustomerNet = nullptr;
    bool mbRoutingShowLabel = false;
    bool mbEditable = true;
    bool mbBorrowedLanes = false;
    bool mbWithNonMotorLane = false;
    QReadWriteLock mRoutingFlagLock;
    double mMeanSpeed = 0.0;
    QPainterPath mShape;
    QRectF mRect;
    int mWorkerKey = -1;
    int mFromWorkerKey = -1;
    QMap<qint64, QList<int>> mhLimitLane;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // The lane the distance queries go to: registry index n / 2.
    GLane* middleLane();
    void calculateBorder(bool left);
    // End handles of reduced-speed areas, bus stations and zones; with `full`
    // the items re-place themselves as well.
    void recalcTerminalItems(bool full);
    // A decision point, routing, lamp, departure point, detector or
    // reduced-speed area (and, for cutting, a station or guide arrow) on the link.
    bool hasAttachedItems(bool forCut);
    void paintBorders(QPainter* painter, CustomerNet* hooks);
};
