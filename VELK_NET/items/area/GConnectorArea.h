#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/IConnectorArea.h"

#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QVector>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsPolygonItem>

class ConnectorArea;
class GConnector;

// Junction area: the union of the polygons of the connectors that meet in one
// junction, drawn beneath them. While a connector belongs to the area, its
// lane connectors are child items of the area. The scene owns the area; the
// area never deletes its connectors or its record.
class VELK_NET_EXPORT GConnectorArea : public QGraphicsPolygonItem, public IConnectorArea
{
public:
    static constexpr int kType = QGraphicsItem::UserType + 17;
    static_assert(kType == 65553, "connector area item type");

    // The last id handed to an area made without a record; the loader resets it to 0.
    static long generId;

    GConnectorArea(ConnectorArea* record, QGraphicsItem* parent);
    explicit GConnectorArea(QGraphicsItem* parent = nullptr);
    ~GConnectorArea() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }
    // Keeps the scene's area index (bounds, areas without children) current.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    // IConnectorArea
    long id() override { return mId; }
    // Mean of the connectors' end points: (0, 0) without connectors.
    QPointF centerPoint(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<IConnector*> allConnector() override;
    int workerKey() override { return mWorkerKey; }
    void setWorkerKey(int key) override { mWorkerKey = key; }

    void addGConnector(GConnector* connector);
    void removeGConnector(GConnector* connector);
    // Rebuilds the polygon from every connector's freshly computed polygon.
    // Each rebuild counts in testCount.
    void unitGConnectors();
    // unitGConnectors then adjust for each area, in list order, with the
    // same results; the polygons of different areas are joined at the same
    // time on the thread pool (GUI thread; for opening a network, where
    // every area is rebuilt).
    static void unitAndAdjustAll(const QList<GConnectorArea*>& areas);
    // Puts the area just below its lowest connector.
    void adjust();
    // Whether the outline and the polygon (scene pixels) overlap: their
    // intersection is not empty. The answer for a connector is kept while
    // neither the outline nor the connector's polygon changes (GUI thread).
    bool meetsPolygon(GConnector* connector, const QPolygonF& polygon);
    // The offset is not used: the polygon is rebuilt from the connectors.
    void movePolygon(QPointF offset);
    // Divides the points of the union polygon by ratio (scale change); the
    // item's polygon follows at the next unitGConnectors.
    void zoomPolygon(double ratio);

    // Outline and elevation for road-surface builders (scene pixels unless
    // the metric unit is asked for the elevation).
    QList<QLineF> getPolygonEdges() const;
    // The outline of the largest part of the union, without the cross
    // sections where links enter the junction and without edges of 0.1 px or less.
    QList<QLineF> getOuterBoundaryEdges() const;
    // Height along the chord of the nearest connector, linear between the
    // heights of its two links; 0 without connectors.
    double calculateElevationAtPoint(const QPointF& point, UnitOfMeasure unit) const;
    QList<QPair<QLineF, QPair<double, double>>> getOuterBoundaryEdgesWithElevation(UnitOfMeasure unit) const;

    long mId = 0;
    ConnectorArea* mpConnectorArea = nullptr;   // not owned
    // Rebuilds of connector areas since undo last reset it (GUI thread).
    static int testCount;
    QList<GConnector*> mlGConnector;            // not owned, in joining order
    QPolygonF mPolygon;                         // scene pixels; changed through the methods, which refile
                                                // the area in ConnectorAreaIndex
    int mWorkerKey = -1;

private:
    void initItem();

    // One rebuild of the outline: the connectors' polygons to join and where
    // the fold starts (taken on the GUI thread), the fold (touches nothing
    // else, so any thread may run it) and its result, kept on the GUI thread.
    struct OutlineWork
    {
        QVector<QPolygonF> inputs;
        int first = 0;
        QPolygonF outline;
    };
    OutlineWork beginUnit();
    static void foldOutline(OutlineWork& work);
    void endUnit(const OutlineWork& work);

    // The connector polygons the last rebuild joined, in order, and its result:
    // a rebuild whose polygons start with these goes on from that result.
    QVector<QPolygonF> mvUnitedInputs;
    QPolygonF mUnitedResult;
    // The outline meetsPolygon last answered for, and its answers by
    // connector with the connector's polygon then.
    QPolygonF mMeetOutline;
    QHash<GConnector*, QPair<QPolygonF, bool>> mhMeets;
};
