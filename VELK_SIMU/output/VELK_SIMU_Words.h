#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

// The engine's numbered result words: file-name prefixes (each begins with
// "/"), CSV header lines (each ends with "\n"), colour and road-kind words.
// Built once on first use, from any thread, in the UI language of that
// moment; read afterwards without a lock.
class VELK_SIMU_EXPORT VELK_SIMU_Words : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirst = 2;
    static constexpr int kLast = 114;

    // The single instance, created on first use.
    static const VELK_SIMU_Words& instance();
    // Word `number`; empty outside kFirst..kLast or for an unused number.
    QString word(int number) const;

private:
    VELK_SIMU_Words();
    QVector<QString> mvWords;   // index = number − kFirst
};

// Shorthand for VELK_SIMU_Words::instance().word(number).
VELK_SIMU_EXPORT QString simuWord(int number);
