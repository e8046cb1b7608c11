#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"

#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionViewItem>

QColor signalPhaseColor(SignalPhase* pPhase, QString colourWord)
{
    if (!pPhase)
        return QColor(Qt::black);
    const QString code = SignalPhase::simpleColorName(colourWord).trimmed().toUpper();
    if (code == QLatin1String("R"))
        return QColor(255, 0, 0);
    if (code == QLatin1String("Y"))
        return QColor(255, 255, 0);
    if (code == QLatin1String("G"))
        return QColor(0, 255, 0);
    if (code == QLatin1String("GRAY") || code == QLatin1String("GREY"))
        return QColor(128, 128, 128);
    return QColor(Qt::black);
}

int maxPhaseTotal(SignalPlan* pPlan)
{
    if (!pPlan)
        return 0;
    int longest = 0;
    for (SignalPhase* phase : pPlan->getPhases()) {
        if (!phase)
            continue;
        int total = 0;
        for (const Online::ColorInterval& interval : qAsConst(phase->colorList))
            total += int(interval.interval);
        longest = qMax(longest, total);
    }
    return longest;
}

void paintSignalPhaseBar(QPainter* pPainter, const QRect& cell, SignalPhase* pPhase, int maxTime)
{
    // An empty longest phase would divide by zero: nothing to draw.
    if (!pPainter || !pPhase || maxTime <= 0)
        return;
    const QRect bar = cell.adjusted(2, 1, -2, -1);
    QFont font(QStringLiteral("宋体"), 11);
    const QFontMetrics metrics(font);
    pPainter->save();
    pPainter->setFont(font);
    double x = bar.left();
    for (const Online::ColorInterval& interval : qAsConst(pPhase->colorList)) {
        // w = width * length / T: product in integers, division in reals.
        const double w = double(bar.width() * int(interval.interval)) / maxTime;
        pPainter->fillRect(QRectF(x, bar.top(), w, bar.height()), signalPhaseColor(pPhase, interval.color));
        const QString text = QString::number(interval.interval);
        const QRect bounds = metrics.boundingRect(text);
        const QRectF textRect(x + w / 2 - bounds.width() / 2.0, bar.top() + 5, bounds.width(), bounds.height());
        pPainter->setPen(Qt::black);
        pPainter->drawText(textRect, text);
        x += w;
    }
    pPainter->restore();
}

QStyleOptionViewItem greyedCellOption(const QStyleOptionViewItem& option)
{
    QStyleOptionViewItem greyed(option);
    greyed.palette.setBrush(QPalette::All, QPalette::Base, QColor(240, 240, 240));
    greyed.palette.setBrush(QPalette::All, QPalette::Text, QColor(120, 120, 120));
    return greyed;
}
