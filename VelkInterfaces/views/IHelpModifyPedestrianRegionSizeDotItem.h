#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>

// An editing handle that a pedestrian region hands out.
// moveTo() moves the handle to a point in its parent's item coordinates exactly as if the
// user had dragged it there; position() reports it in item or, when asked, scene coordinates.
class VELKINTERFACES_EXPORT IHelpModifyPedestrianRegionSizeDotItem : public QObject
{
    Q_OBJECT

public:
    explicit IHelpModifyPedestrianRegionSizeDotItem(QObject* parent = nullptr);
    ~IHelpModifyPedestrianRegionSizeDotItem() override;

    virtual void moveTo(QPointF point) = 0;
    virtual QPointF position(bool inScene = false) const = 0;
};
