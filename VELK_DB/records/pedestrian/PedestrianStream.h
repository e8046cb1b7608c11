#pragma once

#include <QtCore/QDataStream>
#include <QtCore/QList>
#include <QtCore/QMap>

// Readers for the standard QDataStream container form (a 32-bit count, then the
// elements) that never trust the stored count for an allocation: a damaged blob
// ends the read with a stream error instead of a huge reservation, and the
// target keeps its value unless the whole container was read.
namespace PedestrianStream {

template <typename T>
QDataStream& readList(QDataStream& in, QList<T>& list);

template <typename T>
void readValue(QDataStream& in, T& value)
{
    in >> value;
}

template <typename T>
void readValue(QDataStream& in, QList<T>& value)
{
    readList(in, value);
}

template <typename T>
QDataStream& readList(QDataStream& in, QList<T>& list)
{
    QList<T> result;
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        T value;
        readValue(in, value);
        if (in.status() == QDataStream::Ok)
            result.append(value);
    }
    if (in.status() == QDataStream::Ok)
        list = result;
    return in;
}

template <typename K, typename V>
QDataStream& readMap(QDataStream& in, QMap<K, V>& map)
{
    QMap<K, V> result;
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        K key;
        V value;
        in >> key;
        readValue(in, value);
        if (in.status() == QDataStream::Ok)
            result.insert(key, value);
    }
    if (in.status() == QDataStream::Ok)
        map = result;
    return in;
}

} // namespace PedestrianStream
