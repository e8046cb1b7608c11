#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <string>
#include <unordered_map>

// Paths kept by key for the cluster library.
class VELKINTERFACES_EXPORT IStorage
{
public:
    // The kinds of storage are the cluster library's; no value is fixed here.
    enum StorageType : int {};

    IStorage() = default;
    explicit IStorage(StorageType type);
    IStorage(const IStorage& other) = default;
    IStorage& operator=(const IStorage& other) = default;

    // Supplied by the cluster library.
    virtual void storageOperation1() = 0;
    virtual void storageOperation2() = 0;
    // Sets the path of the key, replacing an existing one; the flag is unused.
    virtual void storeNewPath(const std::string& key, const std::string& path, unsigned char flag);
    // The stored path, or an empty string for an unknown key.
    virtual std::string getPathByKey(const std::string& key) const;
    virtual bool hasPathOfKey(const std::string& key) const;
    virtual ~IStorage();

protected:
    std::unordered_map<std::string, std::string> mhPathByKey;
    StorageType mnStorageType = StorageType{};
};
