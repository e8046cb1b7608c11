#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/IReconstruction.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

#include <atomic>

class GLimitedZone;
class GLink;
class GRoadWorkZone;
class ISection;
class QGraphicsPathItem;
class Reconstruction;
struct HerringbonePile;
struct PassagewayLanePoint;
struct RoadWorkZoneWithLane;

// Scene item of one median-opening reconstruction: the lanes a road work zone
// closes are led through an opening in the median onto the innermost lanes
// of the opposite link (where a limited zone lies) and back behind the work.
// Owns its Reconstruction record, the pile records and the drawn pile rows;
// refers to its road work zone and limited zone and to the two zones that the
// diversion makes (which live in the scene). Lives on the GUI thread; the
// run's manager thread only emits the two signals and reads the two flags.
class VELK_NET_EXPORT GReconstruction : public CustomerGraphicsObject, public IReconstruction
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 1005;
    static_assert(kType == 66541, "reconstruction item type");
    // How long the run waits for a hand-shake before it gives up (ms).
    static constexpr int kHandshakeTimeoutMs = 10000;

    using LanePoints = QList<QMap<QString, QList<QVector3D>>>;

    // bNewlyCreated: made by an editor or the programming interface, which
    // borrow themselves; false for a loaded item, which borrows at once.
    GReconstruction(Reconstruction* record, bool bNewlyCreated, QGraphicsItem* parent = nullptr);
    ~GReconstruction() override;

    static GReconstruction* iToGReconstruction(IReconstruction* reconstruction);

    // IReconstruction
    long id() override;
    long roadWorkZoneId() override;
    long limitedZoneId() override;
    double passagewayLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    long duration() override;
    int borrowedNum() override;
    double passagewayLimitedSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    qint64 createCPUTime() override;
    Online::DynaReconstructionParam dynaReconstructionParam() override;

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

    QPolygonF boundingPolygon() const;
    QPolygonF geometry() const;
    QPolygonF polygon() const;
    QList<QPointF> baseGeometry() const;
    double calcFontSize() const;
    int calcBorrowedNum() const;

    // Lane borrowing. False (nothing changed) without record, zones or links,
    // with nothing to borrow, with a passageway off the work link, when ids
    // cannot be drawn, or while the lanes are borrowed already.
    bool borrowLanes(bool bCreatePoints);
    bool adjustLimitedWorkZoneLanes();
    void adjustOriginRoadWorkZone();
    GRoadWorkZone* createBorrowedRoadWorkZone(QList<QPointF>& line, bool borrowed, int count,
                                              QList<RoadWorkZoneWithLane*> lanes);
    GRoadWorkZone* createBorrowedRoadWorkZone();
    void setGLinkEffect(GLink* link, bool enable);
    bool isLanesBorrowed() const { return mbLanesBorrowed; }

    // Passageway geometry.
    void adjustPassageway();
    void createPassagewayLanePoint();
    void calcMovedPassagewayLanePoint();
    void passagewayCurvature(QPointF p1, QPointF p2, int i1, int i2, QList<QPointF> line1, QList<QPointF> line2,
                             QList<QPointF>& out, int count);
    void updateLinkBreakPoints();

    // Reverting. False (nothing changed) when the work link is no link or the
    // stored points cannot give it back (none, or a point of unknown kind).
    bool revert(bool bRemoveLimitedZone);

    // Piles.
    void calcHerringbonePile3D();
    void clearHerringbonePiles();
    void removePileLineItem();

    // The run's side of the hand-shake: asks the item's thread to close the
    // passageway (or revert) and waits, polling every 1 ms, for the flag, at
    // most timeoutMs. Called on the item's own thread it acts at once, so no
    // event loop is needed. False when the flag did not turn in time.
    bool closePassagewayAndWait(int timeoutMs = kHandshakeTimeoutMs);
    bool revertInSimuAndWait(int timeoutMs = kHandshakeTimeoutMs);

    // A zone this item refers to is being deleted.
    void forgetRoadWorkZone(GRoadWorkZone* zone);

    Reconstruction* mpReconstruction = nullptr;          // owned
    GRoadWorkZone* mpGRoadWorkZone = nullptr;            // not owned
    GRoadWorkZone* mpBorrowedGRoadWorkZone = nullptr;    // in the scene
    GRoadWorkZone* mpRemainingGRoadWorkZone = nullptr;   // in the scene
    GLimitedZone* mpGLimitedZone = nullptr;              // not owned
    ISection* mpRoad = nullptr;                          // the work link
    ISection* mpBorrowedRoad = nullptr;                  // the borrowed link
    QPolygonF mPolygon;
    int mBorrowedNum = 0;
    double mrPassagewayStart = 0.0;
    double mrPassagewayEnd = 0.0;
    double mrEndToLinkEnd = 0.0;
    LanePoints mlLanePoints;
    QList<QVector3D> mlCenterLinePoints;
    int mEntryCurveCount = -1;
    int mExitCurveCount = -1;
    QList<QPointF> mlBorrowedEdgePoints;
    QList<QVector3D> mlBorrowedEdgePoint3Ds;
    QList<QPointF> mlMedianEdgePoints;
    QList<QVector3D> mlMedianEdgePoint3Ds;
    QList<QPointF> mlClosureLinePoints;
    QList<QVector3D> mlClosureLinePoint3Ds;
    QList<HerringbonePile*> mlBorrowedEdgePiles;         // owned
    QList<HerringbonePile*> mlMedianEdgePiles;           // owned
    QList<HerringbonePile*> mlClosurePiles;              // owned
    QGraphicsPathItem* mpBorrowedEdgePileItem = nullptr; // owned
    QGraphicsPathItem* mpMedianEdgePileItem = nullptr;   // owned
    QGraphicsPathItem* mpClosurePileItem = nullptr;      // owned
    LanePoints mlOriginLanePoints;
    bool mbNewlyCreated = false;
    double mrRoadZ = 0.0;
    // Written by the slots last, with release order; read by the run with acquire order.
    std::atomic<bool> mbPassagewayClosed{false};
    std::atomic<bool> mbRevertedInSimu{false};
    bool mbLinkHadNoPointData = false;
    bool mbRevertedBeforeSave = false;

signals:
    void sigRevertInSimu();
    void sigClosePassageway();

public slots:
    void revertInSimu();
    void closePassageway();

public:
    // The borrowing was already reverted for the coming write (a conversion
    // prepares it); the writer clears the flag instead of reverting again.
    bool mbRevertedForSave = false;

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void drawLabel(QPainter* painter, QColor color, QString text, bool show);
    GLink* workLink() const;
    GLink* borrowedLink() const;
    // The lane numbers of the borrowed lanes of the borrowed link; empty when none.
    QList<int> borrowedLaneNumbers() const;
    // Where the passageway starts and ends along the work link, by the road
    // work zone's sections and signs; false without a road work zone.
    bool passagewayEnds(double& start, double& end) const;
    // Whether the passageway lies on the work link.
    bool passagewayFits() const;
    // Rebuilds the work link record's vertices from the centre line (first
    // and last keep their records) and the link item from its record.
    void rebuildLinkVertices(const QList<QVector3D>& centreLine);
    // Takes a zone out of the scene (no undo step; the scene keeps it among its
    // removed items), marks its signs removed and drops the reference.
    void dropZone(GRoadWorkZone*& zone);
    bool waitForClosedFlag(bool closed, int timeoutMs) const;

    // Lanes are diverted (a borrowing is in place and not yet reverted).
    bool mbLanesBorrowed = false;
    // Ids drawn before a borrowing changes anything, for its new zones.
    QList<long> mlReservedZoneIds;
};
