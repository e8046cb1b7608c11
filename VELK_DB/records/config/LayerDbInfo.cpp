#include "VELK_DB/records/config/LayerDbInfo.h"

#include "VELK_DB/log/dbTextTable.h"

namespace {
constexpr int kDefaultLayerNameText = 117;
}

LayerDbInfo::LayerDbInfo()
    : name(dbTextTable()[kDefaultLayerNameText])
{
}
