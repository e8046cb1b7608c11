#include "VELK_NET/common/NetItemSeams.h"

NetItemSeams& netItemSeams()
{
    static NetItemSeams seams;
    return seams;
}
