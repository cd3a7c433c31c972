#include "presentation/HazardGallery.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"

#include <algorithm>
#include <vector>

namespace {
const auto reg = ComponentType<HazardGallery>("HazardGallery")
                     .Field("columns", &HazardGallery::columns)
                     .Field("cellSize", &HazardGallery::cellSize)
                     .Field("labelHeight", &HazardGallery::labelHeight)
                     .Field("standInOffset", &HazardGallery::standInOffset)
                     .Field("standInSprite", &HazardGallery::standInSprite);
} // namespace

Vec2 HazardGallery::CellCentre(int index) const {
    // At least one column, since the count is a divisor below.
    const int cols = std::max(1, columns);
    const Vec3 origin = transform().position();
    // Columns are centred on the object and rows run down from it. With 5 columns and cells of 3.5
    // by 3.3, index 7 is column 2 of row 1: x is (2 - 2) * 3.5 = 0 from the origin and y is 3.3
    // below it.
    return {origin.x + (static_cast<float>(index % cols) - (static_cast<float>(cols) - 1) / 2) * cellSize.x,
            origin.y - static_cast<float>(index / cols) * cellSize.y};
}

GameObject* HazardGallery::StandIn(GameObject& hazard, Vec2 centre) {
    GameObject* standIn = SceneManager::Instance().CreateObject(hazard.name + "/StandIn");
    standIn->tag = TagsEnum::PLAYER;
    standIn->transform.SetPosition({centre.x + standInOffset.x, centre.y + standInOffset.y, 0});
    auto* sr = standIn->AddComponent<SpriteRenderer>();
    sr->sprite = standInSprite;
    sr->size = {0.38f, 0.38f};
    sr->sortingOrder = 8;
    return standIn;
}

void HazardGallery::OnStart() {
    std::vector<GameObject*> hazards;
    for (Transform* child : transform().children())
        hazards.push_back(&child->gameObject());
    SceneManager& sm = SceneManager::Instance();
    for (size_t i = 0; i < hazards.size(); ++i) {
        const Vec2 centre = CellCentre(static_cast<int>(i));
        // A hazard's own position is where it sits in its cell (a wire starts left of the centre).
        const Vec3 offset = hazards[i]->transform.localPosition();
        hazards[i]->transform.SetPosition({centre.x + offset.x, centre.y + offset.y, offset.z});
        GameObject* label = sm.CreateObject(hazards[i]->name + "/Label");
        // Just above the cell's lower edge: with a cell height of 3.3 and a label height of 0.22
        // that is 1.65 - 0.176 = 1.474 below the centre.
        label->transform.SetPosition({centre.x, centre.y - cellSize.y / 2 + labelHeight * 0.8f, 0});
        auto* wt = label->AddComponent<WorldText>();
        wt->text = hazards[i]->name;
        wt->height = labelHeight;
        wt->color = {0.75f, 0.9f, 0.95f, 1};
        wt->sortingOrder = 60;
    }
    StartRoutine(WakeOneByOne(this));
}

Routine HazardGallery::WakeOneByOne(HazardGallery* self) {
    // The routine spans many frames, so each hazard is checked again when its turn comes. One that
    // is gone is skipped but keeps its index, so the others still match their cells.
    std::vector<Ref<GameObject>> hazards;
    for (Transform* child : self->transform().children())
        hazards.emplace_back(&child->gameObject());
    for (size_t i = 0; i < hazards.size(); ++i) {
        GameObject* hazard = hazards[i].get();
        if (!hazard) continue;
        // A hazard that needs more of its player than a position brings its own stand-in.
        Transform* own = hazard->transform.Find("StandIn");
        Ref<GameObject> standIn =
            own ? &own->gameObject() : self->StandIn(*hazard, self->CellCentre(static_cast<int>(i)));
        hazard->SetActive(true);
        // Its start runs on the next frame; the tag is handed on once it has taken its player.
        co_await NextFrame{};
        co_await NextFrame{};
        if (GameObject* s = standIn.get()) s->tag = STAND_IN_TAG;
    }
}
