#pragma once

#include "velkchart/velkchart_export.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// The description of a line chart: axis captions, one x and one y vector per
// series, and how the axes follow the data. Series i is drawn from xs[i] and
// ys[i]; names[i] is its key in the chart's signals, legends[i] its caption.
struct VELKCHART_EXPORT VelkLineChartAbout
{
    QString xTitle;
    QString yTitle;
    // True: the axes keep the ranges they have; false: they are fitted to the data.
    bool keepAxisRange = false;
    // When the axes are fitted: a margin of a tenth of the span around the data.
    bool padAxisRange = true;
    QStringList names;
    QStringList legends;
    QList<QVector<double>> xs;
    QList<QVector<double>> ys;
};
