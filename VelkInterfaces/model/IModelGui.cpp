#include "VelkInterfaces/model/IModelGui.h"

IModelGui::IModelGui() = default;

IModelGui::IModelGui(const IModelGui&) {}

IModelGui& IModelGui::operator=(const IModelGui&)
{
    return *this;
}

void IModelGui::init(bool) {}

IModelGui::~IModelGui() = default;

QList<QAction*> IModelGui::actions()
{
    return {};
}
