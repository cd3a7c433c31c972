/*
 * Draws a panel of level cells, with a lock on those the player has not passed. InitPassedLevels
 * reads the level numbers out of the cell names and stores the cells in levelImages.
 * DisplayPassedLevels compares them with the saved level, at creation and again through the slide
 * effect's enable hook. The cells must be collected before the first drawing, since it walks
 * levelImages.
 */
#include "rewards/LevelsPassManager.h"

#include "foundation/DebugSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "presentation/UISlideEffectView.h"

#include <cctype>
#include <limits>

namespace {
const auto reg = ComponentType<LevelsPassManager>("LevelsPassManager");

// Accepting a null parent lets lookups be chained: a missing ScrollView simply ends as a null
// Table.
GameObject* Child(const GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* t = parent->transform.Find(name);
    return t ? &t->gameObject() : nullptr;
}
} // namespace

void LevelsPassManager::OnCreated() {
    levelPassContainer = SceneManager::Instance().Find(CONTAINER_NAME, true);
    if (!levelPassContainer) {
        DebugSystem::Instance().Error("LevelsPassContainer not found");
        return;
    }
    InitPassedLevels();
    // The panel may already be showing, its enable hook gone by before this was set.
    DisplayPassedLevels();
    containerUISlider = levelPassContainer->GetComponent<UISlideEffectView>();
    if (containerUISlider) {
        const Ref<LevelsPassManager> self(this);
        containerUISlider->OnEnablePromise = [self] {
            if (self) self->DisplayPassedLevels();
        };
    }
}

void LevelsPassManager::OnDestroyed() {
    if (containerUISlider) containerUISlider->OnEnablePromise = nullptr;
}

void LevelsPassManager::InitPassedLevels() {
    GameObject* table = Child(Child(Child(levelPassContainer.get(), "ScrollView"), "Viewport"), "Table");
    if (!table) {
        DebugSystem::Instance().Error("LevelsPassContainer not found");
        return;
    }
    // Emptied first so that a second run does not list the cells twice.
    levelImages.clear();
    for (Transform* cellTransform : table->transform.children()) {
        GameObject& cell = cellTransform->gameObject();
        const int32_t level = ExtractLevelId(cell.name);
        if (level < 0) {
            DebugSystem::Instance().Error("LevelsPassContainer wrong level number in " + cell.name);
            continue;
        }
        LevelCell entry;
        entry.icon = Child(&cell, "LevelCellIcon");
        entry.greyIcon = Child(&cell, "LevelCellGreyIcon");
        entry.lockIcon = Child(&cell, "LevelCellLockIcon");
        if (GameObject* text = Child(&cell, "LevelDescription"))
            entry.description = text->GetComponent<TextLabel>();
        // The icon and the lock are required, the grey icon and the description are not; a cell
        // left out here is not redrawn later.
        if (!entry.icon || !entry.lockIcon) {
            DebugSystem::Instance().Error("LevelCellIcon or LevelCellGreyIcon  not found in " + cell.name);
            continue;
        }
        levelImages.emplace_back(level, std::move(entry));
    }
}

void LevelsPassManager::DisplayPassedLevels() {
    const int32_t current = ProgressSystem::Instance().Level.Get();
    for (auto& [level, cell] : levelImages) {
        // The saved level itself is not passed yet: with level 5 saved, cells 1 to 4 lose the
        // lock, while cell 5 keeps it and reads "Level 5".
        const bool passed = level < current;
        if (cell.lockIcon) cell.lockIcon->SetActive(!passed);
        if (cell.description)
            cell.description->text = passed ? std::to_string(level) + " " : "Level " + std::to_string(level);
    }
}

int32_t LevelsPassManager::ExtractLevelId(const std::string& input) {
    size_t i = 0;
    // isdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    while (i < input.size() && !std::isdigit(static_cast<unsigned char>(input[i])))
        ++i;
    if (i == input.size()) {
        DebugSystem::Instance().Log("ExtractLevelId not allowed." + input);
        return -1;
    }
    // A run too long for 32 bits is no level number either.
    int64_t value = 0;
    // The limit is tested after each digit, so value stays far inside 64 bits: 2147483647 is
    // accepted, 2147483648 gives -1. A minus sign is skipped as a non-digit, so -1 is free to mean
    // failure.
    for (; i < input.size() && std::isdigit(static_cast<unsigned char>(input[i])); ++i) {
        value = value * 10 + (input[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            DebugSystem::Instance().Log("ExtractLevelId not allowed." + input);
            return -1;
        }
    }
    return static_cast<int32_t>(value);
}
