#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

class GLink;

// Cuts a link in two at a right click: the link ends a little before the
// point, a new link carries the rest of its course, lanes and outgoing
// connectors, and a new connector joins them lane by lane. One undo step.
// Every id the cut needs is drawn before the network changes, so a cut that
// cannot be completed leaves the network as it was.
class VELK_WIN_EXPORT GMapToolCutLink : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65744;

    // The planned connector is 30 m long at the scale in force now.
    GMapToolCutLink();

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    void activate() override;
    void deactivate() override;
    int type() const override { return kType; }

    // Cuts link at cutPoint (on its centre line) with a connector gap long
    // (scene units); true when the network was changed completely, false
    // (after the error box, when there is one) with the network unchanged.
    bool cutLink(GLink* link, QPointF cutPoint, double gap);

    double gapLength() const { return mGapLength; }
    // The length (metres) a vehicle of the fastest type under 200 km/h
    // covers in one simulation step.
    static double recommendedConnectorLength();

private:
    double mGapLength = 0.0;
};
