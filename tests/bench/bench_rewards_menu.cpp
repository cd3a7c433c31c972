// BM_RewardsMenuOpen: in level 1, after its start button, the bonus button and the daily bonus's
// menu button pressed and the frame they happen on stepped (the column and the panel start sliding
// in, the sounds pause, the buttons start restyling); the menu is closed again outside the timing.
// "ms_mean" and "ms_max" are that frame's cost; the budget is 2 ms.
#include "BuildSettings.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/SceneSystem.h"
#include "gameplay/GameManager.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "rewards/MarketingManager.h"
#include "server_api/HttpSystem.h"
#include "support/ClosedPort.h"
#include "support/FreshSaveStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

Button* ButtonNamed(const char* name) {
    GameObject* o = SceneManager::Instance().Find(name, true);
    return o ? o->GetComponent<Button>() : nullptr;
}

void BM_RewardsMenuOpen(benchmark::State& state) {
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    FreshSaveStore store;
    SceneManager::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
    SceneSystem::Instance().SetScene("Gameplay");
    SceneManager::Instance().ProcessPendingLoad();
    SceneManager::Instance().Step(1.0 / 60);
    if (GameManager::Instance) GameManager::Instance->GameLevelStart();
    for (int i = 0; i < 30; ++i)
        SceneManager::Instance().Step(1.0 / 60);
    Button* bonus = ButtonNamed(RewardsMenuNamesEnum::BONUS_DISPLAY_BUTTON);
    Button* daily = ButtonNamed(RewardsMenuNamesEnum::DAY_BY_DAY_BUTTON);
    MarketingManager* menu = MarketingManager::Instance.get();
    if (!bonus || !daily || !menu) {
        state.SkipWithError("the rewards menu is missing from level 1");
        return;
    }
    double total = 0, worst = 0;
    int64_t opens = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bonus->Click();
        daily->Click();
        SceneManager::Instance().Step(1.0 / 60);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
        ++opens;
        state.PauseTiming();
        if (!menu->GetIsDisplayMarketingButtons()) state.SkipWithError("the menu did not open");
        menu->CloseForPause();
        SceneManager::Instance().Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["ms_mean"] = opens ? total / static_cast<double>(opens) : 0;
    state.counters["ms_max"] = worst;
    SceneManager::Instance().Reset();
    SceneSystem::Instance().ResetForTests();
}
BENCHMARK(BM_RewardsMenuOpen)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
