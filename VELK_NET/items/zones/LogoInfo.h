#pragma once

#include <QtCore/QPointF>
#include <QtCore/QString>

// One placed sign or traffic cone of a road work zone, owned by the zone's
// list. The rectangle is unrotated, in scene coordinates, centred on the
// place; the angle is the heading of the road there (degrees, clockwise from
// scene up); height and pitch are those of the road at the place.
struct LogoInfo
{
    QString name;          // the sign's entry name, or "broach_%1" for a cone
    QPointF topLeft;
    QPointF bottomRight;
    double angle = 0.0;
    QString imagePath;     // resource path of the picture
    double zValue = 0.0;
    double pitch = 0.0;    // degrees, positive uphill
};
