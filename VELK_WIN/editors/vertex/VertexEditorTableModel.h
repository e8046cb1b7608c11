#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtCore/QVector>
#include <QtGui/QStandardItemModel>

class GVertex;

// The vertex editor's table: one row per vertex or profile point, the
// 1-based number (not editable) and the elevation in metres.
class VELK_WIN_EXPORT VertexEditorTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit VertexEditorTableModel(QObject* parent = nullptr);

    // Elevations of the vertex records, turned into metres.
    void loadVertices(QList<GVertex*> vertices);
    // Elevations already in metres.
    void loadZValues(QVector<double> values);
    // Column 1 of every row as a double; text that is no number reads 0.
    QVector<double> zValues() const;

private:
    void setHeaders();
    void appendRow(double metres);
};
