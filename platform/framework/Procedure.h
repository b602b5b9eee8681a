#pragma once
// The procedure state machine: a fixed set of procedures (one object per class), one of them current,
// with named variables that belong to the machine and outlive procedure changes.
//
//   class ProcedureMenu : public Platform::ProcedureBase {
//       void OnUpdate(float elapsed, float real) override { if (m_Start) ChangeState<ProcedureChangeScene>(); }
//   };
//   auto& procedures = Platform::ProcedureManager::Instance();
//   procedures.Initialize(MakeProcedures<ProcedureChangeScene, ProcedureBattle, ProcedureMenu>());
//   procedures.StartProcedure<ProcedureMenu>();
//
// Hooks: OnInit once per procedure at Initialize (in list order); OnEnter / OnLeave(false) on every
// change; OnUpdate(elapsed game seconds, real seconds) every frame for the current one; at Destroy,
// OnLeave(true) for the current one and OnDestroy for all. An initialised machine is driven by a
// per-frame hook of the frame loop, from the next frame on. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"

namespace Platform {

class ProcedureManager;

class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;
    ProcedureManager* Owner() const { return m_Owner; }

protected:
    friend class ProcedureManager;
    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    virtual void OnLeave(bool isShutdown) { (void)isShutdown; }
    virtual void OnDestroy() {}

    // Leaves this procedure for the procedure of class T (of the same machine) at once.
    template <class T>
    bool ChangeState();

    // The machine's variables (see ProcedureManager).
    template <class T>
    void SetData(std::string_view name, T&& value);
    template <class T>
    T GetData(std::string_view name) const;
    bool HasData(std::string_view name) const;
    bool RemoveData(std::string_view name);

private:
    ProcedureManager* m_Owner = nullptr;
};

class ProcedureManager {
public:
    explicit ProcedureManager(std::string name = "Procedure") : m_Name(std::move(name)) {}
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    static ProcedureManager& Instance();  // the game's machine

    const std::string& Name() const { return m_Name; }

    // Takes the procedures, runs their OnInit and (by default) hooks the machine into the frame loop.
    bool Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures, bool driveByFrameLoop = true);
    bool IsInitialized() const { return m_Initialized; }

    template <class T>
    bool StartProcedure() {
        return StartProcedure(typeid(T));
    }
    bool StartProcedure(const std::type_info& type);
    template <class T>
    bool ChangeProcedure() {
        return ChangeProcedure(typeid(T));
    }
    bool ChangeProcedure(const std::type_info& type);

    ProcedureBase* CurrentProcedure() const { return m_Current; }
    float CurrentProcedureTime() const { return m_CurrentTime; }  // game seconds in the current procedure
    template <class T>
    T* GetProcedure() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <class T>
    bool HasProcedure() const {
        return Find(typeid(T)) != nullptr;
    }
    size_t ProcedureCount() const { return m_Procedures.size(); }

    void Update(float elapseSeconds, float realElapseSeconds);  // the frame hook calls this
    // Leaves the current procedure (shutting down), destroys every procedure, drops the variables
    // and unhooks the machine. Safe from inside one of its own procedures' hooks.
    void Destroy();

    // Variables by name. A text literal is kept as std::string. Reading a missing variable or one
    // of another type logs an error and yields T{}.
    template <class T>
    void SetData(std::string_view name, T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_same_v<V, std::string>) {
            m_Data[std::string(name)] = std::string(std::string_view(value));
        } else {
            m_Data[std::string(name)] = V(std::forward<T>(value));
        }
    }
    template <class T>
    T GetData(std::string_view name) const {
        T value{};
        TryGetData(name, value, true);
        return value;
    }
    template <class T>
    bool TryGetData(std::string_view name, T& out, bool logMissing = false) const {
        auto found = m_Data.find(name);
        if (found == m_Data.end()) {
            if (logMissing) Log::Error("{0}: no data named '{1}'.", m_Name, name);
            return false;
        }
        const T* stored = std::any_cast<T>(&found->second);
        if (stored == nullptr) {
            Log::Error("{0}: data '{1}' is not of the type asked for.", m_Name, name);
            return false;
        }
        out = *stored;
        return true;
    }
    bool HasData(std::string_view name) const { return m_Data.find(name) != m_Data.end(); }
    bool RemoveData(std::string_view name);

private:
    ProcedureBase* Find(const std::type_info& type) const;
    static std::string NameOf(const std::type_info& type);

    std::string m_Name;
    std::vector<std::unique_ptr<ProcedureBase>> m_Procedures;
    std::vector<std::unique_ptr<ProcedureBase>> m_Retired;  // destroyed while one of them was running
    std::map<std::string, std::any, std::less<>> m_Data;
    ProcedureBase* m_Current = nullptr;
    float m_CurrentTime = 0.0f;
    FrameLoop::HookId m_Hook = 0;
    bool m_Initialized = false;
};

// Builds the procedure list of Initialize from classes with default constructors, in order.
template <class... T>
std::vector<std::unique_ptr<ProcedureBase>> MakeProcedures() {
    std::vector<std::unique_ptr<ProcedureBase>> list;
    (list.push_back(std::make_unique<T>()), ...);
    return list;
}

template <class T>
bool ProcedureBase::ChangeState() {
    if (m_Owner == nullptr) {
        Log::Error("A procedure that belongs to no machine cannot change state.");
        return false;
    }
    return m_Owner->ChangeProcedure(typeid(T));
}

template <class T>
void ProcedureBase::SetData(std::string_view name, T&& value) {
    if (m_Owner != nullptr) m_Owner->SetData(name, std::forward<T>(value));
}

template <class T>
T ProcedureBase::GetData(std::string_view name) const {
    return m_Owner != nullptr ? m_Owner->GetData<T>(name) : T{};
}

}  // namespace Platform
