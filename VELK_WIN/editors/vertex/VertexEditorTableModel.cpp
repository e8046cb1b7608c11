#include "VELK_WIN/editors/vertex/VertexEditorTableModel.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"

#include <QtCore/QCoreApplication>

namespace VertexEditorTableText {
constexpr int kVertexNumber = 886; // "顶点序号"
} // namespace VertexEditorTableText

VertexEditorTableModel::VertexEditorTableModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

void VertexEditorTableModel::setHeaders()
{
    setHorizontalHeaderLabels({uiTextTable()[VertexEditorTableText::kVertexNumber],
                               QCoreApplication::translate("VertexEditor", "Z(m)")});
}

void VertexEditorTableModel::appendRow(double metres)
{
    auto* number = new QStandardItem(QString::number(rowCount() + 1));
    number->setEnabled(false);
    auto* elevation = new QStandardItem(QString::number(metres, 'g', 6));
    QStandardItemModel::appendRow({number, elevation});
}

void VertexEditorTableModel::loadVertices(QList<GVertex*> vertices)
{
    setHeaders();
    const double scale = RoadItemTools::netScale();
    for (GVertex* vertex : vertices) {
        if (vertex && vertex->mpVertex)
            appendRow(vertex->mpVertex->z * scale);
    }
}

void VertexEditorTableModel::loadZValues(QVector<double> values)
{
    setHeaders();
    for (double value : values)
        appendRow(value);
}

QVector<double> VertexEditorTableModel::zValues() const
{
    QVector<double> values;
    values.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem* cell = item(row, 1);
        // Text that is no number reads 0.
        values.append(cell ? cell->text().toDouble() : 0.0);
    }
    return values;
}
