#include "VelkInterfaces/plugin/CustomerGui.h"

CustomerGui::~CustomerGui() = default;
QList<QMenu*> CustomerGui::menus() { return {}; }
QList<QToolBar*> CustomerGui::toolBars() { return {}; }
QList<QAction*> CustomerGui::actions() { return {}; }
