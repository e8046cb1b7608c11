#pragma once

#include <QtGui/QVector3D>

// One traffic pile of a reconstruction's pile rows, owned by the row's list.
struct HerringbonePile
{
    QVector3D position;   // x, y scene units, z the height
    int angle = 0;        // heading of the row at the pile, degrees clockwise from scene up, truncated
    double pitch = 0.0;   // slope of the row at the pile, degrees, positive uphill
};
