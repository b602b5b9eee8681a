#pragma once
// Device vibration. Desktops have no motor: a vibration is logged at debug level and counted.
namespace Platform {

class Vibration {
public:
    static void Vibrate();  // one short vibration
    static int Count();     // vibrations so far (tests)
    static void ResetCount();
};

}  // namespace Platform
