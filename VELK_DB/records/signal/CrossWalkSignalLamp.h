#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QVector2D>

class SignalPhase;

// The signal lamp of a pedestrian crossing (table CrossWalkTrafficLight). It
// refers to the phases that switch it and owns none of them.
class VELK_DB_EXPORT CrossWalkSignalLamp : public QObject
{
    Q_OBJECT

public:
    explicit CrossWalkSignalLamp(QObject* parent = nullptr);
    ~CrossWalkSignalLamp() override;

    int crossWalkTrafficLightId = 0;
    QString name;
    QList<SignalPhase*> phases;     // not owned; stored as signalPhaseIDs "1,2,3"
    SignalPhase* phase = nullptr;   // the first phase; stored as signalPhaseId
    int trafficLightId = 0;
    int crossWalkId = 0;
    QPointF pos;                    // scene coordinates; stored through QDataStream
    QVector2D direction;            // direction the lamp faces; stored through QDataStream
};
