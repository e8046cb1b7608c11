#include "platform/velksupport/JsonConfig.h"

QJsonObject gJsonConfig;
