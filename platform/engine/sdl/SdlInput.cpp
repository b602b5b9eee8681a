/*
 * Turns SDL events into calls on Input and FrameLoop. Install() registers OnEvent() with
 * SdlEvents, the window's event pump dispatches each polled event to it, and Uninstall() undoes
 * the registration. Between events the file-level state remembers what a single event does not
 * carry: which touch id a finger has, which controller is open and where both stick axes stand.
 * Positions are flipped on the way, because the engine's y axis points up.
 */
#include "platform/engine/sdl/SdlInput.h"

#include "platform/engine/sdl/SdlExtras.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/sdl/SdlExtras.h"
#include "platform/engine/sdl/SdlWindow.h"

namespace Platform {

namespace {

// The id from AddListener(), which counts from 1, so 0 means not installed.
int s_Listener = 0;
SDL_GameController* s_Controller = nullptr;
std::map<SDL_FingerID, int> s_Fingers;  // SDL finger -> touch id (1 and up; 0 is the mouse)
float s_StickX = 0.0f, s_StickY = 0.0f;

// The three ranges work by offset, so KeyCode must keep its letters, digits and F keys consecutive
// and in SDL's order: SDLK_c becomes KeyCode::A + 2. Keys not listed give None, which OnEvent()
// drops.
KeyCode ToKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// SDL counts pixels down from the top; the engine counts up from the bottom.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)}; }
Vector2 FromNormalised(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// The range of Sint16 is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it
// back to -1.
float StickAxis(Sint16 value) {
    float v = static_cast<float>(value) / 32767.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

void OnEvent(const SDL_Event& e) {
    Input& input = Input::Instance();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-downs; only the first one counts as a press.
            if (e.key.repeat) return;
            KeyCode key = ToKey(e.key.keysym.sym);
            if (key == KeyCode::None) return;
            e.type == SDL_KEYDOWN ? input.PressKey(key) : input.ReleaseKey(key);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. The finger
            // cases below handle those touches, so without this test one finger would press twice,
            // as itself and as the mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            e.type == SDL_MOUSEBUTTONDOWN ? input.TouchDown(Input::MousePointer, FromWindow(e.button.x, e.button.y))
                                          : input.TouchUp(Input::MousePointer, FromWindow(e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input.TouchMove(Input::MousePointer, FromWindow(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float notches = static_cast<float>(e.wheel.y);
            // With a flipped ("natural") wheel SDL reports the opposite sign; negating it gives
            // the same direction on every setup.
            input.TurnWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return;
        }
        case SDL_FINGERDOWN: {
            // Takes the lowest id no finger holds. With 1 and 2 down, lifting 1 frees it, and the
            // next finger gets 1 again while 2 keeps its own.
            int id = 1;
            while (true) {
                bool used = false;
                for (auto& [finger, touch] : s_Fingers) used = used || touch == id;
                if (!used) break;
                ++id;
            }
            s_Fingers[e.tfinger.fingerId] = id;
            input.TouchDown(id, FromNormalised(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_FINGERMOTION: {
            auto it = s_Fingers.find(e.tfinger.fingerId);
            // A finger that went down before the listener was installed has no entry, so its
            // motion and release are ignored.
            if (it != s_Fingers.end()) input.TouchMove(it->second, FromNormalised(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_FINGERUP: {
            auto it = s_Fingers.find(e.tfinger.fingerId);
            if (it == s_Fingers.end()) return;
            // The release is sent before the erase, which invalidates the iterator that holds the
            // id.
            input.TouchUp(it->second, FromNormalised(e.tfinger.x, e.tfinger.y));
            s_Fingers.erase(it);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!s_Controller) {
                // For an added device, which is a device index; for a removed one it is an
                // instance id. That is why the removal below compares it with the open
                // controller's instance id.
                s_Controller = Sdl().GameControllerOpen(e.cdevice.which);
                if (s_Controller) {
                    Log::Info("Game controller: {0}.", std::string(Sdl().GameControllerName(s_Controller) ? Sdl().GameControllerName(s_Controller) : "?"));
                    input.Push({InputEvent::Kind::GamepadConnected, KeyCode::None, 0, {}, true});
                }
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (s_Controller && Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(s_Controller)) == e.cdevice.which) {
                Sdl().GameControllerClose(s_Controller);
                s_Controller = nullptr;
                s_StickX = s_StickY = 0.0f;
                input.Push({InputEvent::Kind::GamepadConnected, KeyCode::None, 0, {}, false});
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s_StickX = StickAxis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s_StickY = -StickAxis(e.caxis.value);  // SDL: down is +
            else return;
            // An axis event carries one axis, so the other comes from the stored value and the
            // stick is passed on as a pair.
            input.SetGamepadStick({s_StickX, s_StickY});
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            FrameLoop::Instance().SetPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            FrameLoop::Instance().SetPaused(false);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) FrameLoop::Instance().SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) FrameLoop::Instance().SetPaused(false);
            return;
        default:
            return;
    }
}

}  // namespace

void SdlInput::Install() {
    if (s_Listener || SdlExtras::Core() == nullptr) return;
    // A failure here is only logged: keys, mouse and touches work without controllers. On success
    // SDL also announces controllers already plugged in as added devices.
    if (Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("No game controller support: {0}", SdlExtras::LastError());
    }
    s_Listener = SdlEvents::AddListener(&OnEvent);
}

void SdlInput::Uninstall() {
    // A listener exists only after Core() gave its table, so past this line Sdl() has something to
    // dereference.
    if (!s_Listener) return;
    SdlEvents::RemoveListener(s_Listener);
    s_Listener = 0;
    // The controller is closed while its subsystem is still running, before QuitSubSystem() below.
    if (s_Controller) Sdl().GameControllerClose(s_Controller);
    s_Controller = nullptr;
    s_Fingers.clear();
    Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace Platform
