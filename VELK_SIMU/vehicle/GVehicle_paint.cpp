// Drawing of a vehicle item: ordinary vehicles as a coloured rounded
// rectangle with an outline and a window frame, special vehicles from a
// picture recorded once per vehicle. Item coordinates: the vehicle extends
// from -L/2 to L/2 in y with its front towards -y.
#include "VELK_SIMU/vehicle/GVehicle.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/engine/ViewHandOver.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VelkInterfaces/views/IRouting.h"

#include <QtCore/QDateTime>
#include <QtCore/QLineF>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <cmath>

namespace GVehiclePaintLocal {

enum class Kind { Ordinary, SmallAircraft, LargeAircraft, Engineering, FireEngine, Ambulance, Police };

bool containsWord(const QString& name, const char* word)
{
    return name.contains(gSpecialWords.getWord(QString::fromUtf8(word)), Qt::CaseSensitive);
}

// The kind by the type name, first match wins.
Kind kindOf(const QString& name)
{
    if (containsWord(name, "小型飞机") || containsWord(name, "小飞机"))
        return Kind::SmallAircraft;
    if (containsWord(name, "大型飞机") || containsWord(name, "大飞机"))
        return Kind::LargeAircraft;
    if (containsWord(name, "工程车"))
        return Kind::Engineering;
    if (containsWord(name, "消防车"))
        return Kind::FireEngine;
    if (containsWord(name, "救护车"))
        return Kind::Ambulance;
    if (containsWord(name, "警"))
        return Kind::Police;
    return Kind::Ordinary;
}

// Metres to scene units.
double m(double metres)
{
    return EngineUnits::m(metres);
}

void paintAircraft(QPainter& p, double L, bool large)
{
    // e = L (m) / 23.7, in scene units as the drawing's own unit.
    const double e = L / 23.7;
    const double half = L / 2.0;
    const QColor wing = large ? QColor(Qt::blue) : QColor(Qt::red);
    QPen pen(QBrush(large ? Qt::darkBlue : Qt::darkRed), large ? 0.5 : 0.1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(pen);
    p.setBrush(Qt::white);
    const double engineW = large ? 2.69 * L / 40.0 : 1.6 * e;
    const double engineH = large ? 8.1 * L / 40.0 : 4.8 * e;
    p.drawEllipse(QPointF(5.0 * e, -0.5 * e), engineW / 2.0, engineH / 2.0);
    p.drawEllipse(QPointF(-5.0 * e, -0.5 * e), engineW / 2.0, engineH / 2.0);
    p.setBrush(wing);
    for (int side : {1, -1}) {
        QPolygonF w;
        w << QPointF(side * 12.2 * e, 16 * e - half) << QPointF(side * 11.8 * e, 16.4 * e - half)
          << QPointF(side * 1.6 * e, 14.3 * e - half) << QPointF(side * 1.7 * e, 10.4 * e - half);
        p.drawPolygon(w);
    }
    if (!large)
        p.setPen(QColor(Qt::darkRed));
    const double inner = large ? 0.4 * e : m(0.4);
    for (int side : {1, -1}) {
        QPolygonF t;
        t << QPointF(side * 4.9 * e, 23.7 * e - half) << QPointF(side * inner, 21 * e - half)
          << QPointF(side * 0.2 * e, 22.02 * e - half);
        p.drawPolygon(t);
    }
    p.setBrush(Qt::white);
    if (large) {
        const double f = 6.0 * L / 40.0;
        p.drawEllipse(QRectF(-f / 2.0 - 0.155, -half, std::trunc(f), std::trunc(L)));
    } else {
        p.drawEllipse(QPointF(0, 0), 3.5 * e / 2.0, half);
    }
    p.setBrush(wing);
    QPolygonF fin;
    fin << QPointF(0, half - 5 * e) << QPointF(-0.15 * e, half - 2 * e) << QPointF(0, half + e)
        << QPointF(0.15 * e, half - 2 * e);
    p.drawPolygon(fin);
}

void paintPolice(QPainter& p)
{
    const QColor window(60, 70, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(m(-1.1), m(-2.5), m(2.2), m(5.0)), m(0.5), m(0.5));
    p.setBrush(window);
    QPainterPath front;
    front.moveTo(m(0.6), m(-0.2));
    front.lineTo(m(0.85), m(-1.2));
    front.arcTo(QRectF(m(-0.85), m(-1.4), m(1.7), m(0.5)), 0.0, 180.0);
    front.lineTo(m(-0.85), m(-1.2));
    front.lineTo(m(-0.6), m(-0.2));
    p.drawPath(front);
    QPainterPath rear;
    rear.moveTo(m(-0.6), m(1.6));
    rear.lineTo(m(-0.85), m(1.9));
    rear.arcTo(QRectF(m(-0.85), m(1.6), m(1.7), m(0.6)), 180.0, 180.0);
    rear.lineTo(m(0.85), m(1.9));
    rear.lineTo(m(0.6), m(1.6));
    p.drawPath(rear);
    for (int side : {1, -1}) {
        QPolygonF w;
        w << QPointF(side * m(-0.7), m(1.5)) << QPointF(side * m(-0.7), m(-0.1)) << QPointF(side * m(-0.95), m(-1.0))
          << QPointF(side * m(-0.95), m(1.8));
        p.drawPolygon(w);
    }
    const double third = m(0.8) / 3.0;
    p.save();
    p.setClipRect(QRectF(m(-0.8), 0, m(0.8) - third, m(0.3)));
    p.setBrush(QColor(0, 102, 255));
    p.drawRoundedRect(QRectF(m(-0.8), 0, m(0.8), m(0.3)), m(0.1), m(0.1));
    p.restore();
    p.save();
    p.setClipRect(QRectF(third, 0, m(0.8) - third, m(0.3)));
    p.setBrush(QColor(255, 0, 0));
    p.drawRoundedRect(QRectF(0, 0, m(0.8), m(0.3)), m(0.1), m(0.1));
    p.restore();
    p.setBrush(QColor(240, 240, 220));
    QPolygonF middle;
    middle << QPointF(-third, 0) << QPointF(-third, m(0.3)) << QPointF(third, m(0.3)) << QPointF(third, 0);
    p.drawPolygon(middle);
    QFont font(QStringLiteral("黑体"));
    font.setPointSizeF(1.0);
    p.setFont(font);
    p.setPen(QColor(50, 60, 120));
    p.rotate(180.0);
    const QFontMetricsF metrics(font);
    p.save();
    p.scale(m(0.2), m(0.2));
    const QString word = QStringLiteral("警察");
    p.drawText(QPointF(-metrics.horizontalAdvance(word) / 2.0, 5.0 * metrics.height()), word);
    p.restore();
    p.save();
    p.scale(m(0.12), m(0.12));
    const QString police = QStringLiteral("POLICE");
    p.drawText(QPointF(-metrics.horizontalAdvance(police) / 2.0, std::trunc(9.5 * metrics.height())), police);
    p.restore();
}

void paintAmbulance(QPainter& p, double L, double W)
{
    const double a = L * EngineUnits::scale() / 8.3;
    const double b = W * EngineUnits::scale() / 3.8;
    const double P = L / 2.0;
    const double H = W / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-H, -P, W, L), 0.5 * b, 0.5 * a);
    p.setBrush(Qt::red);
    QPolygonF screen;
    screen << QPointF(-(H - 0.3 * b), -P + 0.8 * a) << QPointF(H - 0.3 * b, -P + 0.8 * a)
           << QPointF(H - 0.6 * b, -P + 1.8 * a) << QPointF(-(H - 0.6 * b), -P + 1.8 * a);
    p.drawPolygon(screen);
    p.setPen(QPen(QBrush(Qt::black), 0.05 * a, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(QPointF(-H, -P + 2.7 * a), QPointF(H, -P + 2.7 * a));
    p.drawLine(QPointF(-H, -P + 1.7 * a), QPointF(-H + 0.3 * b, -P + 2.4 * a));
    p.drawLine(QPointF(H, -P + 1.7 * a), QPointF(H - 0.3 * b, -P + 2.4 * a));
    p.setPen(QPen(QBrush(Qt::red), 0.1 * a));
    p.drawLine(QPointF(-H + 0.4 * b, -P + 3 * a), QPointF(-H + 0.4 * b, P));
    p.drawLine(QPointF(H - 0.4 * b, -P + 3 * a), QPointF(H - 0.4 * b, P));
    p.setPen(QPen(QBrush(Qt::black), 0.1 * a));
    p.setBrush(QColor(0, 112, 192));
    p.drawRoundedRect(QRectF(-(H - 0.2 * b), -P + 2.4 * a, W - 0.4 * b, 0.6 * a), 0.3 * b, 0.3 * a);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-0.6 * b, -P + 2.45 * a, 1.2 * b, 0.5 * a));
    p.setBrush(Qt::red);
    QPolygonF cross;
    cross << QPointF(0, -P + 5.5 * a) << QPointF(-0.9 * b, -P + 6.4 * a) << QPointF(0, -P + 7.3 * a)
          << QPointF(0.9 * b, -P + 6.4 * a);
    p.drawPolygon(cross);
    p.setPen(QPen(QBrush(Qt::white), 0.3 * a));
    p.drawLine(QPointF(-0.45 * b, -P + 6.4 * a), QPointF(0.45 * b, -P + 6.4 * a));
    p.drawLine(QPointF(0, -P + 5.95 * a), QPointF(0, -P + 6.85 * a));
}

// Cab, windscreen, side windows and their black lines: shared by the fire
// engine and the engineering vehicle. a, b are ratios; (x) is m(x).
void paintCab(QPainter& p, const QColor& cab, double W, double P, double H, double C, double a, double b)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cab);
    p.drawRoundedRect(QRectF(-H, -P, W, m(C)), m(0.5 * b), m(0.5 * a));
    p.setBrush(Qt::black);
    QPolygonF screen;
    screen << QPointF(-(H - m(0.6 * b)), -P + m(0.3 * a)) << QPointF(H - m(0.6 * b), -P + m(0.3 * a))
           << QPointF(H - m(b), -P + m(0.8 * a)) << QPointF(-(H - m(b)), -P + m(0.8 * a));
    p.drawPolygon(screen);
    for (int side : {1, -1}) {
        QPolygonF w;
        w << QPointF(side * -(H - m(0.4 * b)), -P + m(0.8 * a)) << QPointF(side * -(H - m(0.6 * b)), -P + m(a))
          << QPointF(side * -(H - m(0.6 * b)), -P + m(2.2 * a)) << QPointF(side * -(H - m(0.4 * b)), -P + m(2.2 * a));
        p.drawPolygon(w);
    }
    p.setPen(QPen(QBrush(Qt::black), m(0.1 * b)));
    for (int side : {1, -1}) {
        p.drawLine(QPointF(side * -(H - m(0.4 * b)), -P + m(0.4 * a)), QPointF(side * -(H - m(0.8 * b)), -P + m(a)));
        p.drawLine(QPointF(side * -(H - m(0.8 * b)), -P + m(a)), QPointF(side * -(H - m(0.8 * b)), -P + m(C)));
    }
    p.drawLine(QPointF(-(H - m(0.8 * b)), -P + m(a)), QPointF(H - m(0.8 * b), -P + m(a)));
}

void paintJunction(QPainter& p, double W, double P, double H, double C, double a, double b)
{
    const QRectF strip(-(H - m(0.5 * b)) - 0.2 * b, -(P - m(C)) - 0.1 * b, W - m(1.0 * b) + 0.4 * b,
                       m(0.4 * a) + 0.2 * a);
    p.drawPolygon(QPolygonF(strip));
}

void paintFireEngine(QPainter& p, double L, double W)
{
    const double a = L * EngineUnits::scale() / 15.7;
    const double b = W * EngineUnits::scale() / 5.5;
    const double P = L / 2.0;
    const double H = W / 2.0;
    const double C = 3.7 * a;
    const QColor red(192, 0, 0);
    p.setPen(QPen(QBrush(red), m(0.05), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::black);
    paintJunction(p, W, P, H, C, a, b);
    paintCab(p, red, W, P, H, C, a, b);
    p.drawRoundedRect(QRectF(-(H - m(1.2 * b)), -P + m(1.2 * a), W - m(2.4 * b), m(0.6 * a)), m(0.3 * b), m(0.3 * a));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 112, 192));
    p.drawRoundedRect(QRectF(-(H - m(1.3 * b)), -P + m(1.25 * a), H - m(1.3 * b), m(0.5 * a)), m(0.3 * b), m(0.3 * a));
    p.setBrush(QColor(246, 0, 0));
    p.drawRoundedRect(QRectF(0, -P + m(1.25 * a), H - m(1.3 * b), m(0.5 * a)), m(0.3 * b), m(0.3 * a));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-m(0.25 * b), -P + m(1.25 * a), m(0.5 * b), m(0.5 * a)));
    p.setPen(QPen(QBrush(Qt::black), 0.02));
    p.setBrush(red);
    p.drawRoundedRect(QRectF(-H, -P + m(C) + m(0.4 * a), W, L - m(C) - m(0.4 * a)), m(0.5 * b), m(0.5 * a));
    p.setPen(QPen(QBrush(QColor(191, 191, 191)), 0.2 * b));
    p.drawLine(QPointF(-m(0.75 * b), -P + m(C) + m(0.4 * a)), QPointF(-m(0.75 * b), P));
    p.drawLine(QPointF(m(0.75 * b), -P + m(C) + m(0.4 * a)), QPointF(m(0.75 * b), P));
}

void paintEngineering(QPainter& p, double L, double W)
{
    const double a = L * EngineUnits::scale() / 13.2;
    const double b = W * EngineUnits::scale() / 5.5;
    const double P = L / 2.0;
    const double H = W / 2.0;
    const double C = 3.7 * a;
    const QColor yellow(255, 192, 0);
    paintCab(p, yellow, W, P, H, C, a, b);
    p.setPen(QPen(QBrush(Qt::black), 0.02));
    p.setBrush(yellow);
    p.drawRoundedRect(QRectF(-H, -P + m(C) + m(0.4 * a), W, L - m(C) - m(0.4 * a)), m(0.5 * b), m(0.5 * a));
    p.setBrush(QColor(191, 144, 0));
    p.drawRoundedRect(QRectF(-(H - m(0.25 * b)), -P + m(C) + m(0.65 * a), W - m(0.5 * b), L - m(C) - m(0.9 * a)),
                      m(0.5 * b), m(0.5 * a));
    p.setPen(QPen(QBrush(Qt::black), 0.02));
    p.setBrush(yellow);
    paintJunction(p, W, P, H, C, a, b);
}

} // namespace GVehiclePaintLocal

void GVehicle::createPicture()
{
    using namespace GVehiclePaintLocal;
    mbAircraft = false;
    mbPictureKind = false;
    if (!mpVehicle)
        return;
    const Kind kind = kindOf(mpVehicle->mVehicleType.vehicleTypeName);
    if (kind == Kind::Ordinary)
        return;
    mbPictureKind = kind != Kind::SmallAircraft && kind != Kind::LargeAircraft;
    if (kind == Kind::Police) {
        // The police picture has its own size.
        mpVehicle->mrLength = m(5.0);
        mrSharedLength = mpVehicle->mrLength;
        mpVehicle->mrWidth = m(2.2);
    }
    const double L = mpVehicle->mrLength;
    const double W = mpVehicle->mrWidth;
    QPicture picture;
    QPainter painter(&picture);
    switch (kind) {
    case Kind::SmallAircraft:
    case Kind::LargeAircraft:
        mbAircraft = true;
        paintAircraft(painter, L, kind == Kind::LargeAircraft);
        break;
    case Kind::Engineering:
        paintEngineering(painter, L, W);
        break;
    case Kind::FireEngine:
        paintFireEngine(painter, L, W);
        break;
    case Kind::Ambulance:
        paintAmbulance(painter, L, W);
        break;
    case Kind::Police:
        paintPolice(painter);
        break;
    case Kind::Ordinary:
        break;
    }
    painter.end();
    mPicture = picture;
}

QRectF GVehicle::boundingRect() const
{
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && mpVehicleDriving && mpVehicleDriving->mStepsPerCall.mbPermitForVehicleDraw) {
        QRectF rect;
        if (hooks->boundingRect(const_cast<GVehicle*>(this), rect))
            return rect;
    }
    if (mbAircraft)
        return QRectF(-22, -22, 45, 45);
    const double L = mpVehicle ? mpVehicle->mrLength : 1.0;
    const double grow = EngineUnits::m(12.0);
    return QRectF(-L / 2.0, -L / 2.0, L, L).adjusted(-grow, -grow, grow, grow);
}

QPainterPath GVehicle::shape() const
{
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && mpVehicleDriving && mpVehicleDriving->mStepsPerCall.mbPermitForVehicleDraw) {
        QPainterPath path;
        if (hooks->shape(const_cast<GVehicle*>(this), path))
            return path;
    }
    const double L = mpVehicle ? mpVehicle->mrLength : 1.0;
    const double W = mpVehicle ? mpVehicle->mrWidth : 1.0;
    QPainterPath path;
    path.addRect(QRectF(-W / 2.0, -L / 2.0, W, L));
    path.closeSubpath();
    return path;
}

void GVehicle::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    using namespace GVehiclePaintLocal;
    NetDisplayConfig& display = gNetDisplayConfig;
    if (display.mbVehicle_HideOrNot || !mbStarted || !mpVehicle || !mpVehicleDriving)
        return;
    // 1. Position: the drawing position, or with smooth refresh the next
    // queued in-between position once the display interval has passed.
    const qint64 t = QDateTime::currentMSecsSinceEpoch();
    int subFrames = 0;
    const bool smooth = gViewHandOver.smoothRefresh(subFrames);
    if (!smooth) {
        setZValue(double(mfDrawZ) + 0.011);
        setPos(mfDrawX, mfDrawY);
        setRotation(mrDrawAngle);
    } else {
        const double stepMs =
            1000.0 / (std::max(1, gSimuConfig.mSimuAccuracy) * std::max(1.0, gSimuConfig.mAcceMultiples.load()));
        const double interval = stepMs / std::max(1, subFrames);
        if (t - miLastDrawTime >= interval) {
            bool queued = false;
            QVector3D point;
            double angle = mrDrawAngle;
            {
                QReadLocker lock(&mStartLock);
                if (miDrawIndex < mlDrawPoint.size()) {
                    point = mlDrawPoint.at(miDrawIndex);
                    angle = miDrawIndex < mlDrawAngle.size() ? mlDrawAngle.at(miDrawIndex) : mrDrawAngle.load();
                    queued = true;
                }
            }
            if (queued) {
                ++miDrawIndex;
                setZValue(double(point.z()) + 0.011);
                setPos(point.x(), point.y());
            } else {
                setZValue(double(mfDrawZ) + 0.011);
                setPos(mfDrawX, mfDrawY);
            }
            setRotation(angle);
            mrShownAngle = angle;
            mrLastDrawInterval = double(t - miLastDrawTime);
            miLastDrawTime = t;
        } else {
            setRotation(mrShownAngle);
        }
    }
    // 2. A plug-in that draws this vehicle itself.
    CustomerSimulator* hooks = pluginHooks();
    const bool pluginDraws = hooks && mpVehicleDriving->mStepsPerCall.mbPermitForVehicleDraw;
    if (pluginDraws) {
        double angle = mpVehicleDriving->mAngle;
        if (hooks->paintVehicleWithRotation(this, painter, angle)) {
            setRotation(angle);
            return;
        }
        if (hooks->paintVehicle(this, painter))
            return;
    }
    const double L = mpVehicle->mrLength;
    const double W = mpVehicle->mrWidth;
    // 3. Special vehicles replay their picture.
    if (mbAircraft || mbPictureKind) {
        painter->drawPicture(QPointF(0, 0), mPicture);
    } else {
        // 4. Fill colour.
        QColor fill = mpVehicle->mColor;
        if (mTempColor.isValid()) {
            fill = mTempColor;
        } else if (display.mbVehicle_DiyColor_DispOrNot) {
            const QString rule = display.mVehicle_DiyColor_CurrRule;
            const QString typeName = mpVehicle->mVehicleType.vehicleTypeName;
            if (rule == gSpecialWords.getWord(QStringLiteral("按车辆类型"))) {
                if (!display.vehicleTypeColorObj.contains(typeName))
                    display.vehicleTypeColorObj.insert(typeName, QString());
                fill = QColor(display.vehicleTypeColorObj.value(typeName));
            } else if (rule == gSpecialWords.getWord(QStringLiteral("按车辆速度"))) {
                fill = QColor(NetDisplayConfig::interpHtmlColor(display.vehicleSpeedColorObj,
                                                                EngineUnits::toKmh(mpVehicleDriving->mCurrSpeed),
                                                                display.mbVehicle_DiyColor_Speed_Interpolation_DispOrNot));
            } else if (rule == gSpecialWords.getWord(QStringLiteral("按车辆路径"))) {
                if (IRouting* route = routing())
                    fill = QColor(display.getVehicleDiyColorByRoutingId(route->id()));
            }
        }
        QColor brush = fill;
        if (mbQueued)
            brush = Qt::red;
        if (mpVehicleDriving->mbOnLimitedLane)
            brush = QColor(200, 40, 30);
        if (id() == VehicleDriving::mrDebugVehicleID || isSelected())
            brush = Qt::yellow;
        // 5. Body.
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        painter->drawRoundedRect(QRectF(-W / 2.0, -L / 2.0, W, L), 0.5, 0.5);
        // 6. Outline and window frame.
        const long code = mpVehicle->mVehicleType.vehicleTypeCode;
        const bool nonMotor = gNonMotorVehiTypeCodes.contains(static_cast<int>(code));
        const QColor outline = mpVehicle->mColor == QColor(Qt::white) ? QColor(Qt::gray) : QColor(Qt::white);
        painter->setPen(QPen(outline, m(nonMotor ? 0.1 : 0.2)));
        painter->setBrush(Qt::NoBrush);
        if (mpGBusLine) {
            painter->drawRect(QRectF(-0.45 * W, -0.45 * L, 0.95 * W, 0.95 * L));
            painter->drawRect(QRectF(-0.3, -2.5, 0.6, 0.6));
            painter->drawRect(QRectF(-0.3, 2.5, 0.6, 0.6));
        } else {
            painter->drawRoundedRect(QRectF(-0.4 * W, -0.2 * L, 0.8 * W, 0.6 * L), 0.5, 0.5);
        }
    }
    // 7. Lane-change indicator.
    if (!mbAircraft && mpVehicleDriving->mDifferToTargetLaneNumber != 0 && mpVehicleDriving->mTraceTypeShared != 3) {
        const double r = m(isMotor() ? 0.8 : 0.4);
        QRadialGradient gradient(-r / 2.0, -r / 2.0, r);
        if (option && (option->state & QStyle::State_Sunken)) {
            gradient.setCenter(r * r, r * r);
            gradient.setFocalPoint(r * r, r * r);
            gradient.setColorAt(1, QColor(Qt::yellow).lighter(120));
            gradient.setColorAt(0, QColor(Qt::darkYellow).lighter(120));
        } else {
            gradient.setColorAt(0, Qt::yellow);
            gradient.setColorAt(1, Qt::darkYellow);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawEllipse(QPointF(0, 0), r, r);
        QPen cosmetic(Qt::black, 0);
        cosmetic.setCosmetic(true);
        painter->setPen(cosmetic);
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QPointF(0, 0), r, r);
    }
    // 8. Id label, kept upright.
    if (display.mbVehicle_Id_DispOrNot) {
        QFont font(QStringLiteral("宋体"));
        font.setPointSizeF(std::max(0.01, display.mVehicle_Id_FontSize / EngineUnits::scale() * 0.5));
        font.setWeight(75);
        QPainterPath text;
        text.addText(QPointF(0, 0), font, QString::number(id()));
        text.translate(-text.boundingRect().center());
        painter->save();
        painter->rotate(-rotation());
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(display.mVehicle_Id_Color));
        painter->drawPath(text);
        painter->restore();
    }
    // 9.
    if (pluginDraws)
        hooks->rePaintVehicle(this, painter);
}
