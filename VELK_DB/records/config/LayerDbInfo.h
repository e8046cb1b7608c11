#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

// One row of table LayerInfo: a drawing layer of the network.
struct VELK_DB_EXPORT LayerDbInfo
{
    LayerDbInfo();   // named with the translated default layer name

    long id = 0;
    QString name;
    double height = 0.0;
    bool visible = true;
    bool locked = false;
};
