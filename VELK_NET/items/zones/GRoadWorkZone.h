#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/GeometryBaseInfo.h"
#include "VELK_NET/items/zones/LogoInfo.h"

#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/IRoadWorkZone.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

class GReconstruction;
class GVertex;
class ILane;
class ILaneObject;
class ISection;
class LogoManager;
class RoadWorkZone;
class QWidget;

// Scene item of one road work zone: adjacent lanes of a link (or one lane
// connection of a connector) closed for works, framed by caution, transition,
// buffer and termination sections with their signs and a line of cones.
// Owns its RoadWorkZone record, its sign entries and its sign manager (and
// through it the sign items); its end handles are child items.
class VELK_NET_EXPORT GRoadWorkZone : public CustomerGraphicsObject, public IRoadWorkZone
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 1002;
    static_assert(kType == 66538, "road work zone item type");

    // The groups of sign pictures, by slot (0 start ... 6 end of the limit).
    static const QMap<int, QList<QString>> mmLogoName;
    // Resource path of a sign picture.
    static QString logoPath(const QString& imageName);

    // With generateControlArea the section lengths are derived from the
    // scene type and the speed limit and fitted to the road.
    GRoadWorkZone(RoadWorkZone* zone, bool generateControlArea, QGraphicsItem* parent = nullptr);
    ~GRoadWorkZone() override;

    static GRoadWorkZone* iToGRoadWorkZone(IRoadWorkZone* zone);
    // A warning ("warning"), notice ("information") or error ("critical") box
    // through the main window's message seam; nothing without a view.
    static void execMessageBox(QWidget* parent, const QString& text, const QString& kind);

    // CustomerGraphicsObject
    long identification() override;
    QString tableName() override;
    double distToStartPoint() override;
    double length() override;
    bool insertRecord(QSqlDatabase& db) override;
    ISection* road() override;
    void adjust() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    int type() const override { return kType; }

    // IRoadWorkZone
    long id() override;
    QString name() override;
    double location(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double zoneLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double limitSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    // -1 and empty texts while the zone has no road.
    long sectionId() override;
    QString sectionName() override;
    QString sectionType() override;
    QList<ILaneObject*> laneObjects() override;
    QList<long> laneObjectIds() override;
    double upCautionLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double upTransitionLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double upBufferLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double downTransitionLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double downTerminationLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<int> logoIndexs() override;
    qint64 createCPUTime() override;
    long duration() override;
    bool isBorrowed() override;
    void setBorrowed(bool borrowed) override;

    // Placement along the road.
    void calcTeminalVertex(bool bUpdate);
    void cancelMove();
    QPolygonF boundingPolygon();
    QPolygonF geometry();
    QPolygonF polygon();
    QList<QPointF> baseGeometry();
    void calcCenterLeftRightPoints(QList<QPointF>& centre, QList<QPointF>& left, QList<QPointF>& right);
    void calcRoadCenterLeftRightV3List(QList<QVector3D>& centre, QList<QVector3D>& left, QList<QVector3D>& right);

    // Sections.
    void generateControlAreaLength();
    void adjustControlLength();
    void adjustCognitionCoefficient();
    double getCognitionLength() const;
    double getControlLength() const;
    double totalLength() const;
    bool isEdgeRWZ();
    bool isContainedInnermostLane();

    // Labels.
    double calcFontSize(QString text) const;
    void drawLabel(QPainter* painter, QColor colour, QString text, double distance, bool show);

    // The mesh over the work area, kept in mGeometryBaseInfo.
    GeometryBaseInfo calcGeometryBaseInfo();

    // Signs.
    void adjustLogo(bool keepCones);
    void calcAdjustLogo(double distance, QString imagePath, ILane* lane, double across, double along, QString name);
    void calcAdjustLogo(QPointF place, double angle, QString imagePath, double across, double along, QString name,
                        QPair<double, double> zAndPitch);
    LogoInfo* findLogoInfo(QString name);
    void deleteLogoInfo(QString name);
    void updateControlAreaBeyondLink();
    void setLogosRemoved(bool removed);
    void initLogoName();

    // Control sections and the cone line.
    void calcControlAreaStartEndPoints();
    QPolygonF boundingPolygonControl(QPointF from, QPointF to, bool inUse);
    QPainterPath shapeContorl() const;
    QPainterPath shapeBuffer() const;
    QPainterPath updatePt(QPolygonF a, QPolygonF b) const;
    QPainterPath updatePt(QPolygonF a) const;
    void adjustBroach();
    void calcBroachPoints(double interval, QList<QPointF>& line, QList<QPair<double, double>> zAndPitch);
    void calcBroachPoints(double interval, QList<QPointF>& line);
    void adjustBroachItem();

    // 3D and polygon computations shared with the reconstruction.
    static double calcEulerOfZ(const QVector3D& a, const QVector3D& b);
    static double calcZValueOfMiddleV3(const QVector3D& a, const QVector3D& b, const QPointF& p);
    static QList<QVector3D> calcV3sOfMiddle(const QVector3D& a, const QVector3D& b, const QList<QPointF>& points);
    static QList<double> calculateTriangleAngles(const QPointF& a, const QPointF& b, const QPointF& c);
    static QPointF findPolygonCentroid(const QPolygonF& polygon);

    bool mbGenerateControlArea = false;
    RoadWorkZone* mpRoadWorkZone = nullptr;     // owned
    ISection* mpRoad = nullptr;                 // not owned
    QList<ILaneObject*> mlLaneObject;
    QList<long> mlLaneObjectId;
    GVertex* mpStartVertex = nullptr;           // child item
    GVertex* mpEndVertex = nullptr;             // child item
    QPointF mStartPoint;
    QPointF mEndPoint;
    GeometryBaseInfo mGeometryBaseInfo;
    QPolygonF mPolygon;
    qint64 mStartTimeMs = 0;
    bool mbBorrowed = false;
    QPolygonF mBufferPolygon;
    QPolygonF mUpTransitionPolygon;
    QPolygonF mDownTransitionPolygon;
    QList<LogoInfo*> mlLogoInfo;                // owned
    QList<QString> mlLogoName;
    QList<QPointF> mlBroachPoint;
    QPointF mBufferStart;
    QPointF mBufferEnd;
    QPointF mUpTransitionStart;
    QPointF mUpTransitionEnd;
    QPointF mDownTransitionStart;
    QPointF mDownTransitionEnd;
    LogoManager* mpLogoManager = nullptr;       // owned
    QPainterPath mWorkAreaPath;
    QPainterPath mBufferPath;
    double mCognitionCoefficient = 1.0;
    bool mbBroachEnabled = true;
    QList<QPair<double, double>> mlBroachZAndPitch;
    bool mbPassagewayClosed = false;
    bool mbCreatedInRun = false;
    bool mbRemainingLaneZone = false;
    bool mbEdge = false;
    GReconstruction* mpReconstruction = nullptr;   // not owned

signals:
    void sigAdjustLogo(QList<LogoInfo*> lLogoInfo);
    void sigRemoveLogo(QString name);
    void sigShowLogo(bool dispOrNot);
    // Emitted by the run when the zone expires.
    void sigRemoveRoadWorkZone();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void calcTeminalVertex(QList<QPointF> line);
    // The control outlines and the two drawn paths from the current points.
    void calcControlOutlines();
};
