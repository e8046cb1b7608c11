#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class NetDisplayConfig;
class QCheckBox;
class QCloseEvent;
class QKeyEvent;

// The display options of simulation objects: twelve flags of
// gNetDisplayConfig behind check boxes. Saving writes them back in memory
// only; the flags reach the network file with the display configuration.
// One editor, hidden between uses; its last geometry is kept in memory.
class VELK_WIN_EXPORT DisplayConfigurationEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit DisplayConfigurationEditor(QWidget* parent = nullptr);

    void openWindow();
    // Sets every check box from its flag in config.
    void fillUi(NetDisplayConfig& config);
    // Writes every check box into gNetDisplayConfig and refreshes the
    // crosswalk signal lights, whose id labels follow the id flag.
    void fillObj();
    // Shows the flags of a configuration fresh from NetDisplayConfig::init().
    void init();

public slots:
    void save();
    void closeWindow();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Option
    {
        QCheckBox* box;
        bool NetDisplayConfig::*flag;   // null for the atomic interaction flag
    };

    QList<Option> mOptions;
    QCheckBox* cbxVehicle_InteractionStatus_DispOrNot = nullptr;
    QByteArray mGeometry;
};
