#include "VELK_NET/items/pedestrian/IPedestrianGenerator.h"

#include "VELK_NET/items/pedestrian/TGraphicsPedestrianItem.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

IPedestrianGenerator::IPedestrianGenerator(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{
    setBrush(QBrush(Qt::yellow));
    setPen(QPen(QBrush(Qt::red), m2p(0.2)));
}

IPedestrianGenerator::~IPedestrianGenerator() = default;

TGraphicsPedestrianItem* IPedestrianGenerator::generatePedestrian(QColor colour)
{
    auto* pedestrian = new TGraphicsPedestrianItem(colour, 0.3, nullptr);
    if (QGraphicsScene* qscene = scene())
        qscene->addItem(pedestrian);
    return pedestrian;
}

void IPedestrianGenerator::onSceneScaleChanged(double factor)
{
    if (factor == 0.0)
        return;
    const QTransform shrink = QTransform::fromScale(1.0 / factor, 1.0 / factor);
    setPos(shrink.map(pos()));
    setPath(shrink.map(path()));
    QPen outline = pen();
    outline.setWidthF(m2p(0.2));
    setPen(outline);
}
