/*
 * Shows the build's own version in a text label, then lets the server's answer replace it.
 * OnCreated finds the label, OnStart writes the local line and starts the request, and the
 * response handler picks the final text. A failed or incomplete answer is logged and leaves the
 * local line standing.
 */
#include "server_api/VersionInfoView.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/PlatformSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "server_api/HttpSystem.h"
#include "server_api/JsonParser.h"

namespace {
const auto reg = ComponentType<VersionInfoView>("VersionInfoView");

std::string LocalVersionLine() {
    return "ver. " + PlatformSystem::GetAppVer();
}
} // namespace

void VersionInfoView::OnCreated() {
    if (GameObject* found = gameObject().scene()->Find(ObjectNamesEnum::VERSION_INFO))
        versionInfoLabel = found->GetComponent<TextLabel>();
}

void VersionInfoView::OnStart() {
    if (!versionInfoLabel) {
        DebugSystem::Instance().Error("VersionInfoView: VresionInfo not found");
        return;
    }
    versionInfoLabel->text = LocalVersionLine();
    StartRoutine(HttpSystem::GetRequest(ApiEndPoints::VERSION_API_URL,
                                        [this](const HttpResponse& r) { ResponseVersionInfoHandler(r); }));
}

void VersionInfoView::ResponseVersionInfoHandler(const HttpResponse& response) {
    const JsonDictionary answer = JsonParser::ParseJsonToDictionary(response.text);
    const JsonValue* latest = answer.Find("latest_version");
    const JsonValue* message = answer.Find("latest_version_message");
    // Both keys must be present along with status 200, so a partial answer never reaches the
    // label.
    if (response.responseCode != 200 || !latest || !message) {
        DebugSystem::Instance().Error("Version info response error: " + response.text);
        return;
    }
    // The answer comes in after OnStart has returned, so its check of the label is repeated here.
    if (!versionInfoLabel) return;
    const std::string newest = JsonParser::getTextByKeyFromJson(response.text, "latest_version");
    // Plain text inequality, with no ordering: for a build 1.2.0, an answer of 1.2.0 keeps the
    // local line, while 1.3.0 and 1.1.0 both show the server's message.
    versionInfoLabel->text = newest != PlatformSystem::GetAppVer()
                                 ? JsonParser::getTextByKeyFromJson(response.text, "latest_version_message")
                                 : LocalVersionLine();
}
