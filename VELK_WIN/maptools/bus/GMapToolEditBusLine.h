#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>

class GBusLine;
class GLink;

// Builds a bus line as a chain of links: right clicks on links start a line
// or extend the current one through shortest paths; a left click picks an
// existing line to extend (and leaves new-line mode). Lines stay in the scene
// (which owns them); the tool points at the current one only.
class VELK_WIN_EXPORT GMapToolEditBusLine : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65551;

    void activate() override;
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    GBusLine* currentLine() const { return mpCurrentLine; }
    QList<GLink*> lineLinks() const { return mlLink; }
    bool isNewLineMode() const { return mbNewLineMode; }

signals:
    // A line was started or clicked on in new-line mode.
    void signalNewBusLine(GBusLine* pGBusLine);

private:
    void forgetLine();
    // Forgets a line or links that left the scene meanwhile (an undo, a deletion).
    void dropVanished();
    // Extends the current line to link; false when it has no record.
    void extendLine(GLink* link);
    // Starts a line of link; false when no id could be drawn.
    bool startLine(GLink* link);

    GBusLine* mpCurrentLine = nullptr;   // not owned
    QList<GLink*> mlLink;                // line order, not owned
    QPointF mPressPoint;
    bool mbNewLineMode = true;
    QReadWriteLock mLock;
};

// The main window's bus-line tool, for the bus-line editor.
extern VELK_WIN_EXPORT GMapToolEditBusLine* gpGMapToolEditBusLine;
