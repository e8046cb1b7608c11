#include "VelkInterfaces/model/IVelkModel.h"

#include <QtCore/QString>

IVelkModel::IVelkModel() = default;

IVelkModel::IVelkModel(const IVelkModel& other)
    : mType(other.mType)
{
}

IVelkModel& IVelkModel::operator=(const IVelkModel& other)
{
    mType = other.mType;
    return *this;
}

IVelkModel::~IVelkModel() = default;

void IVelkModel::init(bool) {}

ModelTypes::ModelType IVelkModel::type()
{
    return mType;
}

void IVelkModel::setType(ModelTypes::ModelType type)
{
    mType = type;
}

IModelGui* IVelkModel::modelGui()
{
    return nullptr;
}

IModelNet* IVelkModel::modelNet()
{
    return nullptr;
}

IModelSimu* IVelkModel::modelSimu()
{
    return nullptr;
}

void IVelkModel::unload() {}

bool IVelkModel::loadOsmSceneFromJson(const QString&, QString* error, bool)
{
    if (error)
        *error = QStringLiteral("OSM 3D scene loading is not supported by this model.");
    return false;
}

void IVelkModel::clearOsmSceneCache() {}
