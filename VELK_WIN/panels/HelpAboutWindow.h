#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class QCloseEvent;
class QLabel;
class QPushButton;

// The about window: who owns the software, how to reach its maker, and the
// notice on the Qt framework. The main window makes one and reuses it; it is
// hidden between openings and keeps its last geometry in memory only.
class VELK_WIN_EXPORT HelpAboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpAboutWindow(QWidget* parent = nullptr);

    void openWindow();

    // The maker's values shown in the window.
    static const char* const kOwnerName;
    static const char* const kWebSite;
    static const char* const kMobile;
    static const char* const kTelephone;
    static const char* const kEmail;
    static const char* const kQtSource;

public slots:
    // Hands url to the desktop's default handler.
    void openUrl(const QString& url);
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lblOwner = nullptr;
    QLabel* lblWWW = nullptr;
    QPushButton* btnClose = nullptr;
    QByteArray mGeometry;
};
