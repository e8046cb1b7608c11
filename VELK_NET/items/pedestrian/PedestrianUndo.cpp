#include "VELK_NET/items/pedestrian/PedestrianUndo.h"

#include "VELK_DB/records/pedestrian/PedestrianRegion.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QtMath>

namespace PedestrianUndo {

namespace {

QMutex& backupLock()
{
    static QMutex lock;
    return lock;
}

QHash<void*, void (*)(void*)>& backupDeleters()
{
    static QHash<void*, void (*)(void*)> deleters;
    return deleters;
}

// Backups of other kinds go to the deleter installed before this one.
void (*gPreviousDeleter)(int, void*) = nullptr;

void deletePedestrianBackup(int itemType, void* backup)
{
    void (*deleter)(void*) = nullptr;
    {
        QMutexLocker lock(&backupLock());
        deleter = backupDeleters().take(backup);
    }
    if (deleter)
        deleter(backup);
    else if (gPreviousDeleter)
        gPreviousDeleter(itemType, backup);
}

const bool kDeleterInstalled = [] {
    NetItemSeams& seams = netItemSeams();
    gPreviousDeleter = seams.deleteBackup;
    seams.deleteBackup = &deletePedestrianBackup;
    return true;
}();

} // namespace

void* keep(void* backup, void (*deleter)(void*))
{
    if (backup) {
        QMutexLocker lock(&backupLock());
        backupDeleters().insert(backup, deleter);
    }
    return backup;
}

ModifiedItem* addEntry(OneOper* oper, void* backup, int itemType, long itemId, int kind)
{
    if (!oper)
        return nullptr;
    auto* entry = new ModifiedItem{backup, itemType, itemId, QPointF(), kind};
    oper->mlModifiedItem.append(entry);
    return entry;
}

OneOper* newOper(int textIndex)
{
    if (!gpScene)
        return nullptr;
    auto* oper = new OneOper(netTextTable()[textIndex]);
    gpScene->appendOper(oper);
    return oper;
}

OneOper* record(int textIndex, void* backup, int itemType, long itemId, int kind)
{
    OneOper* oper = newOper(textIndex);
    if (!oper) {
        deletePedestrianBackup(itemType, backup);
        return nullptr;
    }
    addEntry(oper, backup, itemType, itemId, kind);
    return oper;
}

bool sameValue(double a, double b)
{
    return qFuzzyCompare(1.0 + a, 1.0 + b);
}

bool sameRegion(const PedestrianRegion& a, const PedestrianRegion& b)
{
    return a.id == b.id && a.layerId == b.layerId && a.pos == b.pos && sameValue(a.elevation, b.elevation)
           && sameValue(a.rotation, b.rotation) && a.name == b.name && a.color == b.color
           && sameValue(a.expectSpeedFactor, b.expectSpeedFactor) && a.isObstacle == b.isObstacle
           && a.isBoardingArea == b.isBoardingArea && a.isAlightingArea == b.isAlightingArea
           && a.isEvaluationArea == b.isEvaluationArea;
}

} // namespace PedestrianUndo
