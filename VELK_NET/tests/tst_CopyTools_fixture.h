#pragma once

// A stage for the copy tools: the open network (gNet) and a live scene
// (gpScene) holding test links and connectors whose records are indexed in
// gNet as a loaded network's are; a root interface whose network interface
// hands out ids per table (and fails where a test asks); the storage's id
// generator drawing from memory. The teardown releases the scene's items, then
// every record indexed in gNet (sources and copies alike).

#include "tst_scene_fixture.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VelkInterfaces/NetInterface.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

namespace CopyFixture {

// Ids per table from 1000 up; a table can be made to fail at its n-th call
// or always.
class Ids : public NetInterface
{
public:
    long getIDByItemName(QString table) override
    {
        const int call = ++calls[table];
        if (failing.contains(table) || failAt.value(table) == call)
            return -1;
        return 1000 + (++next[table]);
    }
    QHash<QString, int> calls;
    QHash<QString, int> failAt;
    QSet<QString> failing;
    QHash<QString, long> next;
};

class Root : public SceneFixture::Root
{
public:
    NetInterface* netInterface() override { return &ids; }
    Ids ids;
};

// A point set as the records store it.
inline QJsonObject pointsJson(const QList<QVector3D>& points)
{
    QJsonArray data;
    for (const QVector3D& p : points)
        data.append(QJsonObject{{"x", double(p.x())}, {"y", double(p.y())}, {"z", double(p.z())}});
    return QJsonObject{{"data", data}};
}

inline QVector3D jsonPoint(const QJsonObject& object, int index)
{
    const QJsonObject p = object.value("data").toArray().at(index).toObject();
    return QVector3D(float(p.value("x").toDouble()), float(p.value("y").toDouble()), float(p.value("z").toDouble()));
}

// Frees what the copies entered in gNet once the scene's items are gone
// (the test's own records are freed by the scene fixture).
struct CopiedRecords {
    QSet<const void*> own;
    ~CopiedRecords()
    {
        QList<Connector*> connectors;
        QList<Link*> links;
        for (Connector* connector : gNet.mhConnector) {
            if (!own.contains(connector))
                connectors.append(connector);
        }
        for (Link* link : gNet.mhLink) {
            if (!own.contains(link))
                links.append(link);
        }
        gNet.mhConnector.clear();
        gNet.mhLane.clear();
        gNet.mhLink.clear();
        qDeleteAll(connectors);
        qDeleteAll(links);
        DBTools::setImporting(false);
    }
};

// The scene fixture whose records are also indexed in gNet, as a loaded
// network's are.
struct Stage : CopiedRecords, SceneFixture::SceneNet {
    Root root;

    explicit Stage(GraphicsView* view = nullptr) : SceneNet(view)
    {
        DBTools::setImporting(true);
        gpView = view;
    }
    ~Stage() { gpView = nullptr; }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    GLink* link(long id, const QList<QVector3D>& points, const QList<double>& widths = {3.5})
    {
        GLink* item = SceneNet::link(id, points, widths);
        own.insert(item->mpLink);
        gNet.insertLink(item->mpLink);
        for (Lane* lane : qAsConst(item->mpLink->mlLane))
            gNet.insertLane(lane);
        return item;
    }

    GConnector* connect(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& serials)
    {
        GConnector* connector = SceneNet::connect(id, from, to, serials);
        own.insert(connector->mpConnector);
        gNet.insertConnector(connector->mpConnector);
        return connector;
    }
};

// The new link ids made by a copy, in map order.
inline QList<long> copiedIds(const CopyTools& tools, int itemType)
{
    QList<long> ids;
    for (const ItemCopied& entry : tools.mlItemCopied) {
        if (entry.itemType == itemType)
            ids.append(entry.newId);
    }
    return ids;
}

} // namespace CopyFixture
