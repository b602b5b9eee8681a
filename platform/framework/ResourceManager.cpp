#include "platform/framework/ResourceManager.h"

namespace Platform {

ResourceManager& ResourceManager::Instance() {
    static ResourceManager manager;
    return manager;
}

}  // namespace Platform
