#include "VELK_DB/records/demand/Routing.h"

void Routing::init()
{
    routingID = 0;
    proportion = 1.0;
}
