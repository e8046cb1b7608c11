#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// Numbers and names the kinds of extension model. A QObject only so that the
// enumeration carries its key strings through the meta-object system.
class VELKINTERFACES_EXPORT ModelTypes : public QObject
{
    Q_OBJECT

public:
    enum ModelType {
        toolsModel = 0,             // network texts and images, lane-change prohibition
        interactionModel = 1,       // conflict-point interaction
        tollStation = 2,
        pedestrianModel = 3,
        roadWorkZoneModel = 4,
        emissionsModel = 5,
        junctionModel = 6,
        generalStatisticsModel = 7,
        parkingGarage = 8,
        velk3DModel = 9,            // 3D display
        expandModel = 10
    };
    Q_ENUM(ModelType)

    ModelTypes();

    // The key of the value ("velk3DModel" for 9); empty for a value without a key.
    static QString modelTypeToString(ModelTypes::ModelType type);
};
