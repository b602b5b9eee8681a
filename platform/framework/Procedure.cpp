/*
 * Runs a state machine over a set of procedures, one per concrete class, of which at most one is
 * current. Initialize takes ownership of them and may hook Update into the frame loop,
 * StartProcedure enters the first, ChangeProcedure moves on, and Destroy leaves the current one
 * and shuts all down. The procedures' hooks run synchronously and may call back into the machine,
 * so the order in which m_Current and m_Initialized are set around them matters.
 */
#include "platform/framework/Procedure.h"

#include "platform/framework/ScreenLeaveListener.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "platform/core/Clock.h"

namespace Platform {

static std::function<void()>& ScreenLeaveListener() {
    static std::function<void()> listener;
    return listener;
}

// There is one listener: a new one replaces the last, and an empty function turns it off.
void SetScreenLeaveListener(std::function<void()> listener) { ScreenLeaveListener() = std::move(listener); }


bool ProcedureBase::HasData(std::string_view name) const { return m_Owner != nullptr && m_Owner->HasData(name); }

bool ProcedureBase::RemoveData(std::string_view name) { return m_Owner != nullptr && m_Owner->RemoveData(name); }

// Also takes out the frame hook, whose lambda holds this.
ProcedureManager::~ProcedureManager() { Destroy(); }

ProcedureManager& ProcedureManager::Instance() {
    // Never destroyed: leaving procedures at exit would run game code against torn-down objects.
    static ProcedureManager* manager = new ProcedureManager();
    return *manager;
}

std::string ProcedureManager::NameOf(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name != nullptr) ? std::string(name) : std::string(type.name());
    // The demangled name is allocated with malloc by the ABI call; freeing null is harmless.
    std::free(name);
    return result;
}

bool ProcedureManager::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures, bool driveByFrameLoop) {
    if (m_Initialized) {
        Log::Error("{0}: already initialized.", m_Name);
        return false;
    }
    m_Procedures.clear();
    // Frees the procedures kept since the last Destroy, so none of them may still be running.
    m_Retired.clear();
    for (auto& procedure : procedures) {
        if (!procedure) continue;
        const std::type_info& type = typeid(*procedure);
        if (Find(type) != nullptr) {
            Log::Error("{0}: procedure '{1}' is given twice; the second is dropped.", m_Name, NameOf(type));
            continue;
        }
        procedure->m_Owner = this;
        m_Procedures.push_back(std::move(procedure));
    }
    m_Initialized = true;
    m_Current = nullptr;
    m_CurrentTime = 0.0f;
    // Runs after all are stored, so an OnInit can already find the others.
    for (auto& procedure : m_Procedures) procedure->OnInit();
    if (driveByFrameLoop && m_Hook == 0) {
        m_Hook = FrameLoop::Instance().AddUpdate([this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    }
    return true;
}

// Compares the exact class: asking for a base class of a procedure does not find it.
ProcedureBase* ProcedureManager::Find(const std::type_info& type) const {
    for (const auto& procedure : m_Procedures) {
        if (typeid(*procedure) == type) return procedure.get();
    }
    return nullptr;
}

bool ProcedureManager::StartProcedure(const std::type_info& type) {
    if (!m_Initialized) {
        Log::Error("{0}: start before initialize.", m_Name);
        return false;
    }
    if (m_Current != nullptr) {
        Log::Error("{0}: already started.", m_Name);
        return false;
    }
    ProcedureBase* target = Find(type);
    if (target == nullptr) {
        Log::Error("{0}: can not start procedure '{1}' which does not exist.", m_Name, NameOf(type));
        return false;
    }
    // Set before OnEnter, which may itself change procedure; this call then still returns true,
    // with another one current.
    m_Current = target;
    m_CurrentTime = 0.0f;
    target->OnEnter();
    return true;
}

bool ProcedureManager::ChangeProcedure(const std::type_info& type) {
    if (m_Current == nullptr) {
        Log::Error("{0}: change of procedure while none is running.", m_Name);
        return false;
    }
    // Looked up before anything is left, so an unknown type keeps the current procedure running.
    ProcedureBase* target = Find(type);
    if (target == nullptr) {
        Log::Error("{0}: can not change to procedure '{1}' which does not exist.", m_Name, NameOf(type));
        return false;
    }
    m_Current->OnLeave(false);
    // Runs between the two procedures; Destroy does not call it.
    if (ScreenLeaveListener()) ScreenLeaveListener()();
    if (!m_Initialized) return false;  // destroyed from its OnLeave
    m_Current = target;
    m_CurrentTime = 0.0f;
    target->OnEnter();
    return true;
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Current == nullptr) return;
    m_CurrentTime += elapseSeconds;
    // OnUpdate may change the procedure or destroy the machine; the copy still names the one that
    // was called.
    ProcedureBase* current = m_Current;
    // A failure does not stop the machine: the procedure, if still current, gets the next update
    // as usual.
    try {
        current->OnUpdate(elapseSeconds, realElapseSeconds);
    } catch (const std::exception& e) {
        Log::Error("{0}: procedure '{1}' failed: {2}", m_Name, NameOf(typeid(*current)), e.what());
    } catch (...) {
        Log::Error("{0}: procedure '{1}' failed with an unknown exception.", m_Name, NameOf(typeid(*current)));
    }
}

void ProcedureManager::Destroy() {
    if (m_Hook != 0) {
        FrameLoop::Instance().Remove(m_Hook);
        m_Hook = 0;
    }
    if (!m_Initialized) return;
    m_Initialized = false;  // a hook below that destroys again finds nothing left to do
    if (m_Current != nullptr) {
        ProcedureBase* current = m_Current;
        // Cleared first, so a ChangeProcedure from OnLeave is refused.
        m_Current = nullptr;
        current->OnLeave(true);
    }
    for (auto& procedure : m_Procedures) procedure->OnDestroy();
    // Cleared only now, so that OnLeave and OnDestroy can still read the data.
    m_Data.clear();
    m_CurrentTime = 0.0f;
    // One of these may be running the hook (or a task) that called Destroy: the objects are kept
    // until the machine is initialized again or goes away.
    for (auto& procedure : m_Procedures) m_Retired.push_back(std::move(procedure));
    m_Procedures.clear();
}

bool ProcedureManager::RemoveData(std::string_view name) {
    auto found = m_Data.find(name);
    if (found == m_Data.end()) return false;
    m_Data.erase(found);
    return true;
}

}  // namespace Platform
