#pragma once
// The receiver's side of one hit, in its fixed order: announce on OnHitEventId (receivers that
// announce), apply the receiver's own terms and the damage, release the record. Every IDamage
// receiver calls Receive from its DoDamage, so the order lives in this one place.
//
// Delivery is synchronous and re-entrant: a listener's own hit, or a kill inside a hit, runs its
// whole pipeline inside the first announcement. The record is released exactly once on every path;
// a step that throws is logged and the record still goes back to its pool.
#include <exception>
#include <functional>
#include <utility>

#include "src/skills/core/DamageData.h"

namespace GameLogic {

class IDamage;

class HitPipeline {
public:
    // apply(DamageData&) runs after the announcement; it should test the receiver is still alive.
    template <class Apply>
    static void Receive(IDamage* receiver, DamageData* data, bool announce, Apply&& apply) {
        if (data == nullptr) return;
        try {
            if (announce) Announce(receiver, data);
            std::forward<Apply>(apply)(*data);
        } catch (const std::exception& error) {
            LogFailure(*data, error.what());
        } catch (...) {
            LogFailure(*data, "unknown error");
        }
        Release(data);
    }
    // Receivers that only release (the battle pet ignores hits).
    static void Receive(IDamage* receiver, DamageData* data, bool announce) {
        Receive(receiver, data, announce, [](DamageData&) {});
    }

    // Sends OnHitEventId with (IDamage* receiver, DamageData* record).
    static void Announce(IDamage* receiver, DamageData* data);

    // Receivers' own terms, for the steps around the announcement:
    // the attacker of the hit by OwnerID while it is shown, or null.
    static IDamage* FindOwner(const DamageData& data);
    // Before announcing (the avatar): a hit of an elite shrinks by the receiver's EliteDamageReduce.
    static void ApplyEliteReduce(IDamage& receiver, DamageData& data);
    // After announcing (an elite enemy receiving): the hit grows by its owner's EliteDamageAdd.
    static void ApplyEliteDamageAdd(DamageData& data);
    static void Release(DamageData* data);

    // A receiver reports here the amount a hit took from it, once it has landed (after every
    // listener and the receiver's own factors). Tools that count damage watch it; null by default.
    static inline std::function<void(IDamage* receiver, const DamageData& data, const Platform::LargeNumber& amount)>
        LandedObserver;
    static void Landed(IDamage* receiver, const DamageData& data, const Platform::LargeNumber& amount) {
        if (LandedObserver) LandedObserver(receiver, data, amount);
    }

private:
    static void LogFailure(const DamageData& data, const char* what);
};

}  // namespace GameLogic
