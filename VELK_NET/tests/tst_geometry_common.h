#pragma once

// Comparisons of points and point lists for the geometry tests, with a message
// that shows both sides.

#include "tests/common/QuorelTest.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QVector3D>

#include <cmath>

namespace GeometryTest {

inline QString describe(const QPointF& P)
{
    return QStringLiteral("(%1, %2)").arg(P.x(), 0, 'g', 12).arg(P.y(), 0, 'g', 12);
}

inline QString describe(const QVector3D& P)
{
    return QStringLiteral("(%1, %2, %3)").arg(P.x(), 0, 'g', 9).arg(P.y(), 0, 'g', 9).arg(P.z(), 0, 'g', 9);
}

inline bool near(const QPointF& a, const QPointF& e, double tol)
{
    return std::fabs(a.x() - e.x()) <= tol && std::fabs(a.y() - e.y()) <= tol;
}

inline bool near(const QVector3D& a, const QVector3D& e, double tol)
{
    return std::fabs(a.x() - e.x()) <= tol && std::fabs(a.y() - e.y()) <= tol
        && std::fabs(a.z() - e.z()) <= tol;
}

template <class Point>
QString describe(const QList<Point>& points)
{
    QStringList parts;
    for (const Point& P : points)
        parts << describe(P);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// True when both lists have the same size and every point lies within tol;
// otherwise why says how they differ.
template <class Point>
bool pointsNear(const QList<Point>& actual, const QList<Point>& expected, double tol, QString& why)
{
    bool same = actual.size() == expected.size();
    for (int i = 0; same && i < actual.size(); ++i)
        same = near(actual.at(i), expected.at(i), tol);
    if (!same)
        why = QStringLiteral("actual %1\nexpected %2").arg(describe(actual), describe(expected));
    return same;
}

} // namespace GeometryTest

#define COMPARE_POINT(actual, expected, tol)                                                   \
    do {                                                                                       \
        const auto actualPoint_ = (actual);                                                    \
        const auto expectedPoint_ = (expected);                                                \
        QVERIFY2(GeometryTest::near(actualPoint_, expectedPoint_, tol),                        \
                 qPrintable(QStringLiteral("actual %1, expected %2")                           \
                                .arg(GeometryTest::describe(actualPoint_),                     \
                                     GeometryTest::describe(expectedPoint_))));                \
    } while (false)

#define COMPARE_POINTS(actual, expected, tol)                                                  \
    do {                                                                                       \
        QString why_;                                                                          \
        QVERIFY2(GeometryTest::pointsNear((actual), (expected), tol, why_), qPrintable(why_)); \
    } while (false)
