#include "VelkInterfaces/console/IVelkCluster.h"

IVelkSnapshotProvider::~IVelkSnapshotProvider() = default;

IVelkSnapshotLoader::~IVelkSnapshotLoader() = default;

IVelkCluster::~IVelkCluster() = default;
