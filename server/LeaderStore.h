#pragma once
#include "SharePayload.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Database;

struct LeaderRow {
    int64_t rank = 0;
    std::string name;
    std::string email;
    int64_t score = 0;
    int64_t level = 0;
};

// Game results from the silent reports; the board ranks each player's best score.
class LeaderStore {
  public:
    explicit LeaderStore(Database& database) : database(database) {}

    // False when a report with the same initialisation vector was stored before (a replay).
    bool Add(const std::string& iv, const ShareResult& result, const std::string& installKey, int64_t now);
    std::vector<LeaderRow> Top(int64_t count);
    std::optional<LeaderRow> RowOf(const std::string& email);
    int64_t Count();

  private:
    Database& database;
};
