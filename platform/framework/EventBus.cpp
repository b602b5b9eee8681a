/*
 * Keeps one channel of listeners per event id and runs them synchronously for a send. Deliver
 * passes the packed arguments straight to a listener whose signature is the send's own; otherwise
 * Match fits them, with Convert finding base class addresses. A channel's Depth counts its running
 * deliveries: above zero the list is frozen, Add and Unsubscribe queue their changes in Pending,
 * and the outermost delivery applies them as it ends. IsSubscribed reads list and queue together.
 */
#include "platform/framework/EventBus.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "platform/core/ExceptionReport.h"
#include "platform/core/Log.h"
#include "platform/framework/StringId.h"

namespace Platform {
namespace {

using EventDetail::Signature;
using EventDetail::TypeInfo;

// Derived-to-base conversions found by a throw and a catch are remembered per (parameter type,
// argument type, object class): for one complete class the offset of a base never changes. The key
// holds the descriptors' addresses: a type seen through two descriptors merely gets two entries.
struct ConversionKey {
    const TypeInfo* To;
    const TypeInfo* From;
    const std::type_info* Object;
    bool operator==(const ConversionKey&) const = default;
};
struct ConversionKeyHash {
    size_t operator()(const ConversionKey& k) const noexcept {
        const auto mix = [](const void* p) { return std::hash<const void*>{}(p); };
        return mix(k.To) * 31u ^ mix(k.From) * 17u ^ mix(k.Object);
    }
};
struct Conversion {
    bool Ok = false;
    bool Known = false;  // offset is valid
    std::ptrdiff_t Offset = 0;
};

std::unordered_map<ConversionKey, Conversion, ConversionKeyHash>& Conversions() {
    static auto* cache = new std::unordered_map<ConversionKey, Conversion, ConversionKeyHash>();
    return *cache;
}

// Finds the base address by throwing the pointer as its static type and catching it as the
// parameter's. That is slow, so the outcome is cached, a refusal included: an unrelated pair of
// classes throws once per key.
bool Convert(const TypeInfo& to, const TypeInfo& from, void* arg, void*& out) {
    const std::type_info* object = (arg != nullptr && from.Polymorphic) ? from.Dynamic(arg) : nullptr;
    const ConversionKey key{&to, &from, object};
    auto& cache = Conversions();
    auto found = cache.find(key);
    if (found != cache.end()) {
        if (!found->second.Ok) return false;
        if (arg == nullptr) {
            out = nullptr;
            return true;
        }
        if (found->second.Known) {
            out = static_cast<char*>(arg) + found->second.Offset;
            return true;
        }
    }
    // Also reached for a cached match without an offset, which is thrown again for each non-null
    // pointer.
    void* converted = nullptr;
    const bool ok = to.Catch(from.Throw, arg, converted);
    Conversion conversion;
    conversion.Ok = ok;
    // Without the object's class (not polymorphic) a virtual base could sit elsewhere next time.
    if (ok && arg != nullptr && object != nullptr) {
        conversion.Known = true;
        // For example, an object at 0x1000 whose base lies at 0x1010 gives 16; the next one of
        // that class, at 0x2000, gets 0x2010 without a throw.
        conversion.Offset = static_cast<char*>(converted) - static_cast<char*>(arg);
    }
    if (found == cache.end()) cache.emplace(key, conversion);
    out = converted;
    return ok;
}

// On false, out may be partly filled and must not be used.
bool Match(const Signature& listener, const Signature& sent, void* const* args, void** out) {
    if (listener.Count != sent.Count) return false;
    for (size_t i = 0; i < sent.Count; ++i) {
        const TypeInfo& to = *listener.Args[i];
        const TypeInfo& from = *sent.Args[i];
        if (to.Type == from.Type || *to.Type == *from.Type) {
            out[i] = args[i];
        } else if (from.IsNull && to.IsPointer) {
            out[i] = nullptr;
        } else if (to.ClassPointer && from.ClassPointer) {
            if (!Convert(to, from, args[i], out[i])) return false;
        } else {
            // Values and pointers to non-class types must match exactly: a sent int does not reach
            // a long parameter, nor an int* a const int*.
            return false;
        }
    }
    return true;
}

}  // namespace

EventBus& EventBus::Instance() {
    // Never destroyed: listeners torn down at exit may still unsubscribe.
    static EventBus* bus = new EventBus();
    return *bus;
}

bool EventBus::IsSubscribed(int id, const EventKey& key) const {
    auto found = m_Channels.find(id);
    if (found == m_Channels.end()) return false;
    const Channel& channel = *found->second;
    bool present = std::any_of(channel.Listeners.begin(), channel.Listeners.end(),
                               [&](const Listener& l) { return l.Key == key; });
    // Replayed in order, so the last change of the key decides: a listener removed and added again
    // mid-delivery counts as present.
    for (const Change& change : channel.Pending) {
        if (change.Entry.Key == key) present = change.IsAdd;
    }
    return present;
}

// Keeps the address of sig, which must outlive the listener; SignatureOf hands out statics.
bool EventBus::Add(int id, const EventKey& key, const Signature& sig, std::unique_ptr<EventDetail::Callback> call) {
    if (IsSubscribed(id, key)) {
        Log::Fatal("Repeated Add Handler");
        return false;
    }
    // Channels are held by pointer, so a new id that makes the map rehash does not move a channel
    // being delivered.
    auto& slot = m_Channels[id];
    if (!slot) slot = std::make_unique<Channel>();
    Listener listener{key, &sig, std::move(call)};
    // Growing the vector now could move the listener whose call is running.
    if (slot->Depth > 0) {
        slot->Pending.push_back(Change{true, std::move(listener)});
    } else {
        slot->Listeners.push_back(std::move(listener));
    }
    return true;
}

bool EventBus::Unsubscribe(int id, const EventKey& key) {
    if (!IsSubscribed(id, key)) return false;
    // IsSubscribed found the key, so this lookup cannot insert an empty slot.
    Channel& channel = *m_Channels[id];
    if (channel.Depth > 0) {
        channel.Pending.push_back(Change{false, Listener{key, nullptr, nullptr}});
        return true;
    }
    auto it = std::find_if(channel.Listeners.begin(), channel.Listeners.end(),
                           [&](const Listener& l) { return l.Key == key; });
    if (it != channel.Listeners.end()) channel.Listeners.erase(it);
    return true;
}

// Applies the changes in the order they were made. With listeners A, B and a queued remove and add
// of A, the list ends as B, A.
void EventBus::ApplyPending(Channel& channel) {
    std::vector<Change> pending;
    pending.swap(channel.Pending);
    for (Change& change : pending) {
        if (change.IsAdd) {
            channel.Listeners.push_back(std::move(change.Entry));
        } else {
            auto it = std::find_if(channel.Listeners.begin(), channel.Listeners.end(),
                                   [&](const Listener& l) { return l.Key == change.Entry.Key; });
            if (it != channel.Listeners.end()) channel.Listeners.erase(it);
        }
    }
}

void EventBus::Deliver(int id, Channel& channel, const Signature& sent, void* const* args) {
    // A count, not a flag: a listener sending the same id again takes it from 1 to 2, and the end
    // of that inner delivery must not apply changes.
    ++channel.Depth;
    void* converted[EventDetail::MaxArgs + 1] = {};
    // The list does not change while any delivery of the id runs (changes wait in Pending).
    const size_t count = channel.Listeners.size();
    for (size_t i = 0; i < count; ++i) {
        Listener& listener = channel.Listeners[i];
        void* const* use = args;
        // SignatureOf yields a static object per list of types, so the same address means that no
        // argument needs converting.
        if (listener.Sig != &sent) {
            if (!Match(*listener.Sig, sent, args, converted)) continue;
            use = converted;
        }
        // An exception leaving this loop would skip the decrement below, and the channel would
        // queue its changes from then on.
        try {
            listener.Call->Invoke(use);
        } catch (const std::exception& e) {
            Log::Error("Event {0} ({1}): a listener failed: {2}", id, StringId::Name(id), e.what());
            ReportException(e.what(), Format("delivery of event {0} ({1})", id, StringId::Name(id)));
        } catch (...) {
            Log::Error("Event {0} ({1}): a listener failed with an unknown exception.", id, StringId::Name(id));
            ReportException("unknown exception", Format("delivery of event {0} ({1})", id, StringId::Name(id)));
        }
    }
    --channel.Depth;
    if (channel.Depth == 0 && !channel.Pending.empty()) ApplyPending(channel);
}

size_t EventBus::ListenerCount(int id) const {
    auto found = m_Channels.find(id);
    return found == m_Channels.end() ? 0 : found->second->Listeners.size();
}

void EventBus::Clear() {
    // Every channel is checked before anything is dropped, since a running Deliver still holds a
    // reference to its channel.
    for (const auto& [id, channel] : m_Channels) {
        if (channel->Depth > 0) {
            Log::Error("EventBus::Clear during a delivery of event {0}; ignored.", id);
            return;
        }
    }
    m_Channels.clear();
}

}  // namespace Platform
