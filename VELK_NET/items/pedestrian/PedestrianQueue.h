#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/IPedestrianQueue.h"

#include <QtCore/QHash>
#include <QtCore/QList>

// A queue of pedestrians along a path in front of a gate. The path's start
// (distance 0) is the tail end, its end the front. Each step the queued
// pedestrians move up at a fixed spacing, the front one leaves after the
// service time or when the queue is passable, walkers within 2 m of their
// slot are guided and those within 0.5 m join. The queue owns no pedestrian.
// Stepped by one thread at a time (the pedestrian model's).
class VELK_NET_EXPORT PedestrianQueue : public IPedestrianQueue
{
public:
    // Queue states that the queue gives its pedestrians.
    static constexpr int kStateNone = 0;
    static constexpr int kStateQueued = 3;

    PedestrianQueue();
    explicit PedestrianQueue(QPainterPath path);
    PedestrianQueue(const PedestrianQueue& other) = default;
    PedestrianQueue& operator=(const PedestrianQueue& other) = default;
    ~PedestrianQueue() override;

    void moveQueue(double dt) override;
    // A null pedestrian is ignored.
    void addPedestrian(IPedestrian* pedestrian) override;
    QPointF getEnqueuePos() const override { return mEnqueuePos; }
    QPointF getStartPos() const override { return mStartPos; }
    QPointF getEndPos() const override { return mEndPos; }
    QPointF getMiddlePos() const override { return mMiddlePos; }
    // Keeps the pedestrians and their places.
    void setQueuePath(const QPainterPath& path) override;

    void setPassable(bool passable) { mbPassable = passable; }
    bool isPassable() const { return mbPassable; }
    void setServiceTime(double seconds) { mServiceTime = seconds; }
    double serviceTime() const { return mServiceTime; }
    // Empties path, lists and places; passable and the service time stay.
    void reset();

    const QList<IPedestrian*>& queuedPedestrians() const { return mlQueued; }
    const QList<IPedestrian*>& approachingPedestrians() const { return mlApproaching; }
    // The pedestrian's distance from the path's start in pixels; -1 when not queued.
    double placeOf(IPedestrian* pedestrian) const { return mhPlace.value(pedestrian, -1.0); }

private:
    // The path's point at a distance from its start (pixels), in pixels.
    QPointF pointAt(double distance, double length) const;
    QPointF toMetres(QPointF pixels) const;

    QPainterPath mPath;
    QList<IPedestrian*> mlQueued;
    QList<IPedestrian*> mlApproaching;
    QHash<IPedestrian*, double> mhPlace;
    double mServiceTime = 5.0;
    double mWaited = 0.0;
    double mSpacing = 1.0;
    QPointF mEnqueuePos;
    QPointF mStartPos;
    QPointF mEndPos;
    QPointF mMiddlePos;
    bool mbPassable = false;
};
