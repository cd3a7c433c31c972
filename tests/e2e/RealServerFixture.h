#pragma once
// The game's own client (HttpSystem) aimed at the reference server binary, started for each test on
// a free loopback port with an empty database.
#include "e2e/HttpFixture.h"
#include "e2e/ServerDatabase.h"
#include "foundation/SceneSystem.h"
#include "support/FreshSaveStore.h"
#include "support/ServerProcess.h"

#include <string>
#include <vector>

class RealServerFixture : public HttpFixture {
  protected:
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(server.BaseUrl());
    }

    static JsonDictionary Identity(const std::string& email, const std::string& password) {
        return {{"email", email}, {"password", password}};
    }
    HttpResponse Register(const std::string& name, const std::string& email, const std::string& password) {
        return Request(HttpSystem::METHOD::POST,
                       {{"name", name}, {"email", email}, {"password", password}, {"is_agree", "1"}},
                       "/api/v1/register");
    }
    std::vector<DatabaseRow> Rows(const std::string& sql) const {
        return QueryRows(server.DatabaseTarget(), sql);
    }
    // Steps frames until the client has nothing in flight, so that every report reached the server.
    static bool AllDelivered() {
        return StepUntil([] { return HttpClient::Instance().inFlight() == 0; });
    }

    ServerProcess server;
};

// The same with a new run's progress values, a clean scene flow and the network up: for the panels
// that are opened as a player would open them.
class OnlineSceneFixture : public RealServerFixture {
  protected:
    void SetUp() override {
        RealServerFixture::SetUp();
        FreshSaveStore::ForgetSession();
        SceneSystem::Instance().ResetForTests();
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
    }
    void TearDown() override {
        SceneSystem::Instance().ResetForTests();
        RealServerFixture::TearDown();
    }
};
