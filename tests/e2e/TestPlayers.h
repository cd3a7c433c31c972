#pragma once

// The players of the account tests: two friends with one password, as the sign-up screen takes them.
namespace TestPlayers {

struct Player {
    const char* name;
    const char* email;
};
inline constexpr const char* PASSWORD = "resistor42";
inline constexpr Player ANN{"Ann Ohm", "ann@example.com"};
inline constexpr Player BOB{"Bob Farad", "bob@example.com"};

} // namespace TestPlayers
