/*
 * Registers a listener on construction and removes it on destruction, so the stored lines cover
 * just the object's lifetime and can be filtered by level.
 */
#pragma once
#include "foundation/DebugSystem.h"

#include <cstdint>
#include <string>
#include <vector>

// Collects the diagnostics lines written while it lives.
class LogCapture {
  public:
    struct Line {
        int32_t level;
        std::string message;
    };

    LogCapture() {
        // The listener holds this object's address, which is why copying is deleted: a copy would
        // also remove the same id twice.
        id = DebugSystem::Instance().AddLineListener(
            [this](int32_t level, const std::string& message, const std::string&) {
                lines.push_back({level, message});
            });
    }
    ~LogCapture() { DebugSystem::Instance().RemoveLineListener(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Messages(int32_t level) const {
        std::vector<std::string> found;
        // Matches keep the order they were written in; no match gives an empty list.
        for (const auto& line : lines) {
            if (line.level == level) found.push_back(line.message);
        }
        return found;
    }
    std::vector<std::string> Errors() const { return Messages(DebugSystem::ERROR_TYPE); }
    std::vector<std::string> Warnings() const { return Messages(DebugSystem::WARNING_TYPE); }
    std::vector<std::string> Infos() const { return Messages(DebugSystem::INFO_TYPE); }

    std::vector<Line> lines;

  private:
    int id = 0;
};
