#pragma once
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

#include <optional>
#include <string>

// A fresh install for one test: the preference store opened in an empty temporary folder and the
// progress values' in-memory state as at the start of a run. The previous folder is restored after.
// The story counts as heard, so Play opens level 1 as every recorded run expects; a test of a
// first start asks for `Install::FirstStart`.
class FreshSaveStore {
  public:
    enum class Install { StoryHeard, FirstStart };

    explicit FreshSaveStore(Install install = Install::StoryHeard)
        : previous(PreferenceStore::Instance().ConfiguredDataDirectory()) {
        SaveSystem::Instance();
        PreferenceStore::Instance().Open(dir.String());
        ForgetSession();
        if (install == Install::StoryHeard)
            SaveSystem::Instance().SaveData<bool>(SaveSystem::NARRATION_HEARD_KEY, true);
    }
    ~FreshSaveStore() {
        ForgetSession();
        PreferenceStore::Instance().Close();
        if (previous) PreferenceStore::Instance().SetDataDirectory(*previous);
    }
    FreshSaveStore(const FreshSaveStore&) = delete;
    FreshSaveStore& operator=(const FreshSaveStore&) = delete;

    const TempDir& Dir() const { return dir; }

    // What a new run knows: nothing saved by this process yet.
    static void ForgetSession() {
        for (int32_t typeId = 1; typeId <= 11; ++typeId) {
            BaseProgress* progress = ProgressSystem::Instance().GetProgressByType(typeId);
            progress->currentProgress = 0;
            progress->shownProgress = 0;
            progress->isUpdated = false;
        }
    }

  private:
    std::optional<std::string> previous;
    TempDir dir;
};
