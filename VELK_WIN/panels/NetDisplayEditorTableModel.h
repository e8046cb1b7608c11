#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QStandardItemModel>

// One colour or width table of the network display editor: column 0 the
// value (a colour text with its colour as background, or a width), column 1
// the key (a type name, not selectable, or a threshold). A load sets the
// headers and appends rows; the caller empties the model first.
class VELK_WIN_EXPORT NetDisplayEditorTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit NetDisplayEditorTableModel(QObject* parent = nullptr);

    void loadLinkTypeColor(QMap<QString, QString> map);
    void loadLinkTypeWidth(QMap<QString, double> map);
    void loadLimitSpeedColor(QMap<double, QString> map);
    void loadAvgSpeedColor(QMap<double, QString> map);
    void loadQueueLengthColor(QMap<double, QString> map);
    void loadVehicleSpeedColor(QMap<double, QString> map);
    void loadLimitSpeedWidth(QMap<double, double> map);
    void loadVehicleTypeColor(QMap<QString, QString> map);

    // Cell makers shared with the editor's added rows.
    static QStandardItem* colorItem(const QString& color);
    static QStandardItem* numberItem(double value);

private:
    void loadThresholdColor(const QMap<double, QString>& map, int keyHeader);
};
