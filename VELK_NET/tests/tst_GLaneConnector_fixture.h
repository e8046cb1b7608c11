#pragma once

// A junction for the lane-connector tests: a from-link and a to-link (from the
// road fixture), a connector record with lane-connector records between given
// lanes, and the connector item with its lane connectors. Members are freed in
// reverse order: the connector item (and its child lane connectors), the
// connector record (and its lane-connector records), then the links.

#include "tst_road_fixture.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"

#include <QtCore/QPair>

#include <memory>

namespace LaneConnectorFixture {

struct JunctionUnderTest {
    RoadFixture::LinkUnderTest from;
    RoadFixture::LinkUnderTest to;
    std::unique_ptr<Connector> record;
    std::unique_ptr<GConnector> item;

    JunctionUnderTest(const QList<QVector3D>& fromPoints, const QList<double>& fromWidths,
                      const QList<QVector3D>& toPoints, const QList<double>& toWidths)
        : from(1, fromPoints, fromWidths)
        , to(2, toPoints, toWidths)
    {
    }

    // Builds both link items and the connector record.
    void buildLinks()
    {
        from.build();
        to.build();
        record.reset(new Connector(7, from.record.get(), to.record.get()));
    }

    // A lane-connector record joining lane fromIndex of the from-link to lane
    // toIndex of the to-link (registry indices, 0 = serial 1).
    LaneConnector* addRecord(int fromIndex, int toIndex)
    {
        auto* laneConnector = new LaneConnector(record.get(), from.record->mlLane.at(fromIndex),
                                                to.record->mlLane.at(toIndex));
        record->mlLaneConnector.append(laneConnector);
        return laneConnector;
    }

    // The connector item with its lane connectors, adjusted once.
    GConnector* build(const QList<QPair<int, int>>& lanePairs)
    {
        if (!record)
            buildLinks();
        for (const QPair<int, int>& pair : lanePairs)
            addRecord(pair.first, pair.second);
        item.reset(new GConnector(record.get(), from.item.get(), to.item.get()));
        item->buildGLaneConnectors();
        item->adjust();
        return item.get();
    }

    // Gives the connector's centre line n points (the lane connectors take
    // their point count from it) and recomputes every lane connector.
    void withConnectorPointCount(int n)
    {
        item->mlCenterPoint = QList<QPointF>();
        for (int i = 0; i < n; ++i)
            item->mlCenterPoint.append(QPointF(i, 0.0));
        for (GLaneConnector* laneConnector : item->mlGLaneConnector)
            laneConnector->adjust();
    }

    GLaneConnector* laneConnector(int index) { return item->mlGLaneConnector.at(index); }
};

// From-link east along y = 0 to (100, 0) at height 10; to-link south from
// (110, 10) at height 20. One lane of 4 m each, so the lane centre lines are
// the link polylines (at 1 m per pixel).
inline std::unique_ptr<JunctionUnderTest> rightTurn(int fromLanes = 1, int toLanes = 1)
{
    QList<double> fromWidths;
    QList<double> toWidths;
    for (int i = 0; i < fromLanes; ++i)
        fromWidths.append(4.0);
    for (int i = 0; i < toLanes; ++i)
        toWidths.append(4.0);
    return std::unique_ptr<JunctionUnderTest>(new JunctionUnderTest(
        {QVector3D(0, 0, 0), QVector3D(100, 0, 10)}, fromWidths,
        {QVector3D(110, 10, 20), QVector3D(110, 100, 20)}, toWidths));
}

// Two collinear eastward links with a gap of `gap` pixels between them.
inline std::unique_ptr<JunctionUnderTest> straightOn(double gap, const QList<double>& widths)
{
    const float start = float(100.0 + gap);
    return std::unique_ptr<JunctionUnderTest>(new JunctionUnderTest(
        {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}, widths,
        {QVector3D(start, 0, 0), QVector3D(start + 100.0f, 0, 0)}, widths));
}

} // namespace LaneConnectorFixture
