/*
 * Stores reports as rows of results and derives the board from them at query time. No ranking is
 * saved: Top and RowOf put the same common table expressions before their SELECT, so the list and
 * a player's own row agree on how ranks are counted, and ReadRow turns the rows of either into
 * LeaderRow.
 */
#include "LeaderStore.h"

#include "Database.h"

namespace {

// One row per player (by e-mail address in any letter case): the best score, the highest level, the
// name and address of the latest result. Window functions, so that SQLite and PostgreSQL both run it.
constexpr const char* BEST_PER_PLAYER = R"(
    WITH scored AS (
        SELECT lower(email) AS player, name, email,
               ROW_NUMBER() OVER (PARTITION BY lower(email) ORDER BY received_at DESC, id DESC) AS newest,
               MAX(score) OVER (PARTITION BY lower(email)) AS score,
               MAX(level) OVER (PARTITION BY lower(email)) AS level,
               MIN(received_at) OVER (PARTITION BY lower(email)) AS first_at
        FROM results),
    ranked AS (
        SELECT RANK() OVER (ORDER BY score DESC) AS rank, name, email, player, score, level, first_at
        FROM scored WHERE newest = 1)
)";

// Columns are read by position, so both SELECT lists must keep the order rank, name, email, score,
// level.
LeaderRow ReadRow(const SqlRow& row) {
    return {Database::Integer(row[0]), Database::Text(row[1]), Database::Text(row[2]),
            Database::Integer(row[3]), Database::Integer(row[4])};
}

} // namespace

bool LeaderStore::Add(const std::string& iv, const ShareResult& result, const std::string& installKey,
                      int64_t now) {
    // A known iv inserts nothing, so the row count is 0 and the result false.
    return database.Execute("INSERT INTO results (iv, name, email, score, level, soft_currency, "
                            "hard_currency, super_weapon, "
                            "result_id, platform_id, played_at, install_key, received_at) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(iv) DO NOTHING",
                            {iv, result.name, result.email, result.score, result.level, result.softCurrency,
                             result.hardCurrency, result.superWeapon, result.resultId, result.platformId,
                             result.madeAt, installKey, now}) == 1;
}

// RANK leaves gaps after ties: scores 900, 900 and 700 rank 1, 1 and 3. Tied players are ordered
// by their earliest report, then by address, so the cut at LIMIT is repeatable.
std::vector<LeaderRow> LeaderStore::Top(int64_t count) {
    std::vector<LeaderRow> rows;
    for (const SqlRow& row : database.Query(
             std::string(BEST_PER_PLAYER) +
                 "SELECT rank, name, email, score, level FROM ranked ORDER BY rank, first_at, player LIMIT ?",
             {count}))
        rows.push_back(ReadRow(row));
    return rows;
}

// The filter applies after ranking, so the rank is the place among all players.
std::optional<LeaderRow> LeaderStore::RowOf(const std::string& email) {
    const auto rows =
        database.Query(std::string(BEST_PER_PLAYER) +
                           "SELECT rank, name, email, score, level FROM ranked WHERE player = lower(?)",
                       {email});
    if (rows.empty()) return std::nullopt;
    return ReadRow(rows.front());
}

// Counts reports, not players; COUNT gives one row even for an empty table, so front() has
// something to read.
int64_t LeaderStore::Count() {
    return Database::Integer(database.Query("SELECT COUNT(*) FROM results").front()[0]);
}
