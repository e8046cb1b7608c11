#include "VELK_NET/edit/OneOper.h"

#include <utility>

std::atomic<int> OneOper::generId{0};

OneOper::OneOper(const QString& name)
    : mId(++generId), mOperName(name)
{
}

OneOper::OneOper(const QString& name, ModifiedItem* item)
    : OneOper(name)
{
    mlModifiedItem.append(item);
}

OneOper::OneOper(const QString& name, const QList<ModifiedItem*>& items)
    : OneOper(name)
{
    mlModifiedItem = items;
}

OneOper::OneOper(OneOper&& other) noexcept
    : mId(other.mId),
      mlModifiedItem(std::exchange(other.mlModifiedItem, {})),
      mlRestoredItem(std::exchange(other.mlRestoredItem, {})),
      mOperName(std::move(other.mOperName))
{
}

OneOper& OneOper::operator=(OneOper&& other) noexcept
{
    if (this != &other) {
        mId = other.mId;
        mlModifiedItem = std::exchange(other.mlModifiedItem, {});
        mlRestoredItem = std::exchange(other.mlRestoredItem, {});
        mOperName = std::move(other.mOperName);
    }
    return *this;
}
