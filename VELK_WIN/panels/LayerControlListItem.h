#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/common/LayerInfo.h"

#include <QtWidgets/QWidget>

class QDoubleSpinBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// One row of the layer panel: shows one layer and edits its name, height,
// visibility and lock in place. Every edit changes the row's copy first and
// then asks the panel to commit the whole list.
class VELK_WIN_EXPORT LayerControlListItem : public QWidget
{
    Q_OBJECT

public:
    explicit LayerControlListItem(QWidget* parent = nullptr);

    // Shows info with both fields in label mode.
    void setLayerInfo(const LayerInfo& info);
    const LayerInfo& layerInfo() const { return mLayerInfo; }

    bool eventFilter(QObject* obj, QEvent* event) override;

signals:
    void deleteRequested();
    void updateRequested();

public slots:
    // Puts the field of label obj (nameLabel or heightLabel) into edit mode.
    void startEditing(QObject* obj);
    void finishEditing();
    void on_visiblePushButton_clicked();
    void on_lockPushButton_clicked();
    void on_deletePushButton_clicked();

private:
    void showName();
    void showHeight();
    void showIcons();

    LayerInfo mLayerInfo;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLabel* heightLabel = nullptr;
    QDoubleSpinBox* heightDoubleSpinBox = nullptr;
    QPushButton* visiblePushButton = nullptr;
    QPushButton* lockPushButton = nullptr;
    QPushButton* deletePushButton = nullptr;
};
