#include "VELK_DB/records/pedestrian/PedestrianCompositionDetail.h"

#include <QtCore/QDataStream>

QDataStream& operator<<(QDataStream& out, const PedestrianCompositionDetail& d)
{
    // The ratio is a 64-bit double whatever precision the stream was set to.
    const QDataStream::FloatingPointPrecision precision = out.floatingPointPrecision();
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << qint32(d.pedestrianTypeCode) << d.ratio;
    out.setFloatingPointPrecision(precision);
    return out;
}

QDataStream& operator>>(QDataStream& in, PedestrianCompositionDetail& d)
{
    const QDataStream::FloatingPointPrecision precision = in.floatingPointPrecision();
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    qint32 code = 0;
    double ratio = 0.0;
    in >> code >> ratio;
    in.setFloatingPointPrecision(precision);
    if (in.status() == QDataStream::Ok) {
        d.pedestrianTypeCode = code;
        d.ratio = ratio;
    }
    return in;
}
