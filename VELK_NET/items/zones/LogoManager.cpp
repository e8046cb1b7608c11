#include "VELK_NET/items/zones/LogoManager.h"

#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"

LogoManager::LogoManager(GRoadWorkZone* zone)
    : mpZone(zone)
{
}

LogoManager::~LogoManager()
{
    const QList<GLogoItem*> items = mlLogoItem;
    mlLogoItem.clear();
    for (GLogoItem* item : items)
        dropItem(item);
}

void LogoManager::dropItem(GLogoItem* item)
{
    if (!item)
        return;
    // The scene must not keep an item that is deleted here (not even for undo).
    if (gpScene)
        gpScene->forgetCustomerItem(item);
    item->setParentItem(nullptr);
    delete item;
}

GLogoItem* LogoManager::findImageByName(QString name) const
{
    for (GLogoItem* item : mlLogoItem) {
        if (item && item->mName == name)
            return item;
    }
    return nullptr;
}

QString LogoManager::extractLogoName(const QString& path)
{
    const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return file.left(file.size() - 4);
}

bool LogoManager::adjustImage(QList<LogoInfo*> list)
{
    for (const LogoInfo* info : list) {
        if (!info)
            continue;
        const GLogoItem::LogoItemType type = GLogoItem::stringToLogoItemType(extractLogoName(info->imagePath));
        GLogoItem* item = findImageByName(info->name);
        if (item) {
            item->updateImage(info->topLeft, info->bottomRight, info->angle, info->imagePath);
            item->mLogoItemType = type;
        } else {
            ISection* road = mpZone ? mpZone->mpRoad : nullptr;
            item = new GLogoItem(info->imagePath, info->topLeft, info->bottomRight, info->angle, road);
            item->setRotationAngle(info->angle);
            item->setParentItem(mpZone);
            item->mName = info->name;
            item->mLogoItemType = type;
            if (gpScene)
                gpScene->addCustomerItem(item);
            item->mpRoad = road;
            item->mpOwnerZone = mpZone;
            mlLogoItem.append(item);
        }
        item->mZ = info->zValue;
        item->mPitch = info->pitch;
    }
    return true;
}

void LogoManager::removeImage(QString name)
{
    GLogoItem* item = findImageByName(name);
    if (!item)
        return;
    mlLogoItem.removeAll(item);
    dropItem(item);
}

void LogoManager::displayImage(bool show)
{
    for (GLogoItem* item : qAsConst(mlLogoItem))
        item->setVisible(show);
}
