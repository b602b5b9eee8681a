/*
 * Times EventBus::Send to ten member-function listeners, once with a float and once with a pointer
 * to a derived class. Each benchmark uses its own event id and subscribes and unsubscribes outside
 * the timed loop. The bus is process-wide while the receivers live on the stack, so each must be
 * removed, with the same id, object and method, before the function returns.
 */
#include <benchmark/benchmark.h>

#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"

namespace {

struct Receiver {
    float Sum = 0.0f;
    void OnValue(float value) { Sum += value; }
};

struct Base {
    virtual ~Base() = default;
    int Hits = 0;
};
struct Derived : Base {};

struct BaseReceiver {
    void OnBase(Base* b) { ++b->Hits; }
};

// One send of a float to 10 listeners of that type.
void BM_EventBusSendTenListeners(benchmark::State& state) {
    auto& bus = Platform::EventBus::Instance();
    const int id = Platform::StringId::Get("Bench.EventBus.Send");
    Receiver receivers[10];
    for (Receiver& r : receivers) bus.Subscribe(id, &r, &Receiver::OnValue);
    for (auto _ : state) bus.Send(id, 1.0f);
    for (Receiver& r : receivers) bus.Unsubscribe(id, &r, &Receiver::OnValue);
    benchmark::DoNotOptimize(receivers[0].Sum);
}
BENCHMARK(BM_EventBusSendTenListeners);

// The same with a derived-class argument reaching base-class listeners.
void BM_EventBusSendDerivedTenListeners(benchmark::State& state) {
    auto& bus = Platform::EventBus::Instance();
    const int id = Platform::StringId::Get("Bench.EventBus.SendDerived");
    BaseReceiver receivers[10];
    for (BaseReceiver& r : receivers) bus.Subscribe(id, &r, &BaseReceiver::OnBase);
    Derived payload;
    // All ten listeners get the same payload, so one send raises Hits by 10.
    for (auto _ : state) bus.Send(id, &payload);
    for (BaseReceiver& r : receivers) bus.Unsubscribe(id, &r, &BaseReceiver::OnBase);
    benchmark::DoNotOptimize(payload.Hits);
}
BENCHMARK(BM_EventBusSendDerivedTenListeners);

}  // namespace
