#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QObject>

// One row of table Configuration: scene size, network scale, background map
// and grid settings. Owned by the network record; performs no I/O.
class VELK_DB_EXPORT Configuration : public QObject
{
public:
    explicit Configuration(QObject* parent = nullptr);
    ~Configuration() override;

    // Every member back to its default; the save date becomes the present.
    void init();
    // Copies the eight members; the QObject identity (parent, name) stays.
    void copy(Configuration& other);

    double sceneWidth;
    double sceneHeight;
    double scale;               // metres per scene unit
    QByteArray backgroundMap;   // encoded picture, any format QPixmap loads
    bool showBackgroundMap;     // stored "T"/"F"
    bool showGrid;              // stored "T"/"F"
    QDateTime saveDate;
    double scaleFactor;         // of the background map item
};
