#include "BuildSettings.h"
#include "foundation/ScenesEnum.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Every scene the game can load, and every template, builds without a single error.
class SceneFiles : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    }
};

TEST_F(SceneFiles, EveryAvailableSceneLoadsCleanly) {
    for (std::string_view name : ScenesEnum::availableScenes) {
        errors.clear();
        EXPECT_TRUE(SceneManager::Instance().LoadSceneNow(std::string(name))) << name;
        StepFrames(2);
        EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front());
    }
}

TEST_F(SceneFiles, EveryTemplateInstantiatesCleanly) {
    const auto dir = std::filesystem::path(ZORVANTIS_ASSETS_DIR) / "templates";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no templates yet";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        errors.clear();
        const std::string name = entry.path().stem().string();
        EXPECT_NE(SceneManager::Instance().Instantiate(name), nullptr) << name;
        EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front());
    }
    StepFrames(2);
}

} // namespace
