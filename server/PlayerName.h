#pragma once
#include <string_view>

// Player names are shown to other players on the board and the share pages, so they may not carry
// characters that move or hide text: control characters and the text-direction overrides.
class PlayerName {
  public:
    static constexpr const char* REFUSED_MESSAGE =
        "Please choose a name without control or text-direction characters";

    static bool IsShowable(std::string_view name);
};
