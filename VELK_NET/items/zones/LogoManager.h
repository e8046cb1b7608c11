#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/zones/LogoInfo.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class GLogoItem;
class GRoadWorkZone;

// Keeps one sign item per sign entry of its road work zone in the scene,
// following the zone's signals. Made and deleted by the zone (it has no Qt
// parent); owns its items and takes them out of the scene when it goes.
class VELK_NET_EXPORT LogoManager : public QObject
{
    Q_OBJECT
public:
    explicit LogoManager(GRoadWorkZone* zone);
    ~LogoManager() override;

    GLogoItem* findImageByName(QString name) const;
    // The part of the path after its last "/" without its last four characters.
    static QString extractLogoName(const QString& path);

    QList<GLogoItem*> mlLogoItem;

public slots:
    // Updates the item of each entry, making the missing ones; always true.
    bool adjustImage(QList<LogoInfo*> list);
    void removeImage(QString name);
    void displayImage(bool show);

private:
    // Out of the scene's lists and the Qt scene, then deleted.
    void dropItem(GLogoItem* item);

    GRoadWorkZone* mpZone = nullptr;   // the owner
};
