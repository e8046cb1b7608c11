#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QStringList>
#include <QtWidgets/QStyledItemDelegate>

class GSignalLamp;
class SignalPhase;
class SignalPhaseEditor;
class SignalPlan;
class TGraphicsTrafficLightItem;

// Paints and edits every table of phases (one row per phase of mpSignalPlan,
// in the plan's order) or of one phase's lamp-colour intervals. The flags pick
// the layout: default (scheme window: colour bar, phase editor, lamp list),
// mbEditLampColor (phase editor: colour and length), mbOptimizeView
// (optimisation: colour bar, eight-digit column 3), mbBriefView (colour bar in
// column 1, read-only). Edits go to mpSignalPhase, which the owner sets.
class VELK_WIN_EXPORT SignalPhaseItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    SignalPhaseItemDelegate(QObject* parent, bool editLampColor, bool optimizeView, bool briefView);

    void setSignalPlan(SignalPlan* pPlan) { mpSignalPlan = pPlan; }
    void setSignalPhase(SignalPhase* pPhase) { mpSignalPhase = pPhase; }
    void addSignalLampId(QString id) { mlSignalLampIds.append(id); }
    void clearSignalLampIds() { mlSignalLampIds.clear(); }
    // The longest phase total of the current plan, s.
    int maxPhaseTime() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    // Marks the lamp of the highlighted lamp-list entry green.
    void onComboBoxHighlighted(int index);

private:
    void setLampListData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;
    void setLampColorData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;

    mutable QString mstrLampIdsBefore;

public:
    SignalPhaseEditor* mpSignalPhaseEditor = nullptr;   // not owned

private:
    GSignalLamp* mpHighlightedLamp = nullptr;
    TGraphicsTrafficLightItem* mpHighlightedCrossWalkLamp = nullptr;
    SignalPlan* mpSignalPlan = nullptr;     // not owned
    SignalPhase* mpSignalPhase = nullptr;   // not owned
    const bool mbEditLampColor;
    const bool mbOptimizeView;
    QStringList mlSignalLampIds;
    const bool mbBriefView;
};
