#include "VELK_NET/items/signal/SignalItemUndo.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"

namespace {

constexpr int kRemoveLampText = 30;       // "移除信号灯"
constexpr int kRemoveDetectorText = 36;   // "移除检测器"

OneOper* record(int type, long id, int textNumber, OneOper* oper, bool bRecord)
{
    if (!oper) {
        // Without a scene the new record would have no owner.
        if (!bRecord || !gpScene)
            return nullptr;
        oper = new OneOper(netTextTable()[textNumber]);
        gpScene->appendOper(oper);
    }
    oper->mlModifiedItem.append(new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kRemoved});
    return oper;
}

} // namespace

namespace SignalItemUndo {

OneOper* recordRemoval(GSignalLamp* lamp, OneOper* oper, bool bRecord)
{
    if (!lamp)
        return nullptr;
    return record(GSignalLamp::kType, lamp->id(), kRemoveLampText, oper, bRecord);
}

OneOper* recordRemoval(GVehicleDetector* detector, OneOper* oper, bool bRecord)
{
    if (!detector)
        return nullptr;
    const long id = detector->mpVehicleDetector ? detector->mpVehicleDetector->vehicleDetectorId : 0;
    return record(GVehicleDetector::kType, id, kRemoveDetectorText, oper, bRecord);
}

} // namespace SignalItemUndo
