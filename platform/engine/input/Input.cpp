/*
 * Turns pushed and scripted input events into one fixed picture of keys, touches, wheel and stick
 * for each frame. The first query of a frame runs Refresh, which clears the last frame's
 * short-lived state, applies the waiting events through Apply and then updates the joysticks;
 * later queries in that frame read the same result. An event that would undo another of the same
 * key or pointer within the frame goes back into the queue. Joysticks read touches, held keys and
 * stick straight from Input, so they must run after the events.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Camera.h"

namespace Platform {

namespace {

// Indexed by the KeyCode value, so the order here must match the enum's. These spellings are also
// what LoadScript accepts after press and release.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> KeyNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
    "Alpha8", "Alpha9", "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3",
    "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

// Shortens v to length max and keeps its direction; a shorter vector comes back as it is. With max
// 1, (3, 4) has length 5 and becomes (0.6, 0.8). The test m > 0 keeps the division away from zero.
Vector2 ClampLength(Vector2 v, float max) {
    float m = v.Magnitude();
    return m > max && m > 0.0f ? v * (max / m) : v;
}

}  // namespace

std::string ToText(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < KeyNames.size() ? std::string(KeyNames[i]) : "Unknown";
}

KeyCode KeyCodeFromName(std::string_view name) {
    for (size_t i = 1; i < KeyNames.size(); ++i) {
        if (KeyNames[i] == name) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

std::string ToText(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "Unknown";
}

// ---- Input ----

Input& Input::Instance() {
    static Input input;
    return input;
}

// Puts back the starting state, scripted events for later frames included. Joysticks keep their
// area, radius, dead zone and touch filter; ResetAll only drops their touch and tilt and enables
// them.
void Input::Reset() {
    m_Frame = -1;
    m_Held.clear();
    m_Down.clear();
    m_Up.clear();
    m_Touches.clear();
    m_BeganThisFrame.clear();
    m_MousePosition = {};
    m_Wheel = 0.0f;
    m_Stick = {};
    m_GamepadConnected = false;
    m_Pending.clear();
    m_Scripted.clear();
    m_ScriptedPresses.clear();
    Joystick::ResetAll();
}

void Input::Push(const InputEvent& event) { m_Pending.push_back(event); }

bool Input::TakeScriptedPress(KeyCode key) {
    auto it = std::find(m_ScriptedPresses.begin(), m_ScriptedPresses.end(), key);
    if (it == m_ScriptedPresses.end()) return false;
    m_ScriptedPresses.erase(it);
    return true;
}

// The multimap keeps events of the same frame in the order they were added. A frame already past
// is no error: Refresh takes whatever is due at or before the current one.
void Input::PushAt(int64_t frame, const InputEvent& event) { m_Scripted.emplace(frame, event); }

bool Input::LoadScript(std::string_view script, std::string* error) {
    // Events gather here and reach m_Scripted only after the last line has parsed, so a bad line
    // leaves no half-loaded script behind.
    std::vector<std::pair<int64_t, InputEvent>> events;
    std::istringstream lines{std::string(script)};
    std::string line;
    int number = 0;
    auto fail = [&](std::string_view what) {
        if (error) *error = Format("input script line {0}: {1}", number, what);
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        int64_t frame = 0;
        std::string verb;
        if (!(words >> frame)) {
            std::string rest;
            // The failed read of the number left the stream in a failed state, and clear is needed
            // before it can read again. If a word is there, the line starts with something other
            // than a number; if not, it is blank.
            if (words.clear(), words >> rest) return fail("a line starts with its frame number");
            continue;  // blank
        }
        if (frame < 0) return fail("the frame number is negative");
        if (!(words >> verb)) return fail("the action is missing");
        InputEvent e;
        if (verb == "press" || verb == "release") {
            std::string key;
            words >> key;
            e.Key = KeyCodeFromName(key);
            if (e.Key == KeyCode::None) return fail("unknown key '" + key + "'");
            e.Type = verb == "press" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        } else if (verb == "down" || verb == "move" || verb == "up") {
            if (!(words >> e.Pointer >> e.Position.X >> e.Position.Y)) return fail("expected: id x y");
            e.Type = verb == "down" ? InputEvent::Kind::PointerDown
                     : verb == "move" ? InputEvent::Kind::PointerMove : InputEvent::Kind::PointerUp;
        } else if (verb == "stick") {
            if (!(words >> e.Position.X >> e.Position.Y)) return fail("expected: x y");
            e.Type = InputEvent::Kind::GamepadStick;
        } else {
            return fail("unknown action '" + verb + "'");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "'");
        events.emplace_back(frame, e);
    }
    for (auto& [frame, e] : events) PushAt(frame, e);
    return true;
}

void Input::Refresh() {
    const int64_t frame = Time::FrameCount();
    // One refresh per frame. m_Frame is set before any event is applied, so a joystick's touch
    // filter that queries Input meanwhile returns here and does not start a second refresh.
    if (frame == m_Frame) return;
    m_Frame = frame;
    m_Down.clear();
    m_Up.clear();
    m_BeganThisFrame.clear();
    m_Wheel = 0.0f;
    m_Touches.erase(std::remove_if(m_Touches.begin(), m_Touches.end(),
                                   [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; }),
                    m_Touches.end());
    for (Touch& t : m_Touches) {
        // Until a move arrives in this frame, a surviving touch counts as resting; this also turns
        // last frame's Began into Stationary.
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }

    std::vector<InputEvent> events;
    events.swap(m_Pending);
    // Due scripted events follow the pushed ones. The map is ordered by frame, so the loop can
    // stop at the first later one; after skipped frames it catches up on all that are overdue.
    for (auto it = m_Scripted.begin(); it != m_Scripted.end() && it->first <= frame;) {
        events.push_back(it->second);
        it = m_Scripted.erase(it);
    }
    std::vector<InputEvent> deferred;
    // Order matters, since each event is checked against what the earlier ones did in this frame.
    // A key's down, up and down pushed together take three frames: down now, up in the next, the
    // second down in the one after.
    for (const InputEvent& e : events) Apply(e, deferred);
    // These go to the head of the queue, ahead of whatever is pushed before the next refresh, so
    // the order per key and pointer holds.
    m_Pending = std::move(deferred);

    for (auto& joystick : Joystick::All()) joystick->Update(*this);
}

void Input::Apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    // Once one event of a key or pointer waits for the next frame, the later ones wait behind it.
    auto waiting = [&](bool key) {
        return std::any_of(deferred.begin(), deferred.end(), [&](const InputEvent& d) {
            bool dKey = d.Type == InputEvent::Kind::KeyDown || d.Type == InputEvent::Kind::KeyUp;
            return key ? (dKey && d.Key == e.Key) : (!dKey && d.Pointer == e.Pointer);
        });
    };
    auto findTouch = [&](int id) {
        return std::find_if(m_Touches.begin(), m_Touches.end(), [id](const Touch& t) { return t.FingerId == id; });
    };
    switch (e.Type) {
        case InputEvent::Kind::KeyDown:
            if (e.Key == KeyCode::None || e.Key >= KeyCode::Count) return;
            if (waiting(true) || m_Up.count(e.Key)) {
                deferred.push_back(e);
            } else if (m_Held.insert(e.Key).second) {
                // insert reports false for a key already held, so a repeated key-down event does
                // not give a second GetKeyDown.
                m_Down.insert(e.Key);
            }
            return;
        case InputEvent::Kind::KeyUp:
            if (e.Key == KeyCode::None || e.Key >= KeyCode::Count) return;
            if (waiting(true) || m_Down.count(e.Key)) {
                deferred.push_back(e);
            } else if (m_Held.erase(e.Key)) {
                m_Up.insert(e.Key);
            }
            return;
        case InputEvent::Kind::PointerDown: {
            if (waiting(false)) {
                deferred.push_back(e);
                return;
            }
            if (e.Pointer == MousePointer) m_MousePosition = e.Position;
            auto it = findTouch(e.Pointer);
            if (it != m_Touches.end()) {
                // The finger lifted in this frame and its old touch is still listed, so the new
                // one starts in the next frame under the same id.
                if (it->Phase == TouchPhase::Ended || it->Phase == TouchPhase::Canceled) deferred.push_back(e);
                return;  // already down
            }
            m_Touches.push_back({e.Pointer, e.Position, {}, TouchPhase::Began});
            m_BeganThisFrame.insert(e.Pointer);
            return;
        }
        case InputEvent::Kind::PointerMove: {
            if (waiting(false)) {
                deferred.push_back(e);
                return;
            }
            // Done before the touch lookup, so the mouse position follows moves with no button
            // down, when there is no touch 0.
            if (e.Pointer == MousePointer) m_MousePosition = e.Position;
            auto it = findTouch(e.Pointer);
            if (it == m_Touches.end() || it->Phase == TouchPhase::Ended || it->Phase == TouchPhase::Canceled) return;
            it->DeltaPosition += e.Position - it->Position;
            it->Position = e.Position;
            // A touch that begins and moves in the same frame stays Began, so callers and
            // joysticks that look for the start do not miss it.
            if (it->Phase != TouchPhase::Began) it->Phase = TouchPhase::Moved;
            return;
        }
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerCancel: {
            auto it = findTouch(e.Pointer);
            if (waiting(false) || (it != m_Touches.end() && m_BeganThisFrame.count(e.Pointer))) {
                deferred.push_back(e);
                return;
            }
            if (e.Pointer == MousePointer) m_MousePosition = e.Position;
            if (it == m_Touches.end()) return;
            it->DeltaPosition += e.Position - it->Position;
            it->Position = e.Position;
            it->Phase = e.Type == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return;
        }
        case InputEvent::Kind::GamepadStick:
            m_GamepadConnected = true;
            m_Stick = ClampLength(e.Position, 1.0f);
            return;
        case InputEvent::Kind::Wheel:
            m_Wheel += e.Position.Y;
            return;
        case InputEvent::Kind::GamepadConnected:
            m_GamepadConnected = e.Connected;
            // Without this, GamepadStick would go on returning the last tilt after the gamepad is
            // gone.
            if (!e.Connected) m_Stick = {};
            return;
    }
}

bool Input::GetKey(KeyCode key) {
    Refresh();
    return m_Held.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    Refresh();
    return m_Down.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    Refresh();
    return m_Up.count(key) > 0;
}
bool Input::AnyKey() {
    Refresh();
    return !m_Held.empty();
}

int Input::TouchCount() {
    Refresh();
    return static_cast<int>(m_Touches.size());
}

Touch Input::GetTouch(int index) {
    Refresh();
    if (index < 0 || index >= static_cast<int>(m_Touches.size())) {
        Log::Warning("Touch index {0} is out of range; there are {1} touches.", index, m_Touches.size());
        return {};
    }
    return m_Touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    Refresh();
    return m_Touches;
}

// The pointer goes into m_Touches and holds only until the next frame's refresh, which may add or
// remove touches.
const Touch* Input::FindTouch(int fingerId) {
    Refresh();
    for (const Touch& t : m_Touches) {
        if (t.FingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) {
    const Touch* t = button == 0 ? FindTouch(MousePointer) : nullptr;
    return t && t->Phase != TouchPhase::Ended && t->Phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonDown(int button) {
    const Touch* t = button == 0 ? FindTouch(MousePointer) : nullptr;
    return t && t->Phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp(int button) {
    const Touch* t = button == 0 ? FindTouch(MousePointer) : nullptr;
    return t && t->Phase == TouchPhase::Ended;
}
Vector2 Input::MousePosition() {
    Refresh();
    return m_MousePosition;
}
float Input::MouseScrollDelta() {
    Refresh();
    return m_Wheel;
}
bool Input::GamepadConnected() {
    Refresh();
    return m_GamepadConnected;
}
Vector2 Input::GamepadStick() {
    Refresh();
    return m_Stick;
}

// ---- Joystick ----

std::vector<std::unique_ptr<Joystick>>& Joystick::All() {
    static std::vector<std::unique_ptr<Joystick>> all;
    return all;
}

// The list holds pointers, so a joystick stays at its address when the list grows and callers may
// keep the reference.
Joystick& Joystick::Get(std::string_view name) {
    for (auto& j : All()) {
        if (j->m_Name == name) return *j;
    }
    All().push_back(std::unique_ptr<Joystick>(new Joystick(std::string(name))));
    return *All().back();
}

void Joystick::ResetAll() {
    for (auto& j : All()) {
        j->m_Finger = -1;
        j->m_Axes = {};
        j->m_Enabled = true;
    }
}

// Enabling again does not restore the touch: Update takes only a touch in its Began phase, so the
// player has to lift the finger and press again.
void Joystick::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    if (!enabled) {
        m_Finger = -1;
        m_Axes = {};
    }
}

float Joystick::Radius() const {
    if (m_Radius > 0.0f) return m_Radius;
    // With a screen 1080 high the default is 216 pixels. The 100 serves while the screen has no
    // height, and keeps the divisor in Update above 0.
    int h = Screen::Height();
    return h > 0 ? static_cast<float>(h) * 0.2f : 100.0f;
}

void Joystick::SetArea(Vector2 min, Vector2 max) {
    m_HasArea = true;
    m_AreaMin = min;
    m_AreaMax = max;
}

bool Joystick::InArea(Vector2 p) const {
    if (m_HasArea) return p.X >= m_AreaMin.X && p.X <= m_AreaMax.X && p.Y >= m_AreaMin.Y && p.Y <= m_AreaMax.Y;
    int w = Screen::Width();
    return w <= 0 || p.X <= static_cast<float>(w) * 0.5f;
}

float Joystick::Horizontal() { return Direction().X; }
float Joystick::Vertical() { return Direction().Y; }

Vector2 Joystick::Direction() {
    Input::Instance().Refresh();
    return m_Axes;
}

void Joystick::Update(Input& input) {
    if (!m_Enabled) {
        m_Finger = -1;
        m_Axes = {};
        return;
    }
    Vector2 axes;
    if (m_Finger >= 0) {
        auto it = std::find_if(input.m_Touches.begin(), input.m_Touches.end(),
                               [this](const Touch& t) { return t.FingerId == m_Finger; });
        if (it == input.m_Touches.end() || it->Phase == TouchPhase::Ended || it->Phase == TouchPhase::Canceled) {
            m_Finger = -1;
        } else {
            axes = ClampLength((it->Position - m_Base) / Radius(), 1.0f);
        }
    }
    if (m_Finger < 0) {
        for (const Touch& t : input.m_Touches) {
            if (t.Phase != TouchPhase::Began || !InArea(t.Position) || (m_Filter && m_Filter(t.Position))) continue;
            bool taken = std::any_of(All().begin(), All().end(),
                                     [&](const auto& j) { return j.get() != this && j->m_Finger == t.FingerId; });
            if (taken) continue;
            m_Finger = t.FingerId;
            m_Base = t.Position;
            break;
        }
    }
    // A touch shuts out keys and stick even while it rests at its base.
    if (m_Finger < 0) {
        auto held = [&](KeyCode a, KeyCode b) { return input.m_Held.count(a) || input.m_Held.count(b); };
        float x = (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
        float y = (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
        // Opposite keys cancel out. W and D give (1, 1), scaled to about (0.71, 0.71) so that a
        // diagonal tilts no further than one key.
        axes = Vector2{x, y}.Normalized();
        if (axes == Vector2{} && input.m_GamepadConnected) axes = input.m_Stick;
    }
    // Below the dead zone the tilt is 0, and above it nothing is rescaled: with 0.2, a tilt of
    // 0.19 reads 0 and 0.25 reads 0.25.
    m_Axes = axes.Magnitude() < m_DeadZone ? Vector2{} : axes;
}

}  // namespace Platform
