#pragma once
// Reference pools: short-lived records (entity show records, hit records) taken with Acquire and
// given back with Release, one pool per class. The pools own every record they make, so a record
// stays valid memory for the life of the process (or until its class is cleared while it is back in
// the pool); its former holder must still not use it after Release, since it is handed out again.
//
// Release calls the record's Clear. Releasing a record that is already back in its pool is refused:
// with the strict check on (the default) it is logged as "The reference has been released.", with it
// off it is ignored quietly; the record is never pooled twice. Records not made by a pool are
// refused. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Platform {

class ReferencePool;

class IReference {
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;  // back to the state of a new record

private:
    friend class ReferencePool;
    bool m_PoolOwned = false;
    bool m_InPool = false;
};

struct ReferencePoolInfo {
    std::string TypeName;
    int UnusedReferenceCount = 0;   // waiting in the pool
    int UsingReferenceCount = 0;    // handed out, not released yet
    int AcquireReferenceCount = 0;  // acquires so far
    int ReleaseReferenceCount = 0;  // accepted releases so far
    int AddReferenceCount = 0;      // records made
    int RemoveReferenceCount = 0;   // records destroyed
};

class ReferencePool {
public:
    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "pooled records derive from IReference");
        Collection& pool = Pool(typeid(T));
        IReference* record = pool.Take();
        if (record == nullptr) record = pool.Keep(std::make_unique<T>());
        pool.Acquired();
        return static_cast<T*>(record);
    }
    // Makes count records ahead of use.
    template <class T>
    static void Add(int count) {
        static_assert(std::is_base_of_v<IReference, T>, "pooled records derive from IReference");
        Collection& pool = Pool(typeid(T));
        for (int i = 0; i < count; ++i) pool.PutNew(pool.Keep(std::make_unique<T>()));
    }

    static void Release(IReference* record);

    // Destroys the records of a class that wait in its pool (records in use are kept).
    template <class T>
    static void RemoveAll() {
        Pool(typeid(T)).RemoveUnused();
    }
    static void ClearAll();  // RemoveAll for every class

    template <class T>
    static ReferencePoolInfo GetInfo() {
        return Pool(typeid(T)).Info();
    }
    static std::vector<ReferencePoolInfo> GetAllInfos();
    static int Count();  // classes with a pool

    static bool EnableStrictCheck();
    static void SetEnableStrictCheck(bool enabled);

private:
    class Collection {
    public:
        explicit Collection(std::string typeName) { m_Info.TypeName = std::move(typeName); }
        IReference* Take();                                    // a waiting record, or null
        IReference* Keep(std::unique_ptr<IReference> record);  // a new record, owned from now on
        void Acquired();
        void PutNew(IReference* record);
        void Release(IReference* record);
        void Destroy(IReference* record);
        void RemoveUnused();
        const ReferencePoolInfo& Info() const { return m_Info; }

    private:
        ReferencePoolInfo m_Info;
        std::vector<std::unique_ptr<IReference>> m_All;
        std::vector<IReference*> m_Free;
    };
    static Collection& Pool(const std::type_info& type);
    static std::unordered_map<std::type_index, std::unique_ptr<Collection>>& Pools();
};

}  // namespace Platform
