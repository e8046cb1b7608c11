#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

// Pieces the editor windows build their forms from.
namespace EditorForm {

// The "确定" and "取消" buttons (object names "btnSave" and cancelName),
// right-aligned in one row.
QHBoxLayout* okCancelRow(QWidget* form, QPushButton*& save, QPushButton*& cancel,
                         const char* cancelName = "btnCancel");

} // namespace EditorForm
