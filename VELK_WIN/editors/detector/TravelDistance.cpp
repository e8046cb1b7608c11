#include "VELK_WIN/editors/detector/TravelDistance.h"

namespace TravelDistance {

bool shortest(const Input& in, double& metres)
{
    if (!in.startOnLink && !in.terminalOnLink && in.sameConnector) {
        metres = in.terminal - in.start;
        return true;
    }
    // From the start point to the start of P: back l on P itself, or the
    // rest of the start's lane connector, which ends where P begins.
    const double toStartOfP = in.startOnLink ? -in.start : in.startLaneConnector - in.start;
    if (in.samePQ) {
        // A terminal on a connector lies past the end of P.
        metres = toStartOfP + (in.terminalOnLink ? in.terminal : in.lengthP + in.terminal);
        return true;
    }
    if (!in.haveRoute)
        return false;
    // The route runs to the end of Q; a terminal on a link is short of it by
    // the rest of Q, one on a connector lies m beyond it.
    metres = toStartOfP + in.route + (in.terminalOnLink ? -(in.lengthQ - in.terminal) : in.terminal);
    return true;
}

} // namespace TravelDistance
