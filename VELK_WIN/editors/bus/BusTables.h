#pragma once

#include <QtCore/QString>

class GBusLine;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// What the bus line editor, its properties window and the bus station editor
// share: the line's attribute grid (same labels and widget names in both line
// windows) and the grey two-column id/name tables.
namespace BusTables {

struct LineFields
{
    QGridLayout* grid = nullptr;
    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QLabel* lblLength = nullptr;
    QLineEdit* leInterval = nullptr;
    QLineEdit* leStartTime = nullptr;
    QLineEdit* leEndTime = nullptr;
    QLineEdit* leStartPassCount = nullptr;
    QLineEdit* leDesirSpeed = nullptr;
    QLineEdit* leSpeedSD = nullptr;
};

// The three-row attribute grid of a bus line; readOnly disables every line edit.
LineFields buildLineFields(QWidget* form, bool readOnly);
// Clears the grid's fields of the form.
void clearLineFields(QWidget* form);
// Fills the grid from the line: lengths in metres, speeds in km/h.
void showLine(QWidget* form, GBusLine* line);

// A two-column table, not editable, with extended selection.
QTableWidget* idNameTable(QWidget* parent, const QString& objectName, const QString& idHeader,
                          const QString& nameHeader);
// Column widths set again and every row removed.
void resetIdNameTable(QTableWidget* table, int idWidth, int nameWidth);
// A row (id in decimal, name), both cells read-only in the text colour "#787878".
void appendIdNameRow(QTableWidget* table, long id, const QString& name);
// The id in column 0 of the row; 0 when there is none.
long idOfRow(const QTableWidget* table, int row);

} // namespace BusTables
