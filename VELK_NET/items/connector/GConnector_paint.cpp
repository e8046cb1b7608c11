// GConnector: the selection outline, the id/name label along the middle of the
// connector, the red label of highlighted routings and the refresh of the
// lane connectors' bus-line marks. The surface itself is drawn by the lane
// connectors and the connector area. Sizes in metres are divided by the scale.

#include "VELK_NET/items/connector/GConnector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>

namespace {

constexpr double kOutlinePenMetres = 0.5;
constexpr double kLabelSizeMetres = 5.0;
constexpr int kLabelWeight = 75;
constexpr int kLabelKindNone = 0;
constexpr int kLabelKindName = 2;

QFont labelFont(double sizeMetres)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(sizeMetres / RoadItemTools::netScale());
    font.setWeight(kLabelWeight);
    return font;
}

// The bus-line tools of the main window are active, or a bus line is the item last pressed.
bool busLineRefreshWanted()
{
    if (!gpView)
        return false;
    QGraphicsItem* current = gpView->currentItem();
    const bool busLinePressed = current && current->type() == NetItemType::GBusLineType;
    GuiInterface* app = gpView->app();
    if (!app)
        return busLinePressed;
    QAction* busLine = app->actionBusLine();
    QAction* triggered = app->actionTriggered();
    return (busLine && busLine->isChecked()) || (triggered && triggered == app->actionSelectAllGBusLine())
           || busLinePressed;
}

// Where the label goes: half the record's length along the centre line, turned
// along the connector and never upside down. False when there is no such point.
bool labelPlace(const QList<QPointF>& line, double length, QPointF& place, double& angle)
{
    if (!gNetDisplayConfig.mbShowDetail || line.size() < 2)
        return false;
    int k = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), length / 2.0, line, place, k) || k < 0
        || k + 1 >= line.size())
        return false;
    angle = gGeometryTools.calcAnge(line.at(k), line.at(k + 1)) - 90.0;
    if (line.at(k).x() > line.at(k + 1).x())
        angle -= 180.0;
    return true;
}

} // namespace

void GConnector::drawLabel(QPainter* painter, QColor color)
{
    if (!mpConnector)
        return;
    int kind = 1;
    double size = kLabelSizeMetres;
    if (CustomerNet* hooks = RoadItemTools::drawingHooks(mpCustomerNet))
        hooks->labelNameAndFont(kType, mpConnector->connID, kind, size);
    if (kind == kLabelKindNone)
        return;
    const QString text = kind == kLabelKindName ? mpConnector->connName : QStringLiteral("%1").arg(mpConnector->connID);
    QPointF place;
    double angle = 0.0;
    if (!labelPlace(mlCenterPoint, mpConnector->length, place, angle))
        return;
    const QFont font = labelFont(size);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    painter->translate(place);
    painter->rotate(angle);
    QPainterPath path;
    path.addText(-r.center(), font, text);
    painter->setPen(Qt::NoPen);
    painter->fillPath(path, QBrush(color, Qt::SolidPattern));
    painter->rotate(-angle);
    painter->translate(-place);
}

void GConnector::drawLabel(QPainter* painter, QString text, QColor color, double size)
{
    if (!mpConnector)
        return;
    QPointF place;
    double angle = 0.0;
    if (!labelPlace(mlCenterPoint, mpConnector->length, place, angle))
        return;
    const QFont font = labelFont(size);
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    painter->translate(place);
    painter->rotate(angle);
    painter->setPen(color);
    painter->setFont(font);
    painter->drawText(-r.center(), text);
    painter->rotate(-angle);
    painter->translate(-place);
}

void GConnector::drawDiyLabel(QPainter* painter, QColor)
{
    if (!mpConnector)
        return;
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_Id_DispOrNot)
        drawLabel(painter, QStringLiteral("%1").arg(mpConnector->connID), QColor(config.mConn_Id_Color),
                  config.mConn_Id_FontSize);
    if (config.mbConn_Name_DispOrNot)
        drawLabel(painter, mpConnector->connName, QColor(config.mConn_Name_Color), config.mConn_Name_FontSize);
}

void GConnector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const NetDisplayConfig& config = gNetDisplayConfig;
    if (config.mbConn_HideOrNot || config.mbConn_Area_HideOrNot)
        return;
    CustomerNet* hooks = RoadItemTools::drawingHooks(mpCustomerNet);
    if (hooks && hooks->paint(kType, id(), painter))
        return;
    if (isSelected()) {
        painter->setPen(QPen(QBrush(Qt::red), kOutlinePenMetres / RoadItemTools::netScale(), Qt::SolidLine,
                             Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(mPolygon);
    }
    // While a run is on only the outline is drawn.
    if (config.mbSimuRunning)
        return;
    const bool routingMark = isOnSelectedRouting();
    if (mbRoutingShowLabel) {
        drawLabel(painter, Qt::red);
        if (routingMark)
            return;
    } else if (mbRoutingSelected) {
        drawLabel(painter, Qt::red);
        return;
    } else if (routingMark) {
        drawLabel(painter, Qt::red);
        return;
    } else {
        drawDiyLabel(painter, Qt::white);
    }
    if (!mbRoutingSelected && busLineRefreshWanted())
        withGBusLine();
}
