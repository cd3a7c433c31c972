#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The pairs of a form-encoded query in the order sent ("+" is a space, %XX a byte). The order matters:
// the GET signature is computed over the fields in the order the game added them.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query);
