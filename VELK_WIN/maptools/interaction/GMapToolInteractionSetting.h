#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QHash>
#include <QtWidgets/QGraphicsItem>

#include <functional>

class QDialog;

// Accompanies the interaction-relationship dialog: while the dialog is shown
// the scene is frozen (nothing selectable, movable or focusable, link
// vertices hidden) and, when the tool has its action, the other network
// tools, the simulation and file tool bars and the menu bar are disabled;
// closing it restores each item's and control's own state. A left press on a
// connector area shows that area in the dialog. Owns the dialog.
class VELK_WIN_EXPORT GMapToolInteractionSetting : public GMapTool
{
public:
    static constexpr int kType = 65741;

    // Shows the connector area of this id in the dialog.
    using AreaShower = std::function<void(long areaId)>;

    ~GMapToolInteractionSetting() override;

    void mousePressEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    // Creates the dialog from the interaction model's parameters once. This
    // program registers no interaction model yet, so there is nothing to make.
    void initSettingDialog(QWidget* parent);
    // Closes (accepts) a visible dialog, shows a hidden one.
    void switchSettingDialog();

    // Takes the dialog the interaction model made and the way it shows an
    // area; a dialog given before is deleted.
    void setSettingDialog(QDialog* dialog, AreaShower showArea);
    QDialog* settingDialog() const { return mpDialog; }

protected:
    // The dialog's show and hide freeze and restore.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void freeze();
    void restore();
    // The network tool bar's actions other than the tool's own, then the
    // simulation tool bar, the file tool bar and the menu bar.
    QList<QObject*> controls() const;

    QDialog* mpDialog = nullptr;   // owned
    AreaShower mShowArea;
    QHash<QGraphicsItem*, QGraphicsItem::GraphicsItemFlags> mhItemFlags;
    QHash<QGraphicsItem*, bool> mhVertexVisible;
    QHash<QObject*, bool> mhEnabled;
};
