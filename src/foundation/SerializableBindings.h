#pragma once
#include <array>
#include <vector>

// A stored list of key bindings; the game's keys are fixed in code, so nothing reads it yet.
struct InputBinding {
    int Key = 0;
    std::array<float, 3> Direction{0, 0, 0};
};

struct SerializableBindings {
    std::vector<InputBinding> Bindings;
};
