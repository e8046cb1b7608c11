#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/model/ModelTypes.h"

class IModelGui;
class IModelNet;
class IModelSimu;
class QString;

// One extension model. It hands out up to three parts (GUI, network, simulation);
// the parts stay owned by the model. Every operation has a default body, so a
// model overrides only what it needs. The host reaches the models only through
// the public dispatch model published in gpPubModel.
class VELKINTERFACES_EXPORT IVelkModel
{
public:
    IVelkModel();
    IVelkModel(const IVelkModel& other);
    IVelkModel& operator=(const IVelkModel& other);

    virtual ~IVelkModel();
    // The model's one initialisation call, in which it creates its parts.
    virtual void init(bool);
    virtual ModelTypes::ModelType type();
    virtual void setType(ModelTypes::ModelType type);
    virtual IModelGui* modelGui();
    virtual IModelNet* modelNet();
    virtual IModelSimu* modelSimu();
    // Releases what the model holds; the model manager deletes models without calling it.
    virtual void unload();
    // Takes over a 3D scene description (a JSON file made from map data). False, with
    // the reason in error when error is not null, when the scene was not taken.
    virtual bool loadOsmSceneFromJson(const QString& scenePath, QString* error, bool switchTo3D);
    // Forgets a kept 3D scene.
    virtual void clearOsmSceneCache();

private:
    // Set by the model manager right after init; the first kind until then.
    ModelTypes::ModelType mType = ModelTypes::toolsModel;
};
