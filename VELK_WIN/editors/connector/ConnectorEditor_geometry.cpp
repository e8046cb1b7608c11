// ConnectorEditor: the geometry measures of a connector, its turn direction
// (for the proposed lane connections) and the curve speed recommended from
// the smallest radius of a smoothed centre line (side-friction rule).

#include "VELK_WIN/editors/connector/ConnectorEditor.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtCore/QLineF>
#include <QtCore/QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ConnectorGeometryMath {

constexpr int kTextLeft = 80;       // "左转"
constexpr int kTextRight = 81;      // "右转"
constexpr int kTextStraight = 82;   // "直行"
constexpr int kTextUTurn = 83;      // "掉头"

constexpr double kMinRadius = 0.1;
constexpr double kMaxRadius = 10000.0;
constexpr double kGravity = 9.81;   // m/s²
// Friction plus superelevation of the recommendation: kept as designed, one
// unit in the last place below 0.23.
constexpr double kRecommendFriction = 0.22999999999999998;
constexpr double kMinSpeed = 20.0;  // km/h
constexpr double kPivotEpsilon = 1e-10;
constexpr int kRecommendDegree = 5;
constexpr double kSamplesPerMetre = 5.0;   // one sample per 0.2 m

using Poly = QVector<double>;   // highest power first

// Integer power; 0^0 is 1.
double ipow(double base, int exponent)
{
    double result = 1.0;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// Solves the normal equations extended by one right-hand side (Gaussian
// elimination with partial pivoting); false on a (nearly) singular matrix.
bool solveExtended(QVector<QVector<double>> matrix, Poly& coefficients)
{
    const int size = matrix.size();
    for (int a = 0; a < size; ++a) {
        int pivot = a;
        for (int r = a + 1; r < size; ++r) {
            // Strictly larger: on a tie the earlier row stays.
            if (std::fabs(matrix[r][a]) > std::fabs(matrix[pivot][a]))
                pivot = r;
        }
        std::swap(matrix[a], matrix[pivot]);
        if (std::fabs(matrix[a][a]) < kPivotEpsilon)
            return false;
        for (int i = a + 1; i < size; ++i) {
            const double factor = matrix[i][a] / matrix[a][a];
            for (int j = a; j <= size; ++j)
                matrix[i][j] -= factor * matrix[a][j];
        }
    }
    coefficients = Poly(size, 0.0);
    for (int k = size - 1; k >= 0; --k) {
        double sum = matrix[k][size];
        for (int i = k + 1; i < size; ++i)
            sum -= matrix[k][i] * coefficients[i];
        coefficients[k] = sum / matrix[k][k];
    }
    return true;
}

// Least-squares polynomials x(t), y(t) of the degree, t = k / (n − 1) by point index.
bool fitPolynomial(const QList<QPointF>& points, int degree, Poly& xCoefficients, Poly& yCoefficients)
{
    const int n = points.size();
    if (degree < 1 || degree >= n)
        return false;
    const int size = degree + 1;
    QVector<QVector<double>> matrixX(size, QVector<double>(size + 1, 0.0));
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / double(n - 1);
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j)
                matrixX[i][j] += ipow(t, 2 * degree - i - j);
            matrixX[i][size] += ipow(t, degree - i) * points.at(k).x();
        }
    }
    QVector<QVector<double>> matrixY = matrixX;
    for (int i = 0; i < size; ++i) {
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
            sum += ipow(double(k) / double(n - 1), degree - i) * points.at(k).y();
        matrixY[i][size] = sum;
    }
    return solveExtended(matrixX, xCoefficients) && solveExtended(matrixY, yCoefficients);
}

Poly derivative(const Poly& coefficients)
{
    const int degree = coefficients.size() - 1;
    if (degree <= 0)
        return Poly{0.0};
    Poly result(degree);
    for (int i = 0; i < degree; ++i)
        result[i] = double(degree - i) * coefficients[i];
    return result;
}

double evaluate(const Poly& coefficients, double t)
{
    const int degree = coefficients.size() - 1;
    double value = 0.0;
    for (int i = 0; i <= degree; ++i)
        value += coefficients[i] * ipow(t, degree - i);
    return value;
}

// The point at the given distance along the polyline (cumulative lengths given).
QPointF pointAtDistance(const QList<QPointF>& points, const QVector<double>& cumulative, double distance)
{
    for (int i = 1; i < points.size(); ++i) {
        if (cumulative[i] >= distance) {
            const double piece = cumulative[i] - cumulative[i - 1];
            // A zero-length piece cannot hold the first point reaching the distance
            // unless the distance lies at its start.
            const double r = piece > 0.0 ? (distance - cumulative[i - 1]) / piece : 0.0;
            return points.at(i - 1) + r * (points.at(i) - points.at(i - 1));
        }
    }
    return points.last();
}

double lengthOf(const QPointF& vector)
{
    return std::hypot(vector.x(), vector.y());
}

// ceil(v · 3.6 · 1.2 / 5) · 5 km/h for a radius and a side-friction coefficient.
double steppedCurveSpeed(double radius, double friction)
{
    // v = sqrt(R · g · (f + e))  [m/s]
    const double v = std::sqrt(radius * kGravity * friction);
    return std::ceil(v * 3.6 * 1.2 / 5.0) * 5.0;
}

} // namespace ConnectorGeometryMath

QString ConnectorEditor::calculateLaneDirection(const QList<QPointF>& lPoint)
{
    using namespace ConnectorGeometryMath;
    const QString* texts = uiTextTable();
    const int n = lPoint.size();
    if (n < 2)
        return QStringLiteral("UnKnow");
    if (n == 2)
        return texts[kTextStraight];

    QVector<double> cumulative(n, 0.0);
    for (int i = 1; i < n; ++i)
        cumulative[i] = cumulative[i - 1] + lengthOf(lPoint.at(i) - lPoint.at(i - 1));
    const double total = cumulative[n - 1];
    if (total < 1.0)
        return texts[kTextStraight];

    const QPointF a = pointAtDistance(lPoint, cumulative, total / 3.0);
    const QPointF b = pointAtDistance(lPoint, cumulative, total * 2.0 / 3.0);
    const QPointF u = a - lPoint.first();
    const QPointF w = lPoint.last() - b;
    const double lengthU = lengthOf(u);
    const double lengthW = lengthOf(w);
    if (lengthU < 0.1 || lengthW < 0.1)
        return texts[kTextStraight];

    double delta = std::atan2(w.y(), w.x()) - std::atan2(u.y(), u.x());
    while (delta > M_PI)
        delta -= 2.0 * M_PI;
    while (delta < -M_PI)
        delta += 2.0 * M_PI;
    const double cross = u.x() * w.y() - w.x() * u.y();
    const double cosine = (u.x() * w.x() + u.y() * w.y()) / (lengthU * lengthW);

    if (cosine < -0.5)
        return texts[kTextUTurn];
    if (std::fabs(delta) < M_PI / 6.0)
        return texts[kTextStraight];
    // The y axis points down: a negative cross product turns left on the screen.
    if (cross < 0.0)
        return texts[kTextLeft];
    if (cross > 0.0)
        return texts[kTextRight];
    return texts[kTextStraight];
}

double ConnectorEditor::calcMinCurveRadius(const QList<QPointF>& lPoint, int nDegree, int nSamples)
{
    using namespace ConnectorGeometryMath;
    Poly x;
    Poly y;
    if (!fitPolynomial(lPoint, nDegree, x, y))
        return kMaxRadius;
    const Poly dx = derivative(x);
    const Poly ddx = derivative(dx);
    const Poly dy = derivative(y);
    const Poly ddy = derivative(dy);

    double minimum = std::numeric_limits<double>::infinity();
    if (nSamples > 0) {
        // With one sample the step is 1/0 and the parameter not a number: skipped below.
        const double step = 1.0 / double(nSamples - 1);
        for (int s = 0; s < nSamples; ++s) {
            const double t = double(s) * step;
            const double x1 = evaluate(dx, t);
            const double y1 = evaluate(dy, t);
            const double x2 = evaluate(ddx, t);
            const double y2 = evaluate(ddy, t);
            // R = (x′² + y′²)^1.5 / |x′·y″ − y′·x″|
            const double numerator = std::pow(x1 * x1 + y1 * y1, 1.5);
            const double denominator = std::fabs(x1 * y2 - y1 * x2);
            // A straight stretch (or a parameter that is no number) has no radius.
            if (!(denominator >= 1e-10))
                continue;
            minimum = std::min(minimum, numerator / denominator);
        }
    }
    return std::max(std::min(minimum, kMaxRadius), kMinRadius);
}

double ConnectorEditor::calcSafeSpeed(double dRadius, double dMaxSpeed, double dFriction, double dSuperelevation)
{
    using namespace ConnectorGeometryMath;
    if (dFriction < 0.05 || dSuperelevation < 0.0 || dSuperelevation > 0.15 || dRadius <= 0.0)
        return dMaxSpeed;
    const double stepped = steppedCurveSpeed(dRadius, dFriction + dSuperelevation);
    return std::max(kMinSpeed, std::min(stepped, dMaxSpeed));
}

double ConnectorEditor::calcRecommendedSpeed()
{
    using namespace ConnectorGeometryMath;
    if (!mpGConnector)
        return 0.0;

    QList<QList<QPointF>> lines;
    for (ILaneConnector* laneConnector : mpGConnector->laneConnectors()) {
        if (laneConnector)
            lines.append(laneConnector->centerBreakPoints(UnitOfMeasure::Metric));
    }
    // Without lane connectors there is no mean line: the fit fails and the
    // radius counts as unlimited, so the links' limit is recommended.
    int pointCount = lines.isEmpty() ? 0 : std::numeric_limits<int>::max();
    for (const QList<QPointF>& line : qAsConst(lines))
        pointCount = std::min(pointCount, line.size());
    QList<QPointF> meanLine;
    for (int i = 0; i < pointCount; ++i) {
        double sumX = 0.0;
        double sumY = 0.0;
        for (const QList<QPointF>& line : qAsConst(lines)) {
            sumX += line.at(i).x();
            sumY += line.at(i).y();
        }
        meanLine.append(QPointF(sumX / lines.size(), sumY / lines.size()));
    }
    double length = 0.0;
    for (int i = 1; i < meanLine.size(); ++i)
        length += QLineF(meanLine.at(i - 1), meanLine.at(i)).length();
    const int samples = int(std::floor(length * kSamplesPerMetre + 0.5));
    const double radius = calcMinCurveRadius(meanLine, kRecommendDegree, samples);

    ILink* from = mpGConnector->fromLink();
    ILink* to = mpGConnector->toLink();
    const double maxSpeed = std::max(from ? from->limitSpeed() : 0.0, to ? to->limitSpeed() : 0.0);
    if (radius <= 0.0)
        return maxSpeed;
    return std::max(kMinSpeed, std::min(maxSpeed, steppedCurveSpeed(radius, kRecommendFriction)));
}
