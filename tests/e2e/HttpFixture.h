/*
 * Gives HTTP tests an isolated engine and client, and a way to run asynchronous requests as if
 * they were plain calls. SetUp opens a store under the test's own assets folder, starts capturing
 * log lines and creates the scene object that request routines run on. Request starts a routine
 * there, steps frames until the callback made by Keep has filled a slot, and returns the response.
 * The base URL, timeout, CA file and network override outlive a single test, so TearDown puts them
 * back.
 */
#pragma once
#include "e2e/HttpTestServer.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "server_api/HttpSystem.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A scene component for requests to live on.
struct HttpHost : Component {};

// A clean engine, an empty save store, a fresh rate window and the game's log lines captured.
class HttpFixture : public EngineFixture {
  protected:
    // The engine's SetUp must run first, since the data folder is built from its assets path. The
    // CA file is noted before a test can replace it.
    void SetUp() override {
        EngineFixture::SetUp();
        dataDir = assets / "data";
        std::filesystem::create_directories(dataDir);
        PreferenceStore::Instance().Open(dataDir.string());
        HttpClient::Instance().AbortAll();
        buildCaFile = HttpClient::Instance().CaFile();
        HttpSystem::ResetRateLimit();
        HttpSystem::InstallErrorReporter();
        DebugSystem::Instance().lastError.clear();
        listener = DebugSystem::Instance().AddLineListener(
            [this](int32_t level, const std::string& message, const std::string&) {
                lines.emplace_back(level, message);
            });
        host = SceneManager::Instance().CreateObject("Host")->AddComponent<HttpHost>();
    }
    // Requests are aborted before the settings are restored. The log listener holds a pointer to
    // this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override {
        HttpClient::Instance().AbortAll();
        HttpClient::Instance().SetCaFile(buildCaFile);
        HttpSystem::SetBaseUrl(ApiEndPoints::API_SITE_URL);
        HttpSystem::SetRequestTimeout(HttpSystem::REQUEST_TIMEOUT);
        NetworkReachability::SetOverride(std::nullopt);
        DebugSystem::Instance().RemoveLineListener(listener);
        EngineFixture::TearDown();
    }

    bool Logged(int32_t level, const std::string& message) const {
        for (const auto& [l, m] : lines)
            if (l == level && m == message) return true;
        return false;
    }
    bool LoggedStartingWith(int32_t level, const std::string& prefix) const {
        for (const auto& [l, m] : lines)
            if (l == level && m.starts_with(prefix)) return true;
        return false;
    }

    // One request through the game's client, stepped until its callback ran.
    HttpResponse Request(HttpSystem::METHOD method, JsonDictionary fields, const std::string& path) {
        std::optional<HttpResponse> got;
        auto keep = Keep(got);
        if (method == HttpSystem::METHOD::GET)
            host->StartRoutine(HttpSystem::GetRequest(std::move(fields), path, keep));
        else if (method == HttpSystem::METHOD::DELETE)
            host->StartRoutine(HttpSystem::DeleteRequest(std::move(fields), path, keep));
        else
            host->StartRoutine(HttpSystem::PostRequest(std::move(fields), path, keep));
        // A request that is never answered fails the test here, and the caller then gets a default
        // response instead of reading an empty optional.
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); }))
            << HttpSystem::MethodName(method) << " " << path;
        return got.value_or(HttpResponse{});
    }

    // A callback that keeps the response for the test to look at.
    static HttpSystem::Callback Keep(std::optional<HttpResponse>& slot) {
        // The slot is held by reference, so it must outlive the request.
        return [&slot](const HttpResponse& r) { slot = r; };
    }

    std::filesystem::path dataDir;
    std::string buildCaFile;
    std::vector<std::pair<int32_t, std::string>> lines;
    int listener = 0;
    // Created anew in each SetUp as a component of a scene object; the fixture does not delete it.
    HttpHost* host = nullptr;
};
