#pragma once

// Reduced-speed areas on a scene of links and one connector (the signal
// fixture's network), their records, an id generator for their intervals, and
// rendering of an area onto a coloured background.

#include "tst_signal_fixture.h"

#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/GVertex.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace ReduceSpeedFixture {

// A record on a link lane (toLaneNumber 0) or a lane connector; lengths in pixels.
inline ReduceSpeedArea* makeRecord(int id, int roadId, int laneNumber, int toLaneNumber, double location,
                                   double length)
{
    auto* record = new ReduceSpeedArea();
    record->reduceSpeedAreaID = id;
    record->name = QStringLiteral("area %1").arg(id);
    record->roadID = roadId;
    record->laneNumber = laneNumber;
    record->toLaneNumber = toLaneNumber;
    record->location = location;
    record->areaLength = length;
    return record;
}

// The network with the area records (the items never delete them). Areas are
// handed to the network's `own` so they go before their links.
struct Areas {
    SignalFixture::Network net;
    std::vector<std::unique_ptr<ReduceSpeedArea>> records;

    ~Areas()
    {
        // Items first (they refer to the records), then the records.
        for (int i = net.owned.size() - 1; i >= 0; --i)
            delete net.owned.at(i);
        net.owned.clear();
        records.clear();
    }

    ReduceSpeedArea* record(int id, int roadId, int laneNumber, int toLaneNumber, double location, double length)
    {
        records.emplace_back(makeRecord(id, roadId, laneNumber, toLaneNumber, location, length));
        return records.back().get();
    }
    GReduceSpeedArea* onLaneObject(ILaneObject* laneObject, ReduceSpeedArea* rec)
    {
        return net.own(new GReduceSpeedArea(laneObject, rec));
    }
    GReduceSpeedArea* stored(ReduceSpeedArea* rec)
    {
        return net.own(new GReduceSpeedArea(rec, net.scene.get()));
    }
};

inline QPointF recordPoint(const GVertex* handle)
{
    return QPointF(handle->mpVertex->x, handle->mpVertex->y);
}

// A network file whose id generator hands out interval ids from 100 and
// vehicle-type entry ids from 500, opened as gDB for one test.
class IdFile
{
public:
    IdFile()
        : mName(QUuid::createUuid().toString())
        , mOldDb(gDB)
        , mOldDriver(DBTools::mDbDriver)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("create table IDGenerater(TableName VARCHAR(32) not null, ID Bigint not null)"));
        query.exec(QStringLiteral("insert into IDGenerater values('ReduceSpeedInterval', 100)"));
        query.exec(QStringLiteral("insert into IDGenerater values('ReduceSpeedVehiType', 500)"));
        gDB = db;
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
    }
    ~IdFile()
    {
        gDB = mOldDb;
        DBTools::mDbDriver = mOldDriver;
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }

private:
    QTemporaryDir mDir;
    QString mName;
    QSqlDatabase mOldDb;
    QString mOldDriver;
};

// Paints the item onto `background`: scene point `origin` maps to the image
// centre, `pixelsPerUnit` image pixels per scene pixel.
inline QImage render(QGraphicsItem* item, QPointF origin, double pixelsPerUnit, QColor background, int size = 200)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.translate(-origin);
    painter.translate(item->scenePos());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// Pixels of the image within `tolerance` of colour in each channel, inside the
// given image columns.
inline int countNear(const QImage& image, QColor colour, int tolerance = 40, int fromX = 0,
                     int toX = std::numeric_limits<int>::max())
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, fromX); x <= std::min(toX, image.width() - 1); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace ReduceSpeedFixture
