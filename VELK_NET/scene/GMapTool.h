#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QObject>

class QAction;
class QKeyEvent;
class QMouseEvent;

// Base of the view's map tools: every handler does nothing by default.
class VELK_NET_EXPORT GMapTool : public QObject
{
    Q_OBJECT
public:
    explicit GMapTool(QAction* action = nullptr, QObject* parent = nullptr);
    ~GMapTool() override;

    QAction* action() const { return mpAction; }
    // The tool's kind (65542 add decision point, 65746 add routing, ...).
    virtual int type() const { return 0; }

    virtual void keyPressEvent(QKeyEvent* event);
    virtual void keyReleaseEvent(QKeyEvent* event);
    virtual void mouseDoubleClickEvent(QMouseEvent* event);
    virtual void mouseMoveEvent(QMouseEvent* event);
    virtual void mousePressEvent(QMouseEvent* event);
    virtual void mouseReleaseEvent(QMouseEvent* event);
    virtual void renderComplete();

private:
    QAction* mpAction = nullptr;
};
