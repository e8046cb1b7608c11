#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

// Length along the network between the two ends of a travel detector, in
// metres. P is the link the start leads into (its own link, or the to-link of
// its connector); Q the link the terminal belongs to (its own link, or the
// from-link of its connector).
namespace TravelDistance {

struct Input
{
    double start = 0.0;                  // l: from the first point of the start's link or lane connector
    double terminal = 0.0;               // m: likewise for the terminal
    bool startOnLink = true;             // S
    bool terminalOnLink = true;          // T
    bool sameConnector = false;          // both ends on one connector
    double startLaneConnector = 0.0;     // length of the start's lane connector (start not on a link)
    bool samePQ = false;
    double lengthP = 0.0;
    double lengthQ = 0.0;
    bool haveRoute = false;              // a route from P to Q exists (P != Q)
    double route = 0.0;                  // A: from the start of P to the end of Q
};

// False when the distance cannot be had (no route between different links);
// the stored value is then kept.
VELK_WIN_EXPORT bool shortest(const Input& in, double& metres);

} // namespace TravelDistance
