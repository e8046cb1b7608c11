#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class Connector;
class CustomerGraphicsObject;
class GLaneConnector;
class GLink;
class NetInterface;
class SignalController;
class SignalPhase;
class TrafficLightMainline;

// What the network interface and the builder ask of the live scene (gpScene)
// beyond its registries: the consistency checks that tell whether a freshly
// drawn id or a lane-to-lane connection is still free (read-only; true, "no
// conflict", without a scene), look-ups the registries answer by a scan, the
// admission of customer items and the crossing relations of lane connectors.
// GUI thread.
namespace NetApiScene {

// One crossing of a lane connector as the scene's relations hold it.
struct Crossing
{
    GLaneConnector* other = nullptr;
    double distance = 0.0;      // along `other`, scene units
    int segmIndex = -1;         // segment of `other`
    QPointF point;
};

// The root interface's network interface, or the fallback without one
// (operations that look up through the system's interface use it).
VELK_NET_EXPORT NetInterface* networkInterface(NetInterface* fallback);

// No registered link has the id.
VELK_NET_EXPORT bool linkIdFree(long linkId);
// No registered connector has the id.
VELK_NET_EXPORT bool connectorIdFree(long connectorId);
// No two lane connectors of the record, and no lane connector of the record
// and of another registered connector (the record's own registered item is
// skipped), join the same pair of lanes; two other registered connectors
// sharing a pair fail the check as well.
VELK_NET_EXPORT bool laneConnectorPairsUnique(Connector* record);

// Every registered link's list of the routings that pass it, as
// GLink::withGRoutingsForAll gives it over the link registry (registry order,
// once per routing). The lists of the last refresh are kept per scene and
// only the routings appended since are walked, while the routings before
// them and their link lists are the very same; any other change of the
// registry walks them all again. A link whose list is already the one it
// gets is not written.
VELK_NET_EXPORT void refreshLinkRoutings();

// The registered lane connector joining the two lanes; null when none.
VELK_NET_EXPORT GLaneConnector* findLaneConnector(long fromLaneId, long toLaneId);

// Re-fits the items placed on the link's lanes (lamps, detectors,
// reduced-speed areas, guide arrows, bus stations) after its lanes were
// rebuilt, and takes out those whose lane is gone.
VELK_NET_EXPORT void refitItemsOnLanes(GLink* link);

// Admits a customer item into the scene's customer items and the Qt scene,
// once.
VELK_NET_EXPORT void addCustomerItem(CustomerGraphicsObject* item);

// The Qt scene's rectangle from the configuration: centred on the origin,
// each half extent the configured one (in scene units) rounded up to the next
// whole multiple of the grid step 50 m, one step further on a whole multiple.
VELK_NET_EXPORT void setSceneRectByConfig();
// Square metres of the bounding rectangle of every link's points.
VELK_NET_EXPORT double roadNetArea();
// Shows or hides the scene's background map item and grid group, where the
// scene has them.
VELK_NET_EXPORT void setBackgroundMapVisible(bool visible);
VELK_NET_EXPORT void setGridVisible(bool visible);

// The live scene's own lists of signal controllers and arterial main lines,
// in order, and of the controllers removed from it (kept for undo): the
// editors, the loader, the saver and the interface share them. The scene owns
// what they hold. Without a scene the lists are empty and writes are dropped.
VELK_NET_EXPORT QList<SignalController*>& signalControllers();
VELK_NET_EXPORT QList<SignalController*>& parkedSignalControllers();
VELK_NET_EXPORT QList<TrafficLightMainline*>& trafficLightMainlines();
// Main lines taken out of the scene's list (freed with it).
VELK_NET_EXPORT QList<TrafficLightMainline*>& removedMainlines();
// Phases taken out of their plan while lamps may still name them.
VELK_NET_EXPORT QList<SignalPhase*>& detachedPhases();
// The scene's removal of a controller of its list (parked; the signal
// lamps that still name it removed with an undoable record each).
VELK_NET_EXPORT void removeTrafficLight(SignalController* controller);

// Whether the relations built before a run hold a crossing list for the lane
// connector (also an empty one), and that list in ascending distance. Without
// built relations there is none.
VELK_NET_EXPORT bool hasCrossPoints(GLaneConnector* laneConnector);
VELK_NET_EXPORT bool crossings(GLaneConnector* laneConnector, QList<Crossing>& result);

} // namespace NetApiScene
