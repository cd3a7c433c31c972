/*
 * Builds a contact sheet of the game's pictures when the component starts. The start handler lists
 * the sprite and animation folders and passes each name with a running index to the cell builder,
 * which turns the index into a grid place and creates two objects there, a fitted sprite and its
 * label. Animations get an animator on top of their cell, and a last cell has its material
 * altered.
 */
#include "platform/SpriteGallery.h"

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {
const auto reg = ComponentType<SpriteGallery>("SpriteGallery")
                     .Field("columns", &SpriteGallery::columns)
                     .Field("cellSize", &SpriteGallery::cellSize)
                     .Field("labelHeight", &SpriteGallery::labelHeight);

// Sorted because a directory is walked in no set order, and the grid should come out the same on
// each run. A folder that cannot be opened fills the error code instead of throwing, which gives
// an empty list.
std::vector<std::string> Stems(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Assets::Path(folder), ec))
        if (std::find(extensions.begin(), extensions.end(), e.path().extension().string()) !=
            extensions.end())
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

GameObject* SpriteGallery::Cell(int index, const std::string& label, const std::string& sprite) {
    SceneManager& sm = SceneManager::Instance();
    // At least one column, since the index is divided by this below.
    const int cols = std::max(1, columns);
    const Vec3 origin = transform().position();
    // Columns are centred on the object and rows go down from it: with 12 columns 1.46 wide, index
    // 0 lies 5.5 cells (8.03) to the left, and index 13 is the second column of the second row.
    const Vec2 centre{origin.x + (static_cast<float>(index % cols) - (static_cast<float>(cols) - 1) / 2) *
                                     cellSize.x,
                      origin.y - static_cast<float>(index / cols) * cellSize.y};
    GameObject* cell = sm.CreateObject("Gallery/" + label);
    auto* sr = cell->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    // Each sprite fits its cell, keeping its shape, above the label.
    const Vec2 box{cellSize.x * 0.9f, cellSize.y - labelHeight * 1.8f};
    // Stays square when there is no renderer or the sprite cannot be had, so the fit still has a
    // size to divide by.
    Vec2 native{1, 1};
    if (Renderer* r = Renderer::Current())
        if (const Sprite* s = r->sprites().Get(sprite)) native = {s->nativeWidth, s->nativeHeight};
    // The tighter side decides: a 100 by 50 sprite in a box of 1.314 by 0.894 gets 0.01314 and is
    // drawn 1.314 by 0.657.
    const float k = std::min(box.x / native.x, box.y / native.y);
    sr->size = {native.x * k, native.y * k};
    cell->transform.SetPosition({centre.x, centre.y + labelHeight * 0.9f, 0});
    GameObject* text = sm.CreateObject("Gallery/" + label + "/Label");
    text->transform.SetPosition({centre.x, centre.y - cellSize.y / 2 + labelHeight * 0.7f, 0});
    auto* wt = text->AddComponent<WorldText>();
    wt->text = label;
    wt->height = labelHeight;
    wt->color = {0.75f, 0.9f, 0.95f, 1};
    wt->sortingOrder = 10;
    return cell;
}

void SpriteGallery::OnStart() {
    int index = 0;
    for (const std::string& name : Stems("sprites", {".svg", ".png", ".jpg"}))
        Cell(index++, name, name);
    for (const std::string& name : Stems("animations", {".json"})) {
        const auto machine = AnimatorController::Load(name);
        // The index has not moved yet, so a controller that fails to load leaves no gap in the
        // grid.
        if (!machine) continue;
        const AnimationState* first = machine->FindState(machine->defaultState);
        const std::string sprite = first && !first->frames.empty() ? first->frames.front() : "boss_1";
        auto* animator = Cell(index++, "anim " + name, sprite)->AddComponent<Animator>();
        animator->SetController(machine);
    }
    GameObject* glitch = Cell(index++, "glitch boss_0", "boss_0");
    glitch->GetComponent<SpriteRenderer>()->material.SetFloat("_Intensity", 0.6f);
}
