#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/ISignalGroup.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class SignalPhase;

// A signal group of the older signal model (table SignalGroup). It owns its
// phases and deletes each once, also when one is listed twice. Copying is
// disabled (QObject).
class VELK_DB_EXPORT SignalGroup : public QObject, public ISignalGroup
{
    Q_OBJECT

public:
    explicit SignalGroup(QObject* parent = nullptr);
    ~SignalGroup() override;

    long id() override;
    QString groupName() override;
    int periodTime() override;
    long fromTime() override;
    long toTime() override;
    QList<ISignalPhase*> phases() override;
    // The setters take any value.
    void setName(QString name) override;
    void setPeriodTime(int seconds) override;
    void setFromTime(long seconds) override;
    void setToTime(long seconds) override;
    // The first phase whose name equals the text exactly, or null.
    SignalPhase* findPhaseByName(QString name) const;

    int signalGroupID = 0;
    QString name;
    int timeLength = 0;      // s, cycle of the group
    int startTime = 0;       // s
    int endTime = 0;         // s
    QList<SignalPhase*> phaseList;   // owned
};
