#include "VELK_WIN/panels/LayerManagePage.h"

#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_WIN/panels/LayerControlListItem.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

LayerManagePage::LayerManagePage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LayerManagePage"));
    setWindowTitle(QCoreApplication::translate("LayerManagePage", "Form"));
    resize(285, 476);
    auto* layout = new QVBoxLayout(this);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setDragDropMode(QAbstractItemView::InternalMove);
    layout->addWidget(listWidget);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addLayerButton = new QPushButton(this);
    addLayerButton->setObjectName(QStringLiteral("addLayerButton"));
    addLayerButton->setFlat(true);
    addLayerButton->setIcon(QIcon(QStringLiteral(":/Resources/images/images/add.svg")));
    addLayerButton->setToolTip(QCoreApplication::translate("LayerManagePage", "添加层"));
    buttonRow->addWidget(addLayerButton);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttonRow);

    connect(addLayerButton, &QPushButton::clicked, this, &LayerManagePage::on_addLayerButton_clicked);
    if (gpLayerManager)
        connect(gpLayerManager, &LayerManager::sigRefreshLayerInfo, this, &LayerManagePage::refreshLayers);
    connect(listWidget, &QListWidget::currentRowChanged, this, &LayerManagePage::onCurrentRowChanged);
    connect(listWidget->model(), &QAbstractItemModel::rowsMoved, this, &LayerManagePage::commitLayers);
    refreshLayers(true);
}

LayerControlListItem* LayerManagePage::rowWidget(int row) const
{
    QListWidgetItem* item = listWidget->item(row);
    return item ? qobject_cast<LayerControlListItem*>(listWidget->itemWidget(item)) : nullptr;
}

void LayerManagePage::refreshLayers(bool changeCurrent)
{
    QList<LayerInfo> layers = gpLayerManager ? gpLayerManager->getLayersInfo() : QList<LayerInfo>();
    std::reverse(layers.begin(), layers.end());
    if (changeCurrent || layers.size() != listWidget->count()) {
        listWidget->clear();
        for (int i = 0; i < layers.size(); ++i)
            insertLayerRow(i, layers[i]);
        if (listWidget->count() > 0)
            listWidget->setCurrentRow(0);
        return;
    }
    for (int i = 0; i < layers.size(); ++i)
        rowWidget(i)->setLayerInfo(layers[i]);
}

void LayerManagePage::insertLayerRow(int row, const LayerInfo& info)
{
    auto* item = new QListWidgetItem;
    listWidget->insertItem(row, item);
    auto* widget = new LayerControlListItem;
    widget->setLayerInfo(info);
    item->setSizeHint(widget->sizeHint());
    listWidget->setItemWidget(item, widget);
    connect(widget, &LayerControlListItem::deleteRequested, this, [this, item]() {
        // Taking the row out disposes of its widget later, so the widget can
        // still go on to ask for the commit.
        delete listWidget->takeItem(listWidget->row(item));
    });
    connect(widget, &LayerControlListItem::updateRequested, this, &LayerManagePage::commitLayers);
}

void LayerManagePage::commitLayers()
{
    if (!gpLayerManager)
        return;
    QList<LayerInfo> layers;
    for (int i = 0; i < listWidget->count(); ++i) {
        if (LayerControlListItem* widget = rowWidget(i))
            layers.append(widget->layerInfo());
    }
    std::reverse(layers.begin(), layers.end());
    gpLayerManager->setLayersInfo(layers, true);
}

void LayerManagePage::on_addLayerButton_clicked()
{
    int row = listWidget->currentRow();
    LayerInfo layer;
    // Without a new id there is no layer to add.
    layer.id = PedestrianItemTools::drawId(QStringLiteral("LayerId"));
    if (layer.id < 1)
        return;
    layer.name += QString::number(layer.id);
    if (row < 0)
        row = 0;
    insertLayerRow(row, layer);
    listWidget->setCurrentRow(row);
    commitLayers();
}

void LayerManagePage::onCurrentRowChanged(int row)
{
    LayerControlListItem* widget = rowWidget(row);
    if (widget && gpLayerManager)
        gpLayerManager->setCurrentLayerId(widget->layerInfo().id);
}
