#pragma once
#include "Database.h"

struct sqlite3;
struct sqlite3_stmt;

// A SQLite file in WAL mode.
class SqliteConnection : public SqlConnection {
  public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& values) override;
    int64_t Execute(std::string_view sql, const std::vector<SqlValue>& values) override;
    void Begin() override { Execute("BEGIN IMMEDIATE", {}); }
    void Commit() override { Execute("COMMIT", {}); }
    void Rollback() override { Execute("ROLLBACK", {}); }
    size_t PreparedCount() const override { return preparedCount; }

  private:
    // The cached statement for the text, reset and with the values bound.
    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& values);

    sqlite3* connection = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*, StatementTextHash, std::equal_to<>> statements;
    size_t preparedCount = 0;
};
