#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>

class CustomerGraphicsObject;
class ILaneObject;
class ILink;
class QBrush;
class QColor;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPen;
class QResizeEvent;
class QWheelEvent;

// Network hooks of a plug-in: loading, drawing and editing of the network.
// A bool answer of true means the plug-in handled the case and its output is
// used; false leaves the built-in behaviour. "type" arguments are NetItemType
// numbers, "id" arguments object ids.
class VELKINTERFACES_EXPORT CustomerNet
{
public:
    virtual ~CustomerNet();
    virtual bool netFileSuffix(QString& filter);
    // Table name -> CREATE statement, run when the table is missing from a network file.
    virtual QMap<QString, QString> customerTableDDL();
    virtual void insertCustomerData();
    virtual void deleteCustomerData();
    virtual void beforeLoadNet();
    virtual void afterLoadNet();
    virtual bool removeItemFromScene(CustomerGraphicsObject* item);
    virtual bool linkType(QList<QString>& types);
    virtual bool laneType(QList<QString>& types);
    virtual bool linkBuildGLanes(ILink* link);
    virtual bool curvaturePrecision(int type, long id, double& a, double& b, double& step);
    virtual bool curvatureMinDist(int type, long id, double& minDist);
    // Permission for the drawing, colour and label hooks; true by default.
    virtual bool isPermitForCustDraw();
    virtual bool paint(int type, long id, QPainter* painter);
    virtual bool paintLaneObject(ILaneObject* object, QPainter* painter);
    virtual bool linkBrushColor(long linkId, QColor& color);
    virtual bool laneBrushColor(long laneId, QColor& color);
    virtual bool laneBrushAndPen(long linkId, QBrush& brush, QPen& pen);
    virtual bool connectorAreaBrushColor(long id, QColor& color);
    // labelKind 0 hides the label; fontSize is in metres.
    virtual void labelNameAndFont(int type, long id, int& labelKind, double& fontSize);
    virtual bool isDrawLinkCenterLine(long linkId);
    virtual bool isDrawLinkCorner(long linkId);
    // False by default: with drawing permitted, lane centre lines are hidden.
    virtual bool isDrawLaneCenterLine(long laneId);
    virtual void afterViewKeyPressEvent(QKeyEvent* event);
    virtual void afterViewKeyReleaseEvent(QKeyEvent* event);
    virtual void afterViewMouseDoubleClickEvent(QMouseEvent* event);
    virtual void afterViewMouseMoveEvent(QMouseEvent* event);
    virtual void afterViewMousePressEvent(QMouseEvent* event);
    virtual void afterViewMouseReleaseEvent(QMouseEvent* event);
    virtual void afterViewResizeEvent(QResizeEvent* event);
    virtual void afterViewWheelEvent(QWheelEvent* event);
    virtual void afterViewScrollContentsBy(int dx, int dy);
    virtual void afterLinkVertexMove(ILink* link, int index, QPointF from, QPointF to);
};
