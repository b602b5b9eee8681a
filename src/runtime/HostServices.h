#pragma once
// What the program that hosts the game logic sets up once the engine runs, before the launcher's
// chain: sound, the settings store with the game's settings helper (the launcher reads and writes
// the language, sound and account settings in it), the form manager, the UI's reference size, the
// entity updates and the fallback camera. The executable holds this code, so the game module and
// the launcher share it.
namespace GameLogic {

void StartHostServices();

}  // namespace GameLogic
