#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// No test may write into the player's own data folder: the whole run uses a temporary one.
class TestDataDirectory : public ::testing::Environment {
  public:
    void SetUp() override {
        dir = std::make_unique<TempDir>("zv-tests-data-");
        PreferenceStore::Instance().SetDataDirectory(dir->String());
    }
    void TearDown() override {
        PreferenceStore::Instance().Close();
        dir.reset();
    }

  private:
    std::unique_ptr<TempDir> dir;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TestDataDirectory);

} // namespace
