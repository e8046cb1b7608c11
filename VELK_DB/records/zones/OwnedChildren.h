#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

// Helpers for records that own the records they list by pointer. Copies get
// records of their own; a record that is replaced is retired (kept alive,
// since scene items or plug-ins may still hold it) and freed with its owner.
// A pointer listed twice is copied once and freed once.
namespace OwnedChildren {

// New copies (copy construction) of the listed records, in list order.
template <typename T>
QList<T*> cloneAll(const QList<T*>& source)
{
    QList<T*> copies;
    copies.reserve(source.size());
    QHash<const T*, T*> copyOf;
    for (const T* record : source) {
        if (!record) {
            copies.append(nullptr);
            continue;
        }
        T* copy = copyOf.value(record, nullptr);
        if (!copy) {
            copy = new T(*record);
            copyOf.insert(record, copy);
        }
        copies.append(copy);
    }
    return copies;
}

// Deletes each distinct listed record once and leaves the list empty. The
// list is emptied first, so no destructor ever sees freed records in it.
template <typename T>
void releaseAll(QList<T*>& list)
{
    const QList<T*> taken = list;
    list.clear();
    QSet<T*> freed;
    for (T* record : taken) {
        if (!record || freed.contains(record))
            continue;
        freed.insert(record);
        delete record;
    }
}

// Moves the listed records to the owner's retired list and empties the list.
template <typename T>
void retire(QList<T*>& list, QList<T*>& retired)
{
    retired.append(list);
    list.clear();
}

// For an owner's copy assignment: the list becomes copies of the source's
// records and what it held is retired. Copies are made first, so the source
// may be the list itself.
template <typename T>
void assignCopies(QList<T*>& list, QList<T*>& retired, const QList<T*>& source)
{
    QList<T*> copies = cloneAll(source);
    retire(list, retired);
    list = copies;
}

// For an owner's move assignment: the list takes the source's records, which
// leaves the source empty, and what it held is retired.
template <typename T>
void assignMoved(QList<T*>& list, QList<T*>& retired, QList<T*>& source)
{
    if (&list == &source)
        return;
    retire(list, retired);
    list.swap(source);
}

// For an owner's destructor: frees the live and the retired records, each once.
template <typename T>
void releaseWithRetired(QList<T*>& list, QList<T*>& retired)
{
    retire(list, retired);
    releaseAll(retired);
}

// Lane entries of a zone (laneNumber, toLaneNumber): the zone lies on a link
// unless some entry names a lane of the link that a connector enters.
template <typename Entry>
bool lanesLieOnLink(const QList<Entry*>& lanes)
{
    for (const Entry* lane : lanes) {
        if (lane && lane->toLaneNumber >= 0)
            return false;
    }
    return true;
}

} // namespace OwnedChildren
