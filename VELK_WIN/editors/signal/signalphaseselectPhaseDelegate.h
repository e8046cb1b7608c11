#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QMap>
#include <QtWidgets/QStyledItemDelegate>

class SignalPhase;
class SignalPlan;

// Paints the phase selector's rows (colour bar, choice check box) and keeps
// the choice: plan id -> row of the chosen phase in that plan's phase list,
// at most one phase per plan, all plans of one controller.
class VELK_WIN_EXPORT signalphaseselectPhaseDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit signalphaseselectPhaseDelegate(QObject* parent = nullptr);
    void setSignalPlan(SignalPlan* pPlan) { mpSignalPlan = pPlan; }
    SignalPlan* signalPlan() const { return mpSignalPlan; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The right part of a column-3 cell, where the check box is drawn and clicked.
    static QRect checkArea(const QRect& cell);

    QMap<int, int> selectedPhaseRows;

signals:
    void phaseSelected(SignalPhase* phase);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    SignalPlan* mpSignalPlan = nullptr;   // not owned
};
