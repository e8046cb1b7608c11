#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>

class QAction;

// The GUI part of an extension model: its menus, tool bars and actions.
class VELKINTERFACES_EXPORT IModelGui
{
public:
    IModelGui();
    IModelGui(const IModelGui& other);
    IModelGui& operator=(const IModelGui& other);

    // Called once, with true, after all models are registered: the part builds
    // its menus, tool bars and actions here. Declared before the destructor on purpose.
    virtual void init(bool);
    virtual ~IModelGui();
    // Actions the main window disables during a run and checks or unchecks
    // together with its own editing tools; owned by the part.
    virtual QList<QAction*> actions();
};
