#pragma once
// Reads the real server's SQLite file, to see what it stored from the game's requests.
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

using DatabaseRow = std::vector<std::string>;

// Every row of the query, each column as text (NULL as the empty text); no rows when it cannot run.
inline std::vector<DatabaseRow> QueryRows(const std::filesystem::path& database, const std::string& sql) {
    std::vector<DatabaseRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                DatabaseRow row;
                for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                    const unsigned char* text = sqlite3_column_text(statement, column);
                    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                }
                rows.push_back(std::move(row));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}
