#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QObject>

#include <functional>

// An event filter that hands each event to a stored function, so a window
// can react to a view's events (its resizes, say) without a class of its own.
// Without a function it answers as QObject does.
class VELK_WIN_EXPORT EventFilter : public QObject
{
    Q_OBJECT

public:
    EventFilter(std::function<bool(QObject*, QEvent*)> fn, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QObject*, QEvent*)> mFn;
};
