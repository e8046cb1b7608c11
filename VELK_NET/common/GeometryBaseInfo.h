#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtGui/QVector3D>

class QJsonObject;

// A triangle mesh placed in space (road-event zones in the 3D view).
struct VELK_NET_EXPORT GeometryBaseInfo
{
    QList<QVector3D> vertexes;
    QList<QVector3D> triangles;   // three vertex indices per triangle
    QVector3D position;
    QVector3D rotation;

    // The 3D view's form: y and z of every vector exchanged (its y is up),
    // triangles as arrays of three integers.
    QJsonObject toJson() const;
};
