#include "LeaderStore.h"

#include "Database.h"

namespace {

// One row per player (by e-mail address): the best score, the level reached with it, the latest name.
constexpr const char* BEST_PER_PLAYER = R"(
    WITH best AS (
        SELECT email COLLATE NOCASE AS player, MAX(score) AS score, MAX(level) AS level,
               (SELECT r2.name FROM results r2 WHERE r2.email = results.email COLLATE NOCASE
                ORDER BY r2.received_at DESC, r2.id DESC LIMIT 1) AS name,
               MIN(received_at) AS first_at
        FROM results GROUP BY email COLLATE NOCASE),
    ranked AS (
        SELECT RANK() OVER (ORDER BY score DESC) AS rank, name, player, score, level, first_at FROM best)
)";

LeaderRow ReadRow(const SqlRow& row) {
    return {Database::Integer(row[0]), Database::Text(row[1]), Database::Text(row[2]),
            Database::Integer(row[3]), Database::Integer(row[4])};
}

} // namespace

bool LeaderStore::Add(const std::string& iv, const ShareResult& result, const std::string& installKey,
                      int64_t now) {
    return database.Execute("INSERT INTO results (iv, name, email, score, level, soft_currency, "
                            "hard_currency, super_weapon, "
                            "result_id, platform_id, played_at, install_key, received_at) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(iv) DO NOTHING",
                            {iv, result.name, result.email, result.score, result.level, result.softCurrency,
                             result.hardCurrency, result.superWeapon, result.resultId, result.platformId,
                             result.madeAt, installKey, now}) == 1;
}

std::vector<LeaderRow> LeaderStore::Top(int64_t count) {
    std::vector<LeaderRow> rows;
    for (const SqlRow& row : database.Query(
             std::string(BEST_PER_PLAYER) +
                 "SELECT rank, name, player, score, level FROM ranked ORDER BY rank, first_at LIMIT ?",
             {count}))
        rows.push_back(ReadRow(row));
    return rows;
}

std::optional<LeaderRow> LeaderStore::RowOf(const std::string& email) {
    const auto rows = database.Query(
        std::string(BEST_PER_PLAYER) + "SELECT rank, name, player, score, level FROM ranked WHERE player = ?",
        {email});
    if (rows.empty()) return std::nullopt;
    return ReadRow(rows.front());
}

int64_t LeaderStore::Count() {
    return Database::Integer(database.Query("SELECT COUNT(*) FROM results").front()[0]);
}
