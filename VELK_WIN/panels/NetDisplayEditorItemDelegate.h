#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QStyledItemDelegate>

// The cell editors of the network display editor's tables. A colour cell
// opens a label (colours change only through the colour dialog), a number
// cell a spin box from 0 to 99999 that stores a double. The four classes
// differ only in the editor each column gets.
class VELK_WIN_EXPORT NetDisplayEditorCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Cell
    {
        Label,
        Number,
        BaseLineEdit,       // the base's editor when it is a line edit, else none
        BaseDoubleSpinBox,  // the base's editor when it is a double spin box, else none
    };

    NetDisplayEditorCellDelegate(Cell column0, Cell column1, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Cell cellOf(const QModelIndex& index) const;

    Cell mColumn0;
    Cell mColumn1;
};

// Colour by link type (links, connectors) and by vehicle type.
class VELK_WIN_EXPORT NetDisplayEditorItemDelegateLinkTypeColor : public NetDisplayEditorCellDelegate
{
    Q_OBJECT
public:
    explicit NetDisplayEditorItemDelegateLinkTypeColor(QObject* parent = nullptr)
        : NetDisplayEditorCellDelegate(Cell::Label, Cell::BaseLineEdit, parent)
    {
    }
};

// Link width by link type.
class VELK_WIN_EXPORT NetDisplayEditorItemDelegateLinkTypeWidth : public NetDisplayEditorCellDelegate
{
    Q_OBJECT
public:
    explicit NetDisplayEditorItemDelegateLinkTypeWidth(QObject* parent = nullptr)
        : NetDisplayEditorCellDelegate(Cell::Number, Cell::BaseDoubleSpinBox, parent)
    {
    }
};

// Every threshold colour table.
class VELK_WIN_EXPORT NetDisplayEditorItemDelegateLinkLimitSpeedColor : public NetDisplayEditorCellDelegate
{
    Q_OBJECT
public:
    explicit NetDisplayEditorItemDelegateLinkLimitSpeedColor(QObject* parent = nullptr)
        : NetDisplayEditorCellDelegate(Cell::Label, Cell::Number, parent)
    {
    }
};

// Link width by speed limit.
class VELK_WIN_EXPORT NetDisplayEditorItemDelegateLinkLimitSpeedWidth : public NetDisplayEditorCellDelegate
{
    Q_OBJECT
public:
    explicit NetDisplayEditorItemDelegateLinkLimitSpeedWidth(QObject* parent = nullptr)
        : NetDisplayEditorCellDelegate(Cell::Number, Cell::Number, parent)
    {
    }
};
