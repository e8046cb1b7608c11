#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/views/IObstacleRegion.h"
#include "VelkInterfaces/views/IPassengerRegion.h"
#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"
#include "VelkInterfaces/views/IPedestrianRegion.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsItem>

#include <vector>

class IPedestrianNetContext;
class OneOper;
class PedestrianRegion;
class QAbstractGraphicsShapeItem;
class QImage;
class QPainter;
class RegionMessager;
class TGraphicsPedestrianDecisionPoint;
class TGraphicsPedestrianPathEndPoint;
class TGraphicsPedestrianPathPoint;
class TGraphicsPedestrianPathStartPoint;
class TGraphicsPolygonItem;

// The common base of every pedestrian region in the scene (areas, side walks,
// cross walks, stairs, gate groups). It is no graphics item itself: each
// concrete region is also a Qt shape item and hands that item to the base.
// The base holds and exchanges what all regions share, lets path points be
// placed in the region, paints the region decorations and, before a run,
// builds the walkable outline and its coarse occupancy grid (the mesh) that
// makes the pedestrian model's point tests cheap.
//
// While the simulation runs, walkable path, bounds and mesh are only read
// (containsScenePos may be called from the model's threads).
class VELK_NET_EXPORT IGraphicsRegionItem
    : public virtual IPedestrianPathRegionBase
    , public virtual IPedestrianRegion
    , public virtual IObstacleRegion
    , public virtual IPassengerRegion
{
public:
    // Values of the finest mesh cells.
    static constexpr qint32 kCellInside = 1;    // square wholly inside the walkable path
    static constexpr qint32 kCellOutline = 0;   // square crossed by its outline
    static constexpr qint32 kCellOutside = -1;
    using MeshColumn = std::vector<qint32>;
    using Mesh = std::vector<MeshColumn>;

    // `item` is the concrete region's own shape item (it may be given later
    // with setRegionItem). With newId a new id is drawn from the sequence
    // "PedestrianRegion" and the name becomes its decimal text; a failed draw
    // leaves id 0 (isIdValid() false) and the creator discards the region.
    IGraphicsRegionItem(QAbstractGraphicsShapeItem* item, bool newId);
    ~IGraphicsRegionItem() override;
    IGraphicsRegionItem(const IGraphicsRegionItem&) = delete;
    IGraphicsRegionItem& operator=(const IGraphicsRegionItem&) = delete;

    virtual double getLimitSpeedFactor();
    // A new point of the kind at the scene position, a child of the region's
    // item; null when the item does not contain the position or no id could be
    // drawn for the point. The caller files the point.
    virtual TGraphicsPedestrianPathStartPoint* addPedestrianPathStartPoint(IPedestrianNetContext* context,
                                                                           QPointF scenePos);
    virtual TGraphicsPedestrianPathEndPoint* addPedestrianPathEndPoint(IPedestrianNetContext* context,
                                                                       QPointF scenePos);
    virtual TGraphicsPedestrianPathPoint* addPedestrianPathPoint(IPedestrianNetContext* context, QPointF scenePos);
    virtual TGraphicsPedestrianDecisionPoint* addPedestrianDecisionPoint(IPedestrianNetContext* context,
                                                                         QPointF scenePos);
    virtual void setSceneLine(QLineF line);
    virtual void onSceneScaleChanged(double factor) = 0;
    // Builds the walkable path (the region minus the obstacles of its layer)
    // and the mesh; once before a run, on the GUI thread.
    virtual void initCacheInfoBeforeSimuStart(QList<IGraphicsRegionItem*> obstacles);
    virtual void restrictModify(bool locked);
    // Takes ownership of `image`.
    virtual void updateHeatMap(QImage* image);
    virtual void backupDBData();
    virtual bool recordOperation();
    virtual void recordRemoveOperation(OneOper* oper);

    // IPedestrianPathRegionBase
    long getId() const override;
    QString getName() const override;
    void setName(QString name) override;
    QColor getRegionColor() const override;
    void setRegionColor(QColor color) override;
    QPointF getPosition(UnitOfMeasure unit = UnitOfMeasure::Default) const override;
    void setPosition(QPointF point, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    int getGType() const override;
    bool isEvaluationRegion() const override;
    void setEvaluationRegion(bool evaluation) override;

    // IPedestrianRegion
    double getExpectSpeedFactor() override;
    void setExpectSpeedFactor(double factor) override;
    double getElevation() override;
    void setElevation(double elevation) override;
    QPolygonF getPolygon(bool inScene) override;
    long getLayerId() override;
    // Only an id the layer manager knows is taken; the manager then re-files the region.
    void setLayerId(long layerId) override;

    // IObstacleRegion
    bool isObstacle() override;
    void setObstacle(bool obstacle) override;

    // IPassengerRegion
    bool isBoardingArea() override;
    void setIsBoardingArea(bool boarding) override;
    bool isAlightingArea() override;
    void setIsAlightingArea(bool alighting) override;

    // The common record part, and applying one through the virtual setters.
    PedestrianRegion getDBData() const;
    void setDBData(const PedestrianRegion* record, bool takeId);

    void setId(long id);
    bool isIdValid() const { return mId > 0; }
    // The layer id without a virtual call (for const callers).
    long layerId() const { return mLayerId; }
    bool isLocked() const { return mbLocked; }
    bool isPassengerArea();
    double getLayerHeight();
    double getElevationWithLayerHeight();
    QAbstractGraphicsShapeItem* getItem() const { return mpRegionItem; }
    RegionMessager* getRegionMessager() const { return mpMessager; }
    void setItemRotation(double degrees);
    double getZValue() const;
    bool isVisible() const;
    QRectF getSceneBoundingRect() const;
    QPainterPath getSceneShape() const;
    // The region as a new polygon area (a new id, not in any scene; the caller
    // owns it); null when the region has no outline or no id could be drawn.
    TGraphicsPolygonItem* getPolygonItem();
    // Walkable area in square metres from the last meshing.
    double getAreaSize() const { return mWalkableArea; }
    // Point-in-walkable-area test in scene coordinates (after the preparation
    // before a run).
    bool containsScenePos(QPointF scenePos) const;
    QRectF walkableBounds() const { return mWalkableBounds; }
    double meshCellSize() const { return mMeshCellSize; }

    // Decorations painted by the concrete regions: the region brush (striped
    // for an obstacle) with the heat map, and the selection outline.
    void itemPaint(QPainter* painter);
    void paintForSelection(QPainter* painter);

    // Change handling after the handle controller's: returns the value to hand
    // on (a refused move answers the current position).
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value);

protected:
    void setRegionItem(QAbstractGraphicsShapeItem* item) { mpRegionItem = item; }
    // Moves every child path point by `delta` in the scene and updates its paths.
    void resetPathPointPos(QPointF delta);
    // The end of the region, announced while the whole item still exists: the
    // messenger goes (its signal lets windows and the model let go) and the
    // layer manager forgets the region. Called by the concrete item's
    // destructor; the base destructor does it when nobody did.
    void announceDestruction();
    // Child items that are path points of any kind.
    QList<TGraphicsPedestrianPathPoint*> childPathPoints() const;

private:
    void updateRelatedPaths();
    void hideFittingPaths();
    void meshing();
    template <typename Point>
    Point* placePathPoint(IPedestrianNetContext* context, QPointF scenePos);

    double mPenWidthBase;
    QImage* mpHeatMap = nullptr;
    long mId = 0;
    long mLayerId = -1;
    QAbstractGraphicsShapeItem* mpRegionItem;
    QString mName;
    double mExpectSpeedFactor = 1.0;
    QColor mRegionColor;
    QRectF mWalkableBounds;
    QPainterPath mWalkablePath;
    bool mbEvaluation = false;
    bool mbObstacle = false;
    bool mbBoarding = false;
    bool mbAlighting = false;
    double mElevation = 0.0;
    double mMeshCellSize = 2.0;
    Mesh mMesh;
    bool mbLocked = false;
    double mWalkableArea = 0.0;
    RegionMessager* mpMessager;
    // Mesh cell edge in pixels at the last meshing (the point test uses it).
    double mMeshCellPixels = 0.0;
};
