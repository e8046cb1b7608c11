#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTabWidget>

class QQmlContext;

// The main window's central tab widget: it sizes its pages (and the companion
// widget) itself and tells the online-map page its size. Neither the
// companion nor the context is owned; both may go before the tab widget
// (the main window deletes its view first), so they are guarded.
class VELK_WIN_EXPORT CustomTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    CustomTabWidget(QWidget* companion, QQmlContext* context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> mpCompanion;
    QPointer<QQmlContext> mpContext;
};
