#include "VELK_NET/scene/GMapTool.h"

GMapTool::GMapTool(QAction* action, QObject* parent)
    : QObject(parent), mpAction(action)
{
}

GMapTool::~GMapTool() = default;

void GMapTool::keyPressEvent(QKeyEvent*) {}
void GMapTool::keyReleaseEvent(QKeyEvent*) {}
void GMapTool::mouseDoubleClickEvent(QMouseEvent*) {}
void GMapTool::mouseMoveEvent(QMouseEvent*) {}
void GMapTool::mousePressEvent(QMouseEvent*) {}
void GMapTool::mouseReleaseEvent(QMouseEvent*) {}
void GMapTool::renderComplete() {}
