#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_DB/records/road/SegmData.h"
#include "VELK_NET/common/LockedNodeList.h"
#include "VelkInterfaces/views/ILane.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>
#include <QtWidgets/QGraphicsObject>

#include <atomic>

class CustomerNet;
class GLink;
class Lane;
class VirtualLane;

// Scene item of one lane: a child of its link item, wrapping a Lane record it
// never deletes. The engine reads the centre line, segment table, heights,
// virtual lanes, mbMotorOnLeft, mpGLink and mpLane directly during a run.
class VELK_NET_EXPORT GLane : public QGraphicsObject, public ILane
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 3;
    static_assert(kType == 65539, "lane item type");

    // Turns from the end of a lane into its downstream lanes (guide-arrow numbering).
    enum DirectionType {
        Straight = 0,
        Left = 1,
        Right = 2,
        StraightLeft = 3,
        StraightRight = 4,
        StraightLeftRight = 5,
        LeftRight = 6
    };

    // link must not be null.
    GLane(GLink* link, Lane* lane);
    ~GLane() override;

    static GLane* iToGLane(ILane* lane);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // ILaneObject
    int gtype() override;
    bool isLane() override { return true; }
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
    ILane* castToLane() override { return this; }
    ILaneConnector* castToLaneConnector() override { return nullptr; }

    // ILane
    QPolygonF polygon() override;
    ILink* link() override;
    double width(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    int number() override;
    QString actionType() override;
    void setLaneType(QString type) override;
    bool emergencyLane() override;
    void setEmergencyLane(bool emergency) override;
    _LaneLimitChange addLimitChange(const _LaneLimitChange& change) override;
    bool updateLimitChange(const _LaneLimitChange& change) override;
    bool delLimitChange(long id) override;
    QList<_LaneLimitChange> limitChanges() override;
    QVector<QList<QPointF>> getLimitChangeBreakPointVec() override;
    QList<ILaneConnector*> fromLaneConnectors() override;
    QList<ILaneConnector*> toLaneConnectors() override;

    // Recomputes everything derived from the link and the record.
    void adjust();
    void adjustShapeAndRect();
    // Right border in order, then left border reversed.
    QPolygonF lanePolygon() const;
    void build() {}
    void setShowLaneNumber(bool atStart, bool atEnd);

    // Geometry
    const QList<QPointF>* centerPoints();
    void clearCenterPoints();
    void calcSegmLength();
    // Length of segment index; 0 outside the computed range.
    double segmLength(int index) const;
    void buildJsonPoints();
    // Keys "left", "center", "right".
    void reBuildCenterAndMarginPoints(QMap<QString, QList<QVector3D>> points);

    // Distances along the centre line (segIndex is read, never written).
    double distToFirstPoint(QPointF p, int& segIndex, bool useIndex, UnitOfMeasure unit = UnitOfMeasure::Default);
    double distToLastPoint(QPointF p, int& segIndex, bool useIndex);

    // Lane-change restrictions (dist in metres from the lane start).
    const _LaneLimitChange* getLaneLimitChange(double dist) const;
    // Counts every change of any lane's restrictions through this item, so
    // that copies taken at a run's start know when to ask the lanes again.
    static quint64 limitChangeEdits() { return sLimitChangeEdits.load(std::memory_order_relaxed); }
    // The same for the centre lines, segment lengths and heights of lanes and
    // the heights of links' vertices: bumped wherever they are recomputed or
    // written back.
    static quint64 geometryEdits() { return sGeometryEdits.load(std::memory_order_relaxed); }
    static void markGeometryEdited() { sGeometryEdits.fetch_add(1, std::memory_order_relaxed); }
    // The same for lane types (the interface may set one during a run).
    static quint64 laneTypeEdits() { return sLaneTypeEdits.load(std::memory_order_relaxed); }
    int getCurLocalLimitDirection(double dist) const;

    // Direction type and speed limits.
    DirectionType directTo(GLane* other) const;
    void calcDirectionType();
    // The type of a set of distinct turns (Straight, Left, Right).
    static DirectionType combineDirections(const QList<DirectionType>& turns);
    bool getLimtSpeed(int vehicleTypeCode, double& maxSpeed, double& minSpeed) const;
    void calcCurveLimitSpeedList();
    double getCurveLimitSpeed(double pos, double unused, double len, double dec, double ahead) const;

    // Virtual lanes.
    VirtualLane* virtualLane(int index) const;
    int virtualLaneCount() const { return mVirtualLaneCount; }

    // Scene link item of this lane (also the parent item).
    GLink* mpGLink = nullptr;
    Lane* mpLane = nullptr;
    QList<SegmData> mlSegmData;
    QList<QPointF> mlLeftBreakPoint;
    QList<QPointF> mlRightBreakPoint;
    QList<QVector3D> mlLeftBreakPoint3D;
    QList<QVector3D> mlRightBreakPoint3D;
    QList<QVector3D> mlCenterPoint3D;
    QList<QList<QPointF>> mlLaneLine;
    int mDirectionType = Straight;
    QList<VirtualLane*> mlVirtualLane;   // owned
    QList<QPointF> mlCenterPoint;
    bool mbMotorOnLeft = true;
    QPolygonF mPolygon;
    QRectF mRect;
    // Centre points as computed, in nodes of gPointMemPool under the chain's
    // own lock, for readers of centerPoints() while the GUI thread replaces them.
    LockedNodeList<QPointF> mCenterPointChain;
    QList<QPointF> mlCenterLinePoint;
    QVector<QList<QPointF>> mvLimitChangeBreakPoint;
    QList<QPointF> mlCurveLimitSpeed;
    int mVirtualLaneCount = 0;
    double* mpSegmLength = nullptr;      // owned array, one slot per centre point
    mutable QReadWriteLock mLimitChangeLock;
    CustomerNet* mpCustomerNet = nullptr;
    bool mbShowStartLaneNumber = false;
    bool mbShowEndLaneNumber = false;
    // Centre points of the neighbour lanes (serial n+1 to the left, n-1 to the
    // right), given by the link; empty at the edges of the link.
    QList<QPointF> mlLeftNeighbourCenterPoint;
    QList<QPointF> mlRightNeighbourCenterPoint;
    // Lane-line dash and gap (metres).
    static constexpr double kDashMetres = 6.0;
    static constexpr double kGapMetres = 9.0;

private:
    void calculateCenterPoints();
    void calculateLeftBreakPoints();
    void calculateRightBreakPoints();
    void calculateBorder(bool left);
    void calculateLaneLinePoint();
    void calculateLimitChangePointsVec();
    void buildVirtualLane();
    void releaseVirtualLanes();
    // Offset (metres, positive right) of a line of this lane from the link polyline.
    double offsetFromLink(double fractionOfOwnWidth) const;
    double heightAt(int index) const;
    QList<QPointF> partialLimitLine(const _LaneLimitChange& change, bool rightReference,
                                    double lengthMetres) const;
    void paintRoadArea(QPainter* painter, const QList<QPointF>& left, const QList<QPointF>& right,
                       QColor colour, bool highlight);
    void drawLabel(QPainter* painter, QColor colour, double dist, QString text);
    static QList<QPointF> v3listToPList(const QList<QVector3D>& list);
    int mSegmCount = 0;                  // slots used in mpSegmLength
    static std::atomic<quint64> sLimitChangeEdits;
    static std::atomic<quint64> sGeometryEdits;
    static std::atomic<quint64> sLaneTypeEdits;
};
