#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

class PluginManager;

namespace Ui {
class PluginManagerForm;
}

// Lists the plug-in libraries the last listing found, shows which one is the
// default and sets or clears the default that the next start loads. Created
// hidden once by the main window; the manager is not owned.
class VELK_WIN_EXPORT PluginManagerWindow : public QMainWindow
{
    Q_OBJECT

public:
    PluginManagerWindow(PluginManager* manager, QWidget* parent = nullptr);
    ~PluginManagerWindow() override;

    // Rebuilds the table from the manager's found-library list.
    void refreshPluginList();
    // Makes the library of that base name the default, refreshes and tells the user.
    void setDefault(QString baseName);

    // The title shown for a known plug-in library, empty for others.
    static QString displayTitle(const QString& baseName);

    const QString& selectedPluginName() const { return mSelectedPluginName; }

public slots:
    void doSelectPlugin();
    void doSetDefault();
    void doUnSetDefault();
    void doLoadPlugin();
    void closeWindow();

private:
    QWidget* mpCentralWidget = nullptr;
    QString mSelectedPluginName;
    PluginManager* mpPluginManager = nullptr;
    Ui::PluginManagerForm* mpForm = nullptr;
};
