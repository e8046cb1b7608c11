// GLane: division of a wide shared or non-motorised lane into virtual lanes.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/road/VirtualLane.h"

#include <cmath>

namespace {
constexpr double kVirtualWidth = 0.8;      // metres
constexpr double kVirtualHalf = 0.4;       // metres
constexpr double kMinDividedWidth = 2.4;   // metres
} // namespace

void GLane::releaseVirtualLanes()
{
    while (!mlVirtualLane.isEmpty())
        delete mlVirtualLane.takeLast();
    mVirtualLaneCount = 0;
}

void GLane::buildVirtualLane()
{
    releaseVirtualLanes();
    if (!mpLane)
        return;
    const QString& type = mpLane->actionType;
    const bool divided = type == gSpecialWords.getWord(QStringLiteral("机非共享"))
                         || type == gSpecialWords.getWord(QStringLiteral("机非共享车道"))
                         || type == gSpecialWords.getWord(QStringLiteral("非机动车道"));
    const double W = mpLane->width;
    if (!divided || W < kMinDividedWidth)
        return;
    // count = trunc(W / 0.8) in double precision: 2.4 gives 2 (2.4 / 0.8 is just below 3).
    const int count = int(std::trunc(W / kVirtualWidth));
    const double margin = (W - count * kVirtualWidth) / 2.0;
    double c = W / 2.0;   // right edge of the next virtual lane, offset from the centre line
    const QList<QPointF> centre = *centerPoints();
    const double s = RoadItemTools::netScale();
    for (int i = 1; i <= count; ++i) {
        double width = kVirtualWidth;
        double b = kVirtualHalf;
        double e = kVirtualHalf;
        // The outer two take half the margin each, on their outer side.
        if (i == 1) {
            width = margin + kVirtualWidth;
            b = margin + kVirtualHalf;
        } else if (i == count) {
            width = margin + kVirtualWidth;
            e = margin + kVirtualHalf;
        }
        auto* virtualLane = new VirtualLane();
        virtualLane->mNumber = i - 1;
        virtualLane->mWidth = width;
        virtualLane->mRightHalfWidth = b;
        gGeometryTools.borderlineBreakPoints(centre, (c - b) / s, virtualLane->mlPoint);
        virtualLane->mLength = gGeometryTools.lengthOfLine(virtualLane->mlPoint);
        virtualLane->mlSegmData = SegmData::calcSegmData(virtualLane->mlPoint);
        mlVirtualLane.append(virtualLane);
        c = c - b - e;
    }
    mVirtualLaneCount = count;
}
