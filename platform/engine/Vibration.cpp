/*
 * Counts each vibration request and logs it; the counter is shared by the whole process.
 */
#include "platform/engine/Vibration.h"

#include "platform/core/Log.h"

namespace Platform {

namespace {
int s_Count = 0;
}

void Vibration::Vibrate() {
    ++s_Count;
    Log::Debug("Vibrate.");
}

int Vibration::Count() { return s_Count; }
void Vibration::ResetCount() { s_Count = 0; }

}  // namespace Platform
