#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/records/_Link.h"

#include <QtCore/QList>
#include <QtGui/QVector3D>

class Lane;
class Node;
class Vertex;

// One row of table Link with its polyline, its two end nodes and its lanes;
// lengths in scene units, speeds in km/h. The link owns its nodes, vertices
// and lanes, so a plain copy (which would share them) is disabled: use
// Net::copyLink / Net::copyLinkTo for copies that own records of their own.
class VELK_DB_EXPORT Link : public _Link
{
public:
    // laneWidth is 3.2 m in scene units by gNet's scale.
    Link();
    ~Link();

    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Partial update from the interface's column structure: only the fields
    // the structure gives are taken; linkID, laneWidth and autoZ never are.
    void operator=(const _Link& values);

    // Appends ceil(laneNumber) lanes of width laneWidth, ids drawn from the
    // storage layer. Stops at the first id that cannot be drawn (reported
    // through the GUI's message box when there is one) and returns false;
    // the lanes made before stay.
    bool createLanes();
    // The same with one lane per width; a sidewalk type is not special here.
    bool createLanes(QList<double> widths);

    // centerLinePointsJson = {"data": [{"x", "y", "z"} ...]}.
    void buildCenterLinePoints(QList<QVector3D> points);
    // length = the polyline's length in the plane (elevations ignored).
    void calcuLength();
    // The sum of the lanes' widths, or laneWidth × laneNumber without lanes.
    double width() const;

    // Whether the link owns this lane (listed now, or replaced by a copy).
    bool ownsLane(const Lane* lane) const;
    // Takes a lane off the link's lanes but keeps owning it: scene items may
    // still refer to it after a removal that leaves no undo record.
    void retireLane(Lane* lane);

    Node* mpStartNode = nullptr;   // owned
    Node* mpEndNode = nullptr;     // owned
    QList<Vertex*> mlVertex;       // owned, in Num order
    QList<Lane*> mlLane;           // owned, from the outermost (serial 1) inward

private:
    friend class Net;

    enum class LaneKind { ByLinkType, IgnoreSidewalk };
    bool appendNewLane(double laneWidthValue, int serial, LaneKind kind);

    // Children that a copy into this link replaced. Scene items may still
    // refer to them, so they live as long as the link and die with it.
    QList<Node*> mlRetiredNode;
    QList<Vertex*> mlRetiredVertex;
    QList<Lane*> mlRetiredLane;
};
