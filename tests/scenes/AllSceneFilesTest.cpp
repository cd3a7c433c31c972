#include "BuildSettings.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ScenesEnum.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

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

// A name or tag that code looks up and no scene carries is a lookup that can never succeed: a renamed
// object in a scene file, or a typo in the table.
TEST_F(SceneFiles, EveryNameAndTagTheCodeLooksUpIsInSomeScene) {
    std::set<std::string, std::less<>> names, tags;
    for (std::string_view scene : ScenesEnum::availableScenes) {
        ASSERT_TRUE(SceneManager::Instance().LoadSceneNow(std::string(scene))) << scene;
        for (const auto& object : SceneManager::Instance().active().objects()) {
            names.insert(object->name);
            tags.insert(object->tag);
        }
    }
    // Objects made while playing (bullets, effects) come from templates.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ZORVANTIS_ASSETS_DIR) / "templates"))
        if (entry.path().extension() == ".json")
            SceneManager::Instance().Instantiate(entry.path().stem().string());
    for (const auto& object : SceneManager::Instance().active().objects()) {
        names.insert(object->name);
        tags.insert(object->tag);
    }
    for (std::string_view name : ObjectNamesEnum::lookedUp)
        EXPECT_TRUE(names.count(name)) << "no scene has an object named " << name;
    for (std::string_view name : ScreenNamesEnum::lookedUp)
        EXPECT_TRUE(names.count(name)) << "no scene has an object named " << name;
    for (std::string_view tag : TagsEnum::lookedUp)
        EXPECT_TRUE(tags.count(tag)) << "no scene has an object tagged " << tag;
}

} // namespace
