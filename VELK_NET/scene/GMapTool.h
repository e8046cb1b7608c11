#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QCursor>

class GEdge;
class GraphicsView;
class QAbstractButton;
class QAction;
class QKeyEvent;
class QMouseEvent;

// Base of the interactive tools of the network view. While active, a tool's
// action and button are checked, the items of its own kind can be dragged
// (unless it creates new items: mbMoveOwnItems false) and the view shows its
// cursor. The view passes it its mouse presses, moves and releases. The tool
// owns none of the objects it points to.
class VELK_NET_EXPORT GMapTool : public QObject
{
    Q_OBJECT
public:
    GMapTool();
    ~GMapTool() override;

    virtual void mouseMoveEvent(QMouseEvent* event);
    virtual void mouseDoubleClickEvent(QMouseEvent* event);
    virtual void mousePressEvent(QMouseEvent* event);
    virtual void mouseReleaseEvent(QMouseEvent* event);
    virtual void keyPressEvent(QKeyEvent* event);
    virtual void keyReleaseEvent(QKeyEvent* event);
    virtual void renderComplete();
    // True when the tool changes the network.
    virtual bool isEditTool();
    virtual void activate();
    virtual void deactivate();
    // The item kind the tool edits; -1 for none.
    virtual int type() const;
    // The rubber-band segment of a drawing tool, or null.
    virtual GEdge* edge();

    QAction* action() const { return mpAction; }
    void setAction(QAction* action) { mpAction = action; }
    QAbstractButton* button() const { return mpButton; }
    void setButton(QAbstractButton* button) { mpButton = button; }
    GraphicsView* view() const;
    // An error box through the GUI interface; nothing without a view.
    void notifyError(const QString& message);

    QCursor mCursor{Qt::CrossCursor};
    QAction* mpAction = nullptr;
    QAbstractButton* mpButton = nullptr;
    bool mbMoveOwnItems = true;

private:
    void setOwnItemsMovable(bool movable);
};
