#pragma once

// A scene of eastward links joined by connectors for the bus-station and
// bus-line tests, with stations and lines that are freed before the links they
// stand on, and a helper that renders an item into an image.

#include "tst_connector_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <memory>
#include <vector>

namespace BusFixture {

inline QString roadsideWord()
{
    return gSpecialWords.getWord(QStringLiteral("路侧式"));
}

inline QString bayWord()
{
    return gSpecialWords.getWord(QStringLiteral("港湾式"));
}

inline QString busLaneWord()
{
    return gSpecialWords.getWord(QStringLiteral("公交专用道"));
}

// Display flags as a fresh network has them, restored when the test ends.
struct DisplayGuard {
    bool detail = gNetDisplayConfig.mbShowDetail;
    bool running = gNetDisplayConfig.mbSimuRunning;
    bool inSimu = gNetDisplayConfig.mbBusS_Simu_DispOrNot;
    bool hideLinks = gNetDisplayConfig.mbLink_HideOrNot;
    ~DisplayGuard()
    {
        gNetDisplayConfig.mbShowDetail = detail;
        gNetDisplayConfig.mbSimuRunning = running;
        gNetDisplayConfig.mbBusS_Simu_DispOrNot = inSimu;
        gNetDisplayConfig.mbLink_HideOrNot = hideLinks;
    }
};

struct BusScene : ConnectorFixture::ConnectorScene {
    std::vector<std::unique_ptr<BusStation>> stationRecords;
    std::vector<std::unique_ptr<Link>> strayLinks;   // route records without an item
    QList<GBusStation*> stations;
    QList<GBusLine*> lines;

    explicit BusScene(double metresPerPixel = 1.0) { RoadFixture::setScale(metresPerPixel); }
    ~BusScene()
    {
        gpScene->mlGBusStation.clear();
        gpScene->mlParkedGBusStation.clear();
        gpScene->mlGBusLine.clear();
        qDeleteAll(lines);
        qDeleteAll(stations);
        for (auto& link : links) {
            link->item->mlToGConnector.clear();
            link->item->mlFromGConnector.clear();
        }
    }

    // An eastward link of the given length at height y, lanes of 3.5 m (in pixels by the scale).
    GLink* addEastLink(long id, double x0, double length, int lanes, double y = 0.0)
    {
        const QList<QVector3D> points{QVector3D(float(x0), float(y), 0.0f),
                                      QVector3D(float(x0 + length), float(y), 0.0f)};
        QList<double> widths;
        for (int i = 0; i < lanes; ++i)
            widths << 3.5;
        GLink* link = addLink(id, points, widths);
        link->mpLink->calcuLength();
        return link;
    }

    // The connector, filed in the scene (connector map) and the lane-connector lookups.
    GConnector* join(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& lanePairs)
    {
        GConnector* connector = addConnector(id, from, to, lanePairs);
        gpScene->addItemToList(connector);
        fileLookups(connector);
        from->mlToGConnector.append(connector);
        to->mlFromGConnector.append(connector);
        return connector;
    }

    // A station record on the lane (serial number) with its centre at distance
    // `centre` along the lane and the given length (pixels), and its item.
    GBusStation* addStation(long id, GLink* link, int laneNumber, double centre, double length,
                            const QString& type = QString())
    {
        auto* record = new BusStation(link ? link->mpLink : nullptr, laneNumber);
        stationRecords.emplace_back(record);
        record->busStationID = int(id);
        record->name = QStringLiteral("S%1").arg(id);
        record->length = length;
        record->type = type.isEmpty() ? roadsideWord() : type;
        if (link && laneNumber >= 1 && laneNumber <= link->mlGLane.count()) {
            const QList<QPointF> line = link->mlGLane.at(laneNumber - 1)->mlCenterPoint;
            record->x = line.first().x() + centre;
            record->y = line.first().y();
        }
        auto* station = new GBusStation(record);
        stations.append(station);
        gpScene->mlGBusStation.append(station);
        return station;
    }

    // A line record over the links (records), owned by its item.
    GBusLine* addLine(long id, const QList<Link*>& route)
    {
        auto* record = new BusLine();
        record->busLineID = int(id);
        record->name = QStringLiteral("L%1").arg(id);
        for (Link* link : route) {
            record->links.append(link);
            record->roadIds.append(int(link->linkID));
        }
        auto* line = new GBusLine(record, gpScene);
        lines.append(line);
        gpScene->mlGBusLine.append(line);
        return line;
    }

    Link* strayLink(long id)
    {
        strayLinks.emplace_back(RoadFixture::makeLinkRecord(id, RoadFixture::eastward(50.0), {3.5}));
        return strayLinks.back().get();
    }

    static BusStationLine* addStop(GBusLine* line, long stopId, long stationId, long linkId)
    {
        auto* stop = new BusStationLine();
        stop->stationLineID = int(stopId);
        stop->busStationID = int(stationId);
        stop->linkID = int(linkId);
        stop->busLineID = line->mpBusLine->busLineID;
        line->mpBusLine->stationLines.append(stop);
        return stop;
    }
};

// Renders one item into a white image: scene point `origin` maps to the image
// centre, `pixelsPerUnit` image pixels per scene pixel.
inline QImage render(QGraphicsItem* item, QPointF origin, double pixelsPerUnit, int size = 200)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::white);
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

inline QPoint imagePixel(QPointF scenePoint, QPointF origin, double pixelsPerUnit, int size = 200)
{
    const QPointF p = (scenePoint - origin) * pixelsPerUnit + QPointF(size / 2.0, size / 2.0);
    return QPoint(int(p.x()), int(p.y()));
}

inline bool isWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

} // namespace BusFixture
