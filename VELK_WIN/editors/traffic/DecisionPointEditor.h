#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class GDecisionPoint;
class GLink;
class Proof;
class QLabel;
class QLineEdit;
class QPushButton;

// Finishes the creation of a static-route decision point that the map tool
// placed on a link: shows the new id, takes a name, and on OK enters the
// point into the network with one undo step. Any other close deletes the
// point and hands its id back.
class VELK_WIN_EXPORT DecisionPointEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit DecisionPointEditor(QWidget* parent = nullptr);
    ~DecisionPointEditor() override;

    // Creates the point at proof on link (which carries no decision point) and shows the dialog.
    void openWindow(Proof proof, GLink* link);

    // The point waiting for OK; null when none.
    GDecisionPoint* pendingPoint() const;

public slots:
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    QPointer<GDecisionPoint> mpPending;
    GLink* mpGLink = nullptr;
    bool mbPending = false;
    QByteArray mGeometry;
};
