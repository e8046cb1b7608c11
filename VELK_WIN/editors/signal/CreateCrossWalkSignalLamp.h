#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsPathItem;
class QLabel;
class QLineEdit;
class QPushButton;
class TGraphicsCrossWalkItem;
class TGraphicsTrafficLightItem;

// The modal dialog that sets the signal lamps of a cross walk, one per
// walking direction: whether it exists, its name, its controller and its
// phases. OK hands the cross walk one record per checked direction together
// with the phase choices. The dialog records no undo operation.
class VELK_WIN_EXPORT CreateCrossWalkSignalLamp : public QDialog
{
    Q_OBJECT

public:
    explicit CreateCrossWalkSignalLamp(QWidget* parent = nullptr);
    ~CreateCrossWalkSignalLamp() override;

    void openWindow(TGraphicsCrossWalkItem* crossWalk, QPointF point);
    void openWindow(TGraphicsTrafficLightItem* light);
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QMap<int, int> positivePhaseChoice() const { return mPositivePhaseChoice; }
    QMap<int, int> negativePhaseChoice() const { return mNegativePhaseChoice; }
    QGraphicsPathItem* arrowItem() const { return mpArrowItem; }

public slots:
    void on_okPushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_selectPositivePhasePushButton_clicked();
    void on_selectNegativePhasePushButton_clicked();
    void obtainphaseinformation(const QMap<int, int>& phaseId);

private:
    struct Panel
    {
        QFrame* frame = nullptr;
        QCheckBox* check = nullptr;
        QLabel* id = nullptr;
        QLineEdit* name = nullptr;
        QComboBox* controllers = nullptr;
        QPushButton* phaseButton = nullptr;
    };
    // Object names of one panel's widgets: frame, check box, id label, name
    // edit, controller box, phase button.
    Panel buildPanel(const QStringList& names, const QString& title, QWidget* parent);
    void loadCrossWalk();
    // False when no id could be taken.
    bool prepareNewLamp(Panel& panel);
    void selectDirection(bool positive);
    void drawDirectionArrow(bool forwards);
    void choosePhases(bool positive);
    void selectControllerOfPlan(Panel& panel, int planId);

    Panel mPositive;
    Panel mNegative;
    QLabel* mpCrossWalkIdLabel = nullptr;
    TGraphicsTrafficLightItem* mpTrafficLight = nullptr;   // not owned
    TGraphicsCrossWalkItem* mpCrossWalk = nullptr;         // not owned
    QPointF mClickPos;
    bool mbChoosingPositive = true;
    QGraphicsPathItem* mpArrowItem = nullptr;              // owned while shown
    qint32 mLastControllerId = -1;
    QWidget* mpHighlightedFrame = nullptr;                 // not owned
    QMap<int, int> mPositivePhaseChoice;
    QMap<int, int> mNegativePhaseChoice;
    QByteArray mGeometry;
};
