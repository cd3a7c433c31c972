#pragma once
// Reads the real server's database (its SQLite file or its PostgreSQL database), to see what it stored
// from the game's requests.
#include "support/PostgresCluster.h"

#include <sqlite3.h>
#include <string>
#include <vector>

using DatabaseRow = std::vector<std::string>;

// Every row of the query, each column as text (NULL as the empty text); no rows when it cannot run.
// The database is what the server got as --db (ServerProcess::DatabaseTarget).
inline std::vector<DatabaseRow> QueryRows(const std::string& database, const std::string& sql) {
    if (database.starts_with("postgresql://")) return PostgresCluster::QueryRows(database, sql);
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

// Runs statements that return nothing against the server's database while it runs; false on failure.
inline bool ExecuteSql(const std::string& database, const std::string& sql) {
    if (database.starts_with("postgresql://")) return PostgresCluster::Execute(database, sql);
    sqlite3* db = nullptr;
    bool done = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (done) {
        sqlite3_busy_timeout(db, 2000);
        done = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return done;
}
