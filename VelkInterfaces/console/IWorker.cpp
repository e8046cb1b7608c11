#include "VelkInterfaces/console/IWorker.h"

IWorker::~IWorker() = default;
