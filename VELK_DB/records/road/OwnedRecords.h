#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>

// Freeing of owned child records. A pointer listed twice (or in two of the
// owner's lists) is deleted once.
namespace OwnedRecords {

template <typename T>
void collect(QSet<T*>& into, const QList<T*>& list)
{
    for (T* record : list) {
        if (record)
            into.insert(record);
    }
}

template <typename T>
void deleteEach(const QList<T*>& list)
{
    QSet<T*> unique;
    collect(unique, list);
    qDeleteAll(unique);
}

} // namespace OwnedRecords
