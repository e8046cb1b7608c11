#include "VELK_WIN/editors/bus/BusTables.h"

#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace BusTables {

namespace {

const char* const kLineFieldNames[] = {"lblID", "leName", "lblLength", "leInterval", "leStartTime",
                                       "leEndTime", "leStartPassCount", "leDesirSpeed", "leSpeedSD"};

QString general6(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

LineFields buildLineFields(QWidget* form, bool readOnly)
{
    LineFields fields;
    fields.grid = new QGridLayout;
    auto label = [&](const char* name, const char* initial) {
        auto* result = new QLabel(QString::fromLatin1(initial), form);
        result->setObjectName(QString::fromLatin1(name));
        return result;
    };
    auto edit = [&](const char* name) {
        auto* result = new QLineEdit(form);
        result->setObjectName(QString::fromLatin1(name));
        if (readOnly) {
            result->setEnabled(false);
            result->setReadOnly(true);
        }
        return result;
    };
    auto place = [&](int row, int column, const QString& text, QWidget* widget, int span = 1) {
        fields.grid->addWidget(new QLabel(text, form), row, column);
        fields.grid->addWidget(widget, row, column + 1, 1, span);
    };
    fields.lblID = label("lblID", "BusLineID");
    fields.leName = edit("leName");
    fields.lblLength = label("lblLength", "Length");
    fields.leInterval = edit("leInterval");
    fields.leStartTime = edit("leStartTime");
    fields.leEndTime = edit("leEndTime");
    fields.leStartPassCount = edit("leStartPassCount");
    fields.leDesirSpeed = edit("leDesirSpeed");
    fields.leSpeedSD = edit("leSpeedSD");
    place(0, 0, QStringLiteral("线路编号"), fields.lblID);
    place(0, 2, QStringLiteral("线路名称"), fields.leName);
    place(0, 4, QStringLiteral("长度(m)"), fields.lblLength);
    place(1, 0, QStringLiteral("发车间隔(s)"), fields.leInterval);
    place(1, 2, QStringLiteral("发车起始时间(s)"), fields.leStartTime);
    place(1, 4, QStringLiteral("发车结束时间(s)"), fields.leEndTime);
    place(2, 0, QStringLiteral("起始载客人数"), fields.leStartPassCount);
    place(2, 2, QStringLiteral("期望速度(km/h)"), fields.leDesirSpeed);
    place(2, 4, QStringLiteral("车速标准差(km/h)"), fields.leSpeedSD);
    return fields;
}

void clearLineFields(QWidget* form)
{
    for (const char* name : kLineFieldNames)
        DetectorEditorTools::setText(form, name, QString());
}

void showLine(QWidget* form, GBusLine* line)
{
    const BusLine* record = line ? line->mpBusLine : nullptr;
    if (!record)
        return;
    using DetectorEditorTools::setText;
    setText(form, "lblID", QString::number(record->busLineID));
    setText(form, "lblLength", DetectorEditorTools::metres(line->length(), 'f', 2));
    setText(form, "leName", record->name);
    setText(form, "leInterval", QString::number(record->dischargeFreq));
    setText(form, "leStartTime", QString::number(record->dischargeStartTime));
    setText(form, "leEndTime", QString::number(record->dischargeEndTime));
    setText(form, "leStartPassCount", QString::number(record->passCountAtStartTime));
    setText(form, "leDesirSpeed", DetectorEditorTools::kmh(record->desirSpeed));
    setText(form, "leSpeedSD", general6(record->speedSD));
}

QTableWidget* idNameTable(QWidget* parent, const QString& objectName, const QString& idHeader,
                          const QString& nameHeader)
{
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels({idHeader, nameHeader});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return table;
}

void resetIdNameTable(QTableWidget* table, int idWidth, int nameWidth)
{
    table->setColumnWidth(0, idWidth);
    table->setColumnWidth(1, nameWidth);
    table->setRowCount(0);
}

void appendIdNameRow(QTableWidget* table, long id, const QString& name)
{
    const int row = table->rowCount();
    table->insertRow(row);
    const QString texts[] = {QString::number(id), name};
    for (int column = 0; column < 2; ++column) {
        auto* cell = new QTableWidgetItem(texts[column]);
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setForeground(QBrush(QColor(QStringLiteral("#787878"))));
        table->setItem(row, column, cell);
    }
}

long idOfRow(const QTableWidget* table, int row)
{
    const QTableWidgetItem* cell = table->item(row, 0);
    return cell ? cell->text().toLong() : 0;
}

} // namespace BusTables
