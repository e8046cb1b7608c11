#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/LayerInfo.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class IGraphicsRegionItem;
class OneOper;

// The ordered pedestrian layers of the open network (index 0 drawn at the
// bottom) and the regions lying on each. It turns the order into the regions'
// z values (layer index + region id × 10⁻⁹; stairs a little above their
// layer), visibility and edit locks, answers the layer look-ups of regions and
// the pedestrian model, and carries the edits of the layer list with their
// undo records. It owns no region. No lock: all changes happen on the GUI
// thread; the model's threads only call the three look-ups during a run.
class VELK_NET_EXPORT LayerManager : public QObject
{
    Q_OBJECT
public:
    explicit LayerManager(QObject* parent = nullptr);
    ~LayerManager() override;

    // Appends a layer with a new id from "LayerId" and returns a copy of it;
    // when no id can be drawn nothing is added and the answer has id 0.
    LayerInfo addLayerInfo(QString name, double height, bool visible, bool locked);
    // Enters a stored layer (replacing a layer of that id, whose regions are dropped).
    void updateLayerInfo(long id, const LayerDbInfo& record);
    // Sets the fields of a known layer (its regions stay); false for an unknown id.
    bool updateLayerInfo(long id, QString name, double height, bool visible, bool locked);
    // Replaces the whole list; regions of layers that are gone are removed
    // from the scene (recorded for undo with recordUndo). Emits nothing.
    void setLayersInfo(const QList<LayerInfo>& layers, bool recordUndo);
    // Brings the list back to a stored state (undo).
    void restoreFromDbData(const QList<LayerDbInfo>& records);
    void applyLayersInfo();
    void refreshLayerInfo();
    void clearLayerInfo();
    void regionItemAdded(IGraphicsRegionItem* item, bool notify);
    void onRegionLayerInfoUpdated(IGraphicsRegionItem* item);
    void onPedestrianRegionItemRemoved(IGraphicsRegionItem* item);
    // The layer's index (0 for an unknown id).
    double getZValueByLayerId(long id) const;
    double getLayerHeightById(long id) const;
    bool validLayerId(long id) const;
    QList<LayerInfo> getLayersInfo() const;
    QList<long> getLayersId() const;
    long getCurrentLayerId() const { return mCurrentLayerId; }
    void setCurrentLayerId(long id) { mCurrentLayerId = id; }

    // The z value of a region on the layer at `layerIndex`.
    static double regionZValue(int layerIndex, long regionId);

signals:
    void sigRefreshLayerInfo(bool changeCurrent);

private:
    void rebuildIndex();
    // restrictModify with the handle suppression that goes with it.
    static void applyLock(IGraphicsRegionItem* item, bool locked);
    static void setItemZValue(IGraphicsRegionItem* item, double z);
    // The z value of a region filed on the layer at `layerIndex` (stairs by their own rule).
    double filedZValue(IGraphicsRegionItem* item, int layerIndex) const;
    void applyStairZValues();
    void correctStairEndLayer(IGraphicsRegionItem* item);
    // Removes the regions from the scene (with an undo entry each into `oper`).
    static void removeRegions(const QList<IGraphicsRegionItem*>& regions, OneOper* oper);

    long mCurrentLayerId = 0;
    QList<LayerInfo> mLayers;
    QHash<long, int> mLayerIndexById;
};

// The process's layer manager, made and deleted by the main window; null without one.
VELK_NET_EXPORT extern LayerManager* gpLayerManager;
