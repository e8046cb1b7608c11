#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QtGlobal>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsObject>

class GLane;
class GLaneConnector;
class GVehicle;
class VehicleDetector;

// One detection step of a vehicle detector, appended by the detector
// simulation during a run.
struct VehicleDetectInfo
{
    GVehicle* mpVehicle = nullptr;   // not owned
    qint64 mTime = 0;                // simulation time, ms
    int mState = 0;                  // as GVehicleDetector::mDetectState
};

// Scene item of one vehicle detector of actuated signal control: a stretch of
// one lane of a link, or of one lane connector of a connector, drawn as a band.
// Refers to its VehicleDetector record without owning it; owns the detection
// records of the current run. Built, edited and drawn on the GUI thread; the
// detector simulation writes the detection fields during a run while editing
// is blocked.
class VELK_NET_EXPORT GVehicleDetector : public QGraphicsObject
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 19;
    static_assert(kType == 65555, "vehicle detector item type");

    // Detection states of mDetectState.
    static constexpr int kFree = 0;
    static constexpr int kSameVehicle = 1;
    static constexpr int kOtherVehicle = 2;
    static constexpr int kVehicleLeft = 3;

    // Finds its link or connector in the scene and becomes its child item.
    explicit GVehicleDetector(VehicleDetector* record, QGraphicsItem* parent = nullptr);
    ~GVehicleDetector() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // Keeps the record's length and distance to the end inside the lane.
    void adjust();
    // Deletes the detection records of the run and forgets the current vehicle and code.
    void releaseStatus();

    // The lane of the link (laneNumber counting from 1) or the lane connector
    // (laneNumber to toLaneNumber) the detector lies on; null when not found.
    GLane* lane() const;
    GLaneConnector* laneConnector() const;
    // Closed outline in parent coordinates; empty when the lane is not found.
    QPolygonF outline() const;

    VehicleDetector* mpVehicleDetector = nullptr;   // not owned
    QGraphicsItem* mpRoadItem = nullptr;            // link or connector, null when not found
    GVehicle* mpCurrVehicle = nullptr;              // written by the detector simulation
    int mLastDetectTime = 0;                        // ms
    int mDetectState = kFree;
    QList<VehicleDetectInfo*> mlDetectInfo;         // owned
    QPointF mPressScenePos;
    double mGrabOffset = 0.0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Centre line and length (pixels) of the lane or lane connector; false
    // when neither is found.
    bool centreLine(QList<QPointF>& points, double& length) const;
    // Clamps the record against a lane object of this length.
    void keepInside(double length);
};
