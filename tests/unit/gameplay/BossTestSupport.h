#pragma once
#include "BuildSettings.h"
#include "gameplay/BulletHellMovementView.h"
#include "gameplay/BulletsHellEmitterView.h"
#include "gameplay/SuperBossController.h"
#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "presentation/AudioSystem.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <filesystem>
#include <string>

// The boss fight of one level: the progress as after that level's chest, the boss scene with its
// level manager, the boss made from its real template, and ground built box by box.
class BossFixture : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        for (const char* name : {"SuperBoss", "BulletBossFan"})
            std::filesystem::copy_file(std::filesystem::path(ZORVANTIS_ASSETS_DIR) / "templates" /
                                           (std::string(name) + ".json"),
                                       assets / "templates" / (std::string(name) + ".json"));
    }

    // Progress at `level` with its boss still to beat, the boss scene loaded, the player placed.
    GameManager* EnterBossFight(int level, Vec3 playerAt) {
        P().Level.Set(level);
        P().SuperBossLevel.Set(-level);
        EnterScene("GameplaySuperBoss");
        manager = MakeLevel(0, playerAt);
        Make("SuperBossHealth")->AddComponent<UIImage>();
        return manager;
    }
    // A sound player without clips: every effect it is asked for shows up as an error naming it.
    void MakeSilentAudio() {
        if (!AudioSystem::Instance) Make("AudioSystem")->AddComponent<AudioSystem>();
    }
    int SoundsPlayed(const std::string& clip) const {
        return Count(log->Errors(), "PlaySFX() Sound SFX Not Found in collection:" + clip);
    }
    static GameObject* MakeGround(Vec2 center, Vec2 size) {
        GameObject* g = Make("Ground", "Untagged", {center.x, center.y, 0});
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
    // The boss standing on a ground whose top is at y = 0.
    SuperBossController* MakeBoss(float x) {
        GameObject* o = SceneManager::Instance().Instantiate("SuperBoss", {x, BossHalfHeight(), 0});
        return o ? o->GetComponent<SuperBossController>() : nullptr;
    }
    static float BossHalfHeight() { return 1.3f; }
    // The first frame starts every component, then the start button is pressed.
    void StartPlay() {
        StepFrames(1);
        manager->GameLevelStart();
    }
    static SpriteRenderer* SpriteOf(SuperBossController* boss) {
        return boss->transform().Find("Sprite")->gameObject().GetComponent<SpriteRenderer>();
    }
    static std::vector<BulletHellMovementView*> FanBullets() {
        std::vector<BulletHellMovementView*> out;
        for (GameObject* o : SceneManager::Instance().FindAllWithTag("BulletBoss"))
            if (!o->IsDestroying())
                if (auto* m = o->GetComponent<BulletHellMovementView>()) out.push_back(m);
        return out;
    }

    GameManager* manager = nullptr;
};
