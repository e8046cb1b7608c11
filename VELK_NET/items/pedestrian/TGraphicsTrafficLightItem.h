#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/LampStatus.h"
#include "VELK_NET/common/LockedNodeList.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"

#include <QtCore/QLineF>
#include <QtCore/QObject>
#include <QtCore/QReadWriteLock>
#include <QtGui/QColor>
#include <QtGui/QVector2D>

class CrossWalkSignalLamp;
class QGraphicsEllipseItem;
class TGraphicsCrossWalkItem;

// The pedestrian signal light of one walking direction of a cross walk: a
// thin bar across the cross walk (a child of it) wrapping one lamp record,
// which it owns. The simulation's signal control sets its colour from the
// manager thread each step (under the colour lock; the repaint reaches the
// GUI thread through a queued signal) and may record its status.
class VELK_NET_EXPORT TGraphicsTrafficLightItem : public QObject, public ICrosswalkSignalLamp
{
    Q_OBJECT
public:
    static constexpr int kType = NetItemType::GCrossWalkTrafficLightType;
    static_assert(kType == QGraphicsItem::UserType + 35, "cross-walk light item type");
    // Width of a light along the walking line, metres.
    static const double mWidth;

    // Takes ownership of `record`, which must not be null.
    TGraphicsTrafficLightItem(TGraphicsCrossWalkItem* crossWalk, CrossWalkSignalLamp* record);
    // Deletes the record and leaves its cross walk and the scene's list.
    ~TGraphicsTrafficLightItem() override;

    int type() const override { return kType; }

    // ISignalLamp
    long id() override;
    void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    void setLampColor(QString color) override;
    QString color() override;
    QString name() override;
    void setName(QString name) override;
    void setPhaseNumber(int number) override;
    ISignalPhase* signalPhase() override;
    QList<ISignalPhase*> lsignalPhases() override;
    QPolygonF polygon() override;
    // ICrosswalkSignalLamp
    IPedestrianCrossWalkRegion* getICrossWalk() const override;

    void setLampColor(QColor color);
    // From the signal control: the colour word of the current interval, its
    // length and the time spent in it (milliseconds); the other values are not used.
    void setLampColor(long batch, long long time, QString color, long intervalLength, long intervalElapsed,
                      long remaining);
    QColor lampColor() const;
    static QColor colorByStr(QString word);
    // Only while no simulation runs; the lamp colour stays.
    void highlightGreen(bool on);
    void highlightYellow(bool on);
    // One status from the cross-walk lamp pool, appended to the status list.
    void recordStatus(double time);
    const LockedNodeList<LampStatus>& statusList() const { return mStatusList; }

    void resetPath();
    void onSceneScaleChanged(double factor);
    void onParentRotationChanged();
    TGraphicsCrossWalkItem* getCrossWalk() const { return mpCrossWalk; }
    static double getWidth() { return mWidth; }
    CrossWalkSignalLamp* record() const { return mpRecord; }
    QVector2D getLocalDirection() const;
    // The direction served, in the scene (unit).
    QVector2D getDirection() const;
    bool isPositiveDirection() const;

signals:
    void sigColorChange(QColor color);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private slots:
    void onColorChanged(QColor color);

private:
    void resetIdPath();
    void setDiscColour(QColor centre, QColor rim);
    void storeColour(QColor colour);

    CrossWalkSignalLamp* mpRecord;
    LockedNodeList<LampStatus> mStatusList;
    TGraphicsCrossWalkItem* mpCrossWalk;
    QColor mLampColor;
    mutable QReadWriteLock mColorLock;
    int mIntervalLengthMs = 0;
    int mIntervalElapsedMs = 0;
    QPointF mPressPos;
    QPointF mPressPoint;
    QLineF mDragLine;
    QGraphicsEllipseItem* mpDisc;
    QGraphicsPathItem* mpIdLabel = nullptr;
};
