#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QMainWindow;
class GuiInterface;
class NetInterface;
class SimuInterface;
class VelkPlugin;
class IVelkModel;
class IControlCentre;
class IVelkCluster;
class IVelkClientService;
namespace Online {
class OnlineInterface;
}

// The root of the programming interface: through it a plug-in, a model or an
// engine part reaches the network, the simulation and the main window. Every
// operation has a body that does nothing, so an implementation overrides only
// what it needs. The objects returned belong to the implementation.
class VELKINTERFACES_EXPORT VelkInterface : public QObject
{
    Q_OBJECT

public:
    VelkInterface();
    ~VelkInterface() override;

    virtual void initData();
    virtual QJsonObject config();
    virtual void setConfigProperty(QString key, QVariant value);
    virtual int workerKey();
    virtual bool loadPluginFromMem(VelkPlugin* plugin);
    virtual void releasePlugins();
    virtual GuiInterface* guiInterface();
    virtual NetInterface* netInterface();
    virtual SimuInterface* simuInterface();
};

// Rendezvous globals: the libraries find each other through these without
// linking to one another. Plain variables, written on the GUI thread during
// start-up and shut-down only.
extern VELKINTERFACES_EXPORT VelkInterface* gpVelkInterface;
extern VELKINTERFACES_EXPORT VelkPlugin* gpVelkPlugin;
extern VELKINTERFACES_EXPORT IVelkModel* gpPubModel;
extern VELKINTERFACES_EXPORT IControlCentre* gpControlCentre;
extern VELKINTERFACES_EXPORT Online::OnlineInterface* gpOnlineInterface;
extern VELKINTERFACES_EXPORT IVelkCluster* gpVelkCluster;
extern VELKINTERFACES_EXPORT QSharedPointer<IVelkClientService> gpVelkClientService;

// Metres to scene units and back, by the open network's scale (metres per
// scene unit). Without a root or a network interface the value is returned
// unchanged. Safe on the engine's worker threads (read only).
VELKINTERFACES_EXPORT double m2p(double metres);
VELKINTERFACES_EXPORT double p2m(double units);

// The embedding entry: loads the user-interface library from the program
// folder and creates the main window through its factory. Null when the
// library is missing, cannot be loaded or lacks the factory. The caller owns
// the window. The string argument is not used.
VELKINTERFACES_EXPORT QMainWindow* quorel(int argc, char** argv, QString strUnused);
VELKINTERFACES_EXPORT QMainWindow* quorel(QString strUnused);
