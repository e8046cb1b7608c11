#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsPathItem>

// One drawn pedestrian of a run: a small drop whose origin is the pedestrian's
// position and whose +x axis its facing direction. Made and positioned by the
// pedestrian model on the GUI thread; the model's notices arrive queued.
class VELK_NET_EXPORT TGraphicsPedestrianItem : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
public:
    explicit TGraphicsPedestrianItem(QColor colour = QColor(Qt::black), double radius = 0.3,
                                     QGraphicsItem* parent = nullptr);
    ~TGraphicsPedestrianItem() override;

    // Radius in metres.
    double getRadius() const { return mRadius; }
    QColor color() const { return mColor; }
    void setInfoString(QString info) { mInfo = info; }
    QString infoString() const { return mInfo; }
    // No goal line is drawn: the call changes nothing visible.
    void updateGoalPath(QPointF goal);

public slots:
    void setGVisible(bool visible);
    // Leaves its parent and is deleted on its thread's event loop.
    void removeLater();

signals:
    void shouldDebug(bool b);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    double mRadius;
    QColor mColor;
    QString mInfo;
};
