#include "platform/framework/ReferencePool.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Log.h"

namespace Platform {
namespace {

std::string ReadableName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name != nullptr) ? std::string(name) : std::string(type.name());
    std::free(name);
    return result;
}

bool& StrictCheck() {
    static bool enabled = true;
    return enabled;
}

}  // namespace

std::unordered_map<std::type_index, std::unique_ptr<ReferencePool::Collection>>& ReferencePool::Pools() {
    // Never destroyed: holders torn down at exit may still release their records.
    static auto* pools = new std::unordered_map<std::type_index, std::unique_ptr<Collection>>();
    return *pools;
}

ReferencePool::Collection& ReferencePool::Pool(const std::type_info& type) {
    auto& slot = Pools()[std::type_index(type)];
    if (!slot) slot = std::make_unique<Collection>(ReadableName(type));
    return *slot;
}

IReference* ReferencePool::Collection::Take() {
    if (m_Free.empty()) return nullptr;
    IReference* record = m_Free.back();
    m_Free.pop_back();
    record->m_InPool = false;
    --m_Info.UnusedReferenceCount;
    return record;
}

IReference* ReferencePool::Collection::Keep(std::unique_ptr<IReference> record) {
    record->m_PoolOwned = true;
    record->m_InPool = false;
    m_All.push_back(std::move(record));
    ++m_Info.AddReferenceCount;
    return m_All.back().get();
}

void ReferencePool::Collection::Acquired() {
    ++m_Info.AcquireReferenceCount;
    ++m_Info.UsingReferenceCount;
}

void ReferencePool::Collection::PutNew(IReference* record) {
    record->m_InPool = true;
    m_Free.push_back(record);
    ++m_Info.UnusedReferenceCount;
}

void ReferencePool::Collection::Release(IReference* record) {
    record->m_InPool = true;
    m_Free.push_back(record);
    ++m_Info.ReleaseReferenceCount;
    --m_Info.UsingReferenceCount;
    ++m_Info.UnusedReferenceCount;
}

void ReferencePool::Collection::Destroy(IReference* record) {
    auto it = std::find_if(m_All.begin(), m_All.end(), [&](const auto& r) { return r.get() == record; });
    if (it == m_All.end()) return;
    m_All.erase(it);
    --m_Info.UsingReferenceCount;
    ++m_Info.RemoveReferenceCount;
}

void ReferencePool::Collection::RemoveUnused() {
    if (m_Free.empty()) return;
    m_Info.RemoveReferenceCount += static_cast<int>(m_Free.size());
    m_Info.UnusedReferenceCount = 0;
    m_Free.clear();
    m_All.erase(std::remove_if(m_All.begin(), m_All.end(), [](const auto& r) { return r->m_InPool; }),
                m_All.end());
}

void ReferencePool::Release(IReference* record) {
    if (record == nullptr) {
        Log::Error("Reference is invalid.");
        return;
    }
    if (!record->m_PoolOwned) {
        Log::Error("Reference '{0}' was not acquired from a reference pool; not released.", ReadableName(typeid(*record)));
        return;
    }
    if (record->m_InPool) {
        // A second release would hand one record to two holders.
        if (StrictCheck()) Log::Error("The reference has been released.");
        return;
    }
    Collection& pool = Pool(typeid(*record));
    try {
        record->Clear();
    } catch (const std::exception& e) {
        // A record that failed to clear is not fit to be handed out again.
        Log::Error("Reference '{0}' failed to clear and is dropped: {1}", pool.Info().TypeName, e.what());
        pool.Destroy(record);
        return;
    } catch (...) {
        Log::Error("Reference '{0}' failed to clear and is dropped.", pool.Info().TypeName);
        pool.Destroy(record);
        return;
    }
    pool.Release(record);
}

void ReferencePool::ClearAll() {
    for (auto& [type, pool] : Pools()) pool->RemoveUnused();
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllInfos() {
    std::vector<ReferencePoolInfo> infos;
    for (const auto& [type, pool] : Pools()) infos.push_back(pool->Info());
    std::sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.TypeName < b.TypeName; });
    return infos;
}

int ReferencePool::Count() { return static_cast<int>(Pools().size()); }

bool ReferencePool::EnableStrictCheck() { return StrictCheck(); }
void ReferencePool::SetEnableStrictCheck(bool enabled) { StrictCheck() = enabled; }

}  // namespace Platform
