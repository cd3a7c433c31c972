/*
 * Turns a JSON script into a list of events sorted by frame and plays them into Input. Load reads
 * the file and hands its text to Parse, which checks each event and replaces the current list only
 * when the whole script is good. Apply then runs once per frame: it first lets go of what was
 * tapped or clicked on the frame before, then starts the events of this frame. One-frame taps and
 * clicks are split in two that way, with the second half waiting in the releases list.
 */
#include "platform/InputTimeline.h"

#include "platform/EngineLog.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

// Exact, case-sensitive match against the names a script may use. The table holds fewer keys than
// KeyCode does: "Delete", for one, gives None, which Parse reports as an unknown key.
KeyCode InputTimeline::KeyFromName(const std::string& name) {
    static const std::vector<std::pair<std::string, KeyCode>> names = {{"LeftArrow", KeyCode::LeftArrow},
                                                                       {"RightArrow", KeyCode::RightArrow},
                                                                       {"UpArrow", KeyCode::UpArrow},
                                                                       {"DownArrow", KeyCode::DownArrow},
                                                                       {"A", KeyCode::A},
                                                                       {"D", KeyCode::D},
                                                                       {"S", KeyCode::S},
                                                                       {"W", KeyCode::W},
                                                                       {"P", KeyCode::P},
                                                                       {"Space", KeyCode::Space},
                                                                       {"Return", KeyCode::Return},
                                                                       {"KeypadEnter", KeyCode::KeypadEnter},
                                                                       {"Escape", KeyCode::Escape},
                                                                       {"Backspace", KeyCode::Backspace},
                                                                       {"Tab", KeyCode::Tab},
                                                                       {"Alpha0", KeyCode::Alpha0},
                                                                       {"Alpha1", KeyCode::Alpha1},
                                                                       {"Alpha2", KeyCode::Alpha2},
                                                                       {"Alpha3", KeyCode::Alpha3},
                                                                       {"Alpha4", KeyCode::Alpha4},
                                                                       {"Alpha5", KeyCode::Alpha5},
                                                                       {"Alpha6", KeyCode::Alpha6},
                                                                       {"Alpha7", KeyCode::Alpha7},
                                                                       {"Alpha8", KeyCode::Alpha8},
                                                                       {"Alpha9", KeyCode::Alpha9},
                                                                       {"LeftShift", KeyCode::LeftShift}};
    for (const auto& [n, k] : names)
        if (n == name) return k;
    return KeyCode::None;
}

bool InputTimeline::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Expects `error` to be empty on entry, since the check after each event takes a non-empty string
// as a failure.
bool InputTimeline::Parse(const std::string& text, std::string& error) {
    using nlohmann::json;
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested on the next line.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        error = "expected a JSON object with an \"events\" list";
        return false;
    }
    // Collected apart from the live list, so a script that fails halfway leaves the events loaded
    // earlier untouched.
    std::vector<Event> parsed;
    for (size_t i = 0; i < doc["events"].size(); ++i) {
        const json& e = doc["events"][i];
        const std::string where = "event " + std::to_string(i);
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer()) {
            error = where + ": needs an integer \"frame\"";
            return false;
        }
        Event ev;
        ev.frame = e["frame"].get<int64_t>();
        // Reports a bad key through `error` and still returns None; the check at the end of the
        // loop body is what stops the parse.
        auto keyOf = [&](const char* field) {
            const KeyCode k = e[field].is_string() ? KeyFromName(e[field].get<std::string>()) : KeyCode::None;
            if (k == KeyCode::None) error = where + ": unknown key " + e[field].dump();
            return k;
        };
        // The first field found in this order decides the kind, so an event holding both "press"
        // and "key" is a press.
        if (e.contains("press")) {
            ev.kind = Event::Kind::Press;
            ev.key = keyOf("press");
        } else if (e.contains("release")) {
            ev.kind = Event::Kind::Release;
            ev.key = keyOf("release");
        } else if (e.contains("key")) {
            ev.kind = Event::Kind::Key;
            ev.key = keyOf("key");
        } else if (e.contains("click") && e["click"].is_string()) {
            ev.kind = Event::Kind::Click;
            ev.target = e["click"].get<std::string>();
        } else if (e.contains("tap") && e["tap"].is_array() && e["tap"].size() == 2 &&
                   e["tap"][0].is_number() && e["tap"][1].is_number()) {
            ev.kind = Event::Kind::Tap;
            ev.point = {e["tap"][0].get<float>(), e["tap"][1].get<float>()};
        } else {
            error = where + ": needs one of press, release, key, click or tap";
            return false;
        }
        if (!error.empty()) return false;
        parsed.push_back(ev);
    }
    // The stable sort keeps events of the same frame in script order, so a release written before
    // a press stays before it. finished() also relies on the sorting, as it takes the last event
    // for the latest one.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    events = std::move(parsed);
    return true;
}

// Meant to be called for each frame in turn: both lists are matched on the exact frame number, so
// the events and releases of a skipped frame would not be played.
void InputTimeline::Apply(int64_t frame) {
    // Releases go before the new events. With "key": "Space" on frames 30 and 31, frame 31 first
    // lets the key up and then presses it again; the other way round the second press would be
    // undone at once.
    for (auto it = releases.begin(); it != releases.end();) {
        if (it->first != frame) {
            ++it;
            continue;
        }
        // Refers into the list, so it must not be used after the erase below.
        const Event& e = it->second;
        // The list holds Key, Tap and Click events; the last two both end with the left mouse
        // button.
        if (e.kind == Event::Kind::Key)
            Input::SetKey(e.key, false);
        else
            Input::SetMouseButton(0, false, e.point);
        it = releases.erase(it);
    }
    for (const Event& e : events) {
        if (e.frame != frame) continue;
        switch (e.kind) {
        case Event::Kind::Press:
            Input::SetKey(e.key, true);
            break;
        case Event::Kind::Release:
            Input::SetKey(e.key, false);
            break;
        case Event::Kind::Key:
            Input::SetKey(e.key, true);
            // Held for one frame: a key pressed on frame 160 is let go at the start of Apply(161).
            releases.emplace_back(frame + 1, e);
            break;
        case Event::Kind::Tap:
            Input::SetMouseButton(0, true, e.point);
            releases.emplace_back(frame + 1, e);
            break;
        case Event::Kind::Click: {
            // Looked up when the event plays, not when the script loads, so the object only has to
            // exist by that frame.
            GameObject* target = SceneManager::Instance().Find(e.target);
            RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
            if (!rect) {
                EngineLog::Error("Scripted input at frame " + std::to_string(frame) +
                                 ": no UI object named '" + e.target + "' to click");
                break;
            }
            const ScreenRect r = rect->ScreenRectangle();
            // A copy carries the point, which leaves the scripted event as it was read. The centre
            // is worked out once: a rectangle at (100, 50) sized 200 by 40 is pressed at (200, 70)
            // and released there too, even if the object has moved since.
            Event release = e;
            release.point = {r.x + r.w / 2, r.y + r.h / 2};
            Input::SetMouseButton(0, true, release.point);
            releases.emplace_back(frame + 1, release);
            break;
        }
        }
    }
}
