#include "VELK_NET/common/DisplayConfiguration.h"
#include "VELK_NET/common/RecordPools.h"

LampStatusMemPool gLampStatusMemPool;
LampStatusMemPool gLampStatusMemPool_;
PointMemPool gPointMemPool;

DisplayConfiguration gDispConfig;
