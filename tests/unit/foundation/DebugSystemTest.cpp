/*
 * Checks the format of log lines and which errors are passed on to the error poster. The fixture
 * hooks both outputs of the DebugSystem singleton, a poster for errors and a listener for finished
 * lines, and records them in Captured. An error is posted only when it differs from the one posted
 * just before, which lastError remembers.
 */
#include "foundation/DebugSystem.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

struct Captured {
    // Description and context of each posted error; the context is empty when the caller gave
    // none.
    std::vector<std::pair<std::string, std::optional<std::string>>> posted;
    std::vector<std::string> lines;
};

class DebugSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& log = DebugSystem::Instance();
        // The singleton outlives each test, so an error remembered from an earlier one could
        // swallow the first post here.
        log.lastError.clear();
        log.SetErrorPoster([this](const std::string& d, const std::optional<std::string>& c) {
            captured.posted.emplace_back(d, c);
        });
        listener = log.AddLineListener(
            [this](int32_t, const std::string&, const std::string& line) { captured.lines.push_back(line); });
    }
    void TearDown() override {
        // Both hooks capture this and must go before the fixture does.
        DebugSystem::Instance().SetErrorPoster(nullptr);
        DebugSystem::Instance().RemoveLineListener(listener);
    }
    Captured captured;
    int listener = 0;
};

TEST_F(DebugSystemTest, LinesCarryTimeMarkAndTrailingSpace) {
    auto& log = DebugSystem::Instance();
    log.Log("hello");
    log.Warning("careful");
    log.Error("broken");
    ASSERT_EQ(captured.lines.size(), 3u);
    const std::regex info(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\]\[Info\] hello $)");
    const std::regex warning(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\]\[Warning\] careful $)");
    const std::regex error(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\]\[!Error!\] broken $)");
    EXPECT_TRUE(std::regex_match(captured.lines[0], info)) << captured.lines[0];
    EXPECT_TRUE(std::regex_match(captured.lines[1], warning)) << captured.lines[1];
    EXPECT_TRUE(std::regex_match(captured.lines[2], error)) << captured.lines[2];
}

// Of A, A, B, A only the second A is dropped. The last one is posted again because B has taken its
// place in the memory.
TEST_F(DebugSystemTest, OnlyTheLastErrorIsRemembered) {
    auto& log = DebugSystem::Instance();
    log.Error("A");
    log.Error("A");
    log.Error("B");
    log.Error("A");
    ASSERT_EQ(captured.posted.size(), 3u);
    EXPECT_EQ(captured.posted[0].first, "A");
    EXPECT_EQ(captured.posted[1].first, "B");
    EXPECT_EQ(captured.posted[2].first, "A");
    // The remembered text is description, bar, context; without a context nothing follows the bar.
    EXPECT_EQ(log.lastError, "A|");
}

TEST_F(DebugSystemTest, ContextMakesADifferentErrorAndInfoNeverPosts) {
    auto& log = DebugSystem::Instance();
    log.Log("x");
    log.Warning("x");
    log.Error("x");
    log.Error("x", "AudioSystem");
    ASSERT_EQ(captured.posted.size(), 2u);
    EXPECT_EQ(captured.posted[0].second, std::nullopt);
    EXPECT_EQ(captured.posted[1].second, std::optional<std::string>("AudioSystem"));
    EXPECT_EQ(log.lastError, "x|AudioSystem");
}

} // namespace
