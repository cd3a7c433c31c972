/*
 * Keeps the state of keys, mouse, touches and typed text for polling, all in one State behind S().
 * HandleEvent passes each SDL event to Gamepad first, then translates it and records it, mostly
 * through SetKey, SetMouseButton and SetTouch. BeginFrame must run before a frame's events: it
 * drops the last frame's edges, scroll, text and finished touches, while held keys and buttons
 * carry over. UseKey and UseMouseButton clear edges so that later readers in the frame miss them.
 * Touches carry small ids of their own, mapped from SDL's finger ids.
 */
#include "platform/Input.h"

#include "platform/Application.h"
#include "platform/Gamepad.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <map>

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
// The held arrays last until a release; the down and up arrays, scroll, text and backspaces cover
// one frame. Mouse slots are 0 for left, 1 for right and 2 for any other button.
struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mouse{};
    Vec2 scroll{};
    bool mouseSeen = false;
    std::vector<Touch> touches;
    std::map<long long, int> fingerIds; // the system's finger id -> ours
    std::string text;
    int backspaces = 0;
    bool textInput = false;
};
State& S() {
    static State s;
    return s;
}

KeyCode FromSdl(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    default:
        break;
    }
    // Letters not listed above are looked up by name, so the letters in KeyCode need not be
    // consecutive: SDLK_e is 4 past SDLK_a, which makes "E".
    if (k >= SDLK_a && k <= SDLK_z) {
        const std::string name(1, static_cast<char>('A' + (k - SDLK_a)));
        return Input::KeyFromName(name);
    }
    // Digits are computed, which needs Alpha0 to Alpha9 to be consecutive in KeyCode: SDLK_3 gives
    // Alpha0 + 3.
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return KeyCode::None;
}

size_t Index(KeyCode k) {
    return static_cast<size_t>(k);
}

// Built once, on first use, and indexed by KeyCode. Setting names by key rather than by position
// keeps the table right when the enum is reordered, apart from the digits, which must stay in a
// row.
const std::array<const char*, kKeys>& Names() {
    static const std::array<const char*, kKeys> names = [] {
        std::array<const char*, kKeys> n{};
        // A key without an entry gets an empty text, never a null pointer, so KeyFromName can
        // compare against every slot.
        n.fill("");
        const std::pair<KeyCode, const char*> fixed[] = {{KeyCode::LeftArrow, "LeftArrow"},
                                                         {KeyCode::RightArrow, "RightArrow"},
                                                         {KeyCode::UpArrow, "UpArrow"},
                                                         {KeyCode::DownArrow, "DownArrow"},
                                                         {KeyCode::Space, "Space"},
                                                         {KeyCode::Return, "Return"},
                                                         {KeyCode::KeypadEnter, "KeypadEnter"},
                                                         {KeyCode::Escape, "Escape"},
                                                         {KeyCode::Backspace, "Backspace"},
                                                         {KeyCode::Tab, "Tab"},
                                                         {KeyCode::Delete, "Delete"},
                                                         {KeyCode::Home, "Home"},
                                                         {KeyCode::End, "End"},
                                                         {KeyCode::LeftShift, "LeftShift"},
                                                         {KeyCode::RightShift, "RightShift"},
                                                         {KeyCode::LeftControl, "LeftControl"},
                                                         {KeyCode::RightControl, "RightControl"},
                                                         {KeyCode::A, "A"},
                                                         {KeyCode::B, "B"},
                                                         {KeyCode::C, "C"},
                                                         {KeyCode::D, "D"},
                                                         {KeyCode::E, "E"},
                                                         {KeyCode::F, "F"},
                                                         {KeyCode::G, "G"},
                                                         {KeyCode::H, "H"},
                                                         {KeyCode::I, "I"},
                                                         {KeyCode::J, "J"},
                                                         {KeyCode::K, "K"},
                                                         {KeyCode::L, "L"},
                                                         {KeyCode::M, "M"},
                                                         {KeyCode::N, "N"},
                                                         {KeyCode::O, "O"},
                                                         {KeyCode::P, "P"},
                                                         {KeyCode::Q, "Q"},
                                                         {KeyCode::R, "R"},
                                                         {KeyCode::S, "S"},
                                                         {KeyCode::T, "T"},
                                                         {KeyCode::U, "U"},
                                                         {KeyCode::V, "V"},
                                                         {KeyCode::W, "W"},
                                                         {KeyCode::X, "X"},
                                                         {KeyCode::Y, "Y"},
                                                         {KeyCode::Z, "Z"}};
        for (const auto& [key, name] : fixed)
            n[Index(key)] = name;
        static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                       "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
        for (int d = 0; d < 10; ++d)
            n[Index(KeyCode::Alpha0) + static_cast<size_t>(d)] = digits[d];
        return n;
    }();
    return names;
}
} // namespace

// With several keys pressed in one frame the lowest KeyCode wins, not the earliest press. Keys
// cleared by UseKey are passed over.
KeyCode Input::FirstKeyDown() {
    for (size_t i = 1; i < kKeys; ++i)
        if (S().down[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* Input::KeyName(KeyCode key) {
    return key == KeyCode::Count ? "" : Names()[Index(key)];
}

KeyCode Input::KeyFromName(const std::string& name) {
    // Any key without a name holds an empty text, so an empty name could otherwise match one.
    if (name.empty()) return KeyCode::None;
    for (size_t i = 1; i < kKeys; ++i)
        if (name == Names()[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

bool Input::GetKey(KeyCode key) {
    return S().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Index(key)];
}

// Opposite keys cancel: LeftArrow and D held together give 0. Both keys of one side still give 1,
// as each side counts once. Other axis names give 0, and the gamepad's stick is not included.
float Input::GetAxisRaw(const std::string& axis) {
    if (axis != "Horizontal") return 0;
    float v = 0;
    if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1;
    if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1;
    return v;
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().mouseHeld[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)];
}
Vec2 Input::mousePosition() {
    return S().mouse;
}

void Input::UseKey(KeyCode key) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    // Only the edges go; held stays true, so GetKey still reports the key and SetKey makes no new
    // down edge before a release.
    S().down[Index(key)] = S().up[Index(key)] = false;
}

void Input::UseMouseButton(int b) {
    if (b < 0 || b >= 3) return;
    S().mouseDown[static_cast<size_t>(b)] = S().mouseUp[static_cast<size_t>(b)] = false;
}

Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mousePresent() {
    return S().mouseSeen;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range gives a default Touch rather than an error, so check touchCount to tell
// them apart.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
const std::string& Input::inputString() {
    return S().text;
}
int Input::backspaceCount() {
    return S().backspaces;
}
bool Input::textInputActive() {
    return S().textInput;
}

void Input::SetTextInputActive(bool active) {
    if (S().textInput == active) return;
    S().textInput = active;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Touches are matched by fingerId. An unknown id starts a new touch as Began even when the phase
// says Moved.
void Input::SetTouch(int fingerId, TouchPhase phase, Vec2 position) {
    auto& list = S().touches;
    auto it = std::find_if(list.begin(), list.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == list.end()) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return; // never went down
        list.push_back({fingerId, position, {}, TouchPhase::Began});
        return;
    }
    // Moves add up within a frame: x going from 10 to 14 and then to 20 gives a delta of 4 + 6 =
    // 10. BeginFrame sets it back to zero.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    it->position = position;
    // A touch that began this frame reports Began until the next frame, whatever moved since.
    if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
    // Ended and Canceled do replace Began, even in the frame the touch started.
    it->phase = phase;
}

void Input::CancelTouches() {
    for (Touch& t : S().touches)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    // Without its mapping, a finger still on the glass is ignored by HandleEvent until it goes
    // down anew.
    S().fingerIds.clear();
}

void Input::BeginFrame() {
    State& st = S();
    // A touch that ended stays in the list for the rest of its frame so readers can see the end,
    // and goes here.
    std::erase_if(st.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : st.touches) {
        // A finger that sends no event this frame reads as Stationary with no delta; SetTouch
        // overwrites this when one arrives.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    st.scroll = {};
    st.text.clear();
    st.backspaces = 0;
    S().down.fill(false);
    S().up.fill(false);
    S().mouseDown.fill(false);
    S().mouseUp.fill(false);
    Gamepad::BeginFrame();
}

void Input::SetKey(KeyCode key, bool isDown) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    State& s = S();
    const size_t i = Index(key);
    // Compared with held before it is updated, so only a change makes an edge. A press and release
    // in the same frame leave both down and up set.
    if (isDown && !s.held[i]) s.down[i] = true;
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
}

void Input::SetMouseButton(int button, bool isDown, Vec2 position) {
    if (button < 0 || button >= 3) return;
    State& s = S();
    const size_t i = static_cast<size_t>(button);
    s.mouse = position;
    if (isDown && !s.mouseHeld[i]) s.mouseDown[i] = true;
    if (!isDown && s.mouseHeld[i]) s.mouseUp[i] = true;
    s.mouseHeld[i] = isDown;
}

void Input::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    State& st = S();
    // Gamepad needs the other devices' events too, since key, mouse and finger presses switch its
    // lastUsed off.
    Gamepad::HandleEvent(raw);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat counts here, so holding Backspace keeps raising the count, while SetKey
        // below gets only the first press.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) ++st.backspaces;
        if (!e.key.repeat) SetKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (st.textInput) st.text += e.text.text;
        break;
    case SDL_MOUSEWHEEL:
        st.scroll = st.scroll + Vec2{e.wheel.preciseX, e.wheel.preciseY};
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            st.mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            st.mouseSeen = true;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break; // the mouse arrives as mouse events
        // SDL gives finger positions as a share of the window, so 0.5 on a width of 800 becomes
        // pixel 400.
        const Vec2 pixel{e.tfinger.x * static_cast<float>(Application::screenWidth()),
                         e.tfinger.y * static_cast<float>(Application::screenHeight())};
        auto known = st.fingerIds.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (known != st.fingerIds.end()) break;
            int id = 0;
            auto taken = [&](int candidate) {
                return std::any_of(st.touches.begin(), st.touches.end(),
                                   [&](const Touch& t) { return t.fingerId == candidate; });
            };
            // Takes the lowest id not in the list: with 0 and 2 present the new finger gets 1. A
            // touch that ended this frame is still listed, so its id is not reused until
            // BeginFrame has removed it.
            while (taken(id))
                ++id;
            st.fingerIds[e.tfinger.fingerId] = id;
            SetTouch(id, TouchPhase::Began, pixel);
            break;
        }
        if (known == st.fingerIds.end()) break;
        SetTouch(known->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, pixel);
        // The mapping goes at once, so the same system id can go down again and be given an id
        // afresh.
        if (e.type == SDL_FINGERUP) st.fingerIds.erase(known);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        st.mouseSeen = true;
        SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                       {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    }
    default:
        break;
    }
}

void Input::Reset() {
    // Must come before the state is replaced: the new State has textInput false, after which
    // SetTextInputActive(false) would return early and leave SDL's text input running.
    if (S().textInput) SDL_StopTextInput();
    // Held keys and buttons are dropped without up edges, and touches vanish without a Canceled
    // phase.
    S() = State{};
    Gamepad::Reset();
}
