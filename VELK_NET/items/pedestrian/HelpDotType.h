#pragma once

// The kind of an edit handle of a pedestrian region. Top means the smaller y
// in item coordinates.
enum HelpDotType {
    TopLeftDot = 0,       // frame corners and side middles (frame regions)
    TopRightDot = 1,
    BottomLeftDot = 2,
    BottomRightDot = 3,
    TopDot = 4,
    BottomDot = 5,
    LeftDot = 6,
    RightDot = 7,
    PolygonVetexDot = 8,  // a polygon vertex
    PolygonEdgeDot = 9,   // the middle of a polygon edge; dragging it inserts a vertex
    InnerRadiusDot = 10,  // fan radii and angles
    OuterRadiusDot = 11,
    EndAngleDot = 12,
    StartAngleDot = 13,
    Control1Dot = 14,     // curve control points of a side-walk segment
    Control2Dot = 15,
    ControlPointDot = 16, // an indexed control point of the region
    CandidateDot = 17     // between two side-walk control points; dropping it inserts one
};
