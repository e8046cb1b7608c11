#include "VELK_NET/common/GeometryBaseInfo.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>


namespace {

// The 3D view's y axis is up: stored z becomes its y.
QJsonObject vectorToJson(const QVector3D& v)
{
    return QJsonObject{{"x", double(v.x())}, {"y", double(v.z())}, {"z", double(v.y())}};
}

// Indices are stored as floats; they are written truncated toward zero.
QJsonArray triangleToJson(const QVector3D& t)
{
    return QJsonArray{int(t.x()), int(t.y()), int(t.z())};
}

} // namespace

QJsonObject GeometryBaseInfo::toJson() const
{
    QJsonArray vertexArray;
    for (const QVector3D& v : vertexes)
        vertexArray.append(vectorToJson(v));
    QJsonArray triangleArray;
    for (const QVector3D& t : triangles)
        triangleArray.append(triangleToJson(t));
    QJsonObject json;
    json.insert("vertexes", vertexArray);
    json.insert("vertexCount", vertexes.size());
    json.insert("triangles", triangleArray);
    json.insert("triangleCount", triangles.size());
    json.insert("position", vectorToJson(position));
    json.insert("rotation", vectorToJson(rotation));
    return json;
}
