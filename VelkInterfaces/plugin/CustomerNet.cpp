#include "VelkInterfaces/plugin/CustomerNet.h"

CustomerNet::~CustomerNet() = default;
bool CustomerNet::netFileSuffix(QString& filter) { return false; }
QMap<QString, QString> CustomerNet::customerTableDDL() { return {}; }
void CustomerNet::insertCustomerData() {}
void CustomerNet::deleteCustomerData() {}
void CustomerNet::beforeLoadNet() {}
void CustomerNet::afterLoadNet() {}
bool CustomerNet::removeItemFromScene(CustomerGraphicsObject* item) { return false; }
bool CustomerNet::linkType(QList<QString>& types) { return false; }
bool CustomerNet::laneType(QList<QString>& types) { return false; }
bool CustomerNet::linkBuildGLanes(ILink* link) { return false; }
bool CustomerNet::curvaturePrecision(int type, long id, double& a, double& b, double& step)
{
    return false;
}
bool CustomerNet::curvatureMinDist(int type, long id, double& minDist) { return false; }
bool CustomerNet::isPermitForCustDraw() { return true; }
bool CustomerNet::paint(int type, long id, QPainter* painter) { return false; }
bool CustomerNet::paintLaneObject(ILaneObject* object, QPainter* painter) { return false; }
bool CustomerNet::linkBrushColor(long linkId, QColor& color) { return false; }
bool CustomerNet::laneBrushColor(long laneId, QColor& color) { return false; }
bool CustomerNet::laneBrushAndPen(long linkId, QBrush& brush, QPen& pen) { return false; }
bool CustomerNet::connectorAreaBrushColor(long id, QColor& color) { return false; }
void CustomerNet::labelNameAndFont(int type, long id, int& labelKind, double& fontSize) {}
bool CustomerNet::isDrawLinkCenterLine(long linkId) { return true; }
bool CustomerNet::isDrawLinkCorner(long linkId) { return true; }
bool CustomerNet::isDrawLaneCenterLine(long laneId) { return false; }
void CustomerNet::afterViewKeyPressEvent(QKeyEvent* event) {}
void CustomerNet::afterViewKeyReleaseEvent(QKeyEvent* event) {}
void CustomerNet::afterViewMouseDoubleClickEvent(QMouseEvent* event) {}
void CustomerNet::afterViewMouseMoveEvent(QMouseEvent* event) {}
void CustomerNet::afterViewMousePressEvent(QMouseEvent* event) {}
void CustomerNet::afterViewMouseReleaseEvent(QMouseEvent* event) {}
void CustomerNet::afterViewResizeEvent(QResizeEvent* event) {}
void CustomerNet::afterViewWheelEvent(QWheelEvent* event) {}
void CustomerNet::afterViewScrollContentsBy(int dx, int dy) {}
void CustomerNet::afterLinkVertexMove(ILink* link, int index, QPointF from, QPointF to) {}
