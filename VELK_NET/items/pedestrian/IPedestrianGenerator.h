#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtGui/QColor>
#include <QtWidgets/QGraphicsPathItem>

class TGraphicsPedestrianItem;

// A place in the scene that produces drawn pedestrians: a yellow outline with
// a red pen; what it looks like and does further is its implementer's.
class VELK_NET_EXPORT IPedestrianGenerator : public QGraphicsPathItem
{
public:
    explicit IPedestrianGenerator(QGraphicsItem* parent = nullptr);
    ~IPedestrianGenerator() override;

    // A new drawn pedestrian (radius 0.3 m) added to the generator's scene;
    // owned by that scene, or by the caller when the generator has none.
    TGraphicsPedestrianItem* generatePedestrian(QColor colour);
    // Keeps the generator's size in pixels when the network scale changes.
    void onSceneScaleChanged(double factor);
    // Where the next pedestrian appears, in scene coordinates.
    virtual QPointF generationPoint() const = 0;
};
