#include "VELK_NET/items/pedestrian/PedestrianQueue.h"

#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/IPedestrian.h"

#include <QtCore/QLineF>

#include <algorithm>

namespace PedestrianQueueLocal {

constexpr double kArrivedSlack = 0.1;   // metres short of its place that count as arrived
constexpr double kLookAhead = 0.01;     // metres ahead for the facing point
constexpr double kGuideDistance = 2.0;  // metres from its slot where the queue guides a walker
constexpr double kJoinDistance = 0.5;   // metres from its slot where a walker joins

} // namespace PedestrianQueueLocal

IPedestrianQueue::~IPedestrianQueue() = default;

PedestrianQueue::PedestrianQueue() = default;

PedestrianQueue::PedestrianQueue(QPainterPath path)
{
    setQueuePath(path);
}

PedestrianQueue::~PedestrianQueue() = default;

QPointF PedestrianQueue::toMetres(QPointF pixels) const
{
    return pixels * PedestrianItemTools::netScale();
}

QPointF PedestrianQueue::pointAt(double distance, double length) const
{
    // An empty or point-like path has no length to walk: everything is at its start.
    if (!(length > 0.0))
        return mPath.isEmpty() ? QPointF() : mPath.pointAtPercent(0.0);
    return mPath.pointAtPercent(std::clamp(distance / length, 0.0, 1.0));
}

void PedestrianQueue::setQueuePath(const QPainterPath& path)
{
    mPath = path;
    if (mPath.isEmpty()) {
        mEnqueuePos = mStartPos = mEndPos = mMiddlePos = QPointF();
        return;
    }
    mEnqueuePos = mStartPos = toMetres(mPath.pointAtPercent(1.0));
    mEndPos = toMetres(mPath.pointAtPercent(0.0));
    mMiddlePos = toMetres(mPath.pointAtPercent(0.5));
}

void PedestrianQueue::addPedestrian(IPedestrian* pedestrian)
{
    if (pedestrian)
        mlApproaching.append(pedestrian);
}

void PedestrianQueue::reset()
{
    mPath = QPainterPath();
    mlQueued.clear();
    mlApproaching.clear();
    mhPlace.clear();
    mWaited = 0.0;
    mEnqueuePos = mStartPos;
}

void PedestrianQueue::moveQueue(double dt)
{
    // Without a path there is nowhere to stand.
    if (mPath.isEmpty())
        return;
    const double length = mPath.length();
    const double spacing = m2p(mSpacing);
    const double slack = m2p(PedestrianQueueLocal::kArrivedSlack);
    const double lookAhead = m2p(PedestrianQueueLocal::kLookAhead);

    // b: the furthest place the next queued pedestrian may take.
    double bound = length;
    for (int i = 0; i < mlQueued.size() && bound >= 0.0;) {
        IPedestrian* pedestrian = mlQueued.at(i);
        const auto found = mhPlace.constFind(pedestrian);
        if (found == mhPlace.constEnd()) {
            ++i;
            continue;
        }
        const double place = *found;
        double next = bound;
        if (bound - place > slack) {
            next = std::min(place + m2p(pedestrian->getDesiredSpeed()) * dt, bound);
        } else if (i == 0) {
            if (mWaited >= mServiceTime || mbPassable) {
                mbPassable = false;
                mWaited = 0.0;
                pedestrian->setQueueStatus(kStateNone);
                pedestrian->setQueue(nullptr);
                mlQueued.removeAt(i);
                mhPlace.remove(pedestrian);
                continue;   // the next one becomes the front and may move up
            }
            mWaited += dt;
        }
        const QPointF point = pointAt(next, length);
        QPointF facing;
        if (next < length) {
            facing = pointAt(next + lookAhead, length);
            // Within the look-ahead of the front the point ahead is the front
            // itself; past it the direction is extrapolated as at the front.
            if (facing == point)
                facing = point + (point - pointAt(length - lookAhead, length));
        } else {
            facing = point + (point - pointAt(length - lookAhead, length));
        }
        pedestrian->setNextPosition(toMetres(point), toMetres(facing));
        mhPlace.insert(pedestrian, next);
        bound = next - spacing;
        ++i;
    }

    // c: the free place at the tail.
    double free = std::max(bound, 0.0);
    for (int i = 0; i < mlApproaching.size();) {
        IPedestrian* pedestrian = mlApproaching.at(i);
        const QPointF target = toMetres(pointAt(free, length));
        pedestrian->setGoal(target);
        const double gap = pedestrian->distanceToGoal();
        if (free > 0.0 && gap < PedestrianQueueLocal::kGuideDistance) {
            const QPointF from = pedestrian->getPos();
            const QLineF line(from, target);
            const double step = std::min(line.length(), pedestrian->getDesiredSpeed() * dt);
            const QPointF next = line.length() > 0.0 ? line.pointAt(step / line.length()) : target;
            pedestrian->setNextPosition(next, target);
        }
        if (gap < PedestrianQueueLocal::kJoinDistance && free != 0.0) {
            mlApproaching.removeAt(i);
            mhPlace.insert(pedestrian, free);
            mlQueued.append(pedestrian);
            pedestrian->setQueueStatus(kStateQueued);
        } else {
            ++i;
        }
        free = std::max(free - spacing, 0.0);
    }
    mEnqueuePos = toMetres(free > 0.0 ? pointAt(free, length) : pointAt(0.0, length));
}
