#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QWidget>

class LayerControlListItem;
class QListWidget;
class QPushButton;
struct LayerInfo;

// The layer panel: the pedestrian layers of the layer manager (gpLayerManager),
// topmost first, each in a LayerControlListItem row. It keeps no layer state
// beyond its rows: it rebuilds them when the manager announces a change and
// hands the manager the whole new list (bottom layer first) after each user
// change, which the manager records as one undo operation.
class VELK_WIN_EXPORT LayerManagePage : public QWidget
{
    Q_OBJECT

public:
    explicit LayerManagePage(QWidget* parent = nullptr);

    // The row widget of row; null outside the list.
    LayerControlListItem* rowWidget(int row) const;

public slots:
    void on_addLayerButton_clicked();
    void refreshLayers(bool changeCurrent);

private:
    void insertLayerRow(int row, const LayerInfo& info);
    void commitLayers();
    void onCurrentRowChanged(int row);

    QListWidget* listWidget = nullptr;
    QPushButton* addLayerButton = nullptr;
};
