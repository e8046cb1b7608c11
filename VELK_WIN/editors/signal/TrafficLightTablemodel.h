#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QStandardItemModel>

class SignalController;

// Rows of signal controllers (id, name) as display text; edits reach the
// records through TrafficLightItemDelegate. The read-only variant refuses editing.
class VELK_WIN_EXPORT TrafficLightTablemodel : public QStandardItemModel
{
    Q_OBJECT

public:
    TrafficLightTablemodel(QObject* parent, bool readOnly);
    void appendTrafficLight(SignalController* pController);
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const bool mbReadOnly;
};
