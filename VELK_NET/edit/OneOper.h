#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/edit/ModifiedItem.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>

// One undoable user operation: its translated description and the items it
// touched. The scene owns the records on its undo stacks and deletes them with
// their items; a OneOper never deletes its ModifiedItem entries.
class VELK_NET_EXPORT OneOper
{
public:
    explicit OneOper(const QString& name);
    OneOper(const QString& name, ModifiedItem* item);
    OneOper(const QString& name, const QList<ModifiedItem*>& items);
    OneOper(const OneOper& other) = default;
    OneOper& operator=(const OneOper& other) = default;
    OneOper(OneOper&& other) noexcept;
    OneOper& operator=(OneOper&& other) noexcept;
    ~OneOper() = default;

    // Number of the last record made since the scene was cleared (0 after a
    // reset). Atomic: editors, models and loader tasks make records concurrently,
    // and two records must never share a number.
    static std::atomic<int> generId;

    int mId;
    QList<ModifiedItem*> mlModifiedItem;   // still to be restored, in operation order
    QList<ModifiedItem*> mlRestoredItem;   // restored by an undo, in restoration order
    QString mOperName;
};
