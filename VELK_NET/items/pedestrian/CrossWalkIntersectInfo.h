#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QUuid>
#include <QtGui/QPainterPath>
#include <QtGui/QVector2D>

class IGraphicsRegionItem;
class TGraphicsTrafficLightItem;

// One overlap of a cross walk with a neighbouring region: where pedestrians
// wait before they cross. Scene coordinates; nothing is owned.
struct CrossWalkIntersectArea {
    QUuid id;                                       // new on every computation
    QPainterPath area;
    QPointF center;                                 // centre of the area's bounding rectangle
    IGraphicsRegionItem* region = nullptr;
    TGraphicsTrafficLightItem* trafficLight = nullptr;   // the light that governs crossing from here
    QVector2D direction;                            // unit; the way a pedestrian leaves to cross
};

// The cross walk as the pedestrian model sees it during a run: the waiting
// areas and the crossing proper (the carriageway part).
struct CrossWalkIntersectInfo {
    QPainterPath crossingArea;
    QList<CrossWalkIntersectArea> waitingAreas;
};
