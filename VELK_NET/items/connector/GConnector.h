#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/IConnector.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>
#include <QtWidgets/QGraphicsObject>

class Connector;
class CustomerNet;
class GConnectorArea;
class GLaneConnector;
class GLink;
class GRouting;
class LaneConnector;
class Link;

// Scene item of one connector: joins the end of its from-link to the start of
// its to-link through one lane connector per stored lane-to-lane record. Wraps
// a Connector record owned by gNet (never deleted here) and refers to its two
// link items. Its lane connectors are its child items until a connector area
// takes them; they are never deleted by the connector itself. The scene owns
// the connector. The engine reads mpConnector and mlGLaneConnector directly.
class VELK_NET_EXPORT GConnector : public QGraphicsObject, public IConnector
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 4;
    static_assert(kType == 65540, "connector item type");

    // Computes the centre line, borders and outline from the two links; the
    // creator builds the lane connectors next (buildGLaneConnectors).
    GConnector(Connector* pConnector, GLink* pFromGLink, GLink* pToGLink);
    // The same with the link items looked up in the scene by the records' ids.
    GConnector(Connector* pConnector, Link* pFromLink, Link* pToLink);
    ~GConnector() override;

    // Null for a null pointer or an interface object that is no connector item.
    static GConnector* iToGConnector(IConnector* connector);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // ISection
    long sectionId() override;
    long id() override;
    int gtype() override { return type(); }
    bool isLink() override { return false; }
    QString name() override;
    void setName(QString name) override;
    double v3z(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<ILaneObject*> laneObjects() override;
    ISection* fromSection(long id) override;
    ISection* toSection(long id) override;
    void setOtherAttr(QJsonObject attrs) override;
    ILink* castToLink() override { return nullptr; }
    IConnector* castToConnector() override { return this; }
    QPolygonF polygon() override { return mPolygon; }
    int workerKey() override { return mWorkerKey; }
    void setWorkerKey(int key) override { mWorkerKey = key; }
    int fromWorkerKey() override { return mFromWorkerKey; }
    void setFromWorkerKey(int key) override { mFromWorkerKey = key; }

    // IConnector
    double z(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    ILink* fromLink() override;
    ILink* toLink() override;
    double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double minSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<ILaneConnector*> laneConnectors() override;
    void setLaneConnectorOtherAtrrs(QList<QJsonObject> attrs) override;

    // Geometry and re-placing of the items that stand on the connector.
    void adjust();
    void calculateCenterPoint();
    void calculateLeftBreakPoints();
    void calculateRightBreakPoints();
    void calcPolygon();
    void calculateLength();
    void adjustShapeAndRect();
    void adjustCustObjects();

    // Lane connectors: one per LaneConnector record whose lanes lie on the two
    // links; records naming other lanes are dropped from the record's list.
    void buildGLaneConnectors();
    // Replaces every lane connector's lines (keys "center", "left", "right");
    // nothing unless there is one map per lane connector.
    void reBuildGLaneConnectors(QList<QMap<QString, QList<QVector3D>>> lPoints);

    // Relations: bus-line marks of the lane connectors, routings through the connector.
    void withGBusLine();
    QList<GRouting*> withGRoutings();

    // Labels.
    void drawLabel(QPainter* painter, QColor color);
    void drawLabel(QPainter* painter, QString text, QColor color, double size);
    void drawDiyLabel(QPainter* painter, QColor color);

    void setRoutingSelected(bool b);
    void setRoutingShowLabel(bool b) { mbRoutingShowLabel = b; }
    // Drawing cache off while a simulation runs, on otherwise.
    void cusSetCacheMode();

    int mRoutingSelectedCount = 0;
    Connector* mpConnector = nullptr;               // not owned; engine
    GConnectorArea* mpGConnectorArea = nullptr;     // not owned
    GLink* mpFromGLink = nullptr;                   // not owned
    GLink* mpToGLink = nullptr;                     // not owned
    QList<GLaneConnector*> mlGLaneConnector;        // engine
    double mLength = 0.0;                           // pixels: the longest lane connector
    QList<QPointF> mlCenterPoint;
    QList<QPointF> mlLeftBreakPoint;
    QList<QPointF> mlRightBreakPoint;
    bool mbSelectionListMark = false;
    QPainterPath mShape;
    QRectF mRect;
    QPolygonF mPolygon;                             // right border forward, left border backward
    bool mbRoutingSelected = false;
    int mWorkerKey = -1;
    int mFromWorkerKey = -1;
    CustomerNet* mpCustomerNet = nullptr;
    bool mbRoutingShowLabel = false;
    bool mbDeviceCache = false;

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Null (and the item deleted) when either lane is not on its link.
    GLaneConnector* createGLaneConnector(LaneConnector* pLaneConnector);
    // Builds one border (left or right) from the links' borders.
    void calculateBorder(bool left);
    // Whether a selected decision point's routing runs from the from-link straight into the to-link.
    bool isOnSelectedRouting();

    // Everything the connector's three lines are computed from, but the
    // plug-in's hook: with no hook and none of it changed, the lines stand.
    struct LineInputs {
        const GLink* from = nullptr;
        const GLink* to = nullptr;
        QPointF ends[3][4];        // centre, left, right: P0, E, S, P3
        bool bent[3] = {false, false, false};
        bool valid[3] = {false, false, false};
        int storedCount = -1;      // points of the first lane connector's stored curve
        bool hasRecord = false;
        double ext1 = 0.0;
        double ext2 = 0.0;
        int extSize = 0;
        QJsonObject leftStored;
        QJsonObject rightStored;
        double scale = 0.0;
        bool operator==(const LineInputs& o) const;
    };
    LineInputs lineInputs() const;
    LineInputs mLastLineInputs;
    bool mbLinesKnown = false;
};
