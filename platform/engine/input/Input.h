#pragma once
// Player input for the frame: keys, touches (the left mouse button is touch 0), a gamepad stick,
// and the named on-screen joysticks. Backends (SDL, or a script in headless runs and tests) push
// events; they take effect at the start of the next frame, when the frame's first query looks.
// A press and a release within one frame are spread over two frames, so that neither is lost.
// Screen positions are pixels with the origin at the bottom left. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/physics/Vector2.h"

namespace Platform {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};

std::string ToText(KeyCode key);
KeyCode KeyCodeFromName(std::string_view name);  // "W", "UpArrow", "Space"...; None when unknown

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
std::string ToText(TouchPhase phase);

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;  // moved since the last frame
    TouchPhase Phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, GamepadStick, GamepadConnected, Wheel };
    Kind Type = Kind::KeyDown;
    KeyCode Key = KeyCode::None;
    int Pointer = 0;       // touch id; 0 is the mouse
    Vector2 Position;      // pointer position; the stick's axes for GamepadStick; Wheel: notches in Y
    bool Connected = false;
};

class Joystick;

class Input {
public:
    static constexpr int MousePointer = 0;

    static Input& Instance();

    bool GetKey(KeyCode key);
    bool GetKeyDown(KeyCode key);
    bool GetKeyUp(KeyCode key);
    bool AnyKey();

    int TouchCount();
    Touch GetTouch(int index);  // a default touch (and a warning) for an index out of range
    const std::vector<Touch>& Touches();
    const Touch* FindTouch(int fingerId);

    bool GetMouseButton(int button);  // only the left button (0) is tracked
    bool GetMouseButtonDown(int button);
    bool GetMouseButtonUp(int button);
    Vector2 MousePosition();
    // Mouse-wheel notches turned this frame (positive: away from the player).
    float MouseScrollDelta();

    bool GamepadConnected();
    Vector2 GamepadStick();  // axes -1..1, y up

    // Feeding: events for the next frame.
    void Push(const InputEvent& event);
    // Scripted input: applied on the first query of that frame (Time::FrameCount) or later.
    void PushAt(int64_t frame, const InputEvent& event);
    void PressKey(KeyCode key) { Push({InputEvent::Kind::KeyDown, key, 0, {}, false}); }
    void ReleaseKey(KeyCode key) { Push({InputEvent::Kind::KeyUp, key, 0, {}, false}); }
    // A press made by a UI script: the game sees it as any press, and the window, which reads its
    // own keys (F11) from the desktop's events, can take it once as if the desktop had sent it.
    void PressScriptedKey(KeyCode key) {
        PressKey(key);
        // Headless, nobody takes them: a few are all a window could still want.
        if (m_ScriptedPresses.size() >= 8) m_ScriptedPresses.erase(m_ScriptedPresses.begin());
        m_ScriptedPresses.push_back(key);
    }
    bool TakeScriptedPress(KeyCode key);
    void TouchDown(int id, Vector2 position) { Push({InputEvent::Kind::PointerDown, KeyCode::None, id, position, false}); }
    void TouchMove(int id, Vector2 position) { Push({InputEvent::Kind::PointerMove, KeyCode::None, id, position, false}); }
    void TouchUp(int id, Vector2 position) { Push({InputEvent::Kind::PointerUp, KeyCode::None, id, position, false}); }
    void TurnWheel(float notches) { Push({InputEvent::Kind::Wheel, KeyCode::None, 0, {0.0f, notches}, false}); }
    void SetGamepadStick(Vector2 axes) { Push({InputEvent::Kind::GamepadStick, KeyCode::None, 0, axes, true}); }

    // A script of timed input, one event a line ("#" starts a comment):
    //   <frame> press <Key> | release <Key> | down <id> <x> <y> | move <id> <x> <y> | up <id> <x> <y>
    //   | stick <x> <y>
    // Frames count from the frame loop's start. A bad line rejects the whole script: false, with the
    // line's number and what is wrong in `error`.
    bool LoadScript(std::string_view script, std::string* error = nullptr);

    // Forgets every key, touch, pending event and joystick state (tests, scene changes).
    void Reset();

private:
    friend class Joystick;
    Input() = default;
    void Refresh();
    void Apply(const InputEvent& event, std::vector<InputEvent>& deferred);

    int64_t m_Frame = -1;
    std::set<KeyCode> m_Held, m_Down, m_Up;
    std::vector<Touch> m_Touches;
    std::set<int> m_BeganThisFrame;
    Vector2 m_MousePosition;
    float m_Wheel = 0.0f;
    Vector2 m_Stick;
    bool m_GamepadConnected = false;
    std::vector<InputEvent> m_Pending;
    std::vector<KeyCode> m_ScriptedPresses;
    std::multimap<int64_t, InputEvent> m_Scripted;
};

// An on-screen joystick: a touch that begins inside its area (and is not taken by the interface,
// see SetTouchFilter) becomes its base, and the drag from there, over the radius, is its tilt. The
// arrow keys and WASD drive it too, and the gamepad's stick when no touch or key does.
class Joystick {
public:
    // The joystick of that name, made on first use ("Movement" is the avatar's).
    static Joystick& Get(std::string_view name);

    const std::string& Name() const { return m_Name; }
    bool Enabled() const { return m_Enabled; }
    // A disabled joystick reads zero and lets go of its touch.
    void SetEnabled(bool enabled);

    float Horizontal();
    float Vertical();
    Vector2 Direction();  // both axes; length at most 1

    float DeadZone() const { return m_DeadZone; }
    void SetDeadZone(float deadZone) { m_DeadZone = deadZone < 0.0f ? 0.0f : deadZone; }
    // Tilt radius in pixels; default a fifth of the screen height.
    void SetRadius(float pixels) { m_Radius = pixels; }
    float Radius() const;
    // Where a touch may start it (pixels, bottom-left origin); default the left half of the screen.
    void SetArea(Vector2 min, Vector2 max);
    // Returns true for a screen point that the interface takes (a button): no joystick starts there.
    void SetTouchFilter(std::function<bool(Vector2)> takenByInterface) { m_Filter = std::move(takenByInterface); }
    bool IsTouched() const { return m_Finger >= 0; }

    static void ResetAll();

private:
    friend class Input;
    explicit Joystick(std::string name) : m_Name(std::move(name)) {}
    void Update(Input& input);
    bool InArea(Vector2 p) const;

    std::string m_Name;
    bool m_Enabled = true;
    float m_DeadZone = 0.0f;
    float m_Radius = 0.0f;
    bool m_HasArea = false;
    Vector2 m_AreaMin, m_AreaMax;
    std::function<bool(Vector2)> m_Filter;
    int m_Finger = -1;
    Vector2 m_Base;
    Vector2 m_Axes;

    static std::vector<std::unique_ptr<Joystick>>& All();
};

}  // namespace Platform
