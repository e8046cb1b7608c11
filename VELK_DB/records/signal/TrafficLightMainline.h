#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/signal/Mainline.h"
#include "VelkInterfaces/views/ITrafficLightMainline.h"

#include <QtCore/QList>
#include <QtCore/QString>

// A coordinated main line of arterial signal control (table SignalMainLine):
// its junctions in order along the line.
//
// The column name is held in mName, as name() is the view's accessor.
class VELK_DB_EXPORT TrafficLightMainline : public ITrafficLightMainline
{
public:
    TrafficLightMainline();
    ~TrafficLightMainline() override;

    int id() override;
    QString name() override;
    void setName(QString name) override;
    // A copy: later changes of the line do not reach it.
    QList<Mainline> mainlines() override;
    void addMainlines(Mainline mainline) override;
    void removeAllMainlines() override;

    int SignalMainLineId = 0;
    QString mName;
    QList<Mainline> mainlineList;   // stored as the JSON array of column Mainlines
};
