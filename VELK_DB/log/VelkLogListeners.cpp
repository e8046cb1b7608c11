#include "VELK_DB/log/VelkLogListeners.h"

#include <QtCore/QString>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct VelkLogListenerRegistry
{
    std::mutex mutex;
    std::vector<std::pair<int, VelkLogListeners::Listener>> listeners;
    int nextHandle = 1;
    // Lets the common path (no listener) skip the lock.
    std::atomic<int> count{0};
};

VelkLogListenerRegistry& velkLogListenerRegistry()
{
    // Never destroyed: records may be logged while the process exits.
    static VelkLogListenerRegistry* registry = new VelkLogListenerRegistry;
    return *registry;
}

} // namespace

int VelkLogListeners::addListener(Listener listener)
{
    if (!listener)
        return 0;
    VelkLogListenerRegistry& registry = velkLogListenerRegistry();
    std::lock_guard<std::mutex> locker(registry.mutex);
    const int handle = registry.nextHandle++;
    registry.listeners.emplace_back(handle, std::move(listener));
    registry.count.store(static_cast<int>(registry.listeners.size()));
    return handle;
}

void VelkLogListeners::removeListener(int handle)
{
    VelkLogListenerRegistry& registry = velkLogListenerRegistry();
    std::lock_guard<std::mutex> locker(registry.mutex);
    for (auto it = registry.listeners.begin(); it != registry.listeners.end(); ++it) {
        if (it->first == handle) {
            registry.listeners.erase(it);
            break;
        }
    }
    registry.count.store(static_cast<int>(registry.listeners.size()));
}

void VelkLogListeners::notify(VelkLogLevel level, const QString& module, const QString& message)
{
    VelkLogListenerRegistry& registry = velkLogListenerRegistry();
    if (registry.count.load() == 0)
        return;
    std::lock_guard<std::mutex> locker(registry.mutex);
    for (const auto& entry : registry.listeners) {
        try {
            entry.second(level, module, message);
        } catch (...) {
            // The record is lost for this listener only.
        }
    }
}
