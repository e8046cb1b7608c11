#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QMutex>
#include <QtCore/QPointF>

#include <memory>

class ConnectorEditor;
class GLink;

// Connects two links: a right press on the from-link, a release on the
// to-link. Opens its own connector editor (never the global one), which
// builds the connector and removes it again on Cancel. Owns the editor.
class VELK_WIN_EXPORT GMapToolAddConnector : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65540;

    GMapToolAddConnector();
    ~GMapToolAddConnector() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    void deactivate() override;
    int type() const override { return kType; }
    GEdge* edge() override { return mPreview.edge(); }

    ConnectorEditor* editor() const { return mpEditor.get(); }
    GLink* fromLink() const { return mpFromGLink; }

private:
    GLink* mpFromGLink = nullptr;
    GLink* mpToGLink = nullptr;
    QPointF mStartPoint;
    GMapToolPreviewLine mPreview;
    std::unique_ptr<ConnectorEditor> mpEditor;
    QMutex mPressMutex;
    QMutex mReleaseMutex;
};
