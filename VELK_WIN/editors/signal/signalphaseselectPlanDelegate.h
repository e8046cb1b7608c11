#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

class SignalController;

// Editors of the phase selector's plan rows; each edit goes into the plan the
// row shows (found by its id among the controller's plans).
class VELK_WIN_EXPORT signalphaseselectPlanDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit signalphaseselectPlanDelegate(QObject* parent = nullptr);
    void setTrafficLight(SignalController* pController) { mpTrafficLight = pController; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    SignalController* mpTrafficLight = nullptr;   // not owned
};
