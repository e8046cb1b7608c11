#include "VELK_NET/items/pedestrian/LayerManager.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/IHelperDotControllee.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QSet>
#include <QtWidgets/QAbstractGraphicsShapeItem>

#include <algorithm>

LayerManager* gpLayerManager = nullptr;

namespace LayerManagerLocal {

constexpr char kLayerIdSequence[] = "LayerId";
// Regions of one layer keep a stable order by id and never reach the next layer.
constexpr double kRegionIdStep = 1e-9;
// A stair lies just above the regions of its layer.
constexpr double kStairLift = 0.01;

TGraphicsQueueRegionItem* asStair(IGraphicsRegionItem* item)
{
    if (!item || item->getGType() != NetItemType::GStairRegionAreaType)
        return nullptr;
    return dynamic_cast<TGraphicsQueueRegionItem*>(item);
}

} // namespace LayerManagerLocal

LayerManager::LayerManager(QObject* parent)
    : QObject(parent)
{
}

LayerManager::~LayerManager()
{
    if (gpLayerManager == this)
        gpLayerManager = nullptr;
}

double LayerManager::regionZValue(int layerIndex, long regionId)
{
    return double(layerIndex) + double(regionId) * LayerManagerLocal::kRegionIdStep;
}

LayerInfo LayerManager::addLayerInfo(QString name, double height, bool visible, bool locked)
{
    LayerInfo layer;
    layer.id = PedestrianItemTools::drawId(QString::fromLatin1(LayerManagerLocal::kLayerIdSequence));
    layer.name = name;
    layer.height = height;
    layer.visible = visible;
    layer.locked = locked;
    if (layer.id < 1 || mLayerIndexById.contains(layer.id)) {
        layer.id = 0;
        return layer;
    }
    mLayers.append(layer);
    mLayerIndexById.insert(layer.id, mLayers.size() - 1);
    emit sigRefreshLayerInfo(false);
    return layer;
}

void LayerManager::updateLayerInfo(long id, const LayerDbInfo& record)
{
    LayerInfo layer(record);
    layer.id = id;
    const auto found = mLayerIndexById.constFind(id);
    if (found != mLayerIndexById.constEnd()) {
        mLayers[*found] = layer;
        return;
    }
    mLayers.append(layer);
    mLayerIndexById.insert(id, mLayers.size() - 1);
}

bool LayerManager::updateLayerInfo(long id, QString name, double height, bool visible, bool locked)
{
    const auto found = mLayerIndexById.constFind(id);
    if (found == mLayerIndexById.constEnd())
        return false;
    LayerInfo& layer = mLayers[*found];
    layer.name = name;
    layer.height = height;
    layer.visible = visible;
    layer.locked = locked;
    emit sigRefreshLayerInfo(false);
    return true;
}

void LayerManager::setLayersInfo(const QList<LayerInfo>& layers, bool recordUndo)
{
    OneOper* oper = recordUndo ? PedestrianUndo::newOper(PedestrianUndo::kTextModifyLayers) : nullptr;
    const QList<LayerInfo> oldLayers = mLayers;
    if (&layers != &mLayers)
        mLayers = layers;
    rebuildIndex();

    QList<IGraphicsRegionItem*> dropped;
    for (const LayerInfo& old : oldLayers) {
        if (!mLayerIndexById.contains(old.id))
            dropped.append(old.mlRegion);
    }
    if (!dropped.isEmpty()) {
        removeRegions(dropped, oper);
        if (gpView)
            gpView->setCurrentItem(nullptr);
    }
    applyLayersInfo();

    if (oper) {
        QList<LayerDbInfo> records;
        for (const LayerInfo& old : oldLayers)
            records.append(static_cast<const LayerDbInfo&>(old));
        PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(records), PedestrianUndo::kLayerListType, 0,
                                 ModifiedItem::kDataChanged);
    }
}

void LayerManager::restoreFromDbData(const QList<LayerDbInfo>& records)
{
    QSet<long> kept;
    for (const LayerDbInfo& record : records)
        kept.insert(record.id);

    QList<IGraphicsRegionItem*> dropped;
    QHash<long, QList<IGraphicsRegionItem*>> keptRegions;
    for (const LayerInfo& layer : qAsConst(mLayers)) {
        if (kept.contains(layer.id))
            keptRegions.insert(layer.id, layer.mlRegion);
        else
            dropped.append(layer.mlRegion);
    }

    QList<LayerInfo> rebuilt;
    for (const LayerDbInfo& record : records) {
        LayerInfo layer(record);
        layer.mlRegion = keptRegions.value(record.id);
        rebuilt.append(layer);
    }
    mLayers = rebuilt;
    rebuildIndex();
    // The dropped layers are gone already: their regions no longer find a layer to leave.
    removeRegions(dropped, nullptr);
    applyLayersInfo();
    emit sigRefreshLayerInfo(false);
}

void LayerManager::applyLayersInfo()
{
    for (int index = 0; index < mLayers.size(); ++index) {
        const LayerInfo layer = mLayers.at(index);
        for (IGraphicsRegionItem* region : layer.mlRegion) {
            if (!region)
                continue;
            applyLock(region, layer.locked);
            setItemZValue(region, regionZValue(index, region->getId()));
            if (QAbstractGraphicsShapeItem* item = region->getItem())
                item->setVisible(layer.visible);
        }
    }
    applyStairZValues();
}

void LayerManager::refreshLayerInfo()
{
    applyLayersInfo();
    emit sigRefreshLayerInfo(false);
}

void LayerManager::clearLayerInfo()
{
    mLayerIndexById.clear();
    mLayers.clear();
}

void LayerManager::regionItemAdded(IGraphicsRegionItem* item, bool notify)
{
    if (!item)
        return;
    long id = item->getLayerId();
    if (id == -1) {
        if (mLayerIndexById.contains(mCurrentLayerId))
            id = mCurrentLayerId;
        else if (!mLayers.isEmpty())
            id = mLayers.first().id;
    }
    const auto found = mLayerIndexById.constFind(id);
    if (found != mLayerIndexById.constEnd()) {
        const int index = *found;
        if (!mLayers.at(index).mlRegion.contains(item)) {
            mLayers[index].mlRegion.append(item);
            item->setLayerId(id);
            setItemZValue(item, regionZValue(index, item->getId()));
            if (notify)
                emit sigRefreshLayerInfo(false);
        }
    } else {
        LayerInfo layer;
        layer.id = PedestrianItemTools::drawId(QString::fromLatin1(LayerManagerLocal::kLayerIdSequence));
        if (layer.id < 1 || mLayerIndexById.contains(layer.id))
            return;   // no layer can be made: the region stays unfiled
        mLayers.append(layer);
        mLayerIndexById.insert(layer.id, mLayers.size() - 1);
        item->setLayerId(layer.id);
        setItemZValue(item, regionZValue(mLayers.size() - 1, item->getId()));
        if (notify)
            emit sigRefreshLayerInfo(true);
    }
    correctStairEndLayer(item);
}

void LayerManager::onRegionLayerInfoUpdated(IGraphicsRegionItem* item)
{
    if (!item)
        return;
    const long id = item->getLayerId();
    bool changed = false;
    for (int index = 0; index < mLayers.size(); ++index) {
        LayerInfo& layer = mLayers[index];
        if (layer.id == id) {
            if (layer.mlRegion.contains(item))
                continue;
            layer.mlRegion.append(item);
            applyLock(item, layer.locked);
            setItemZValue(item, filedZValue(item, index));
            if (QAbstractGraphicsShapeItem* shape = item->getItem())
                shape->setVisible(layer.visible);
            changed = true;
        } else if (layer.mlRegion.removeAll(item) > 0) {
            changed = true;
        }
    }
    if (changed)
        emit sigRefreshLayerInfo(false);
}

void LayerManager::onPedestrianRegionItemRemoved(IGraphicsRegionItem* item)
{
    if (!item)
        return;
    const auto found = mLayerIndexById.constFind(item->getLayerId());
    if (found == mLayerIndexById.constEnd())
        return;
    mLayers[*found].mlRegion.removeAll(item);
    emit sigRefreshLayerInfo(false);
}

double LayerManager::getZValueByLayerId(long id) const
{
    return mLayerIndexById.value(id, 0);
}

double LayerManager::getLayerHeightById(long id) const
{
    const auto found = mLayerIndexById.constFind(id);
    return found == mLayerIndexById.constEnd() ? 0.0 : mLayers.at(*found).height;
}

bool LayerManager::validLayerId(long id) const
{
    return mLayerIndexById.contains(id);
}

QList<LayerInfo> LayerManager::getLayersInfo() const
{
    return mLayers;
}

QList<long> LayerManager::getLayersId() const
{
    return mLayerIndexById.keys();
}

void LayerManager::rebuildIndex()
{
    mLayerIndexById.clear();
    for (int index = 0; index < mLayers.size(); ++index)
        mLayerIndexById.insert(mLayers.at(index).id, index);
}

void LayerManager::applyLock(IGraphicsRegionItem* item, bool locked)
{
    item->restrictModify(locked);
    if (auto* controller = dynamic_cast<IHelperDotControllee*>(item))
        controller->suppressShowHelperPoints(locked);
}

void LayerManager::setItemZValue(IGraphicsRegionItem* item, double z)
{
    if (QAbstractGraphicsShapeItem* shape = item->getItem())
        shape->setZValue(z);
}

double LayerManager::filedZValue(IGraphicsRegionItem* item, int layerIndex) const
{
    TGraphicsQueueRegionItem* stair = LayerManagerLocal::asStair(item);
    if (!stair)
        return regionZValue(layerIndex, item->getId());
    // z = s + 0.01 + id × 10⁻⁹, s the start layer's z, or the higher of both
    // layers' for a stair shown on top.
    double base = getZValueByLayerId(stair->getStartLayerId());
    if (stair->isShowOnTop())
        base = std::max(base, getZValueByLayerId(stair->getEndLayerId()));
    return base + LayerManagerLocal::kStairLift + double(stair->getId()) * LayerManagerLocal::kRegionIdStep;
}

void LayerManager::applyStairZValues()
{
    if (!gpScene)
        return;
    const QList<TGraphicsQueueRegionItem*> stairs = gpScene->mlQueueRegion;
    for (TGraphicsQueueRegionItem* stair : stairs) {
        if (stair)
            setItemZValue(stair, filedZValue(stair, 0));
    }
}

void LayerManager::correctStairEndLayer(IGraphicsRegionItem* item)
{
    TGraphicsQueueRegionItem* stair = LayerManagerLocal::asStair(item);
    if (stair && !validLayerId(stair->getEndLayerId()))
        stair->setEndLayerId(mCurrentLayerId);
}

void LayerManager::removeRegions(const QList<IGraphicsRegionItem*>& regions, OneOper* oper)
{
    for (IGraphicsRegionItem* region : regions) {
        if (!region)
            continue;
        if (gpScene)
            gpScene->removeGPedestrianArea(region, oper);
        else
            delete region;
    }
}
