/*
 * Puts the game's process-wide state back to one fixed start around each GoogleTest test. A
 * listener added during static initialisation calls ResetProcessState at each test's start and
 * end, so test files need no call of their own. The save store lives in one temporary folder, made
 * on the first call of TestDataFolder, emptied by each reset and deleted when the test program
 * ends.
 */
#include "support/ProcessState.h"

#include "BuildSettings.h"
#include "foundation/DebugSystem.h"
#include "foundation/EventsSystem.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/UIEventSystem.h"
#include "platform/UrlOpener.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<TempDir>& DataFolder() {
    static std::unique_ptr<TempDir> folder;
    return folder;
}

// An empty save store for every test: the folder's files go, the folder stays.
void EmptyTheSaveStore() {
    // Closed first, so that the files are not deleted under an open store; SetDataDirectory below
    // points it back at the emptied folder.
    PreferenceStore::Instance().Close();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataFolder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    PreferenceStore::Instance().SetDataDirectory(TestDataFolder());
}

class FreshProcessState : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
    // Again after the test, so that what it left behind is gone before the next suite's set-up.
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
    // The store is closed before the folder it uses goes, and both happen here rather than at
    // static destruction.
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        PreferenceStore::Instance().Close();
        DataFolder().reset();
    }
};

// The variable exists only so that its initialiser runs at start-up. GoogleTest takes ownership of
// the appended listener.
[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

} // namespace

const std::string& TestDataFolder() {
    if (!DataFolder()) DataFolder() = std::make_unique<TempDir>("zv-tests-data-");
    static const std::string path = DataFolder()->String();
    return path;
}

std::vector<std::string>& OpenedPages() {
    static std::vector<std::string> pages;
    return pages;
}

void ResetProcessState() {
    // The scene first: its components' last hooks may still log, unsubscribe or send.
    SceneManager::Instance().Reset();
    HttpClient::Instance().Reset();
    Input::Reset();
    UIEventSystem::Reset();
    Application::Reset();
    OpenedPages().clear();
    UrlOpener::Set([](const std::string& url) {
        OpenedPages().push_back(url);
        return true;
    });
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    NetworkReachability::SetOverride(std::nullopt);
    // The same seed each time, so a test's random numbers do not depend on how many were drawn
    // before it.
    Random::Seed(1);

    DebugSystem::Instance().Reset();
    EventsSystem::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
    ProgressSystem::Instance().ResetSession();
    HttpSystem::Reset();
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    EmptyTheSaveStore();
}
