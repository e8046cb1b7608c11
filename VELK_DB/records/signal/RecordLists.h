#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>

// Lists of records: the same records seen through a view interface, and copies
// of the elements of an owned pointer list (freed by OwnedRecords::deleteEach),
// where the same element may be listed more than once.

// The elements of list as pointers to their view Base, in order.
template <typename Base, typename T>
QList<Base*> asViews(const QList<T*>& list)
{
    QList<Base*> views;
    views.reserve(list.size());
    for (T* element : list)
        views.append(element);
    return views;
}

// A list of new copies (T's copy constructor) of the elements of list, in
// order; an element listed twice is copied once and its copy listed twice, so
// OwnedRecords::deleteEach on the result frees exactly the copies.
template <typename T>
QList<T*> copyEachOnce(const QList<T*>& list)
{
    QList<T*> copies;
    copies.reserve(list.size());
    QHash<const T*, T*> copyOf;
    for (T* element : list) {
        if (element == nullptr) {
            copies.append(nullptr);
            continue;
        }
        auto found = copyOf.constFind(element);
        if (found == copyOf.constEnd())
            found = copyOf.insert(element, new T(*element));
        copies.append(found.value());
    }
    return copies;
}
