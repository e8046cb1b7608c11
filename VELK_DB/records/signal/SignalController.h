#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/ISignalController.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class SignalPlan;

// A signal controller (table TrafficLight) with its timing plans, always held
// in ascending plan id. The controller does not own its plans: whoever removes
// a plan deletes it. Copying is disabled (QObject).
class VELK_DB_EXPORT SignalController : public QObject, public ISignalController
{
    Q_OBJECT

public:
    explicit SignalController(QObject* parent = nullptr);
    ~SignalController() override;

    long id() override;
    QString name() override;
    void setName(const QString& name) override;
    // Appends a valid plan and re-sorts the list by plan id; a plan already
    // listed is listed again.
    void addPlan(SignalPlan* plan);
    // The same for a plan given through the view; other view objects are ignored.
    void addPlan(ISignalPlan* plan) override;
    // Removes the first entry that is this plan; the plan is not deleted.
    void removePlan(SignalPlan* plan);
    void removePlan(ISignalPlan* plan) override;
    QList<ISignalPlan*> plans() override;
    QList<SignalPlan*> getPlans() const;
    // True when every plan is valid (also without plans).
    bool isValid() override;

    int TrafficLightId = 0;
    QString mName;                  // column name (name() is the view's accessor)
    QList<SignalPlan*> planList;    // not owned; ascending plan id
};
