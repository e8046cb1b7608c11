#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/IRouting.h"

#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsObject>

#include <atomic>

class GConnector;
class GDecisionPoint;
class GLink;
class Routing;
struct LCStruct;

// One piece of a route: link items in driving order (not owned) and a length
// attached to it (scene pixels; the shortest-routing search keeps the route
// cost here).
class VELK_NET_EXPORT OneRouting
{
public:
    OneRouting() = default;
    explicit OneRouting(QList<GLink*>& links);
    OneRouting(QList<GLink*>& links, double length);
    OneRouting(const OneRouting& other) = default;
    OneRouting& operator=(const OneRouting& other) = default;
    OneRouting(OneRouting&& other) = default;
    OneRouting& operator=(OneRouting&& other) = default;
    ~OneRouting();

    // Resets the length to 0.
    void calculateLangth();

    double mLength = 0.0;
    QList<GLink*> mlGLink;
};

// Scene item of one route of a decision point. Holds the route as pieces of
// links, the road list (links and the connectors between them, in driving
// order) and, per connector, the lane pairs the route uses. Owns its lane
// pairs; never owns links, connectors, its decision point or its record. Not
// painted: its outline serves selection. The engine reads the road list, the
// lane pairs (under mLCStructLock) and the flow ratio during a run; whoever
// changes the road list or the lane pairs calls markChanged(), so that what a
// run copied of them is read again.
class VELK_NET_EXPORT GRouting : public QGraphicsObject, public IRouting
{
    Q_OBJECT
public:
    GRouting(GDecisionPoint* pDecisionPoint, OneRouting routing);
    ~GRouting() override;

    static GRouting* iToGRouting(IRouting* routing);

    // The shortest route from pFrom to pTo (at most one entry, with its cost)
    // into lResult; lResult is left as it was when pFrom equals pTo or no
    // route exists.
    static void calcuShortestRouting(GLink* pFrom, GLink* pTo, QList<OneRouting>& lResult);

    // QGraphicsItem (type stays the graphics-item default, 65536)
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // IRouting
    long id() override;
    // The decision point's record id; kNoDecisionPointId without one.
    long deciPointId() override;
    double calcuLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    bool contain(ISection* section) override;
    ISection* nextRoad(ISection* section) override;
    QList<ILink*> getLinks() override;
    double currRatio() override;
    void setVehiStopAtEnd(bool stop) override;

    // Road list and lane pairs.
    void buildRoadList();
    void buildLCS();
    void releaseLCStruct();
    bool isInRouting(ISection* section);
    bool containsConnector(GConnector* connector);
    void adjust();

    // Records and highlighting. createRouting gives a new record the caller
    // owns (referring to no decision point when the routing has none);
    // getRouting answers null without a decision point record to look in.
    Routing* createRouting();
    Routing* getRouting();
    void selectGLinkAndGConnector(bool bSelected);

    // The item type that undo entries of a routing carry (the item itself keeps
    // the graphics-item default type).
    static constexpr int kUndoType = QGraphicsItem::UserType + 51;
    static_assert(kUndoType == 65587, "routing undo entry type");

    // Routings made at run time take ++generId as their id.
    static long generId;
    // What deciPointId() answers for a routing without a decision point.
    static constexpr long kNoDecisionPointId = -1;

    long mId = 0;
    QString mName;
    GLink* mpEndGLink = nullptr;
    GDecisionPoint* mpGDecisionPoint = nullptr;
    QList<OneRouting> mlOneRouting;
    double mProportion = 1.0;
    QList<ISection*> mlRoad;
    bool mbSelected = false;
    // The record this item made for its decision point and keeps owning
    // (the point's list only refers to it): freed with the item, which the
    // scene keeps parked after a removal, so undo and the list never dangle.
    Routing* mpOwnedRecord = nullptr;
    QReadWriteLock mLCStructLock;
    QMultiHash<long, LCStruct*> mhLCStruct;

    // Change stamp of the road list and the lane pairs: a new value, never
    // used by any routing before, at construction and at every markChanged().
    // Read it before the data it stands for.
    quint64 changeStamp() const { return mChangeStamp.load(std::memory_order_acquire); }
    void markChanged();
    bool mbVehiStopAtEnd = false;

private:
    // Deletes the lane pairs, the keys taken under the read lock.
    void deleteLaneStructs();

    std::atomic<quint64> mChangeStamp;
};
