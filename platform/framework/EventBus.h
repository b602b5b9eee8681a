#pragma once
// The event bus: integer ids (from StringId), typed sends, listeners keyed by receiver and method.
//
//   bus.Subscribe(hitId, this, &Skill::OnHit);     // void Skill::OnHit(IDamage*, DamageData*)
//   bus.Send(hitId, static_cast<IDamage*>(this), data);
//   bus.Unsubscribe(hitId, this, &Skill::OnHit);
//
// A send reaches, in the order they were added, the listeners of its id whose parameters take the
// send's argument types: the same count, each value of the same type, each object pointer of the
// parameter's class or of a class derived from it (by the send's static type, as the compiler would
// convert it); a null pointer (nullptr) reaches any pointer parameter. Other listeners are skipped
// without notice. Sends are synchronous and re-entrant. Adds and removes made during a delivery of
// an id take effect once every delivery of that id has ended (so a listener removed mid-delivery is
// still called by that delivery). Adding the same receiver and method twice is refused with the
// fatal log "Repeated Add Handler". A listener that throws is logged; delivery goes on.
// Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

// Identifies a listener: its receiver and its method (or a caller-chosen tag for callables).
struct EventKey {
    const void* Receiver = nullptr;
    const std::type_info* MethodType = nullptr;  // null for tags
    std::array<unsigned char, 32> Bytes{};

    template <class M>
    static EventKey Of(const void* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(Bytes), "method pointer too large");
        EventKey key;
        key.Receiver = receiver;
        key.MethodType = &typeid(M);
        std::memcpy(key.Bytes.data(), &method, sizeof(M));
        return key;
    }
    static EventKey Tagged(const void* receiver, uint64_t tag) {
        EventKey key;
        key.Receiver = receiver;
        std::memcpy(key.Bytes.data(), &tag, sizeof(tag));
        return key;
    }
    bool operator==(const EventKey& other) const {
        if (Receiver != other.Receiver || Bytes != other.Bytes) return false;
        if (MethodType == nullptr || other.MethodType == nullptr) return MethodType == other.MethodType;
        return *MethodType == *other.MethodType;
    }
};

namespace EventDetail {

constexpr size_t MaxArgs = 8;

template <class T>
constexpr bool IsObjectPointer =
    (std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>>) || std::is_null_pointer_v<T>;

// How the bus sees one parameter or argument type.
struct TypeInfo {
    const std::type_info* Type;
    bool IsPointer;                 // an object pointer: a null argument reaches it
    bool IsNull;                    // std::nullptr_t
    bool ClassPointer;              // a pointer to a class: derived arguments may reach it
    bool Polymorphic;
    void (*Throw)(void* pointer);  // throws the pointer with this static type
    const std::type_info* (*Dynamic)(void* pointer);          // the object's own class
    bool (*Catch)(void (*thrower)(void*), void* pointer, void*& out);  // converts to this type
};

template <class D>
void ThrowAs(void* pointer) {
    throw static_cast<D>(pointer);
}

template <class D>
const std::type_info* DynamicOf(void* pointer) {
    if constexpr (std::is_polymorphic_v<std::remove_cv_t<std::remove_pointer_t<D>>>) {
        return &typeid(*static_cast<D>(pointer));
    } else {
        return nullptr;
    }
}

template <class D>
bool CatchAs(void (*thrower)(void*), void* pointer, void*& out) {
    try {
        thrower(pointer);
    } catch (D converted) {
        out = const_cast<void*>(static_cast<const void*>(converted));
        return true;
    } catch (...) {
    }
    return false;
}

template <class D>
const TypeInfo& InfoOf() {
    static const TypeInfo info = [] {
        TypeInfo t{&typeid(D), IsObjectPointer<D>, std::is_null_pointer_v<D>, false, false, nullptr, nullptr, nullptr};
        if constexpr (std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>>) {
            t.ClassPointer = true;
            t.Polymorphic = std::is_polymorphic_v<std::remove_cv_t<std::remove_pointer_t<D>>>;
            t.Throw = &ThrowAs<D>;
            t.Dynamic = &DynamicOf<D>;
            t.Catch = &CatchAs<D>;
        }
        return t;
    }();
    return info;
}

struct Signature {
    size_t Count;
    const TypeInfo* const* Args;
};

template <class... D>
const Signature& SignatureOf() {
    static const TypeInfo* const args[] = {&InfoOf<D>()..., nullptr};
    static const Signature signature{sizeof...(D), args};
    return signature;
}

// Arguments travel as void*: object pointers by value, everything else by address.
template <class D>
void* Pack(const D& value) {
    if constexpr (std::is_null_pointer_v<D>) {
        return nullptr;
    } else if constexpr (IsObjectPointer<D>) {
        return const_cast<void*>(static_cast<const void*>(value));
    } else {
        return const_cast<void*>(static_cast<const void*>(&value));
    }
}

template <class P>
decltype(auto) Extract(void* arg) {
    using D = std::decay_t<P>;
    if constexpr (IsObjectPointer<D>) {
        return static_cast<D>(arg);
    } else {
        return static_cast<const D&>(*static_cast<const D*>(arg));
    }
}

template <class P>
constexpr bool ValidParameter =
    !std::is_rvalue_reference_v<P> &&
    !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>);

struct Callback {
    virtual ~Callback() = default;
    virtual void Invoke(void* const* args) = 0;
};

template <class F, class... P>
struct CallbackOf final : Callback {
    explicit CallbackOf(F fn) : Fn(std::move(fn)) {}
    void Invoke(void* const* args) override { Call(args, std::index_sequence_for<P...>{}); }
    template <size_t... I>
    void Call(void* const* args, std::index_sequence<I...>) {
        Fn(Extract<P>(args[I])...);
    }
    F Fn;
};

// The parameter list of a callable's call operator.
template <class... P>
struct Params {};
template <class T>
struct CallableParams : CallableParams<decltype(&T::operator())> {};
template <class C, class R, class... P>
struct CallableParams<R (C::*)(P...) const> { using Type = Params<P...>; };
template <class C, class R, class... P>
struct CallableParams<R (C::*)(P...)> { using Type = Params<P...>; };
template <class R, class... P>
struct CallableParams<R (*)(P...)> { using Type = Params<P...>; };

}  // namespace EventDetail

class EventBus {
public:
    static EventBus& Instance();

    // Member function of the receiver (or of a base of it).
    template <class R, class C, class Ret, class... P>
        requires std::is_convertible_v<R*, C*>
    bool Subscribe(int id, R* receiver, Ret (C::*method)(P...)) {
        C* target = receiver;
        return SubscribeWith<P...>(id, EventKey::Of(target, method),
                                   [target, method](P... args) { (target->*method)(args...); });
    }
    template <class R, class C, class Ret, class... P>
        requires std::is_convertible_v<const R*, const C*>
    bool Subscribe(int id, const R* receiver, Ret (C::*method)(P...) const) {
        const C* target = receiver;
        return SubscribeWith<P...>(id, EventKey::Of(target, method),
                                   [target, method](P... args) { (target->*method)(args...); });
    }
    template <class Ret, class... P>
    bool Subscribe(int id, Ret (*function)(P...)) {
        return SubscribeWith<P...>(id, EventKey::Of(nullptr, function), function);
    }
    // A callable under a key of the caller's choice (EventKey::Tagged(this, tag)).
    template <class F>
    bool Subscribe(int id, const EventKey& key, F&& callable) {
        return SubscribeFrom(id, key, std::forward<F>(callable),
                             typename EventDetail::CallableParams<std::decay_t<F>>::Type{});
    }
    // The same with the parameter types spelled out (for generic lambdas).
    template <class... P, class F>
    bool SubscribeWith(int id, const EventKey& key, F&& callable) {
        static_assert(sizeof...(P) <= EventDetail::MaxArgs, "too many event arguments");
        static_assert((EventDetail::ValidParameter<P> && ...), "event parameters are values or const references");
        using Fn = std::decay_t<F>;
        return Add(id, key, EventDetail::SignatureOf<std::decay_t<P>...>(),
                   std::make_unique<EventDetail::CallbackOf<Fn, P...>>(Fn(std::forward<F>(callable))));
    }

    template <class R, class C, class Ret, class... P>
        requires std::is_convertible_v<R*, C*>
    bool Unsubscribe(int id, R* receiver, Ret (C::*method)(P...)) {
        C* target = receiver;
        return Unsubscribe(id, EventKey::Of(target, method));
    }
    template <class R, class C, class Ret, class... P>
        requires std::is_convertible_v<const R*, const C*>
    bool Unsubscribe(int id, const R* receiver, Ret (C::*method)(P...) const) {
        const C* target = receiver;
        return Unsubscribe(id, EventKey::Of(target, method));
    }
    template <class Ret, class... P>
    bool Unsubscribe(int id, Ret (*function)(P...)) {
        return Unsubscribe(id, EventKey::Of(nullptr, function));
    }
    bool Unsubscribe(int id, const EventKey& key);  // false when it was not subscribed

    template <class... A>
    void Send(int id, const A&... args) {
        static_assert(sizeof...(A) <= EventDetail::MaxArgs, "too many event arguments");
        Channel* channel = Find(id);
        if (channel == nullptr || channel->Listeners.empty()) return;
        void* packed[sizeof...(A) + 1] = {EventDetail::Pack<std::decay_t<A>>(args)..., nullptr};
        Deliver(id, *channel, EventDetail::SignatureOf<std::decay_t<A>...>(), packed);
    }

    bool IsSubscribed(int id, const EventKey& key) const;  // counting changes still pending
    size_t ListenerCount(int id) const;                    // listeners a send would look at now
    void Clear();                                          // drops every listener (not during a send)

private:
    struct Listener {
        EventKey Key;
        const EventDetail::Signature* Sig;
        std::unique_ptr<EventDetail::Callback> Call;
    };
    struct Change {
        bool IsAdd;
        Listener Entry;
    };
    struct Channel {
        std::vector<Listener> Listeners;
        std::vector<Change> Pending;
        int Depth = 0;
    };

    template <class F, class... P>
    bool SubscribeFrom(int id, const EventKey& key, F&& callable, EventDetail::Params<P...>) {
        return SubscribeWith<P...>(id, key, std::forward<F>(callable));
    }
    bool Add(int id, const EventKey& key, const EventDetail::Signature& sig,
             std::unique_ptr<EventDetail::Callback> call);
    Channel* Find(int id) {
        auto found = m_Channels.find(id);
        return found == m_Channels.end() ? nullptr : found->second.get();
    }
    void Deliver(int id, Channel& channel, const EventDetail::Signature& sent, void* const* args);
    static void ApplyPending(Channel& channel);

    std::unordered_map<int, std::unique_ptr<Channel>> m_Channels;
};

}  // namespace Platform
