#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>

class QAction;
class QMenu;
class QToolBar;

// GUI hooks of a plug-in: the menus, tool bars and checkable actions it adds
// to the main window. The widgets stay the plug-in's.
class VELKINTERFACES_EXPORT CustomerGui
{
public:
    virtual ~CustomerGui();
    virtual QList<QMenu*> menus();
    virtual QList<QToolBar*> toolBars();
    // Checked and unchecked together with the main window's editing tools.
    virtual QList<QAction*> actions();
};
