// Heading: the lane direction and slope at the vehicle, and a heading that
// turns toward the direction of motion by a kinematic single-track model;
// 3D Euler angles of the road under the vehicle.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/VehicleDrivingSnap.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <algorithm>
#include <cmath>

namespace VehicleDrivingHeading {

// Direction of a → b in radians, 0 toward −y, clockwise (acos clamped).
double direction(QPointF a, QPointF b, double length)
{
    const double c = std::max(-1.0, std::min(1.0, (a.y() - b.y()) / length));
    double angle = std::acos(c);
    if (a.x() > b.x())
        angle = 2.0 * M_PI - angle;
    return angle;
}

// Slope of a segment of plane length L rising from z0 to z1 (radians).
double slope(double L, double z0, double z1)
{
    const double c = std::max(-1.0, std::min(1.0, L / std::sqrt((z1 - z0) * (z1 - z0) + L * L)));
    double s = std::acos(c);
    if (z0 > z1)
        s = 2.0 * M_PI - s;
    return s;
}

double wrapDegrees(double degrees)
{
    double h = std::fmod(degrees, 360.0);
    if (h < 0.0)
        h += 360.0;
    return h;
}

} // namespace VehicleDrivingHeading

void VehicleDriving::calcAngle(RoadAndSegmIndex& position)
{
    using namespace VehicleDrivingHeading;
    double a = 0.0;
    double s = 0.0;
    const int k = position.miSegmIndex;
    // Direction and slope belong to the segment: a vehicle stays on one for
    // many steps, so they are worked out again only when it changes.
    auto segment = [&](const void* object, auto compute) {
        if (object != mpAngleSegmObject || k != mAngleSegmIndex) {
            mAngleSegmA = 0.0;
            mAngleSegmS = 0.0;
            compute(mAngleSegmA, mAngleSegmS);
            mpAngleSegmObject = object;
            mAngleSegmIndex = k;
        }
        a = mAngleSegmA;
        s = mAngleSegmS;
    };
    if (position.mpRoad && position.mpRoad->gtype() == GLink::kType) {
        GLane* lane = RunRoadTables::laneOf(linkEntry(position), mLaneNumber);
        if (lane && k >= 0 && k + 1 < lane->mlCenterPoint.size()) {
            segment(lane, [&](double& direct, double& rise) {
                const double L = lane->segmLength(k);
                if (L > 0.0) {
                    direct = direction(lane->mlCenterPoint.at(k), lane->mlCenterPoint.at(k + 1), L);
                    if (k + 1 < lane->mlCenterPoint3D.size())
                        rise = slope(L, lane->mlCenterPoint3D.at(k).z(), lane->mlCenterPoint3D.at(k + 1).z());
                }
            });
        }
    } else if (GLaneConnector* lc = position.mpLaneConnector) {
        if (mVirtualLaneNumber < 0 || lc->mlVirtualLaneConnector.isEmpty()) {
            if (k >= 0 && k < lc->mlSegmData.size()) {
                segment(lc, [&](double& direct, double& rise) {
                    const SegmData& data = lc->mlSegmData.at(k);
                    if (data.length > 0.0001) {
                        direct = direction(data.startPoint, data.endPoint, data.length);
                        if (k + 1 < lc->mlCenterPoint3D.size())
                            rise = slope(data.length, lc->mlCenterPoint3D.at(k).z(), lc->mlCenterPoint3D.at(k + 1).z());
                    }
                });
            }
        } else {
            VirtualLaneConnector* virtualLc =
                position.mpVirtualLaneConnector ? position.mpVirtualLaneConnector : calcVirtualLaneConnector(position);
            if (virtualLc && k >= 0 && k < virtualLc->mlSegmData.size()) {
                segment(virtualLc, [&](double& direct, double&) {
                    const SegmData& data = virtualLc->mlSegmData.at(k);
                    if (data.length > 0.0001)
                        direct = direction(data.startPoint, data.endPoint, data.length);
                });
            }
        }
    }
    mRoadAngle = wrapDegrees(a * 180.0 / M_PI);
    mRoadSlope = s;

    double h = mAngle;
    const double x = mX;
    const double y = mY;
    const bool onLink = position.mpRoad && position.mpRoad->gtype() == GLink::kType;
    if (onLink && !mTrace.mlPoint.isEmpty()) {
        const int i = mIndexOfSegmInTrace;
        if (i >= 0 && i + 1 < mTrace.mlPoint.size()) {
            const QPointF p0 = mTrace.mlPoint.at(i);
            const QPointF p1 = mTrace.mlPoint.at(i + 1);
            const double L = std::hypot(p1.x() - p0.x(), p1.y() - p0.y());
            if (L > 0.0)
                h = direction(p0, p1, L) * 180.0 / M_PI;
        }
    } else if (mbTakeRoadAngle) {
        h = mRoadAngle;
        mbTakeRoadAngle = false;
    } else if (std::fabs(x - mLastX) > 0.0001 || std::fabs(y - mLastY) > 0.0001) {
        // Kinematic single-track model: β = θt − θ, δ = atan(tan β·L1/L2),
        // θ += tan δ·(v/L1)·cos β·Δt  (heading rate v·sin β/L2).
        const double target = std::atan2(x - mLastX, -(y - mLastY));
        double theta = h * M_PI / 180.0;
        double dt = mTimeInterval;
        int n = 1;
        const double error = std::fabs(std::fmod((theta - target) * 180.0 / M_PI + 180.0, 360.0) - 180.0);
        if (error >= 0.1) {
            const double sub = std::min(dt, 0.05);
            // Guard: a step of length 0 integrates nothing.
            n = sub > 0.0 ? std::max(1, static_cast<int>(dt / sub)) : 1;
            dt = sub;
        }
        const double L1 = std::max(mpVehicle->mrLengthPart1, 1e-9);
        const double L2 = std::max(mpVehicle->mrLengthPart2, 1e-9);
        const double v = mCurrSpeed;
        for (int k2 = 0; k2 < n; ++k2) {
            const double beta = target - theta;
            const double delta = std::atan(std::tan(beta) * L1 / L2);
            theta += std::tan(delta) * (v / L1) * std::cos(beta) * dt;
        }
        h = theta * 180.0 / M_PI;
    }
    h = wrapDegrees(h);
    mLastX = x;
    mLastY = y;
    mAngle = h;

    double angle = h;
    if (IModelSimu* models = modelHooks()) {
        if (models->reCalcAngle(mpGVehicle, angle))
            mAngle = angle;
    }
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && isHookDue(mStepsPerCall.mnReCalcAngle)) {
        if (hooks->reCalcAngle(mpGVehicle, angle))
            mAngle = angle;
    }
    double toRoad = std::fmod(mAngle - mRoadAngle, 360.0);
    if (toRoad > 180.0)
        toRoad -= 360.0;
    else if (toRoad <= -180.0)
        toRoad += 360.0;
    mAngleToRoad = toRoad;
}

QVector3D VehicleDriving::calcEuler(bool forward)
{
    const RoadAndSegmIndex position = roadAndSegm();
    QVector3D v;
    const int k = position.miSegmIndex;
    if (position.mpRoad && position.mpRoad->gtype() == GLink::kType) {
        GLane* lane = RunRoadTables::laneOf(linkEntry(position), mLaneNumber);
        if (mTrace.mlPoint.isEmpty()) {
            if (lane && k >= 0 && k + 1 < lane->mlCenterPoint3D.size())
                v = lane->mlCenterPoint3D.at(k + 1) - lane->mlCenterPoint3D.at(k);
        } else if (mTrace.mlPoint2.size() >= 2) {
            int i = mIndexOfSegmInTrace;
            if (i >= mTrace.mlPoint2.size() - 1)
                i = mTrace.mlPoint2.size() - 2;
            v = mTrace.mlPoint2.at(i + 1) - mTrace.mlPoint2.at(i);
        }
    } else if (GLaneConnector* lc = position.mpLaneConnector) {
        if (k < 0 || k + 1 >= lc->mlCenterPoint3D.size())
            return QVector3D(0, 0, 0);
        v = lc->mlCenterPoint3D.at(k + 1) - lc->mlCenterPoint3D.at(k);
    } else {
        return QVector3D(0, 0, 0);
    }
    if (!forward)
        v = -v;
    const double eps = 0.0001;
    const double vx = v.x();
    const double vy = v.y();
    const double vz = v.z();
    double yaw = 0.0;
    if (std::fabs(vx) > eps && std::fabs(vy) > eps) {
        yaw = std::atan(vy / vx);
        if (vx < -eps)
            yaw -= M_PI;
    } else if (std::fabs(vx) > eps) {
        yaw = vx > eps ? 0.0 : -M_PI;
    } else if (std::fabs(vy) > eps) {
        yaw = vy >= eps ? M_PI / 2.0 : -M_PI / 2.0;
    } else {
        return vz > 0.0 ? QVector3D(0.0f, float(-M_PI / 2.0), 0.0f) : QVector3D(0.0f, float(M_PI / 2.0), 0.0f);
    }
    const double pitch = std::atan(-vz / std::sqrt(vx * vx + vy * vy));
    return QVector3D(0.0f, float(pitch), float(yaw));
}

void VehicleDriving::setV3z(double z, UnitOfMeasure unit)
{
    const double value = unit == UnitOfMeasure::Metric ? z / EngineUnits::scale() : z;
    mV3z = value;
    QMutexLocker lock(&mRecentLock);
    if (mRecentCount > 0)
        mRecentSpeedAndPos[(mRecentNext + 9) % 10].mrV3z = value;
}
