#include "VELK_DB/records/road/SegmData.h"

#include <cmath>

QList<SegmData> SegmData::calcSegmData(QList<QPointF> points)
{
    QList<SegmData> segments;
    for (int i = 0; i + 1 < points.size(); ++i) {
        SegmData segment;
        segment.index = i;
        segment.startPoint = points.at(i);
        segment.endPoint = points.at(i + 1);
        segment.length = std::hypot(segment.endPoint.x() - segment.startPoint.x(),
                                    segment.endPoint.y() - segment.startPoint.y());
        if (!segments.isEmpty())
            segment.startDist = segments.last().startDist + segments.last().length;
        segments.append(segment);
    }
    return segments;
}
