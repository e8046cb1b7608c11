#include "VELK_WIN/editors/signal/EventFilter.h"

EventFilter::EventFilter(std::function<bool(QObject*, QEvent*)> fn, QObject* parent)
    : QObject(parent), mFn(std::move(fn))
{
}

bool EventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (mFn)
        return mFn(watched, event);
    return QObject::eventFilter(watched, event);
}
