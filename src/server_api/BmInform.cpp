/*
 * Fetches a banner from the server on a timer and draws it on a canvas of its own. OnStart
 * launches a loop that sends one GET request per round, and each answer goes to
 * ResponseLoadInfoHandler, which takes the link, decodes the picture and changes the settings the
 * loop reads in its next round. The first decoded picture builds the canvas, image and button;
 * later ones swap the sprite while those objects live. The component owns the texture on show.
 */
#include "server_api/BmInform.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/MarketingConfigEnum.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/Base64System.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Texture2D.h"
#include "platform/UIImage.h"
#include "server_api/HttpSystem.h"
#include "server_api/JsonParser.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

// The banner's edge as scene files name it.
template <>
struct FieldCodec<BmInform::uiPosition> {
    // Returns an empty text on success and an error message otherwise, leaving out unchanged on
    // failure. The match is exact: "Left" reads, while "left" or a non-string value is refused.
    static std::string Read(const nlohmann::json& value, BmInform::uiPosition& out) {
        using P = BmInform::uiPosition;
        for (const auto& [name, position] :
             {std::pair{"Top", P::Top}, {"Bottom", P::Bottom}, {"Left", P::Left}, {"Right", P::Right}})
            if (value == name) {
                out = position;
                return "";
            }
        return "expected \"Top\", \"Bottom\", \"Left\" or \"Right\", got " + value.dump();
    }
};

namespace {
// baPosition is read through the codec above, and the language wants a specialization declared
// before its first use, so the order of the two matters.
const auto reg = ComponentType<BmInform>("BmInform")
                     .Field("countErrors", &BmInform::countErrors)
                     .Field("maxCountErrors", &BmInform::maxCountErrors)
                     .Field("timeReload", &BmInform::timeReload)
                     .Field("isEnabled", &BmInform::isEnabled)
                     .Field("baPosition", &BmInform::baPosition);

// The server may send its settings as JSON values or as their texts; either reads.
std::optional<bool> ReadBool(const JsonValue& v) {
    // Numbers and other spellings, such as "TRUE", give no value rather than false, so a full
    // answer carrying them is refused instead of switching the banner off.
    if (v.IsBool()) return v.GetBool();
    if (v.IsString()) {
        if (v.GetString() == "true" || v.GetString() == "True") return true;
        if (v.GetString() == "false" || v.GetString() == "False") return false;
    }
    return std::nullopt;
}

std::optional<double> ReadNumber(const JsonValue& v) {
    if (v.IsNumber()) return v.GetNumber();
    if (v.IsString()) {
        try {
            size_t used = 0;
            const double d = std::stod(v.GetString(), &used);
            // The whole text has to be a number: "12" gives 12, but in "12s" stod uses 2 of 3
            // characters and the result is no value. Text without a number, or one out of range,
            // throws and ends the same way.
            if (used == v.GetString().size()) return d;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::optional<int32_t> ReadInt(const JsonValue& v) {
    const std::optional<double> d = ReadNumber(v);
    // Guards the cast below. 30 and "30.0" give 30; 30.5 fails the floor test, as does NaN, which
    // equals nothing; infinity and sizes above 2147483647 fail the range test.
    if (!d || *d != std::floor(*d) || std::abs(*d) > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(*d);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
} // namespace

void BmInform::OnStart() {
    if (!MarketingConfigEnum::IS_USE_BM_A) return;
    StartRoutine(LoadInfoLoop2(this));
}

void BmInform::OnDestroyed() {
    // The listener holds a pointer to this component, so it has to be removed before the component
    // is gone.
    if (Button* button = baGOBotton.get()) button->RemoveAllListeners();
    // The picture goes with this component, so its canvas goes too rather than showing an empty frame.
    if (GameObject* canvas = canvasGO.get(); canvas && !canvas->IsDestroying())
        if (Scene* scene = canvas->scene()) scene->Destroy(*canvas);
}

Routine BmInform::LoadInfoLoop2(BmInform* self) {
    while (true) {
        // Tested once per round, so an answer that clears isEnabled ends the loop after the
        // current wait, not at once.
        if (self->countErrors > self->maxCountErrors || !self->isEnabled) {
            DebugSystem::Instance().Error(
                "Loading stopped: error limit exceeded: " + std::to_string(self->maxCountErrors) +
                " or isEnabled = " + TrueFalse(self->isEnabled));
            self->stopped = true;
            co_return;
        }
        // Started as a separate routine, so a slow answer does not delay the loop. When the rate
        // limit refuses the request the handler is not called, and the round changes no setting
        // and counts no error.
        self->StartRoutine(HttpSystem::GetRequest(
            ApiEndPoints::A_API_URL, [self](const HttpResponse& r) { self->ResponseLoadInfoHandler(r); }));
        // The length is read as the wait begins; a new value that arrives during the wait applies
        // from the next one.
        co_await Seconds{self->timeReload};
    }
}

void BmInform::ResponseLoadInfoHandler(const HttpResponse& response) {
    const JsonDictionary answer = JsonParser::ParseJsonToDictionary(response.text);
    const JsonValue* img = answer.Find("img");
    const JsonValue* url = answer.Find("url");
    const JsonValue* enabled = answer.Find("isEnabled");
    const JsonValue* refresh = answer.Find("timeRefresh");
    const JsonValue* maxErrors = answer.Find("maxCountErrors");
    // Presence is tested here and readability inside. A full answer with an unreadable setting
    // skips the else branch and falls through to the error count at the end.
    if (response.responseCode == 200 && img && url && enabled && refresh && maxErrors) {
        const auto isOn = ReadBool(*enabled);
        const auto seconds = ReadNumber(*refresh);
        const auto limit = ReadInt(*maxErrors);
        // A full answer whose settings cannot be read is a failure like any other bad answer; so is
        // a refresh under a second, which would spend the client's request budget on the banner.
        if (img->IsString() && url->IsString() && isOn && seconds && *seconds >= 1 && limit) {
            clickUrl = url->GetString();
            // Without a texture the picture on show stays, yet the settings below are still taken
            // over. The failed image has already been counted by SetImageFromBase64.
            if (std::unique_ptr<Texture2D> made = SetImageFromBase64(img->GetString()))
                UpdateImageByTexture(std::move(made));
            isEnabled = *isOn;
            timeReload = static_cast<float>(*seconds);
            maxCountErrors = *limit;
            return;
        }
    } else if (response.responseCode == 200 && enabled && ReadBool(*enabled).value_or(false)) {
        // An answer that lacks some fields but says the banner is on is no failure: the current
        // picture, link, interval and limit stay as they are.
        isEnabled = true;
        return;
    }
    if (countErrors < maxCountErrors) {
        ++countErrors;
        DebugSystem::Instance().Error("ResponseLoadInfoHandler error: " + response.text +
                                      std::to_string(maxCountErrors));
    }
}

std::unique_ptr<Texture2D> BmInform::SetImageFromBase64(std::string_view base64) {
    auto made = std::make_unique<Texture2D>(2, 2);
    std::string why;
    bool loaded = false;
    try {
        // Fails in two ways, by returning false or by throwing. Both leave their reason in why and
        // share the error handling below.
        loaded = made->LoadImage(Base64System::Decode(base64), &why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (loaded) return made;
    ++countErrors;
    DebugSystem::Instance().Error("Failed to load texture from Base64 string.  " +
                                  std::to_string(countErrors));
    DebugSystem::Instance().Log("The banner's image: " + why);
    return nullptr;
}

void BmInform::UpdateImageByTexture(std::unique_ptr<Texture2D> made) {
    if (!made) return;
    // This frees the previous texture, so the image has to be given the new sprite name right
    // afterwards.
    texture = std::move(made);
    if (UIImage* image = rawImage.get(); image && canvasGO) {
        image->sprite = texture->spriteName();
        return;
    }
    Scene* scene = gameObject().scene();
    // No rectangle of its own: an overlay canvas spans the screen, and the banner sits on its edge.
    GameObject* root = scene->CreateObjectForBuild(ObjectNamesEnum::BM_INFORM);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = CANVAS_SORTING_ORDER;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;

    GameObject* banner = scene->CreateObjectForBuild(ObjectNamesEnum::BM_INFORM_IMAGE, &root->transform);
    auto* place = banner->AddComponent<RectTransform>();
    SetUIPosition(*place, baPosition);
    place->sizeDelta = {BANNER_WIDTH, BANNER_HEIGHT};
    auto* image = banner->AddComponent<UIImage>();
    image->sprite = texture->spriteName();
    auto* button = banner->AddComponent<Button>();
    button->AddListener([this] { OnAdClicked(); });
    // Comes last, when the components, their settings and the click listener are all in place.
    scene->BringToLife(*root);

    canvasGO = root;
    rawImage = image;
    baGOBotton = button;
}

void BmInform::SetUIPosition(RectTransform& layout, uiPosition position) {
    // A value outside the enum matches no case and keeps this top-centre point.
    Vec2 point{0.5f, 1};
    switch (position) {
    case uiPosition::Top:
        point = {0.5f, 1};
        break;
    case uiPosition::Bottom:
        point = {0.5f, 0};
        break;
    case uiPosition::Left:
        point = {0, 0.5f};
        break;
    case uiPosition::Right:
        point = {1, 0.5f};
        break;
    }
    // With pivot and both anchors on the same point and no offset, the banner lies flush with its
    // edge. For Bottom, {0.5, 0}, the middle of its lower side meets the middle of the parent's
    // lower side.
    layout.pivot = point;
    layout.anchorMin = point;
    layout.anchorMax = point;
    layout.anchoredPosition = {0, 0};
}

void BmInform::OnAdClicked() {
    // The link is read at the moment of the tap, so a later answer can change it without touching
    // the button.
    Application::OpenURL(clickUrl);
}
