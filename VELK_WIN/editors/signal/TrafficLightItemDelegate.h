#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

class SignalController;

// Editors of the controller table: the name column writes into the owner's
// current controller. Column 0 (id) and the read-only variant never edit.
class VELK_WIN_EXPORT TrafficLightItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TrafficLightItemDelegate(QObject* parent, bool readOnly);
    void setTrafficLight(SignalController* pController) { mpTrafficLight = pController; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    SignalController* mpTrafficLight = nullptr;   // not owned
    const bool mbReadOnly;
};
