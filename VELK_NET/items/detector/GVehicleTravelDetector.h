#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/views/IVehicleTravelDetector.h"

#include <QtCore/QMultiHash>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtWidgets/QGraphicsObject>

class GLaneConnector;
class ISection;
class VehicleTravelDetector;
struct VehiTravel;

// Scene item of one end of a travel-time detector: the start or the end
// cross-section, across a whole link or on one lane connector. The two items
// of a detector share its VehicleTravelDetector record (owned by neither) and
// know each other through mpPartner, set by whoever creates the pair. Each item
// answers the programming interface for both ends and owns the travel records
// of the current run, which the detector worker fills under the registries'
// own locks.
class VELK_NET_EXPORT GVehicleTravelDetector : public QGraphicsObject, public IVehicleTravelDetector
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 12;
    static_assert(kType == 65548, "travel detector item type");

    // The parent is not used.
    GVehicleTravelDetector(VehicleTravelDetector* pDetector, bool bStart, QObject* pParent = nullptr);
    ~GVehicleTravelDetector() override;

    static GVehicleTravelDetector* iToGVehicleTravelDetector(IVehicleTravelDetector* detector);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IVehicleTravelDetector
    long id() override;
    QString detectorName() override;
    bool isStartDetector() override;
    bool isOnLink_startDetector() override;
    bool isOnLink_endDetector() override;
    ILink* link_startDetector() override;
    ILaneConnector* laneConnector_startDetector() override;
    ILink* link_endDetector() override;
    ILaneConnector* laneConnector_endDetector() override;
    double distance_startDetector(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double distance_endDetector(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QPointF point_startDetector(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QPointF point_endDetector(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    long fromTime() override;
    long toTime() override;
    long aggregateInterval() override;
    void setName(QString name) override;
    void setDistance_startDetector(double dist, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setDistance_endDetector(double dist, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setFromTime(long seconds) override;
    void setToTime(long seconds) override;
    void setAggregateInterval(int seconds) override;
    QPolygonF polygon_startDetector() override;
    QPolygonF polygon_endDetector() override;
    double angle() override;

    // Re-places this item's end on its link or lane connector.
    void adjust();
    // Deletes the travel records of the run and empties the registries.
    void releaseVehiTravel();
    // Flash count: the scene sets it on the partner of a selected item.
    void setSplash(int count) { mSplash = count; }
    int splash() const { return mSplash; }

    GVehicleTravelDetector* mpPartner = nullptr;
    VehicleTravelDetector* mpVehicleTravelDetector = nullptr;   // shared, not owned
    bool mbStartDetector = true;
    ISection* mpRoadItem = nullptr;
    GLaneConnector* mpGLaneConnector = nullptr;
    QReadWriteLock mTravelLock;
    QMultiHash<int, VehiTravel*> mhVehiTravel;                  // by interval; owns the records
    QReadWriteLock mTravelIndexLock;
    QMultiHash<long, VehiTravel*> mhVehiTravelIndex;            // not owning
    int mLastInterval = 1;
    double mdAngle = 0.0;                                       // degrees; also the rotation
    int mSegmIndex = -1;
    QPointF mPressPoint;
    int mSplash = 0;

protected:
    void calcAngle();
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Whether the display settings hide travel detectors now.
    static bool hidden();
    // The line this item's end is measured along: the link's vertex points or
    // the lane connector's centre points.
    QList<QPointF> referenceLine() const;
    QPointF endPoint() const;
    void setEndPoint(QPointF p, double dist);
    double endDistance() const;
    // The item showing the named end: this one or the partner.
    GVehicleTravelDetector* itemOfEnd(bool start);
    QPolygonF endPolygon(bool start);
    QPointF endPointQuery(bool start, UnitOfMeasure unit);
    void setEndDistance(bool start, double dist, UnitOfMeasure unit);
};
