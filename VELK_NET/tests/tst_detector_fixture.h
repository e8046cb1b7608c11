#pragma once

// Shared pieces of the data-collector, queue-counter and travel-detector
// tests: the network of the signal tests, a guard for the display flags, a
// lane connector with a chosen straight centre line, mouse events on items and
// colour checks of rendered images.

#include "tst_signal_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/SegmData.h"

#include <QtGui/QColor>

namespace DetectorFixture {

using namespace SignalFixture;

// Restores the display flags the tests change.
struct DisplayGuard {
    NetDisplayConfig& config = gNetDisplayConfig;
    bool simulating = config.mbSimuRunning;
    bool detail = config.mbShowDetail;
    bool dc = config.mbDC_Simu_DispOrNot;
    bool qc = config.mbQC_Simu_DispOrNot;
    bool tc = config.mbTC_Simu_DispOrNot;
    bool hideLinks = config.mbLink_HideOrNot;
    DisplayGuard()
    {
        config.mbSimuRunning = false;
        config.mbShowDetail = true;
        config.mbLink_HideOrNot = false;
    }
    ~DisplayGuard()
    {
        config.mbSimuRunning = simulating;
        config.mbShowDetail = detail;
        config.mbDC_Simu_DispOrNot = dc;
        config.mbQC_Simu_DispOrNot = qc;
        config.mbTC_Simu_DispOrNot = tc;
        config.mbLink_HideOrNot = hideLinks;
    }
};

// Link 1 eastward from (0, 0) to (100, 0), link 2 from (120, 0) to (220, 0),
// both with two 3.5 m lanes, joined by connector 7 with the lane connector
// lane 1 -> lane 1. The lane connector's centre line is then replaced by
// `centre` so that the segments under test are known exactly.
inline GLaneConnector* connectorNetwork(Network& net, const QList<QPointF>& centre)
{
    GLink* from = net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
    GConnector* connector = net.addConnector(7, from, to, {{1, 1}});
    GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
    if (!centre.isEmpty()) {
        laneConnector->mlCenterPoint = centre;
        laneConnector->mlSegmData = SegmData::calcSegmData(centre);
    }
    return laneConnector;
}

// Sends a press and a release at scene points to an item's handlers.
template <typename Item>
void pressAndRelease(Item* item, QPointF press, QPointF release)
{
    QGraphicsSceneMouseEvent down(QEvent::GraphicsSceneMousePress);
    aim(down, press);
    item->mousePressEvent(&down);
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    aim(up, release);
    item->mouseReleaseEvent(&up);
}

inline bool sameColour(QRgb pixel, QColor colour)
{
    return qRed(pixel) == colour.red() && qGreen(pixel) == colour.green() && qBlue(pixel) == colour.blue();
}

} // namespace DetectorFixture
