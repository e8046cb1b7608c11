#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_DB/records/road/SegmData.h"
#include "VELK_NET/common/ListHash.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>
#include <QtWidgets/QGraphicsObject>

class GConnector;
class GLane;
class GRouting;
class LaneConnector;
class VirtualLaneConnector;

// Scene item of one lane connector: the curve that vehicles follow from the end
// of a lane of the connector's from-link to the start of a lane of its to-link.
// Wraps a LaneConnector record it never deletes; owns its virtual lane
// connectors and its segment-length array. A child item of its connector (or of
// the connector area that holds the connector). The engine reads the fields
// marked "engine" directly during a run.
class VELK_NET_EXPORT GLaneConnector : public QGraphicsObject, public ILaneConnector
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 5;
    static_assert(kType == 65541, "lane connector item type");

    // Finds its lanes on the connector's links by the record's lane ids and,
    // when both are found, computes its curve. pGConnector must not be null.
    GLaneConnector(GConnector* pGConnector, LaneConnector* pLaneConnector);
    ~GLaneConnector() override;

    static GLaneConnector* iToGLaneConnector(ILaneConnector* laneConnector);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // ILaneObject
    int gtype() override { return type(); }
    bool isLane() override { return false; }
    long id() override;
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    ISection* section() override;
    ILaneObject* fromLaneObject(long id) override;
    ILaneObject* toLaneObject(long id) override;
    QList<QPointF> centerBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QPointF> leftBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QPointF> rightBreakPoints(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> centerBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> leftBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> rightBreakPoint3Ds(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> leftBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<QVector3D> rightBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double distToStartPoint(QPointF point, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double distToStartPointWithSegmIndex(QPointF point, int segmIndex, bool segmIndexKnown,
                                         UnitOfMeasure unit = UnitOfMeasure::Default) override;
    bool getPointAndIndexByDist(double dist, QPointF& point, int& index,
                                UnitOfMeasure unit = UnitOfMeasure::Default) override;
    bool getPointByDist(double dist, QPointF& point, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setOtherAttr(QJsonObject attrs) override;
    ILane* castToLane() override { return nullptr; }
    ILaneConnector* castToLaneConnector() override { return this; }

    // ILaneConnector
    IConnector* connector() override;
    ILane* fromLane() override;
    ILane* toLane() override;

    // Neighbours: lane connectors of the same connector shifted by one lane on
    // both ends.
    void calcNeighborGLaneConnector();
    GLaneConnector* leftGLaneConnector() const { return mpLeftGLaneConnector; }
    GLaneConnector* rightGLaneConnector() const { return mpRightGLaneConnector; }

    int virtualLaneConnectorCount() const { return mlVirtualLaneConnector.size(); }
    QPolygonF polygon() const { return mPolygon; }
    bool isRoutingSelected() const { return mbRoutingSelected; }
    void setRoutingSelected(bool b);
    bool isBusLine() const { return mbIsBusLine; }
    void setIsBusLine(bool b) { mbIsBusLine = b; }
    bool isBusLineSelected() const { return mbBusLineSelected; }
    void setBusLineSelected(bool b) { mbBusLineSelected = b; }

    // Queries along the curve (pixels unless the unit is metric; segIndex is
    // read, never written).
    double segmLength(int index) const;
    double distToFirstPoint(const QPointF& p, int& segIndex, bool useIndex,
                            UnitOfMeasure unit = UnitOfMeasure::Default);
    double distToLastPoint(QPointF p, int& segIndex, bool useIndex);

    // Geometry. All but calcuPointsAndLength expect both lanes to be set.
    void adjust();
    void adjustShapeAndRect();
    void calcPolygon();
    // adjust() without outline; nothing when a lane is missing.
    void calcuPointsAndLength();
    void calculateCenterPoints();
    void calculateLeftBreakPoints();
    void calculateRightBreakPoints();
    // Dashes of 2 m with 1 m gaps along line, each within one segment.
    void calculateLaneLinePoint(const QList<QPointF>& line, QList<QList<QPointF>>& dashes);
    void calculateLength();
    void calcSegmLength();
    // Stores the current curve and borders with heights in the record.
    void buildJsonPoints();
    // Replaces the three lines (keys "center", "left", "right"); nothing
    // changes when any of them has fewer than 2 points.
    void reBuildPoints(QMap<QString, QList<QVector3D>> points);

    void buildVirtualLaneConnector();

    int mRoutingSelectedCount = 0;
    GConnector* mpGConnector = nullptr;             // not owned; engine
    LaneConnector* mpLaneConnector = nullptr;       // not owned
    GLane* mpFromGLane = nullptr;                   // engine
    GLane* mpToGLane = nullptr;                     // engine
    QList<SegmData> mlSegmData;                     // engine
    QList<QPointF> mlCenterPoint;                   // engine
    QList<QList<QPointF>> mlCenterLaneLine;
    QList<QPointF> mlCenterLinePoint;
    QList<QPointF> mlLeftBreakPoint;
    QList<QList<QPointF>> mlLeftLaneLine;
    QList<QPointF> mlRightBreakPoint;
    QList<QList<QPointF>> mlRightLaneLine;
    QList<QVector3D> mlCenterPoint3D;               // engine
    QList<QVector3D> mlLeftBreakPoint3D;
    QList<QVector3D> mlRightBreakPoint3D;
    ListHash<GRouting*> mlGRouting;                 // written by the routings' highlight
    QList<VirtualLaneConnector*> mlVirtualLaneConnector;   // owned; engine
    GLaneConnector* mpLeftGLaneConnector = nullptr;
    GLaneConnector* mpRightGLaneConnector = nullptr;
    QHash<GLaneConnector*, double> mhDivergeOverlap;       // engine
    double mDivergeOverlapLength = -1.0;                   // engine
    QHash<GLaneConnector*, double> mhMergeOverlap;         // engine
    double mVirtualSeparateDist = -1.0;
    QPolygonF mPolygon;
    QPainterPath mShape;
    QRectF mRect;
    double* mpSegmLength = nullptr;                 // owned, one slot per centre point
    double mLength = 0.0;
    bool mbRoutingSelected = false;
    bool mbIsBusLine = false;
    bool mbBusLineSelected = false;

private:
    // What computing one line reads from the lanes' ends, and the control
    // distances the plug-in's hook left.
    struct LineEnds {
        bool ok = false;     // both lanes give at least two points of it
        QPointF p0, p1, p2, p3;
        QVector3D start, end;
        double d1 = 0.0;
        double d2 = 0.0;
        bool operator==(const LineEnds& o) const;
    };
    // Everything the three lines and their dashes are computed from: when
    // none of it changed, a new computation gives the same lines.
    struct CurveInputs {
        const GLane* from = nullptr;
        const GLane* to = nullptr;
        QJsonObject storedCentre;
        LineEnds centre, left, right;
        bool hasRecord = false;
        double ext1 = 0.0;
        double ext2 = 0.0;
        int connectorCentre = 0;
        int connectorLeft = 0;
        int connectorRight = 0;
        double scale = 0.0;
        bool operator==(const CurveInputs& o) const;
    };
    // The ends of one line of the two lanes with the built-in control
    // distances; not ok when either lane gives fewer than two points.
    LineEnds lineEnds(const QList<QPointF>& from, const QList<QPointF>& to, const QList<QVector3D>& from3D,
                      const QList<QVector3D>& to3D) const;
    // The inputs of each line; asks the plug-in's curve hook exactly where
    // the computation of that line does.
    LineEnds centreEnds();
    LineEnds borderEnds(bool left);
    CurveInputs curveInputs();
    void centreLine(const LineEnds& ends);
    void borderLine(bool left, const LineEnds& ends);
    // The lines, virtual lane connectors, length and segments from the inputs.
    void computeLines(const CurveInputs& inputs);

    VirtualLaneConnector* buildVirtualLaneConnector(int fromNumber, int toNumber);
    // One border (with heights) from the lanes' borders of that side.
    void computeBorder(bool left, const LineEnds& ends);
    // A selected routing that the scene still holds runs through this lane connector.
    bool onSelectedRouting();
    // The bus-line fill applies (bus-line tools active, or the pressed bus line
    // runs through both links).
    bool onShownBusLine() const;
    void paintRoadArea(QPainter* painter, QList<QPointF>& left, QList<QPointF>& right, QColor color);
    int mSegmCount = 0;                             // slots of mpSegmLength that hold a length
    // Inputs of the last whole computation of the lines; valid while
    // mbCurveKnown (reset by anything that sets the lines otherwise).
    CurveInputs mLastCurveInputs;
    bool mbCurveKnown = false;
};
