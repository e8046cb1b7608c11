#include "VelkInterfaces/console/IStorage.h"

IStorage::IStorage(StorageType type)
    : mnStorageType(type)
{
}

IStorage::~IStorage() = default;

void IStorage::storeNewPath(const std::string& key, const std::string& path, unsigned char flag)
{
    mhPathByKey[key] = path;
}

std::string IStorage::getPathByKey(const std::string& key) const
{
    const auto it = mhPathByKey.find(key);
    return it == mhPathByKey.end() ? std::string() : it->second;
}

bool IStorage::hasPathOfKey(const std::string& key) const
{
    return mhPathByKey.count(key) > 0;
}
