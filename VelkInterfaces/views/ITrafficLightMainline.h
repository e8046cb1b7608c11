#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

struct Mainline;

// View of an arterial coordination line.
//
// Mainline is the entry record of the database library, so this library only names it:
// the two operations that carry it by value are left to the implementing record.
class VELKINTERFACES_EXPORT ITrafficLightMainline : public QObject
{
    Q_OBJECT

public:
    explicit ITrafficLightMainline(QObject* parent = nullptr);
    ~ITrafficLightMainline() override;

    virtual int id();
    virtual QString name();
    virtual void setName(QString name);
    virtual QList<Mainline> mainlines() = 0;
    virtual void addMainlines(Mainline mainline) = 0;
    virtual void removeAllMainlines();
};
