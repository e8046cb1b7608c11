#include "VELK_NET/scene/SceneGrid.h"

#include "VELK_DB/records/config/Configuration.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsTextItem>

#include <cmath>

namespace SceneGrid {

double scaleOf(const Configuration* config)
{
    const double scale = config ? config->scale : 1.0;
    return scale > 0.0 ? scale : 1.0;
}

void clearGroup(QGraphicsItemGroup* group)
{
    if (!group)
        return;
    const QList<QGraphicsItem*> children = group->childItems();
    for (QGraphicsItem* child : children) {
        group->removeFromGroup(child);
        delete child;
    }
}

namespace {

void addLine(QGraphicsItemGroup* group, double x1, double y1, double x2, double y2, const QPen& pen)
{
    auto* line = new QGraphicsLineItem(x1, y1, x2, y2);
    line->setPen(pen);
    group->addToGroup(line);
}

QString cornerText(double xMetres, double yMetres)
{
    return QStringLiteral("(%0,%1)m").arg(QString::number(xMetres, 'g', 6), QString::number(yMetres, 'g', 6));
}

} // namespace

void draw(QGraphicsItemGroup* group, const Configuration* config, double referenceWidth, double sceneRectWidth)
{
    if (!group || !config)
        return;
    const double scale = scaleOf(config);
    const double g = spacing(scale);
    const int nx = int(std::ceil((config->sceneWidth / scale) * 0.5 / g));
    const int ny = int(std::ceil((config->sceneHeight / scale) * 0.5 / g));
    const double X = nx * g;
    const double Y = ny * g;

    const QPen axis(Qt::red);
    QPen grey(QColor(175, 175, 175, 127));
    grey.setWidthF(0.2 / scale);
    addLine(group, 0.0, -Y, 0.0, Y, axis);
    for (int k = 1; k <= nx; ++k) {
        addLine(group, k * g, -Y, k * g, Y, grey);
        addLine(group, -k * g, -Y, -k * g, Y, grey);
    }
    addLine(group, -X, 0.0, X, 0.0, axis);
    for (int k = 1; k <= ny; ++k) {
        addLine(group, -X, k * g, X, k * g, grey);
        addLine(group, -X, -k * g, X, -k * g, grey);
    }

    QFont font;
    // A zero width (no scene rectangle yet) leaves the default size.
    if (referenceWidth > 0.0 && sceneRectWidth > 0.0)
        font.setPointSizeF(12.0 / (referenceWidth / sceneRectWidth));
    const double Xm = X * scale;
    const double Ym = Y * scale;
    const QString bottomLeft = cornerText(-Xm, -Ym);
    const QRectF bounds = QFontMetricsF(font).boundingRect(bottomLeft);
    const double tw = bounds.width();
    const double th = bounds.height();
    struct Corner
    {
        QString text;
        QPointF at;
    };
    const Corner corners[] = {
        {bottomLeft, QPointF(-X - tw, Y - th)},
        {cornerText(Xm, -Ym), QPointF(X, Y - th)},
        {cornerText(-Xm, Ym), QPointF(-X - tw, -Y)},
        {cornerText(Xm, Ym), QPointF(X, -Y)},
    };
    for (const Corner& corner : corners) {
        auto* label = new QGraphicsTextItem(corner.text);
        label->setFont(font);
        label->setPos(corner.at);
        group->addToGroup(label);
    }
    group->setZValue(kGridZ);
    group->setVisible(config->showGrid);
}

} // namespace SceneGrid
