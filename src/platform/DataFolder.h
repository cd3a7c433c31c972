#pragma once
#include <string>

// The per-user folder where the game keeps its saved data and logs: the platform's preference
// folder, unless the developer chose another with --data-dir.
class DataFolder {
  public:
    static const std::string& Path();
    static void Set(const std::string& path);
};
