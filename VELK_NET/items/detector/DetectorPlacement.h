#pragma once

// Placement helpers shared by the cross-section detectors (data collectors,
// queue counters, travel detectors): finding the lane or lane connector a
// record names, points along centre lines, the angle of a segment and the
// bands and rectangles drawn across a lane. All lengths in scene pixels.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QPolygonF>

class GConnector;
class GLane;
class GLaneConnector;
class GLink;
class IConnector;
class ILane;
class ILaneConnector;
class ILink;
class ISection;
class QGraphicsItem;

namespace DetectorPlacement {

// Lane record serial number of a lane item; -1 without one.
VELK_NET_EXPORT int serialOf(const GLane* lane);
// The lane of the link with list index laneNumber - 1 (ListHash::at: throws
// std::out_of_range "Index out of range in ListHash::at()" outside the lanes).
VELK_NET_EXPORT GLane* laneAt(GLink* link, int laneNumber);
// The first lane connector of the connector from the lane with serial number
// fromSerial to the lane with serial number toSerial; null when none.
VELK_NET_EXPORT GLaneConnector* findLaneConnector(GConnector* connector, int fromSerial, int toSerial);
// The lane connector an item named by connector and lane serial numbers
// stands on: the connector's one in use, else the latest one that a rebuild
// of the connector took out of use (kept by the scene for undo), so that the
// scene can tell a vanished pair of lanes; null when there is neither.
VELK_NET_EXPORT GLaneConnector* standingLaneConnector(GConnector* connector, int fromSerial, int toSerial);
// Interface lookups (interface lane numbers count from 0, record numbers
// from 1): lane laneNumber - 1 of the link's lanes, and the first lane
// connector of the connector from lane fromNumber - 1 to lane toNumber - 1;
// null when there is none.
VELK_NET_EXPORT ILane* interfaceLane(ILink* link, int laneNumber);
VELK_NET_EXPORT ILaneConnector* interfaceLaneConnector(IConnector* connector, int fromNumber, int toNumber);
// Link or connector behind a section or graphics item; null for other kinds.
VELK_NET_EXPORT GLink* asLink(ISection* section);
VELK_NET_EXPORT GConnector* asConnector(ISection* section);
VELK_NET_EXPORT GLink* asLink(QGraphicsItem* item);
VELK_NET_EXPORT GConnector* asConnector(QGraphicsItem* item);

// The point at distance d along the line from its first point, with its
// segment index; the last point (index -1) when no point lies there, (0, 0)
// for an empty line.
VELK_NET_EXPORT QPointF pointAtDistance(const QList<QPointF>& line, double d, int* index = nullptr);
// Segment index at distance d along the line; -1 when none.
VELK_NET_EXPORT int segmentAtDistance(const QList<QPointF>& line, double d);

// Direction of the segment p1 -> p2 in degrees, clockwise positive (scene y
// points down): between -90 and 90 for x1 <= x2, plus 180 for x1 > x2, so
// that it always describes the segment's line; 0 for a segment of length
// 0.0001 or less.
VELK_NET_EXPORT double segmentAngle(QPointF p1, QPointF p2);

// Rectangle 2 * halfAlong long (along start -> end through centre) and
// 2 * halfAcross wide, centred on centre; empty when start equals end.
VELK_NET_EXPORT QPolygonF crossRect(QPointF centre, QPointF start, QPointF end, double halfAlong,
                                    double halfAcross);

// Band 2 * halfAlong long across the road between its left and right borders
// at the point p: the feet of p on both borders, each moved halfAlong back and
// forward along its border segment. With useRightIndex the right foot's
// segment index picks the left border's segment too. Empty when either foot
// cannot be found.
VELK_NET_EXPORT QPolygonF bandAcross(QPointF p, const QList<QPointF>& left, const QList<QPointF>& right,
                                     double halfAlong, bool useRightIndex = false);

} // namespace DetectorPlacement
