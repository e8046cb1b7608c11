#include "VELK_NET/common/RandomNumbers.h"

RandomNumberManager gRandomNumberManager;
