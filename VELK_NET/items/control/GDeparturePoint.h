#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VelkInterfaces/views/IDispatchPoint.h"
#include "VELK_NET/common/RandomNumbers.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QReadWriteLock>
#include <QtWidgets/QGraphicsObject>

class DeparturePoint;
class GLink;
class GVehicle;

namespace MemCache {
template <typename T>
struct MemNode;
}

// Where vehicles enter the network: a band across the start of its link (a
// child item of the link) wrapping one DeparturePoint record, which it owns,
// with its departure intervals. The engine's vehicle generation reads and
// writes the run fields below directly during a run.
class VELK_NET_EXPORT GDeparturePoint : public QGraphicsObject, public IDispatchPoint
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 7;
    static_assert(kType == 65543, "departure point item type");

    // Takes ownership of pRecord; pLink must not be null.
    GDeparturePoint(GLink* pLink, DeparturePoint* pRecord);
    ~GDeparturePoint() override;

    // Run-time downcast; null when the object is no departure point item.
    static GDeparturePoint* iToGDeparturePoint(IDispatchPoint* point);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // IDispatchPoint
    long id() override;
    QString name() override;
    ILink* link() override;
    void setDynaModified(bool modified) override;
    // Appends an interval with a new id (0 and nothing changed when no id can be drawn).
    long addDispatchInterval(long vehiCompCode, int interval, int vehiCount) override;
    bool updateDispatchInterval(long intervalId, int vehiCount, long vehiCompCode) override;
    void removeDispatchIntervals() override;
    // The intervals with their seconds counted from 1, one after the other.
    QList<Online::DispatchInterval> dispatchIntervals() override;
    QPolygonF polygon() override;

    // Vehicles created for this point that have not entered the network yet.
    void appendNotStarted(MemCache::MemNode<GVehicle>* node);
    // The vehicles waiting to enter, counted under the point's lock (the
    // display reads it while the run's manager adds to the list).
    int notStartedCount() const;
    // A copy of the waiting list, taken under the point's lock.
    QList<MemCache::MemNode<GVehicle>*> notStartedNodes() const;
    void removeNotStarted(MemCache::MemNode<GVehicle>* node);
    void stopDeparture();
    void init() {}
    bool isDynaSetted() const { return mbDynaSetted; }
    void setDynaSetted(bool setted) { mbDynaSetted = setted; }

    DeparturePoint* mpDeparturePoint = nullptr;
    GLink* mpGLink = nullptr;
    // Engine fields of the current run.
    QList<MemCache::MemNode<GVehicle>*> mlNotStarted;
    QMap<long, int> mhVehiTypeCount;
    int mSerialNumber = 0;
    int mVehiCount = 0;
    int mLastCreateTime = 0;
    VehicleComposition mVehicleComposition;
    GVehicle* mpLastGVehicle = nullptr;
    int mTotalVehiCount = 0;
    double mPoissonTime = 0.0;
    int mTimerValue = 0;
    int mTimerId = 0;
    mutable QReadWriteLock mLock;
    bool mbDynaSetted = false;

private:
    friend class TestGDeparturePoint;
    // The next number of the run's first random stream for a copy of mVehiCount.
    int getRandomNumber();
};
