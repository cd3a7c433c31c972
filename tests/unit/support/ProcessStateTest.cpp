#include "support/ProcessState.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/EventsSystem.h"
#include "foundation/SceneSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/EngineLog.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"

#include <arpa/inet.h>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether something accepts connections on the loopback port.
bool Answers(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Error reports and statistics of a test that started no server must reach nobody, and never the
// build's address (a real server in a release build).
TEST(TestIsolation, RequestsOfATestGoToAClosedPortItChose) {
    EXPECT_NE(HttpSystem::BaseUrl(), ApiEndPoints::API_SITE_URL);
    EXPECT_EQ(HttpSystem::BaseUrl(), ClosedPort::Url());
    EXPECT_FALSE(Answers(ClosedPort::Port()));
    // A server that sets SO_REUSEADDR and SO_REUSEPORT cannot take the port either.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(ClosedPort::Port()));
    EXPECT_NE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// The site's pages (the build's site address) are recorded, never opened in the system browser,
// even in windowed mode.
TEST(TestIsolation, WebPagesAreRecordedNotOpened) {
    ASSERT_EQ(Application::mode(), Application::Mode::Windowed);
    EXPECT_TRUE(Application::OpenURL(ApiEndPoints::HOME_PAGE_SITE_URL));
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{ApiEndPoints::HOME_PAGE_SITE_URL});
}

// What one test leaves behind is gone for the next: each global goes back through its reset path.
TEST(TestIsolation, EveryProcessWideStateIsBackToAFreshRun) {
    Application::Quit();
    DebugSystem::Instance().Error("left over");
    ProgressSystem::Instance().Score.Set(42);
    (void)ProgressSystem::Instance().Score.OnProgressUpdated.Subscribe([](int32_t) {});
    SceneManager::Instance().CreateObject("Leftover");
    Input::SetKey(KeyCode::Space, true);
    EventsSystem::Instance().Subscribe("Leftover", MakeListener([] {}));
    SceneSystem::Instance().currentScene = "MainMenu";
    HttpSystem::SetBaseUrl("http://127.0.0.1:8787");
    EngineLog::SetSink(nullptr);
    const std::string store = PreferenceStore::Instance().DatabasePath();

    ResetProcessState();

    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(DebugSystem::Instance().lastError.empty());
    EXPECT_EQ(ProgressSystem::Instance().Score.currentProgress, 0);
    EXPECT_EQ(ProgressSystem::Instance().Score.OnProgressUpdated.SubscriberCount(), 0u);
    EXPECT_EQ(ProgressSystem::Instance().Score.Get(), 0) << "the save store was not emptied";
    EXPECT_EQ(SceneManager::Instance().Find("Leftover", true), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(EventsSystem::Instance().eventDictionary.empty());
    EXPECT_FALSE(SceneSystem::Instance().GetCurrentScene().has_value());
    EXPECT_EQ(HttpSystem::BaseUrl(), ClosedPort::Url());
    EXPECT_EQ(std::filesystem::path(store).parent_path(), std::filesystem::path(TestDataFolder()));
    // The engine's messages reach the game's log again.
    LogCapture log;
    EngineLog::Error("engine says");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "engine says");
}

} // namespace
