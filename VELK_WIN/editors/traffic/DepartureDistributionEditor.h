#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QPushButton;
class QRadioButton;

// Chooses how generated road users arrive in time: a Poisson stream or evenly
// spread. OK writes the choice as a boolean under the given value name of the
// user registry's "SIMULATION" group; Cancel writes nothing and keeps the mode
// given at opening.
class VELK_WIN_EXPORT DepartureDistributionEditor : public QDialog
{
    Q_OBJECT
public:
    explicit DepartureDistributionEditor(QWidget* parent = nullptr);

    // The dialog used for vehicles, made on first use and kept for the program's life.
    static DepartureDistributionEditor* instance(QWidget* parent);

    // Runs the dialog modally with the title, the value name and the current mode.
    void openWindow(const QString& title, const QString& key, bool poisson);
    bool isPoisson() const { return mbPoisson; }

    // The main window's two menu actions: open the dialog on the run
    // settings' vehicle or pedestrian flag and store the result back.
    static void editVehicleDistribution(QWidget* parent);
    static void editPedestrianDistribution(QWidget* parent);

public slots:
    void save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QRadioButton* mpPoisson = nullptr;
    QRadioButton* mpUniform = nullptr;
    QPushButton* mpOk = nullptr;
    QPushButton* mpCancel = nullptr;
    QString mKey;
    bool mbPoisson = true;
    QByteArray mGeometry;
};
