#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

class QGraphicsItem;
class QMainWindow;
class QPushButton;
class QWidget;

// What the detector editors and their property windows share: the two-pair
// field grid built from a table, the window sizes, the metre conversion of
// stored scene pixels and the one-entry undo steps they record.
namespace DetectorEditorTools {

// One label and its widget in the grid; edit makes a line edit, else a label.
struct Field
{
    const char* label;
    const char* objectName;
    bool edit;
};
// A grid row: the left pair and the right pair (a null label leaves it empty).
struct FieldRow
{
    Field left;
    Field right;
};

// Builds the central form: heading, grid, then "确定"/"取消" (btnSave,
// btnCancel) or, for a properties window, "退出" (btnCancel) only. A
// properties window's line edits are read-only. Returns the form.
QWidget* buildForm(QMainWindow* window, const QString& formName, const QString& heading,
                   const QList<FieldRow>& rows, bool properties);

// Fixed size divided by the screen scaling; the wide size and minimum width
// apply when "__language" is present and not "zh_CN" (wideWidth 0: never).
void sizeWindow(QMainWindow* window, int width, int height, int wideWidth = 0, int wideHeight = 0,
                int wideMinimum = 0);

// Shows the window and restores the geometry saved at its last close.
void showRestoring(QMainWindow* window, const QByteArray& geometry);

// Text of the named label or line edit of the form; setText writes it.
QString text(const QWidget* form, const char* objectName);
void setText(QWidget* form, const char* objectName, const QString& value);
void clearFields(QWidget* form);

// Scene pixels shown in metres (format 'g' with 6 digits unless given) and back.
QString metres(double pixels, char format = 'g', int precision = 6);
double pixelsFromMetres(const QString& metresText);
// km/h shown for a speed in scene pixels per second, and back.
QString kmh(double pixelsPerSecond);
double pixelsPerSecondFromKmh(const QString& kmhText);

// Appends one undo step with one entry to the scene's undo list; backup is
// the record as it was (code 2), taken over by the step, null for code 1.
void recordUndo(const QString& name, int itemType, long id, void* backup, int operType);

// Clears the view's copy mark and recent-item entry for an item about to be
// deleted (any editor that deletes an element it was given).
void forgetInView(QGraphicsItem* item);

} // namespace DetectorEditorTools
