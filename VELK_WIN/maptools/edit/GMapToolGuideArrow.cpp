#include "VELK_WIN/maptools/edit/GMapToolGuideArrow.h"

#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"
#include "VELK_WIN/maptools/edit/GMapToolLaneSpot.h"

#include <QtGui/QMouseEvent>

namespace {

constexpr int kGuideArrowTitle = 159;      // "提示信息"
constexpr int kGuideArrowNearStart = 160;  // at least 9 m from the lane start
constexpr int kGuideArrowNearEnd = 161;    // at least 9 m from the lane end
// The arrow's centre keeps this far from both lane ends (metres).
constexpr double kGuideArrowEndMetres = 9.0;

} // namespace

void GMapToolGuideArrow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    if (gpScene->identifyGGuideArrow(point))
        return;
    const GMapToolLaneSpot spot = GMapToolLaneSpot::under(point, true, false);
    if (!spot.isValid())
        return;
    const double scale = RoadItemTools::netScale();
    const double fromStart = spot.distance * scale;
    const double toEnd = (spot.lane->length() - spot.distance) * scale;
    if (fromStart >= kGuideArrowEndMetres && toEnd >= kGuideArrowEndMetres) {
        if (gpGuideArrowEditor)
            gpGuideArrowEditor->openWindow(point, spot.lane);
        return;
    }
    UiPrompt::warning(nullptr, uiTextTable()[kGuideArrowTitle],
                      uiTextTable()[fromStart < kGuideArrowEndMetres ? kGuideArrowNearStart : kGuideArrowNearEnd]);
}
