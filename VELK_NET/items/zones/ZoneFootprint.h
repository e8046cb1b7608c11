#pragma once

// The geometry that the accident, limited and road work zones share: which
// line of the road a zone is measured along, where its two end handles go for
// a location and a length, the outline over its lanes, the lines of its lanes
// in 2D and 3D and the label laid along the road. Internal to the zone items;
// everything works in scene units and on the GUI thread.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

class CustomerGraphicsObject;
class GConnector;
class GLane;
class GLaneConnector;
class GLink;
class GVertex;
class ISection;
class QPainter;
class QPainterPath;

namespace ZoneFootprint {

// One lane entry of a zone record: the 0-based lane number and, on a
// connector, the 0-based number of the lane the lane connector enters
// (negative on a link).
struct LaneEntry
{
    int laneNumber = -1;
    int toLaneNumber = -1;
};

// The entries of a record's lane list (records keep them ascending by lane number).
template <typename Entry>
QList<LaneEntry> entriesOf(const QList<Entry*>& lanes)
{
    QList<LaneEntry> entries;
    for (const Entry* lane : lanes) {
        if (lane)
            entries.append({lane->laneNumber, lane->toLaneNumber});
    }
    return entries;
}

// The entry at index n / 2 (the upper of the two middle ones for an even n).
VELK_NET_EXPORT LaneEntry middleEntry(const QList<LaneEntry>& entries);

// Speeds are held in scene units per second; km/h is that times 3.6 (times the scale).
constexpr double kKmhPerMps = 3.6;

// Whether a simulation is running (the root interface's simulation says so).
VELK_NET_EXPORT bool simulationRunning();

// One metre in scene units at the network's scale.
VELK_NET_EXPORT double metre();

// The link or connector item behind a road, null for another road or none.
VELK_NET_EXPORT GLink* linkOf(ISection* road);
VELK_NET_EXPORT GConnector* connectorOf(ISection* road);

// The lane at a 0-based position of the link's lane list; null for a
// position the link does not have (a damaged record) or no link.
VELK_NET_EXPORT GLane* laneAt(GLink* link, int number);
// The first lane connector of the connector joining the entry's two lanes.
VELK_NET_EXPORT GLaneConnector* laneConnectorOf(GConnector* connector, const LaneEntry& entry);

// The line a zone on a link is measured along: the centre line of the middle
// entry's lane for an odd number of entries, its right border for an even
// number (the border between the two middle lanes). Empty without lanes.
VELK_NET_EXPORT QList<QPointF> linkReferenceLine(GLink* link, const QList<LaneEntry>& entries);

// Where the two end handles go on line for location and length; location
// and length come back corrected (end clamp, 1 m minimum, start clamp).
// With singlePrecision the values are rounded to floats where the record
// keeps them, as a record of floats would. Nothing happens for an empty line.
struct Placement
{
    QPointF start;
    QPointF end;
};
VELK_NET_EXPORT bool placeOnLine(const QList<QPointF>& line, double& location, double& length,
                                 Placement& placement, bool singlePrecision);

// Moves a handle without letting it report the move to its owner.
VELK_NET_EXPORT void moveHandleQuietly(GVertex* handle, const QPointF& point);
// Writes the point into the handle's record and moves it there, making the
// handle (owned by the zone, a child item of it) on first use.
VELK_NET_EXPORT void placeHandle(CustomerGraphicsObject* zone, GVertex*& handle, const QPointF& point);
// The positions held in the handle's record.
VELK_NET_EXPORT QPointF handleRecordPoint(const GVertex* handle);
// Frees the vertex records of the zone's handles (the handles never free them).
VELK_NET_EXPORT void releaseHandleRecords(GVertex* start, GVertex* end);

// The outline between the feet of two points over the lanes from line B
// (right border of the lowest lane) to line A (left border of the highest):
// A's foot of the first point, A's points in between, A's foot of the second
// point, B's foot of the second point, B's points back, B's foot of the
// first. Segment indices found on B serve both lines. Empty when a foot is
// missing; indices never run outside a line.
VELK_NET_EXPORT QPolygonF outline(const QList<QPointF>& A, const QList<QPointF>& B, const QPointF& from,
                                  const QPointF& to, int* startIndex = nullptr, int* endIndex = nullptr);

// The 3D centre, left and right lines of the covered lanes, appended to the
// lists: on a link the middle lane's centre (odd count) or right border
// (even count), the highest lane's left and the lowest lane's right border;
// on a connector the three lines of the lane connector of the first entry.
VELK_NET_EXPORT void lines3D(ISection* road, const QList<LaneEntry>& entries, QList<QVector3D>& centre,
                             QList<QVector3D>& left, QList<QVector3D>& right);
// The same lines in the plane.
VELK_NET_EXPORT void lines2D(ISection* road, const QList<LaneEntry>& entries, QList<QPointF>& centre,
                             QList<QPointF>& left, QList<QPointF>& right);

// Length of a line summed segment by segment in single precision.
VELK_NET_EXPORT double singlePrecisionLength(const QList<QPointF>& line);
// The nearest point of the line to p and its distance along the line from the
// first point (-1 when it cannot be placed).
VELK_NET_EXPORT QPointF foot(const QList<QPointF>& line, const QPointF& p, double* distance = nullptr,
                             int* segment = nullptr);

// A dragged zone on a link: projects both handle points on the centre line
// C and takes them into location and length (start clamp, end clamp; a span
// under 1 m keeps the stored values). The feet come back in from and to.
VELK_NET_EXPORT void takeDragOnLink(const QList<QPointF>& C, double& location, double& length, QPointF& from,
                                    QPointF& to, bool singlePrecision);
// The same on a lane connector of roadLength: false (nothing changed) when the
// handles end up less than 1 m apart, so the caller puts them back.
VELK_NET_EXPORT bool takeDragOnConnector(const QList<QPointF>& C, double roadLength, double& location,
                                         double& length, QPointF& from, QPointF& to);

// The geometry members of a zone item that the shared steps below write.
struct ZoneHandles
{
    CustomerGraphicsObject* zone = nullptr;
    GVertex** start = nullptr;
    GVertex** end = nullptr;
    QPointF* startPoint = nullptr;
    QPointF* endPoint = nullptr;
};
// The last accepted positions become from and to; the handles move there.
VELK_NET_EXPORT void setHandles(const ZoneHandles& handles, const QPointF& from, const QPointF& to);

// Finds the road a zone record names: the link with the id when the record
// lies on a link, else (with connectors) the connector with the id. The zone
// becomes a child of what was found, 0.0001 above it. searched is false when
// the record's kind of road is not looked up at all; line is the line to
// place the handles on (empty when there is none).
struct RoadLookup
{
    bool searched = false;
    ISection* road = nullptr;
    QList<QPointF> line;
};
VELK_NET_EXPORT RoadLookup findRoad(CustomerGraphicsObject* zone, bool recordOnLink, long roadId,
                                    const QList<LaneEntry>& entries, bool connectors);

// The work area outline of a zone on its link (over the lanes of the entries)
// or on its connector (over the lane connector of the first entry).
VELK_NET_EXPORT QPolygonF zoneOutline(ISection* road, const QList<LaneEntry>& entries, const QPointF& from,
                                      const QPointF& to);

// A drag of a zone's handles taken into location and length. Replace: the
// view moves the selected items, so the caller puts the handles back where
// the record places them; Taken: the handles were placed (or, on a
// connector with less than 1 m between them, put back); Nothing: no road
// geometry to project on. connectorLength < 0 takes the lane connector's own.
enum class DragOutcome { Nothing, Replace, Taken };
VELK_NET_EXPORT DragOutcome takeDrag(ISection* road, bool recordOnLink, const QList<LaneEntry>& entries,
                                     const ZoneHandles& handles, double& location, double& length,
                                     bool singlePrecision, bool connectorLengthOfConnector);

// The label font: family "宋体", the point size, weight 75.
VELK_NET_EXPORT QFont labelFont(double pointSize);
// The rectangle the zone may paint: shape's box widened by 5 m left and top
// and 10 m right and bottom, joined with the label text's box centred on it
// (or, when centreText is false, as the metrics give it), widened by 5 m.
VELK_NET_EXPORT QRectF labelledBounds(const QRectF& shapeBox, const QString& text, double pointSize,
                                      bool centreText = true);
// The heading used for upright text on segment i of line (calcAnge - 90, a
// further -180 when the segment runs to the left); 0 without a segment.
VELK_NET_EXPORT double uprightAngle(const QList<QPointF>& line, int segment);
// Paints text letter by letter along line, centred on the distance centre
// from the line's first point.
VELK_NET_EXPORT void drawLetters(QPainter* painter, const QList<QPointF>& line, const QString& text,
                                 const QFont& font, const QColor& colour, double centre);
// Paints text whole at the distance along line, turned with the line.
VELK_NET_EXPORT void drawWholeText(QPainter* painter, const QList<QPointF>& line, const QString& text,
                                   const QFont& font, const QColor& colour, double distance);
// The pen of the zones' outlines: solid, 0.2 m wide, round caps and joins.
VELK_NET_EXPORT void setOutlinePen(QPainter* painter, const QColor& colour);

// The path of a polygon, closed.
VELK_NET_EXPORT QPainterPath closedPath(const QPolygonF& polygon);

// The label choice of the current plug-in for an item (0 no text, 1 the id,
// 2 the name, anything else: the default text), asked with 1 and the font
// size; -1 when no plug-in takes part in drawing.
VELK_NET_EXPORT int pluginLabelMode(int itemType, long itemId, double fontSize);

} // namespace ZoneFootprint
