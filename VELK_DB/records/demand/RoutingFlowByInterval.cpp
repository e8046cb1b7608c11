#include "VELK_DB/records/demand/RoutingFlowByInterval.h"

#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/road/OwnedRecords.h"

#include <QtCore/QHash>

#include <utility>

namespace {

// Copies of the ratios of both lists; a ratio met again (in either list) maps
// to the copy already made.
QList<RoutingFLowRatio*> copyList(const QList<RoutingFLowRatio*>& list,
                                  QHash<const RoutingFLowRatio*, RoutingFLowRatio*>& copyOf)
{
    QList<RoutingFLowRatio*> copies;
    copies.reserve(list.size());
    for (RoutingFLowRatio* ratio : list) {
        if (!ratio) {
            copies.append(nullptr);
            continue;
        }
        auto found = copyOf.constFind(ratio);
        if (found == copyOf.constEnd())
            found = copyOf.insert(ratio, new RoutingFLowRatio(*ratio));
        copies.append(found.value());
    }
    return copies;
}

void deleteBoth(QList<RoutingFLowRatio*>& ratios, QList<RoutingFLowRatio*>& removed)
{
    OwnedRecords::deleteEach(std::exchange(ratios, {}) + std::exchange(removed, {}));
}

} // namespace

RoutingFlowByInterval::RoutingFlowByInterval(const RoutingFlowByInterval& other)
    : endTime(other.endTime)
{
    QHash<const RoutingFLowRatio*, RoutingFLowRatio*> copyOf;
    ratios = copyList(other.ratios, copyOf);
    removedRatios = copyList(other.removedRatios, copyOf);
}

RoutingFlowByInterval& RoutingFlowByInterval::operator=(const RoutingFlowByInterval& other)
{
    if (this == &other)
        return *this;
    // Copy before freeing, in case other's ratios are reached through ours.
    QHash<const RoutingFLowRatio*, RoutingFLowRatio*> copyOf;
    QList<RoutingFLowRatio*> copies = copyList(other.ratios, copyOf);
    QList<RoutingFLowRatio*> removedCopies = copyList(other.removedRatios, copyOf);
    deleteBoth(ratios, removedRatios);
    ratios = copies;
    removedRatios = removedCopies;
    endTime = other.endTime;
    return *this;
}

RoutingFlowByInterval::~RoutingFlowByInterval()
{
    deleteBoth(ratios, removedRatios);
}
